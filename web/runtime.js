// Page-side services of the browser build, run before the game's module starts.
//
// The store lives in memory and is copied to IndexedDB by Module.coinSync: after each frame that wrote,
// when the game ends, and when the page is hidden or left (a closed tab loses at most the writes of
// the last frames). Only one tab plays on the store at a time. Browsers start audio suspended: the
// first touch, click or key resumes it.
(function () {
  let syncing = false;
  let again = false;
  Module.coinStarted = false;
  Module.coinSyncs = 0;
  Module.coinSync = function () {
    if (!Module.coinStarted) {
      return;
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.warn('coin-cascade: the store could not be saved: ' + err);
      } else {
        Module.coinSyncs++;
      }
      if (again) {
        again = false;
        Module.coinSync();
      }
    });
  };
  // True when every write so far is in IndexedDB.
  Module.coinSaved = function () {
    return Module.coinStarted && !syncing && !again;
  };

  // One tab of the game at a time: a second one would load the store as it is and overwrite the first
  // one's progress at its next sync. `start` runs once this page holds the lock, which it keeps for as
  // long as it lives; until then (another tab has it) the page says so, and starts when that tab is
  // closed. A browser without Web Locks starts at once.
  Module.coinClaim = function (start) {
    if (!(navigator.locks && navigator.locks.request)) {
      start();
      return;
    }
    let granted = false;
    const waiting = setTimeout(function () {
      if (!granted) {
        console.log('coin-cascade: the game is already open in another tab');
        if (Module.coinBusy) {
          Module.coinBusy();
        }
      }
    }, 1000);
    navigator.locks.request('coin-cascade-store', function () {
      granted = true;
      clearTimeout(waiting);
      start();
      return new Promise(function () {});
    });
  };

  // Frame figures from the game, every 60 frames: mean interval, mean and worst main-thread work (ms).
  Module.coinReport = function (frames, intervalMs, workMs, workMaxMs) {
    Module.coinStats = {frames: frames, intervalMs: intervalMs, workMs: workMs, workMaxMs: workMaxMs};
  };

  function hidden(isHidden) {
    if (isHidden) {
      Module.coinSync();
    }
    if (Module.coinStarted && Module._coin_page_hidden) {
      Module._coin_page_hidden(isHidden ? 1 : 0);
    }
  }
  document.addEventListener('visibilitychange', function () {
    hidden(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () {
    hidden(true);
  });

  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') {
      context.resume();
    }
  }
  for (const type of ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, resumeAudio, {capture: true, passive: true});
  }
})();
