// Runs inside the program's script, before it starts. The home folder (the
// settings and the game's data folder) lives in memory: it is filled from the
// page's IndexedDB before main() and copied back whenever the program has
// written a lasting file (Module.dkFlushFiles) and when the page is hidden.
Module.preRun = [].concat(Module.preRun || [], function () {
  var home = '/home/web_user';
  FS.mount(IDBFS, {}, home);
  addRunDependency('dk-storage');
  FS.syncfs(true, function (error) {
    // Without storage (a private window may refuse it) the game still runs; nothing is kept.
    if (error) console.warn('storage: the saved files cannot be read (' + error + '); nothing will be kept');
    removeRunDependency('dk-storage');
  });
});

(function () {
  var busy = false, again = false;
  Module.dkFlushFiles = function () {
    if (busy) { again = true; return; } // one copy at a time; the last request runs after it
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.warn('storage: the files cannot be kept (' + error + ')');
      if (again) { again = false; Module.dkFlushFiles(); }
    });
  };
  Module.dkFlushing = function () { return busy || again; };
  addEventListener('pagehide', function () { Module.dkFlushFiles(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.dkFlushFiles();
  });
})();
