// The browser build played in headless Chromium as a phone (portrait 390x844 CSS pixels at
// device scale 3, touch): the page loads with no console error, the audio waits for the first
// touch, the tutorial is followed by touches sent through the DevTools protocol to where the
// game's own dump says its hand and buttons are, the first wave is won, the Back button and a
// hidden tab open the settings, a reload finds the progress kept, a second tab is told the game
// is open elsewhere, and pages without storage, WebGL or WebAssembly say so. Screenshots go to
// OUT (build-web/webtest by default): look at them.
//
//   node tests/web/play.mjs [SITE] [OUT]       (./build.sh webtest builds the site first)
import fs from 'node:fs';
import path from 'node:path';
import { launch, GamePage, site, sleep, PHONE, toScreen, button, until, tapUntil, playToFirstWave } from './browser.mjs';

const [siteDir = 'build-web/site', outDir = 'build-web/webtest'] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
for (const f of fs.readdirSync(outDir)) if (f.endsWith('.png')) fs.rmSync(path.join(outDir, f));
const W = PHONE.width * PHONE.deviceScaleFactor, H = PHONE.height * PHONE.deviceScaleFactor;
// A phone with a notch: the safe-area insets of a tall phone, in CSS pixels.
const INSETS = [47, 0, 34, 0];

