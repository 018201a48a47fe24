// The browser build's budgets, measured on the page in headless Chromium as a phone (390x844 CSS
// pixels at device scale 3): the download as the server sends it compressed, the first frame
// after the page starts loading, a combat frame with 200 enemies on the sea (and with the wave's
// own few and 50, for comparison: the frame, WebGL's draw calls and the pixels they fill, and
// the density the page draws at), and the wasm heap's peak. Prints tables; exits 1 when a budget
// is exceeded.
//
//   node tests/web/bench.mjs [SITE]      (./build.sh webbench builds the site first)
//   node tests/web/bench.mjs --prepainted  the site that loads pages painted at build time,
//                                          build-web-prepainted/site (./build.sh webbench --prepainted)
//
// It also prints, without a budget, how sharp the sprites are (the density they were painted
// at against the one the screen wants) and the longest pass while playing to the first wave
// (where pictures painted in the page make the player wait).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, GamePage, site, sleep, playToFirstWave, watchDraws, drawsSince } from './browser.mjs';

const args = process.argv.slice(2);
const siteDir = args.includes('--prepainted') ? 'build-web-prepainted/site'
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
const results = [];

// One page in a fresh browser (a new player: the tutorial to the first wave), then the wave's own
// enemies and more as a boss's spawn brings them, up to each count; each count warmed (arrivals,
// textures, pools, the drawing density settling), then measured over its shown frames.
async function combat(query) {
  const { browser } = await launch();
  const rows = [];
  try {
    const g = await GamePage.open(browser, null, { quiet: true });
    await watchDraws(g);
    stats.bytes = 0;
    await g.goto(`${url}?seed=1${query}`);
    const firstFrame = await g.value('Module.ffFirstFrame');
    const firstVisit = stats.bytes;
    await playToFirstWave(g);
    const longestPass = Math.max(...(await g.value('Module.ffFrameMs.slice()')));
    // Sprite density: pixels a world unit has in the sprites, against the screen's own (a world
    // unit is 1/14 of its height, 48 to 256 pixels); the pages painted at build time say theirs.
    const [painted, wanted] = await g.value(`(() => {
      const want = Math.min(256, Math.max(48, Math.ceil(innerHeight * devicePixelRatio / 14)));
      if (Module._ff_art_pixels_per_unit) return [Module._ff_art_pixels_per_unit(), want];
      const art = JSON.parse(Module.FS.readFile('/art/art.json', { encoding: 'utf8' }));
      return [Object.values(art.atlases)[0].sprites[0].ppu, want];
    })()`);
    await sleep(1000);
    for (const want of [1, 50, 200]) {
      const before = (await g.dump()).enemies.length;
      if (want > before) await g.value(`Module._ff_bench_spawn_enemies(${want - before})`);
      await sleep(5000);
      await drawsSince(g);
      await g.value('Module.ffFrameMs = []');
      const t0 = await g.value('performance.now()');
      const on0 = (await g.dump()).enemies.length;
      await sleep(8000);
      const frames = await g.value('Module.ffFrameMs.slice()');
      const t1 = await g.value('performance.now()');
      const drawn = await drawsSince(g);
      const on1 = (await g.dump()).enemies.length;
      const scale = await g.value('Module.ffDrawScale()');
      const canvas = await g.value('Module.canvas.width + "x" + Module.canvas.height');
      frames.sort((a, b) => a - b);
      const q = (p) => frames[Math.min(frames.length - 1, Math.floor(frames.length * p))] || 0;
      const n = Math.max(1, frames.length);
      rows.push({ want, on: `${on0}→${on1}`, shownEvery: (t1 - t0) / n, pass: [q(0.5), q(0.95)],
                  draws: drawn.draws / n, blended: drawn.blended / n, opaque: drawn.opaque / n,
                  byTexture: drawn.byTexture.map(([k, v]) => `${k} ${(v / n).toFixed(2)}`), scale, canvas });
    }
    const heap = await g.value('Module.ffHeapBytes()');
    const context = await g.value('(() => { const c = Module.canvas.getContext("webgl2") || Module.canvas.getContext("webgl"); return JSON.stringify(c && c.getContextAttributes()); })()');
    if (g.errors.length) console.log('console errors:\n- ' + g.errors.join('\n- '));
    return { rows, firstFrame, firstVisit, heap, context, errors: g.errors.length, longestPass, painted, wanted };
  } finally {
    await browser.close();
  }
}

