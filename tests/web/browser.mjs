// What the browser tests share: a served site, headless Chromium as a phone, the game's dumps,
// and touches dispatched through the DevTools protocol.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './serve.mjs';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fleetforge-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // WebGL on the CPU (there is no GPU here), asked for by name as the browser wants.
    '--enable-unsafe-swiftshader',
    // Frames keep coming in a page nobody looks at.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=document-user-activation-required',
    `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args, protocolTimeout: 600000 });
  return { browser, profile };
}

// A page of the game: its console (errors counted), the game's dumps, touches and script lines.
export class GamePage {
  static async open(browser, url, { quiet = false } = {}) {
    const g = new GamePage();
    g.page = await browser.newPage();
    g.errors = [];
    g.warnings = [];
    g.dumps = [];
    g.waiters = [];
    g.page.on('console', (m) => {
      const text = m.text();
      if (m.type() === 'log' && text.startsWith('{"')) {
        let d = null;
        try { d = JSON.parse(text); } catch (e) { g.errors.push('a dump that is not JSON: ' + text.slice(0, 200)); }
        if (d) { g.dumps.push(d); const w = g.waiters.shift(); if (w) w(d); }
        return;
      }
      if (m.type() === 'error') g.errors.push(text);
      else if (m.type() === 'warn' || m.type() === 'warning') g.warnings.push(text);
      if (!quiet) console.log(`  [page ${m.type()}] ${text.slice(0, 300)}`);
    });
    g.page.on('pageerror', (e) => g.errors.push('page error: ' + e.message));
    g.page.on('requestfailed', (r) => g.errors.push('request failed: ' + r.url()));
    await g.page.emulate({ viewport: PHONE,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36' });
    g.cdp = await g.page.createCDPSession();
    await g.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (url) await g.goto(url);
    return g;
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
    await this.waitFor('window.ffReady === true || window.ffOpenElsewhere === true', 60000);
  }

  // An expression's value read through the DevTools protocol, not as a user gesture (a page
  // script evaluated by the test must not count as a touch: the audio waits for a real one).
  async value(expression) {
    const r = await this.cdp.send('Runtime.evaluate', { expression, returnByValue: true,
      userGesture: false, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  }

  async waitFor(expression, ms = 30000) {
    const end = Date.now() + ms;
    for (;;) {
      if (await this.value(`!!(${expression})`)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
      await sleep(100);
    }
  }

  // Script lines for the game, as `fleetforge --script` reads them.
  async script(lines) {
    await this.value(`window.ffScript(${JSON.stringify(lines)})`);
  }

  // The game's state after `wait` seconds of game time (the script's own dump).
  async dump(wait = 0) {
    const next = new Promise((resolve) => this.waiters.push(resolve));
    await this.script((wait > 0 ? `wait ${wait}\n` : '') + 'dump');
    const timeout = sleep(60000 + wait * 4000).then(() => { throw new Error('no dump came'); });
    return Promise.race([next, timeout]);
  }

  // Touches, in the game's screen pixels (the dump's "screen"; the device's pixels), sent as
  // the phone's touch screen would send them.
  css(p) { return { x: p[0] / PHONE.deviceScaleFactor, y: p[1] / PHONE.deviceScaleFactor }; }
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  async tap(p) {
    const at = this.css(p);
    await this.touch('touchStart', [at]);
    await sleep(80);
    await this.touch('touchEnd', []);
  }
  async swipe(from, to, ms = 600) {
    const a = this.css(from), b = this.css(to);
    await this.touch('touchStart', [a]);
    const steps = Math.max(4, Math.round(ms / 33));
    for (let i = 1; i <= steps; ++i) {
      await sleep(ms / steps);
      await this.touch('touchMove', [{ x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps }]);
    }
    await sleep(80);
    await this.touch('touchEnd', []);
  }
}

export async function site(dir) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`${dir} has no index.html: ./build.sh web first`);
  return serve(dir);
}

const W = PHONE.width * PHONE.deviceScaleFactor, H = PHONE.height * PHONE.deviceScaleFactor;
export const SCREEN = { width: W, height: H };

// World units of the battle camera to the game's screen pixels. The camera is orthographic and
// centred on the origin: its scale is read off a button the dump gives both ways.
export function toScreen(d, world) {
  const b = d.buttons.find((x) => Math.abs(x.world[0]) > 0.5 && Math.abs(x.world[1]) > 0.5);
  if (!b) throw new Error('no button to read the camera from');
  const sx = (b.screen[0] - W / 2) / b.world[0], sy = (H / 2 - b.screen[1]) / b.world[1];
  if (Math.abs(sx - sy) > 1) throw new Error(`the camera is not centred on the origin (${sx}, ${sy})`);
  return [W / 2 + world[0] * sx, H / 2 - world[1] * sx];
}
export const button = (d, name) => d.buttons.find((b) => b.name === name && b.active);

// Dumps every half second of game time until `test` holds.
export async function until(g, what, test, seconds = 20) {
  let d = null;
  for (let t = 0; t < seconds; t += 0.5) {
    d = await g.dump(0.5);
    if (test(d)) return d;
  }
  const state = d && d.battle ? `${d.scene}, ${JSON.stringify(d.battle)}, shop open ${d.shop && d.shop.open}, ` +
    `hand ${d.tutorial && d.tutorial.hand && d.tutorial.hand.mode}, buttons ${d.buttons.filter((b) => b.active).map((b) => b.name)}` : d && d.scene;
  throw new Error(`timed out waiting for ${what} (${state})`);
}

// Taps the button until `test` holds (a tap that lands while the screen still moves is tapped
// again, at most three times).
export async function tapUntil(g, name, what, test, seconds = 4) {
  let d = await until(g, `the ${name}`, (x) => button(x, name) || test(x));
  if (test(d)) return d;
  for (let i = 0; i < 3; ++i) {
    const b = button(d, name);
    if (!b) throw new Error(`no ${name} to tap for ${what}`);
    await g.tap(b.screen);
    try { return await until(g, what, test, seconds); } catch (e) { if (i === 2) throw e; }
    d = await g.dump();
    if (test(d)) return d;
  }
}

// A new player's first battle up to its first wave, done as the tutorial's hand shows, by
// touches. `shot(name)` is called at the steps worth a screenshot; `check(ok, what)` as they pass.
export async function playToFirstWave(g, { shot = async () => {}, check = () => {} } = {}) {
  let d = await until(g, 'the battle scene', (x) => x.scene === 'Game' && x.tutorial && x.tutorial.popup);
  await g.tap(button(d, 'OnboardingClose').screen);
  d = await until(g, 'the first step', (x) => x.battle.onboardingPhase === 'OpenShop' && !x.tutorial.popup);
  await shot('tutorial-swipe-ship', d);
  await g.swipe(toScreen(d, d.tutorial.hand.from), toScreen(d, d.tutorial.hand.to));
  d = await until(g, 'the shop step', (x) => x.battle.onboardingPhase === 'SelectItem' && button(x, 'ShopButton'));
  check(d.board.pieces.some((p) => p.Type === 'basic_ship_1'), 'the ship was swiped onto the board');
  await shot('ship-placed', d);
  await g.tap(button(d, 'ShopButton').screen);
  d = await until(g, 'the open shop', (x) => x.shop.open && x.battle.onboardingPhase === 'BuyItem' && button(x, 'ShopItem0'));
  await shot('tutorial-shop', d);
  await g.tap(button(d, 'ShopItem0').screen);
  d = await until(g, 'the offer card', (x) => x.battle.onboardingPhase === 'MoveTroop' && button(x, 'BuyButton'));
  await g.tap(button(d, 'BuyButton').screen);
  d = await until(g, 'the crew step', (x) => x.battle.onboardingPhase === 'StartCombat' && !x.shop.open && x.tutorial.hand.mode === 'swipe');
  await g.swipe(toScreen(d, d.tutorial.hand.from), toScreen(d, d.tutorial.hand.to));
  d = await until(g, 'the battle step', (x) => x.battle.onboardingPhase === 'OpenShop2' && button(x, 'BattleButton'));
  check(d.board.pieces.some((p) => p.Type === 'Swordman'), 'the Swordman was swiped aboard');
  await shot('tutorial-battle-button', d);
  await g.tap(button(d, 'BattleButton').screen);
  return until(g, 'the wave', (x) => x.battle.State === 'Combat' && x.enemies.length > 0);
}

// What WebGL is asked to draw, watched from inside the page: draw calls, and the pixels their
// triangles cover (cut to the viewport) in screens-full of the canvas, blended or not, and the
// textures the most pixels came from (by size). A software rasteriser pays for every pixel.
// `watchDraws` installs the watch in every document the page opens after it (before the game
// makes its textures); `drawsSince` reads the totals since the last read.
export async function watchDraws(g) {
  await g.page.evaluateOnNewDocument(`(() => {
    if (window.ffDrawWatch) return 0;
    const w = window.ffDrawWatch = { draws: 0, blended: 0, opaque: 0, byTexture: new Map() };
    const shadow = new WeakMap(), state = new WeakMap();
    const st = (gl) => { let s = state.get(gl); if (!s) state.set(gl, s = { array: null, texture: null, blend: false, pos: null, vp: [0, 0, 1, 1] }); return s; };
    const bytesOf = (src, off, len) => {
      if (typeof src === 'number' || !src) return null;
      const u8 = new Uint8Array(src.buffer || src, src.byteOffset || 0, src.byteLength);
      return u8.slice(off || 0, len ? (off || 0) + len : undefined);
    };
    const sizes = new WeakMap();
    function clipArea(pts, vp) {
      // Sutherland-Hodgman against the viewport, then the polygon's area.
      const [x0, y0, x1, y1] = [0, 0, vp[2], vp[3]];
      let poly = pts;
      const edges = [[(p) => p[0] - x0, 0, x0], [(p) => x1 - p[0], 0, x1], [(p) => p[1] - y0, 1, y0], [(p) => y1 - p[1], 1, y1]];
      for (const [inside, axis, at] of edges) {
        const out = [];
        for (let i = 0; i < poly.length; ++i) {
          const a = poly[i], b = poly[(i + 1) % poly.length];
          const da = inside(a), db = inside(b);
          if (da >= 0) out.push(a);
          if ((da >= 0) !== (db >= 0)) {
            const t = da / (da - db);
            out.push([a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t]);
          }
        }
        poly = out;
        if (!poly.length) return 0;
      }
      let s = 0;
      for (let i = 0; i < poly.length; ++i) { const a = poly[i], b = poly[(i + 1) % poly.length]; s += a[0] * b[1] - b[0] * a[1]; }
      return Math.abs(s) / 2;
    }
    for (const C of [self.WebGLRenderingContext, self.WebGL2RenderingContext]) {
      if (!C) continue;
      const P = C.prototype, orig = {};
      for (const n of ['bindBuffer', 'bufferData', 'bufferSubData', 'vertexAttribPointer', 'bindTexture', 'texImage2D',
                       'enable', 'disable', 'viewport', 'drawArrays', 'drawElements']) orig[n] = P[n];
      P.bindBuffer = function (t, b) { if (t === this.ARRAY_BUFFER) st(this).array = b; return orig.bindBuffer.apply(this, arguments); };
      P.bufferData = function (t, src, usage, off, len) {
        const s = st(this);
        if (t === this.ARRAY_BUFFER && s.array) { const b = bytesOf(src, off, len); if (b) shadow.set(s.array, b); }
        return orig.bufferData.apply(this, arguments);
      };
      P.bufferSubData = function (t, at, src, off, len) {
        const s = st(this);
        if (t === this.ARRAY_BUFFER && s.array) {
          const b = bytesOf(src, off, len);
          let old = shadow.get(s.array) || new Uint8Array(0);
          if (b) { if (old.length < at + b.length) { const n = new Uint8Array(at + b.length); n.set(old); old = n; } old.set(b, at); shadow.set(s.array, old); }
        }
        return orig.bufferSubData.apply(this, arguments);
      };
      P.vertexAttribPointer = function (i, size, type, norm, stride, offset) {
        if (i === 0) st(this).pos = { buffer: st(this).array, stride: stride || size * 4, offset };
        return orig.vertexAttribPointer.apply(this, arguments);
      };
      P.bindTexture = function (t, tex) { if (t === this.TEXTURE_2D) st(this).texture = tex; return orig.bindTexture.apply(this, arguments); };
      P.texImage2D = function (t, level, fmt, a, b) {
        const s = st(this);
        if (s.texture && level === 0) sizes.set(s.texture, typeof a === 'number' ? a + 'x' + b : (a && a.width) + 'x' + (a && a.height));
        return orig.texImage2D.apply(this, arguments);
      };
      P.enable = function (c) { if (c === this.BLEND) st(this).blend = true; return orig.enable.apply(this, arguments); };
      P.disable = function (c) { if (c === this.BLEND) st(this).blend = false; return orig.disable.apply(this, arguments); };
      P.viewport = function (x, y, ww, hh) { st(this).vp = [x, y, ww, hh]; return orig.viewport.apply(this, arguments); };
      const count = function (gl, mode, first, n) {
        w.draws++;
        const s = st(gl), p = s.pos, data = p && shadow.get(p.buffer);
        if (!data) return;
        const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
        const at = (k) => { const o = p.offset + (first + k) * p.stride; return o + 8 <= data.length ? [view.getFloat32(o, true), view.getFloat32(o + 4, true)] : [0, 0]; };
        let area = 0;
        const tri = (a, b, c) => { area += clipArea([at(a), at(b), at(c)], s.vp); };
        if (mode === gl.TRIANGLES) for (let k = 0; k + 2 < n; k += 3) tri(k, k + 1, k + 2);
        else if (mode === gl.TRIANGLE_STRIP) for (let k = 0; k + 2 < n; ++k) tri(k, k + 1, k + 2);
        else if (mode === gl.TRIANGLE_FAN) for (let k = 1; k + 1 < n; ++k) tri(0, k, k + 1);
        const screens = area / (gl.drawingBufferWidth * gl.drawingBufferHeight);
        if (s.blend) w.blended += screens; else w.opaque += screens;
        const key = (s.texture ? sizes.get(s.texture) || '?' : 'no texture') + (s.blend ? ' blended' : ' opaque');
        w.byTexture.set(key, (w.byTexture.get(key) || 0) + screens);
      };
      P.drawArrays = function (mode, first, n) { count(this, mode, first, n); return orig.drawArrays.apply(this, arguments); };
      P.drawElements = function () { w.draws++; return orig.drawElements.apply(this, arguments); };
    }
    return 0;
  })()`);
}
export async function drawsSince(g) {
  return g.value(`(() => {
    const w = window.ffDrawWatch;
    const r = { draws: w.draws, blended: w.blended, opaque: w.opaque,
                byTexture: [...w.byTexture].sort((a, b) => b[1] - a[1]).slice(0, 6) };
    w.draws = 0; w.blended = 0; w.opaque = 0; w.byTexture = new Map();
    return r;
  })()`);
}
