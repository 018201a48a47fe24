// Joined to the game's generated script (emcc --pre-js): the persistent folder, its syncing, the
// audio's first touch. The page itself (page.js) makes Module and loads the script.

// /save is kept in the browser's IndexedDB. It is loaded before the game starts, so the settings
// store opens the same file as last time; a browser that refuses the storage (a private window, no
// quota) leaves Module.ffStorageRefused set, and the game then says progress cannot be saved.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  // Where the store is opened when the storage is refused: under a file, so it cannot write.
  FS.writeFile('/refused', '');
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    Module.ffStorageRefused = true;
    console.warn('fleetforge: the browser keeps no storage for this page (no IndexedDB)');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    Module.ffStorageRefused = true;
    console.warn('fleetforge: the browser keeps no storage for this page: ' + e);
    return;
  }
  addRunDependency('ff-save');
  FS.syncfs(true, function (err) {
    if (err) {
      Module.ffStorageRefused = true;
      console.warn('fleetforge: the browser refused its storage: ' + err);
    }
    removeRunDependency('ff-save');
  });
});

// Every write of the store reaches IndexedDB by a sync (the game asks at the end of the frame that
// wrote). One sync at a time: a write during a sync is synced right after it.
Module.ffSyncs = 0;
Module.ffSyncFailures = 0;
(function () {
  var syncing = false, again = false;
  Module.ffSync = function () {
    if (Module.ffStorageRefused || !Module.calledRun) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        ++Module.ffSyncFailures;
        console.error('fleetforge: progress could not be stored in the browser: ' + err);
        if (Module.ffNotice) Module.ffNotice(true);
      } else {
        ++Module.ffSyncs;
        if (Module.ffNotice && Module.ffSyncFailures) Module.ffNotice(false);
      }
      if (again) { again = false; Module.ffSync(); }
    });
  };
  Module.ffSyncing = function () { return syncing || again; };
})();

// Browsers start audio only after a gesture; a touch's end, a click or a key is one. OpenAL's
// contexts are resumed there (Emscripten's own resume listens to touchstart, which is not).
Module.ffResumeAudio = function () {
  if (typeof AL === 'undefined' || !AL.contexts) return;
  for (var id in AL.contexts) {
    var ctx = AL.contexts[id];
    if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
  }
};
Module.ffAudioState = function () {
  if (typeof AL === 'undefined' || !AL.contexts) return 'none';
  for (var id in AL.contexts) {
    var ctx = AL.contexts[id];
    if (ctx && ctx.audioCtx) return ctx.audioCtx.state;
  }
  return 'none';
};
['touchend', 'mouseup', 'keydown', 'click'].forEach(function (type) {
  document.addEventListener(type, function () { Module.ffResumeAudio(); }, true);
});

// The wasm heap's size in bytes (it only grows, so this is its peak).
Module.ffHeapBytes = function () { return HEAP8.length; };