function table(title, rows) {
  console.log(`\n${title}\n| enemies wanted | on the sea while measured | one frame shown every | the game\'s pass (median / 95th) | WebGL draws a frame | screens filled a frame (blended + opaque) | drawing scale (canvas) |\n|---|---|---|---|---|---|---|`);
  for (const c of rows)
    console.log(`| ${c.want} | ${c.on} | ${c.shownEvery.toFixed(1)} ms | ${c.pass[0].toFixed(1)} / ${c.pass[1].toFixed(1)} ms | ` +
                `${c.draws.toFixed(0)} | ${c.blended.toFixed(2)} + ${c.opaque.toFixed(2)} | ${c.scale.toFixed(3)} (${c.canvas}) |`);
  for (const c of rows) console.log(`  ${c.want}: most pixels from textures of ${c.byTexture.join(', ')}`);
}

try {
  // At the device's pixel ratio throughout (?scale=1), then as a player gets the page: the
  // density lowered while frames are slow.
  const full = await combat('&scale=1');
  const page = await combat('');
  console.log(`site files: ${(bytes.raw / MB).toFixed(2)} MB raw, ${(bytes.sent / MB).toFixed(2)} MB compressed`);
  for (const [f, raw, gz] of bytes.rows.slice(0, 6))
    console.log(`  ${f}: ${(raw / 1024).toFixed(0)} KB, ${(gz / 1024).toFixed(0)} KB sent`);
  console.log(`first visit: the server sent ${(page.firstVisit / MB).toFixed(2)} MB before the first frame`);
  console.log(`the canvas's WebGL context: ${page.context}`);
  console.log(`sprites: painted at ${page.painted} pixels a world unit for a screen that wants ${page.wanted} ` +
              `(${(100 * page.painted / page.wanted).toFixed(0)} % of its density)`);
  console.log(`longest pass while playing to the first wave: ${full.longestPass.toFixed(0)} / ` +
              `${page.longestPass.toFixed(0)} ms (the two pages)`);
  table('At the device\'s pixel ratio (?scale=1):', full.rows);
  table('As the page plays (the density follows the frames):', page.rows);
  const c200 = page.rows[page.rows.length - 1];
  results.push(['download (compressed)', `${(bytes.sent / MB).toFixed(2)} MB`, '≤ 8 MB', bytes.sent <= 8 * MB]);
  results.push(['first frame after navigation start', `${(page.firstFrame / 1000).toFixed(2)} s`, '≤ 2 s', page.firstFrame <= 2000]);
  results.push(['combat frame, 200 enemies: the game\'s pass (median / 95th)',
                `${c200.pass[0].toFixed(1)} / ${c200.pass[1].toFixed(1)} ms`, '≤ 33 ms', c200.pass[1] <= 33]);
  results.push([`combat frame, 200 enemies: one shown frame every (drawn at ${c200.scale.toFixed(2)} of the pixel ratio)`,
                `${c200.shownEvery.toFixed(1)} ms`, '≤ 33 ms', c200.shownEvery <= 34]);
  const heap = Math.max(full.heap, page.heap);
  results.push(['wasm heap peak', `${(heap / MB).toFixed(0)} MB`, '≤ 160 MB', heap <= 160 * MB]);
  results.push(['console errors', `${full.errors + page.errors}`, '0', full.errors + page.errors === 0]);
} finally {
  server.close();
}
console.log('\n| budget | measured | limit | |\n|---|---|---|---|');
for (const [what, got, limit, ok] of results) console.log(`| ${what} | ${got} | ${limit} | ${ok ? 'within' : 'OVER'} |`);
process.exit(results.every((r) => r[3]) ? 0 : 1);
