// The page's host: the address's parameters become the game's command line, the
// settings folder lives in IndexedDB, assets arrive in packs, the trace can go to
// the console, and the game's platform calls (open an address, save a picture,
// make writes last, fetch a pack) are answered here.
var vrParams = new URLSearchParams(location.search);
var vrConsoleTrace = vrParams.get('trace') === 'console';
var vrPacks = {index: null, loaded: {}, owner: {}};

function vrArguments() {
  // Chromium refuses port 9 (the desktop's default dead address): the page's default
  // promotion server is another port where nothing listens.
  var args = ['--window', '640x960', '--assets', '/assets', '--data', '/data', '--promo-server', 'http://127.0.0.1:4'];
  ['start', 'seed', 'promo-server', 'host-banner', 'host-interstitial-close', 'max-time'].forEach(function(name) {
    if (vrParams.has(name)) args.push('--' + name, vrParams.get(name));
  });
  var strict = vrParams.get('strict');
  if (strict !== null && strict !== '0' && strict !== 'false') args.push('--strict');
  if (vrParams.has('script')) args.push('--script', '/run/script.txt');
  if (vrConsoleTrace) args.push('--trace', '/dev/trace');
  return args;
}

function vrFetchBytes(url) {
  return fetch(url, {credentials: 'same-origin'}).then(function(r) {
    if (!r.ok) throw new Error(url + ': HTTP ' + r.status);
    return r.arrayBuffer();
  }).then(function(b) { return new Uint8Array(b); });
}

function vrLoadPack(name) {
  if (vrPacks.loaded[name]) return vrPacks.loaded[name];
  vrPacks.loaded[name] = vrFetchBytes('packs/' + name + '.bin').then(function(bytes) {
    vrPacks.index[name].files.forEach(function(f) {
      var path = '/assets/' + f[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(f[1], f[1] + f[2]));
    });
    return true;
  });
  return vrPacks.loaded[name];
}

var vrSync = {running: false, again: false};
window['vrSync'] = vrSync;
function vrPersist() {
  // One IndexedDB sync at a time; writes made meanwhile go with the next one.
  if (vrSync.running) { vrSync.again = true; return; }
  vrSync.running = true;
  FS.syncfs(false, function(err) {
    if (err) console.warn('settings not saved to IndexedDB: ' + err);
    vrSync.running = false;
    if (vrSync.again) { vrSync.again = false; vrPersist(); }
  });
}

Module['arguments'] = vrArguments();
Module['canvas'] = document.getElementById('canvas');
Module['print'] = function(text) { console.log(text); };
Module['printErr'] = function(text) { console.warn(text); };
Module['onExit'] = function(status) {
  if (vrConsoleTrace) console.log('EXIT ' + status);
  document.body.classList.add('ended');
};
Module['onAbort'] = function(what) {
  if (vrConsoleTrace) console.log('EXIT 134');
  console.error('the game stopped: ' + what);
};

// Frames shown so far and the times of the last ones (performance.now(), ms), for
// anyone measuring or driving the page in game time (a frame is 1/30 s of it).
var vrFrameTimes = [];
window['vrFrameTimes'] = vrFrameTimes;
window['vrFrameCount'] = 0;

Module['vrPage'] = {
  frameDone: function() {
    window['vrFrameCount']++;
    vrFrameTimes.push(performance.now());
    if (vrFrameTimes.length > 4096) vrFrameTimes.splice(0, 1024);
  },
  openUrl: function(url) { window.open(url, '_blank', 'noopener'); },
  offerDownload: function(bytes, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    setTimeout(function() { URL.revokeObjectURL(link.href); link.remove(); }, 10000);
    return true;
  },
  persist: vrPersist,
  loadPackFor: function(path) {
    if (path.indexOf('/assets/') !== 0) return Promise.resolve(false);
    var pack = vrPacks.owner[path.substring(8)];
    if (!pack || vrPacks.loaded[pack]) return Promise.resolve(false);
    return vrLoadPack(pack).catch(function(e) { console.error(e); return false; });
  },
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The settings folder: what IndexedDB holds comes back before the game starts.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('vr-data');
  FS.syncfs(true, function(err) {
    if (err) console.warn('settings not read from IndexedDB: ' + err);
    removeRunDependency('vr-data');
  });

  // The start pack before the first screen; the levels' packs when they are needed.
  addRunDependency('vr-start-pack');
  fetch('packs/index.json').then(function(r) { return r.json(); }).then(function(index) {
    vrPacks.index = index;
    Object.keys(index).forEach(function(name) {
      index[name].files.forEach(function(f) { vrPacks.owner[f[0]] = name; });
    });
    return vrLoadPack('start');
  }).then(function() { removeRunDependency('vr-start-pack'); }, function(e) {
    console.error('cannot load the game: ' + e);
  });

  if (vrParams.has('script')) {
    addRunDependency('vr-script');
    vrFetchBytes(new URL(vrParams.get('script'), location.href).href).then(function(bytes) {
      FS.mkdirTree('/run');
      FS.writeFile('/run/script.txt', bytes);
      removeRunDependency('vr-script');
    }, function(e) { console.error('cannot read the script: ' + e); });
  }

  if (vrConsoleTrace) {
    // Each trace line goes to the console as "TRACE <json>".
    var line = [];
    FS.createDevice('/dev', 'trace', null, function(byte) {
      if (byte === 10) {
        console.log('TRACE ' + new TextDecoder().decode(new Uint8Array(line)));
        line = [];
      } else if (byte !== null && byte !== undefined) {
        line.push(byte);
      }
    });
  }
});

// The browser's back gesture is the game's back key: one history entry is kept
// in hand, and going back through it presses Escape.
history.pushState({vr: 1}, '');
window.addEventListener('popstate', function() {
  history.pushState({vr: 1}, '');
  ['keydown', 'keyup'].forEach(function(type) {
    var e = new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true, cancelable: true});
    Object.defineProperty(e, 'keyCode', {get: function() { return 27; }});
    Object.defineProperty(e, 'which', {get: function() { return 27; }});
    window.dispatchEvent(e);
  });
});
