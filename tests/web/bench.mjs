// The browser build's budgets, measured on the page in headless Chromium as a phone (390x844 CSS
// pixels at device scale 3): the download as the server sends it compressed, the first frame
// after the page starts loading, a combat frame with 200 enemies on the sea, and the wasm heap's
// peak. Prints a table; exits 1 when a budget is exceeded.
//
//   node tests/web/bench.mjs [SITE]      (./build.sh webbench builds the site first)
//   node tests/web/bench.mjs --cairo     the Cairo trial's site, build-web-cairo/site
//                                        (./build.sh webbench --cairo)
//
// It also prints, without a budget, how sharp the sprites are (the density they were painted
// at against the one the screen wants) and the longest pass while playing to the first wave
// (where pictures painted in the page make the player wait).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, GamePage, site, sleep, playToFirstWave } from './browser.mjs';

const args = process.argv.slice(2);
const siteDir = args.includes('--cairo') ? 'build-web-cairo/site'
  : args.find((a) => !a.startsWith('--')) || 'build-web/site';
const MB = 1024 * 1024;

// What a first visit downloads: every file of the site, compressed as the server sends it
// (gzip, level 9; PNG files as they are).
function siteBytes(dir) {
  let raw = 0, sent = 0;
  const rows = [];
  for (const f of fs.readdirSync(dir, { recursive: true })) {
    const file = path.join(dir, f);
    if (!fs.statSync(file).isFile()) continue;
    const body = fs.readFileSync(file);
    const gz = f.endsWith('.png') ? body.length : zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    sent += gz;
    rows.push([f, body.length, gz]);
  }
  rows.sort((a, b) => b[2] - a[2]);
  return { raw, sent, rows };
}

const bytes = siteBytes(siteDir);
const { server, url, stats } = await site(siteDir);
const { browser } = await launch();
const results = [];
try {
  const g = await GamePage.open(browser, `${url}?seed=1`, { quiet: true });
  const firstFrame = await g.value('Module.ffFirstFrame');
  const firstVisit = stats.bytes;
  await playToFirstWave(g);
  const longestPass = Math.max(...(await g.value('Module.ffFrameMs.slice()')));
  // Sprite density: pixels a world unit has in the sprites, against the screen's own (a world
  // unit is 1/14 of its height, 48 to 256 pixels); the pages painted at build time say theirs.
  const [painted, wanted] = await g.value(`(() => {
    const want = Math.min(256, Math.max(48, Math.ceil(Module.canvas.height / 14)));
    if (Module._ff_art_pixels_per_unit) return [Module._ff_art_pixels_per_unit(), want];
    const art = JSON.parse(Module.FS.readFile('/art/art.json', { encoding: 'utf8' }));
    return [Object.values(art.atlases)[0].sprites[0].ppu, want];
  })()`);
  await sleep(1000);
  const came = await g.value('Module._ff_bench_spawn_enemies(200)');
  // Warm (arrivals, textures, pools), then 300 shown frames measured.
  await sleep(4000);
  // WebGL's draw calls counted over the measured frames (the software rasteriser pays for each).
  await g.value(`(() => {
    window.ffDraws = 0;
    for (const C of [self.WebGLRenderingContext, self.WebGL2RenderingContext]) {
      if (!C) continue;
      for (const name of ['drawArrays', 'drawElements']) {
        const f = C.prototype[name];
        C.prototype[name] = function (...args) { window.ffDraws++; return f.apply(this, args); };
      }
    }
    return 0;
  })()`);
  const draws0 = await g.value('window.ffDraws');
  await g.value('Module.ffFrameMs = []');
  const t0 = await g.value('performance.now()');
  await sleep(10000);
  const frames = await g.value('Module.ffFrameMs.slice()');
  const draws = (await g.value('window.ffDraws')) - draws0;
  const t1 = await g.value('performance.now()');
  const d = await g.dump();
  const heap = await g.value('Module.ffHeapBytes()');
  frames.sort((a, b) => a - b);
  const q = (p) => frames[Math.min(frames.length - 1, Math.floor(frames.length * p))];
  const shownEvery = (t1 - t0) / Math.max(1, frames.length);
  console.log(`site files: ${(bytes.raw / MB).toFixed(2)} MB raw, ${(bytes.sent / MB).toFixed(2)} MB compressed`);
  for (const [f, raw, gz] of bytes.rows.slice(0, 6))
    console.log(`  ${f}: ${(raw / 1024).toFixed(0)} KB, ${(gz / 1024).toFixed(0)} KB sent`);
  console.log(`first visit: the server sent ${(firstVisit / MB).toFixed(2)} MB before the first frame`);
  console.log(`combat: ${came} enemies spawned, ${d.enemies.length} on the sea while measured, ` +
              `${frames.length} frames shown in ${((t1 - t0) / 1000).toFixed(1)} s`);
  console.log(`combat: ${(draws / Math.max(1, frames.length)).toFixed(0)} WebGL draw calls a shown frame`);
  console.log(`sprites: ${painted} pixels a world unit on a screen ${await g.value('Module.canvas.height')} ` +
              `pixels high that wants ${wanted} (${(100 * painted / wanted).toFixed(0)} % of its density)`);
  console.log(`longest pass while playing to the first wave: ${longestPass.toFixed(0)} ms`);
  results.push(['download (compressed)', `${(bytes.sent / MB).toFixed(2)} MB`, '≤ 8 MB', bytes.sent <= 8 * MB]);
  results.push(['first frame after navigation start', `${(firstFrame / 1000).toFixed(2)} s`, '≤ 2 s', firstFrame <= 2000]);
  results.push(['combat frame, 200 enemies: the game\'s pass (median / 95th)',
                `${q(0.5).toFixed(1)} / ${q(0.95).toFixed(1)} ms`, '≤ 33 ms', q(0.95) <= 33]);
  results.push(['combat frame, 200 enemies: one shown frame every', `${shownEvery.toFixed(1)} ms`, '≤ 33 ms', shownEvery <= 34]);
  results.push(['wasm heap peak', `${(heap / MB).toFixed(0)} MB`, '≤ 160 MB', heap <= 160 * MB]);
  if (g.errors.length) console.log('console errors:\n- ' + g.errors.join('\n- '));
} finally {
  await browser.close();
  server.close();
}
console.log('\n| budget | measured | limit | |\n|---|---|---|---|');
for (const [what, got, limit, ok] of results) console.log(`| ${what} | ${got} | ${limit} | ${ok ? 'within' : 'OVER'} |`);
process.exit(results.every((r) => r[3]) ? 0 : 1);
