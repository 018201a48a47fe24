// What a frame costs the browser before the game draws anything: a bare page in the same headless
// Chromium as the bench (390x844 CSS pixels at device scale 3) with one full-screen WebGL canvas,
// cleared every frame, then with one, two and four full-screen textured quads on it (blended,
// and opaque with blending off), and the same at lower backing-store densities. It tells the
// compositor's share of a shown frame from the share of what is drawn. Prints a table.
//
//   node tests/web/floor.mjs [SECONDS]      (./build.sh webfloor installs the tools first)
import { launch, PHONE, sleep } from './browser.mjs';

const seconds = Number(process.argv[2]) || 4;

// The page: a canvas filling the screen in CSS pixels, its backing store `scale` times the
// device's pixels, drawn every animation frame with `quads` quads of a 1024x1024 texture.
const PAGE = `<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden;background:#061c28}
canvas{position:fixed;left:0;top:0;width:100vw;height:100vh;display:block}</style></head>
<body><canvas id="c"></canvas><script>
window.floor = function (opt) {
  var old = document.getElementById('c');
  var canvas = document.createElement('canvas');
  canvas.id = 'c';
  old.replaceWith(canvas);
  var r = devicePixelRatio * opt.scale;
  canvas.width = Math.round(innerWidth * r);
  canvas.height = Math.round(innerHeight * r);
  var gl = canvas.getContext(opt.webgl2 ? 'webgl2' : 'webgl', opt.attributes);
  var vs = gl.createShader(gl.VERTEX_SHADER);
  gl.shaderSource(vs, 'attribute vec2 p; varying vec2 uv; void main(){ uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }');
  gl.compileShader(vs);
  var fs = gl.createShader(gl.FRAGMENT_SHADER);
  gl.shaderSource(fs, 'precision mediump float; varying vec2 uv; uniform sampler2D t; void main(){ gl_FragColor = texture2D(t, uv); }');
  gl.compileShader(fs);
  var prog = gl.createProgram();
  gl.attachShader(prog, vs); gl.attachShader(prog, fs); gl.linkProgram(prog); gl.useProgram(prog);
  var buf = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buf);
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  var side = 1024, px = new Uint8Array(side * side * 4);
  for (var i = 0; i < px.length; i += 4) { px[i] = i % 251; px[i + 1] = (i >> 10) % 253; px[i + 2] = 90; px[i + 3] = opt.blend ? 128 : 255; }
  var tex = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, tex);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, side, side, 0, gl.RGBA, gl.UNSIGNED_BYTE, px);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  if (opt.blend) { gl.enable(gl.BLEND); gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA); }
  gl.viewport(0, 0, canvas.width, canvas.height);
  var frames = [], stop = false;
  function frame(t) {
    if (stop) return;
    frames.push(t);
    gl.clearColor(0.02, 0.11, 0.16, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | (opt.attributes.depth ? gl.DEPTH_BUFFER_BIT : 0));
    for (var q = 0; q < opt.quads; ++q) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
  // The rasteriser's own time for a full-screen quad, waited for by reading a pixel back (WebGL's
  // finish() does not wait): eight quads and a read, less a read alone, over eight.
  window.floorFill = function () {
    stop = true;
    var pixel = new Uint8Array(4), times = [];
    var read = function () { gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel); };
    read();
    for (var k = 0; k < 12; ++k) {
      var t0 = performance.now();
      read();
      var t1 = performance.now();
      for (var q = 0; q < 8; ++q) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      read();
      times.push(Math.max(0, (performance.now() - t1) - (t1 - t0)) / 8);
    }
    times.sort(function (a, b) { return a - b; });
    return times[6];
  };
  window.floorStop = function () {
    stop = true;
    var a = gl.getContextAttributes();
    return { frames: frames, width: canvas.width, height: canvas.height,
             attributes: { alpha: a.alpha, depth: a.depth, antialias: a.antialias,
                           preserveDrawingBuffer: a.preserveDrawingBuffer, desynchronized: a.desynchronized } };
  };
};
</script></body></html>`;

// The game's own context: what Emscripten's EGL asks for by SDL's defaults (no alpha, a depth
// buffer, no antialiasing, the drawing buffer not preserved).
const GAME = { alpha: false, depth: true, stencil: false, antialias: false, preserveDrawingBuffer: false };
const cases = [];
for (const quads of [0, 1, 2, 3, 4, 6]) cases.push({ what: `${quads} blended quads`, quads, blend: true, scale: 1, attributes: GAME });
for (const quads of [1, 4]) cases.push({ what: `${quads} opaque quads, blending off`, quads, blend: false, scale: 1, attributes: GAME });
cases.push({ what: '4 blended quads, no depth buffer', quads: 4, blend: true, scale: 1, attributes: { ...GAME, depth: false } });
cases.push({ what: '4 blended quads, desynchronized', quads: 4, blend: true, scale: 1, attributes: { ...GAME, desynchronized: true } });
cases.push({ what: '4 blended quads, preserved buffer', quads: 4, blend: true, scale: 1, attributes: { ...GAME, preserveDrawingBuffer: true } });
cases.push({ what: '4 blended quads, alpha canvas', quads: 4, blend: true, scale: 1, attributes: { ...GAME, alpha: true } });
cases.push({ what: '4 blended quads', quads: 4, blend: true, scale: 1, webgl2: true, attributes: GAME });
for (const scale of [2 / 3, 1 / 2])
  for (const quads of [0, 4]) cases.push({ what: `${quads} blended quads`, quads, blend: true, scale, attributes: GAME });

const { browser } = await launch();
const rows = [];
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile' });
  await page.setContent(PAGE);
  // A page that draws nothing: the browser's own frame rate here.
  const idle = await page.evaluate(async (ms) => {
    const t = [];
    await new Promise((done) => { const f = (x) => { t.push(x); if (x - t[0] < ms) requestAnimationFrame(f); else done(); }; requestAnimationFrame(f); });
    return (t[t.length - 1] - t[0]) / (t.length - 1);
  }, seconds * 1000);
  rows.push(['no canvas drawn (requestAnimationFrame alone)', '-', idle, idle, null]);
  for (const c of cases) {
    await page.evaluate((opt) => window.floor(opt), c);
    await sleep(1000);  // warm: the first frames compile shaders and allocate buffers
    const start = await page.evaluate(() => performance.now());
    await sleep(seconds * 1000);
    const r = await page.evaluate(() => window.floorStop());
    const fill = await page.evaluate(() => window.floorFill());
    const f = r.frames.filter((t) => t >= start);
    const gaps = f.slice(1).map((t, i) => t - f[i]).sort((a, b) => a - b);
    const mean = (f[f.length - 1] - f[0]) / Math.max(1, f.length - 1);
    const median = gaps[Math.floor(gaps.length / 2)] || 0;
    rows.push([`${c.what}${c.webgl2 ? ', WebGL 2' : ''}`, `${r.width}x${r.height}`, mean, median, fill]);
    if (c === cases[0]) console.log('context attributes as given:', JSON.stringify(r.attributes));
  }
} finally {
  await browser.close();
}
console.log('\n| canvas drawn every frame | backing store | one frame shown every (mean) | median gap | one more quad, drawn and finished |\n|---|---|---|---|---|');
for (const [what, size, mean, median, fill] of rows)
  console.log(`| ${what} | ${size} | ${mean.toFixed(1)} ms | ${median.toFixed(1)} ms | ${fill === null ? '-' : fill.toFixed(2) + ' ms'} |`);
