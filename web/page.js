// The page around the game: what the browser must have, one copy per browser, the phone's
// habits (full screen in portrait at the device's pixel ratio, safe-area insets, Back, a hidden
// tab), the offline copy, and then the game's own script (fleetforge.js).
(function () {
  'use strict';
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  var params = new URLSearchParams(location.search);

  function say(text) {
    message.textContent = text;
    message.style.display = text ? 'block' : 'none';
  }

  // A browser without WebAssembly or WebGL gets plain words, not a blank page.
  function missing() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run Fleet Forge: it has no WebAssembly. ' +
             'Open the page in an up-to-date Chrome, Firefox, Safari or Edge.';
    var gl = null;
    try {
      var probe = document.createElement('canvas');
      gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    } catch (e) { gl = null; }
    if (!gl)
      return 'This browser cannot run Fleet Forge: WebGL is turned off or not supported. ' +
             'Turn on hardware acceleration, or open the page in another browser.';
    return '';
  }

  // The safe area: the page's env(safe-area-inset-*), read off a hidden element. A test may give
  // them as ?insets=top,right,bottom,left (CSS pixels), as a phone with a notch would have them.
  function insets() {
    var given = (params.get('insets') || '').split(',').map(Number);
    if (given.length === 4 && given.every(isFinite)) return given;
    var s = getComputedStyle(document.getElementById('safe'));
    return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(parseFloat);
  }
  function sendInsets() {
    if (!Module.calledRun) return;
    var i = insets();
    Module._ff_set_safe_area(i[0], i[1], i[2], i[3]);
  }

  var Module = window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    ffSeed: Number(params.get('seed')) || 0,
    // The drawing's density is the device's pixel ratio, lowered while frames are slow; ?scale=1
    // keeps it full, ?scale=0.5 at half (a test's or a bench's choice).
    ffScalePinned: Number(params.get('scale')) || 0,
    ffDrawScale: function () { return Module.calledRun ? Module._ff_draw_scale() : 1; },
    ffNotice: function (show) {
      document.getElementById('notice').style.display = show ? 'block' : 'none';
    },
    ffFailed: function (why) { say('Fleet Forge could not start: ' + why); },
    ffScriptFailed: function (code) {
      console.error('fleetforge: a script line failed (exit code ' + code + ')');
    },
    ffStarted: function () {
      say('');
      window.ffReady = true;
      // The offline copy, once the game runs: its files are fetched again then (a revalidation
      // each, the browser's cache has them), not fought over with the first load.
      if ('serviceWorker' in navigator && location.protocol !== 'file:')
        navigator.serviceWorker.register('sw.js').catch(function (e) {
          console.warn('fleetforge: no offline copy: ' + e);
        });
      sendInsets();
      var script = params.get('script');
      if (script) Module.ffScript(script.replace(/;/g, '\n'));
    },
    ffScript: function (lines) { Module.ccall('ff_script', null, ['string'], [String(lines)]); },
    onAbort: function (what) { say('Fleet Forge stopped: ' + what); },
    setStatus: function (text) { if (text && !window.ffReady) say(text); },
  };
  window.ffScript = function (lines) { Module.ffScript(lines); };

  addEventListener('resize', sendInsets);
  addEventListener('orientationchange', sendInsets);
  // Back opens or closes the settings rather than leaving the game: the page keeps one entry of
  // its own on top of the history and puts it back each time Back takes it.
  history.pushState({ fleetforge: true }, '');
  addEventListener('popstate', function () {
    if (Module.calledRun) Module._ff_back();
    history.pushState({ fleetforge: true }, '');
  });
  // A hidden tab pauses the fight and opens the settings, as a lost focus does on the desktop,
  // and the progress is synced while the page may still run.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState !== 'hidden' || !Module.calledRun) return;
    Module._ff_hidden();
    Module.ffSync();
  });
  addEventListener('pagehide', function () { if (Module.calledRun) Module.ffSync(); });

  function start() {
    var script = document.createElement('script');
    script.src = 'fleetforge.js';
    script.onerror = function () { say('Fleet Forge could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }

  var why = missing();
  if (why) { say(why); return; }
  // One copy of the game per browser: a second tab would write the same saved progress.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('fleetforge-game', { ifAvailable: true }, function (lock) {
      if (!lock) {
        window.ffOpenElsewhere = true;
        say('Fleet Forge is already open in another tab or window. Close it there, then reload this page.');
        return;
      }
      start();
      return new Promise(function () {});  // held while this page lives
    });
  } else {
    start();
  }
})();
