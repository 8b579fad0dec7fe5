// The page's side of the browser edition, run inside the game's module before it starts
// (linked with --pre-js): the data folder on IndexedDB, read back before the game starts and
// copied there on request and when the page is hidden; the canvas fitted to the window at
// the screen's pixel density; sound let out on the first touch, click or key; the loading
// bar; and the `tovelin` hook a test reads the game through.
(function () {
  var CANVAS_WIDTH = 720, CANVAS_HEIGHT = 1280;

  // Copies of the in-memory files to IndexedDB, one at a time: a request made while one runs
  // is answered by the next, which then covers everything written before the request.
  var storage = {
    mounted: false,
    readable: false,
    busy: false,
    waiting: [],
    copies: 0,
    lastError: null,
    save: function (done) {
      if (!storage.mounted) {
        if (done) done(false);
        return;
      }
      storage.waiting.push(done || null);
      if (!storage.busy) storage.copy();
    },
    copy: function () {
      var answering = storage.waiting;
      storage.waiting = [];
      storage.busy = true;
      FS.syncfs(false, function (error) {
        storage.busy = false;
        storage.copies++;
        storage.lastError = error ? String(error) : null;
        if (error) console.error('Tovelin: the browser did not store the saved game: ' + error);
        answering.forEach(function (done) { if (done) done(!error); });
        if (storage.waiting.length) storage.copy();
      });
    }
  };
  Module['tovelinStorage'] = storage;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['TOVELIN_HOME'] = '/data';
    ENV['TOVELIN_CLOUD_DIR'] = '/cloud';
    ENV['USER'] = undefined;  // the cloud's profile is "Player", not emscripten's "web_user"
    ['/data', '/cloud'].forEach(function (folder) {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
    });
    addRunDependency('tovelin-saved-games');
    FS.syncfs(true, function (error) {
      storage.mounted = true;
      storage.readable = !error;
      if (error) {
        console.error('Tovelin: the saved games cannot be read from this browser (' + error +
                      '); this visit\'s progress will not be kept');
      }
      removeRunDependency('tovelin-saved-games');
    });
  });

  // The canvas keeps the game's portrait shape, as large as the window allows, and has a
  // pixel for every device pixel it covers: the game draws at that size.
  var page = { width: 0, height: 0, changed: false, ratio: 1, reporting: false };
  function fitCanvas() {
    var canvas = Module['canvas'];
    if (!canvas) return;
    var ratio = window.devicePixelRatio || 1;
    var room = document.documentElement;
    var cssWidth = Math.min(room.clientWidth, room.clientHeight * CANVAS_WIDTH / CANVAS_HEIGHT);
    var width = Math.max(1, Math.round(cssWidth * ratio));
    var height = Math.max(1, Math.round(cssWidth * CANVAS_HEIGHT / CANVAS_WIDTH * ratio));
    canvas.style.width = (width / ratio) + 'px';
    canvas.style.height = (height / ratio) + 'px';
    if (width !== page.width || height !== page.height || ratio !== page.ratio) {
      page.width = width;
      page.height = height;
      page.ratio = ratio;
      page.changed = true;
    }
  }
  function watchPixelRatio() {
    // Moving the window to another screen, or zooming, changes the ratio.
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () { fitCanvas(); watchPixelRatio(); };
    if (query.addEventListener) query.addEventListener('change', changed, { once: true });
  }
  window.addEventListener('resize', fitCanvas);
  watchPixelRatio();
  fitCanvas();

  page.firstFrame = function () {
    var loading = document.getElementById('loading');
    if (loading) loading.style.display = 'none';
  };
  page.lobbyInteractive = function () {
    performance.mark('tovelin-lobby-interactive');
    console.log('Tovelin: first interactive lobby frame at ' + Math.round(performance.now()) +
                ' ms after the page started loading');
  };
  Module['tovelinPage'] = page;

  // Browsers start sound only from a player's gesture: SDL makes its AudioContext when the
  // first sound plays, and it stays suspended until a touch, click or key lets it out.
  function audioContext() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  function letSoundOut() {
    var context = audioContext();
    if (context && context.state === 'suspended' && document.visibilityState === 'visible') {
      context.resume();
    }
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    document.addEventListener(name, letSoundOut, true);
  });

  // Hidden, the page gets no animation frames: one turn lets the game hear that it is
  // paused, the sound stops, and what is written is copied to IndexedDB.
  function pageHidden() {
    if (page.reporting) Module['_tovelin_run_turn_now']();  // once the game runs
    var context = audioContext();
    if (context && context.state === 'running') context.suspend();
    storage.save();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      pageHidden();
    } else {
      letSoundOut();
    }
  });
  window.addEventListener('pagehide', function () { storage.save(); });

  // The hook a test (or a curious player in the console) reads the game through.
  Module['tovelin'] = {
    // The game's state as JSON: scene, script, drawn texts and more (app/edition_web.cpp).
    state: function () {
      if (!page.reporting) return null;  // the game has not started yet
      return JSON.parse(UTF8ToString(Module['_tovelin_page_state']()));
    },
    // A file of the shots or data folder ("shots/won.png", "data/prefs.db") as base64.
    readFile: function (name) {
      if (!/^(shots|data|cloud)\/[A-Za-z0-9_.-]+$/.test(name) || /\.\./.test(name)) return null;
      var bytes;
      try { bytes = FS.readFile('/' + name); } catch (e) { return null; }
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    },
    storage: storage,
    page: page,
    audioState: function () { var c = audioContext(); return c ? c.state : 'none'; }
  };
})();