// The screenshot in a phone's frame, notch and all, for the README: phone-frame.png in OUT.
async function phoneFrame(file) {
  const page = await browser.newPage();
  await page.setViewport({ width: 450, height: 904, deviceScaleFactor: 1 });
  const png = fs.readFileSync(file).toString('base64');
  await page.setContent(`<body style="margin:0;background:#fff">
    <div style="position:absolute;left:18px;top:18px;width:390px;height:844px;padding:12px;
                border-radius:58px;background:#1b1e24;box-shadow:0 6px 18px rgba(0,0,0,.35)">
      <div style="position:relative;width:390px;height:844px;border-radius:46px;overflow:hidden">
        <img src="data:image/png;base64,${png}" style="width:390px;height:844px;display:block">
        <div style="position:absolute;left:125px;top:10px;width:140px;height:32px;border-radius:16px;
                    background:#1b1e24"></div>
      </div></div></body>`);
  await page.screenshot({ path: path.join(outDir, 'phone-frame.png'), omitBackground: true });
  await page.close();
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const { server, url } = await site(siteDir);
const { browser } = await launch();
let step = 0;
async function shot(g, name) {
  const file = path.join(outDir, `${String(++step).padStart(2, '0')}-${name}.png`);
  await g.page.screenshot({ path: file });
  return file;
}

// Every shown button lies inside the safe area (below the notch, above the home bar).
function insideSafeArea(d) {
  const top = INSETS[0] * PHONE.deviceScaleFactor, bottom = H - INSETS[2] * PHONE.deviceScaleFactor;
  return d.buttons.filter((b) => b.active).every((b) => b.screen[1] >= top && b.screen[1] <= bottom);
}

try {
  // --- A new player on a phone with a notch.
  await browser.defaultBrowserContext().overridePermissions(url, []);
  const g = await GamePage.open(browser, `${url}?seed=1&insets=${INSETS.join(',')}`);
  await g.page.evaluate(() => {
    window.ffVibrations = [];
    const real = navigator.vibrate ? navigator.vibrate.bind(navigator) : null;
    navigator.vibrate = (p) => { window.ffVibrations.push(p); return real ? real(p) : true; };
  });
  let d = await until(g, 'the battle scene', (x) => x.scene === 'Game' && x.tutorial && x.tutorial.popup);
  const fresh = d.profile;
  check(await g.value('Module.ffAudioState()') === 'suspended', 'the audio waits for the first touch');
  // The canvas fills the screen and draws at the device's pixel ratio, or at the lower density
  // the page chose while its frames were slow (it says which).
  const css = await g.value('(() => { const r = Module.canvas.getBoundingClientRect(); return [r.width, r.height]; })()');
  const scale = await g.value('Module.ffDrawScale()');
  const backing = [await g.value('Module.canvas.width'), await g.value('Module.canvas.height')];
  check(css[0] === PHONE.width && css[1] === PHONE.height, `the canvas fills the screen (${css.join('x')} CSS pixels)`);
  check(backing[0] === Math.round(PHONE.width * scale) * PHONE.deviceScaleFactor &&
        backing[1] === Math.round(PHONE.height * scale) * PHONE.deviceScaleFactor,
        `the canvas has the device's pixels times the drawing scale ${scale.toFixed(3)} (${backing.join('x')}; ${W}x${H} at full density)`);
  check(insideSafeArea(d), 'the welcome screen keeps its buttons inside the safe area');
  await shot(g, 'welcome');

  // --- The tutorial, as its hand shows it. The first touch starts the audio; a second finger,
  // held on the shop button while the first is down elsewhere, presses nothing.
  let secondFinger = false;
  d = await playToFirstWave(g, { check, shot: async (name, x) => {
    if (name === 'tutorial-swipe-ship') {
      check(await g.value('Module.ffAudioState()') === 'running', 'the first touch starts the audio');
    }
    if (name === 'ship-placed' && !secondFinger) {
      secondFinger = true;
      await g.touch('touchStart', [{ x: 30, y: 400 }]);
      await g.touch('touchStart', [{ x: 30, y: 400 }, g.css(button(x, 'ShopButton').screen)]);
      await sleep(100);
      await g.touch('touchEnd', [{ x: 30, y: 400 }]);
      await g.touch('touchEnd', []);
      check(!(await g.dump(1)).shop.open, 'a second finger does not press a button');
      return;
    }
    await shot(g, name);
  } });
  await sleep(2500);
  d = await g.dump();
  check(insideSafeArea(d), 'the battle keeps its buttons inside the safe area');
  await shot(g, 'combat');

  // A hidden tab pauses the fight and opens the settings: another tab comes to the front.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(500);
  await g.page.bringToFront();
  d = await g.dump(0.5);
  check(d.settings.open && d.paused, 'a hidden tab pauses the fight and opens the settings');
  await shot(g, 'hidden-tab-settings');
  await other.close();
  // Back closes them again (and opens them, as the phone's Back does).
  await g.page.evaluate(() => history.back());
  d = await g.dump(0.5);
  check(!d.settings.open, 'Back closes the settings');
  await g.page.evaluate(() => history.back());
  d = await g.dump(0.5);
  check(d.settings.open, 'Back opens the settings');
  check(g.page.url().startsWith(url), 'Back does not leave the game');
  // The vibration switch: off, then on again, which the phone shows with a short buzz.
  await g.tap(button(d, 'VibrationToggle').screen);
  d = await g.dump(0.5);
  check(d.settings.vibration === false, 'the vibration switch turns off');
  await g.tap(button(d, 'VibrationToggle').screen);
  d = await g.dump(0.5);
  const buzzes = await g.value('window.ffVibrations.length');
  check(d.settings.vibration === true && buzzes === 1, `turned on again, it vibrates (${buzzes} buzz)`);
  await g.page.evaluate(() => history.back());
  d = await g.dump(0.5);

  const wave = d.battle.Wave;
  d = await until(g, 'the end of the first wave', (x) => x.gameOver.open || (x.battle.State === 'Buy' && x.battle.Wave !== wave), 120);
  check(!d.gameOver.open && d.battle.Wave === wave + 1, 'the first wave is won');
  d = await until(g, 'the top panel with the speed button', (x) => button(x, 'SpeedButton'));
  check(insideSafeArea(d), 'the top panel stands below the notch');
  const framed = await shot(g, 'first-wave-won');  // framed at the end: a new tab hides this one

  // --- The tutorial's second wave, which ends its stage: the first progress that is stored.
  d = await tapUntil(g, 'ShopButton', 'the shop with its reroll', (x) => x.shop.open && button(x, 'RerollButton'));
  d = await tapUntil(g, 'RerollButton', 'the end of the tutorial', (x) => x.tutorial.hand.mode === 'none' && button(x, 'CloseShopButton'));
  // A second Swordman, merged with the first: the second formation brings two enemies.
  let bought = false;
  for (let i = 0; i < 8 && !bought; ++i) {
    const offer = d.shop.offers.find((o) => o && o.Type === 'Swordman' && o.Cost <= d.battle.Coins);
    if (offer) {
      await g.tap(button(d, `ShopItem${offer.slot}`).screen);
      d = await until(g, 'the offer card', (x) => button(x, 'BuyButton'));
      await g.tap(button(d, 'BuyButton').screen);
      d = await until(g, 'the bought Swordman', (x) => x.inventory.some((p) => p.Type === 'Swordman'));
      bought = true;
    } else if (d.battle.Coins >= 2 && button(d, 'RerollButton')) {
      await g.tap(button(d, 'RerollButton').screen);
      d = await g.dump(0.6);
    } else break;
  }
  check(bought, 'a second Swordman is bought');
  if (d.shop.open && button(d, 'CloseShopButton')) {
    await g.tap(button(d, 'CloseShopButton').screen);
    d = await until(g, 'the closed shop', (x) => !x.shop.open);
  }
  const crew = d.inventory.find((p) => p.Type === 'Swordman');
  const aboard = d.board.pieces.find((p) => p.Type === 'Swordman');
  if (crew && aboard) await g.swipe(toScreen(d, crew.world), toScreen(d, aboard.world));
  d = await until(g, 'the merged Swordmen', (x) => x.board.pieces.some((p) => p.Type === 'Swordman' && p.Level === 1), 5)
    .catch(() => null) || await g.dump();
  check(d.board.pieces.some((p) => p.Type === 'Swordman' && p.Level === 1), 'the two Swordmen merged');
  await shot(g, 'merged');
  await g.tap(button(d, 'BattleButton').screen);
  d = await until(g, 'the stage end', (x) => x.gameOver.open, 150);
  check(d.gameOver.win === true, 'the tutorial stage is won');
  await sleep(2500);
  await shot(g, 'stage-won');
  d = await until(g, 'the continue button', (x) => button(x, 'ContinueButton'));
  await g.tap(button(d, 'ContinueButton').screen);
  d = await until(g, 'the menu', (x) => x.scene === 'Menu');
  await sleep(1000);
  await shot(g, 'menu');

  // --- The progress is kept: every write is synced before the page goes.
  await g.waitFor('Module.ffSyncs > 0 && !Module.ffSyncing()');
  d = await g.dump();
  const kept = d.profile;
  const changed = Object.keys(kept).filter((k) => JSON.stringify(kept[k]) !== JSON.stringify(fresh[k]));
  console.log(`     stored since the start: ${changed.map((k) => `${k}=${JSON.stringify(kept[k])}`).join(', ')}`);
  check(kept.Player_Stage === 1 && kept.NEWUSER === false, 'the won stage is stored');
  const stored = await g.value(`(function () { try { return FS.stat('/save/settings.db').size; } catch (e) { return 0; } })()`);
  check(stored > 0, `the store is a file in the browser's storage (${stored} bytes)`);
  const syncs = await g.value('Module.ffSyncs');
  check(syncs > 0 && await g.value('Module.ffSyncFailures') === 0, `the store was synced (${syncs} syncs, no failure)`);

  // A second tab of the same origin is told the game is open elsewhere.
  const second = await GamePage.open(browser, url);
  check(await second.value('window.ffOpenElsewhere === true') &&
        /already open/.test(await second.value('document.getElementById("message").textContent')),
        'a second tab says the game is open elsewhere');
  await shot(second, 'second-tab');
  await second.page.close();

  await g.goto(`${url}?insets=${INSETS.join(',')}`);
  d = await until(g, 'the game after the reload', (x) => x.scene !== 'Loading');
  check(JSON.stringify(d.profile) === JSON.stringify(kept), 'a reload keeps every stored value');
  check(d.scene === 'Menu', 'a reload opens the menu of a returning player');
  await shot(g, 'after-reload');
  // Reloaded at half the density (as a slow phone may draw): the same menu, its buttons where they
  // were in the game's points, a canvas of half the pixels a side, and touches that land.
  const at = (x) => x.buttons.filter((b) => b.active).map((b) => `${b.name}@${b.screen.map((v) => Math.round(v / 4) * 4)}`).sort().join(' ');
  const settled = async () => { await until(g, 'the menu', (x) => x.scene === 'Menu'); await sleep(2000); return g.dump(); };
  const menu = await settled();
  await g.goto(`${url}?insets=${INSETS.join(',')}&scale=0.5`);
  d = await settled();
  await shot(g, 'menu-half-density');
  const half = [await g.value('Module.canvas.width'), await g.value('Module.canvas.height')];
  check(half[0] === W / 2 && half[1] === H / 2 && await g.value('Module.ffDrawScale()') === 0.5 && at(d) === at(menu),
        `at half density (${half.join('x')}) the menu keeps its layout in the game's points`);
  if (at(d) !== at(menu)) console.log(`     full density: ${at(menu)}\n     half density: ${at(d)}`);
  const page = d.menu.page;
  const tab = d.buttons.find((b) => b.active && /Tab$/.test(b.name) && b.name !== `${page}Tab`) ||
                d.buttons.find((b) => b.active && /Tab$/.test(b.name));
  await g.tap(tab.screen);
  d = await until(g, 'another menu page at half density', (x) => x.menu.page !== page, 5).catch(() => g.dump());
  check(d.menu.page !== page, `at half density a touch lands on the button under it (${tab.name}: ${page} → ${d.menu.page})`);
  // The offline copy: with no connection at all, the page opens the game again.
  await g.waitFor('navigator.serviceWorker && navigator.serviceWorker.controller', 30000)
    .catch(() => null);
  await g.value('navigator.serviceWorker.ready.then(() => true)');
  await g.page.setOfflineMode(true);
  await g.goto(url);
  d = await until(g, 'the game offline', (x) => x.scene !== 'Loading');
  check(d.scene === 'Menu', 'with no connection the page opens the game from its offline copy');
  await g.page.setOfflineMode(false);
  failures.push(...g.errors.map((e) => 'console: ' + e));
  check(g.errors.length === 0, 'no console error on the game page');

  // A damaged stored file is kept aside and the game starts afresh, as on the desktop.
  await g.value(`(function () {
    FS.writeFile('/save/settings.db', new Uint8Array(8192).fill(0x5a));
    for (const f of ['/save/settings.db-wal', '/save/settings.db-shm']) { try { FS.unlink(f); } catch (e) {} }
    Module.ffSync();
    return true; })()`);
  await g.waitFor('!Module.ffSyncing()');
  const warned = g.warnings.length;
  await g.goto(`${url}?script=wait%201;dump%20/tmp/from-url.json`);  // the URL's script lines run too
  d = await until(g, 'the game after the damage', (x) => x.scene !== 'Loading');
  const kept2 = await g.value(`FS.readdir('/save').filter((f) => f.includes('damaged')).join(',')`);
  check(kept2.length > 0 && g.warnings.slice(warned).some((w) => /damaged/.test(w)) && d.profile.NEWUSER === true,
        `a damaged stored file is kept aside (${kept2}) and the game starts afresh`);
  await g.waitFor(`(function () { try { return FS.stat('/tmp/from-url.json').size > 0; } catch (e) { return false; } })()`, 20000)
    .then(() => check(true, 'the URL\'s script lines reach the game'), () => check(false, 'the URL\'s script lines reach the game'));
  await g.page.close();

  await phoneFrame(framed);

  // --- Storage refused (a private window): the game runs and says progress cannot be saved.
  {
    const { browser: b2 } = await launch();
    const p = await GamePage.open(b2, null);
    await p.page.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    await p.goto(url);
    const r = await until(p, 'the game without storage', (x) => x.scene !== 'Loading');
    check(r.saving === false && (await p.value('Module.ffStorageRefused')) === true,
          'refused storage gives the "Progress cannot be saved" notice');
    await sleep(500);
    await shot(p, 'storage-refused');
    check(p.errors.length === 0, 'no console error without storage');
    await b2.close();
  }
  // --- No WebGL, no WebAssembly: plain words instead of a blank page.
  for (const [name, hide] of [['webgl', () => { HTMLCanvasElement.prototype.getContext = () => null; }],
                              ['wasm', () => { delete window.WebAssembly; }]]) {
    const { browser: b3 } = await launch();
    const page = await b3.newPage();
    await page.emulate({ viewport: PHONE });
    await page.evaluateOnNewDocument(hide);
    await page.goto(url);
    const text = await page.$eval('#message', (e) => e.textContent);
    check(name === 'webgl' ? /WebGL/.test(text) : /WebAssembly/.test(text), `without ${name} the page says so: "${text}"`);
    step++;
    await page.screenshot({ path: path.join(outDir, `${String(step).padStart(2, '0')}-no-${name}.png`) });
    await b3.close();
  }
} catch (e) {
  failures.push(String(e.stack || e));
  console.log('FAIL', e.stack || e);
} finally {
  await browser.close();
  server.close();
}
console.log(failures.length ? `\n${failures.length} failed:\n- ${failures.join('\n- ')}` : '\nall passed');
process.exit(failures.length ? 1 : 0);
