// The page's side of the program: the canvas, the keyboard, the speaker,
// the clock and the folder kept in the browser's storage. The program calls
// in through VantorilPage; its sleeping calls hand over a wakeUp that this
// side calls when a key comes, a timer ends or the storage has answered.
var VantorilPage = (function () {
  'use strict';
  var page = {};
  var test = typeof VantorilTestHooks !== 'undefined' ? VantorilTestHooks : null;

  // [SECTION] Sleeping and waking
  var sleeper = null;  // {wakeUp, wakeOnKey, timer}
  var yieldChannel = new MessageChannel();
  yieldChannel.port1.onmessage = function () { wake(); };

  function wake() {
    if (sleeper === null) return;
    var s = sleeper;
    sleeper = null;
    if (s.timer !== null) clearTimeout(s.timer);
    if (test) test.woke();
    s.wakeUp();
  }

  page.sleep = function (milliseconds, wakeOnKey, wakeUp) {
    sleeper = { wakeUp: wakeUp, wakeOnKey: wakeOnKey !== 0, timer: null };
    if (milliseconds === 0) {
      // A yield: the browser draws and hands over waiting events first.
      yieldChannel.port2.postMessage(0);
    } else if (milliseconds > 0) {
      if (test) test.waited(milliseconds);
      if (test && test.holdsPause()) {
        test.holdPause(function () { wake(); });
      } else {
        sleeper.timer = setTimeout(wake, milliseconds);
      }
    } else if (test) {
      test.waitingForKey();
    }
  };

  page.keyTyped = function () {
    if (sleeper !== null && sleeper.wakeOnKey) wake();
  };

  page.quitting = function () { wake(); };

  // [SECTION] The display
  var canvas = null;
  var context = null;
  var display = null;      // 640 x 350, one canvas pixel a display pixel
  var displayContext = null;
  var crisp = null;        // the display at whole multiples
  var crispContext = null;
  var image = null;
  var lastFrame = null;    // palette indexes, as last drawn
  var layoutBuffer = 0;

  function setUpCanvas() {
    canvas = document.getElementById('screen');
    context = canvas.getContext('2d', { alpha: false });
    display = document.createElement('canvas');
    display.width = 640;
    display.height = 350;
    displayContext = display.getContext('2d', { alpha: false });
    image = displayContext.createImageData(640, 350);
    crisp = document.createElement('canvas');
    crispContext = crisp.getContext('2d', { alpha: false });
    lastFrame = new Uint8Array(640 * 350);
    window.addEventListener('resize', function () { fitCanvas(); show(); });
    fitCanvas();
  }

  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.parentElement.getBoundingClientRect();
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  page.paint = function (framePointer, palettePointer) {
    var frame = HEAPU8.subarray(framePointer, framePointer + 640 * 350);
    var palette = HEAPU32.subarray(palettePointer >> 2, (palettePointer >> 2) + 16);
    var pixels = image.data;
    for (var i = 0, p = 0; i < 640 * 350; i++, p += 4) {
      var colour = palette[frame[i] & 15];
      pixels[p] = (colour >> 16) & 255;
      pixels[p + 1] = (colour >> 8) & 255;
      pixels[p + 2] = colour & 255;
      pixels[p + 3] = 255;
    }
    lastFrame.set(frame);
    displayContext.putImageData(image, 0, 0);
    show();
    if (test) test.painted(lastFrame);
  };

  // The picture in the largest 4:3 rectangle of the canvas: nearest
  // neighbour to the largest whole multiples, then linear by the rest, on black.
  function show() {
    if (context === null || typeof Module._vantoril_web_layout !== 'function') return;
    if (layoutBuffer === 0) layoutBuffer = Module._malloc(6 * 4);
    Module._vantoril_web_layout(canvas.width, canvas.height, layoutBuffer);
    var l = HEAP32.subarray(layoutBuffer >> 2, (layoutBuffer >> 2) + 6);
    var crispWidth = 640 * l[4], crispHeight = 350 * l[5];
    if (crisp.width !== crispWidth || crisp.height !== crispHeight) {
      crisp.width = crispWidth;
      crisp.height = crispHeight;
    }
    crispContext.imageSmoothingEnabled = false;
    crispContext.drawImage(display, 0, 0, crispWidth, crispHeight);
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(crisp, l[0], l[1], l[2], l[3]);
  }

  page.displayCanvas = function () { return display; };

  // [SECTION] The title
  var baseTitle = 'Vantoril';
  var titleTimer = null;
  page.announce = function (text) {
    document.title = baseTitle + ' \u2013 ' + text;
    if (titleTimer !== null) clearTimeout(titleTimer);
    titleTimer = setTimeout(function () { document.title = baseTitle; titleTimer = null; }, 4000);
    if (test) test.announced(text);
  };

  // [SECTION] The clock
  page.clock = function (fields) {
    var f = test && test.fixedClock() ? test.fixedClock() : null;
    var at = HEAP32.subarray(fields >> 2, (fields >> 2) + 7);
    if (f !== null) {
      at.set(f);
      return;
    }
    var now = new Date();
    at[0] = now.getFullYear();
    at[1] = now.getMonth() + 1;
    at[2] = now.getDate();
    at[3] = now.getHours();
    at[4] = now.getMinutes();
    at[5] = now.getSeconds();
    at[6] = Math.floor(now.getMilliseconds() / 10);
  };

  // [SECTION] The speaker
  var audio = null;
  var audioEnd = 0;  // when the last tone scheduled ends, in the context's time
  var rampSeconds = 0.004;  // the window's generator ramps its tones as long
  var amplitude = 6000 / 32767;

  function startAudio() {
    if (audio !== null) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
    } catch (e) {
      audio = null;
    }
  }

  page.tone = function (frequency, hundredths, wakeUp) {
    var seconds = hundredths / 100;
    var scheduled = null;
    if (audio !== null && audio.state === 'running' && frequency > 0 && frequency < audio.sampleRate / 2) {
      var start = Math.max(audio.currentTime, audioEnd);
      var oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = frequency;
      var gain = audio.createGain();
      var ramp = Math.min(rampSeconds, seconds / 2);
      gain.gain.setValueAtTime(0, start);
      gain.gain.linearRampToValueAtTime(amplitude, start + ramp);
      gain.gain.setValueAtTime(amplitude, start + seconds - ramp);
      gain.gain.linearRampToValueAtTime(0, start + seconds);
      oscillator.connect(gain);
      gain.connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(start + seconds);
      audioEnd = start + seconds;
      scheduled = { frequency: oscillator.frequency.value, type: oscillator.type, seconds: seconds };
    }
    if (test) test.toned(frequency, hundredths, scheduled);
    sleeper = { wakeUp: wakeUp, wakeOnKey: false, timer: null };
    if (test) test.waited(hundredths * 10);
    sleeper.timer = setTimeout(wake, hundredths * 10);
  };

  // [SECTION] The folder kept in the browser's storage
  var folder = '/vantoril';
  var database = null;
  var kept = {};         // path -> timestamp of what the storage holds
  var closing = false;   // the tab is going: nothing can be waited for
  var storeName = 'FILE_DATA';

  function isTemporary(path) {
    var name = path.substring(path.lastIndexOf('/') + 1);
    return name.indexOf('.vantoril-') === 0;
  }

  function localEntries() {
    var entries = {};
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      if (isTemporary(path)) return;
      var stat = FS.stat(path);
      if (FS.isFile(stat.mode)) entries[path] = stat.mtime.getTime();
    });
    return entries;
  }

  page.mountFolder = function (path, wakeUp) {
    folder = path;
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
    FS.syncfs(true, function (error) {
      if (!error) {
        kept = localEntries();
        IDBFS.getDB(folder, function (e, db) {
          if (!e) database = db;
          if (takeKeptAtClose()) keep(function (ok) { if (ok) forgetKeptAtClose(); wakeUp(); });
          else wakeUp();
        });
      } else {
        // No storage (private mode, disabled): the folder lasts as long as
        // the page, and every save says that it could not be kept.
        database = null;
        wakeUp();
      }
    });
  };

  page.flushIsFinal = function (fd) {
    var stream = FS.getStream(fd);
    if (!stream || FS.isDir(stream.node.mode)) return 0;
    return isTemporary(stream.path) ? 0 : 1;
  };

  // Writes what changed in the folder to the storage in one transaction:
  // every file there as a whole, or, when the storage refuses, none of them.
  function keep(done) {
    if (test && test.refusesStorage()) return done(false);
    if (database === null) return done(false);
    var local = localEntries();
    var puts = [];
    var deletes = [];
    Object.keys(local).forEach(function (path) {
      if (kept[path] !== local[path]) puts.push(path);
    });
    Object.keys(kept).forEach(function (path) {
      if (!(path in local)) deletes.push(path);
    });
    if (puts.length === 0 && deletes.length === 0) return done(true);
    var finished = false;
    function finish(ok) {
      if (finished) return;
      finished = true;
      if (ok) kept = local;
      done(ok);
      listFiles();
    }
    var transaction;
    try {
      transaction = database.transaction([storeName], 'readwrite');
      var store = transaction.objectStore(storeName);
      puts.forEach(function (path) {
        var stat = FS.stat(path);
        store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
      });
      deletes.forEach(function (path) { store.delete(path); });
    } catch (e) {
      try { if (transaction) transaction.abort(); } catch (ignored) {}
      return finish(false);
    }
    transaction.oncomplete = function () { finish(true); };
    transaction.onabort = function () { finish(false); };
    transaction.onerror = function (event) { event.preventDefault(); };
    if (closing) {
      // The page is going away, and a browser may drop a transaction that
      // has not finished by then: the files also go, at once, to the
      // page's small synchronous storage, from where the next start takes
      // them into the folder.
      if (typeof transaction.commit === 'function') transaction.commit();
      finish(keepForNextStart(puts, deletes));
    }
  }

  page.keepFolder = function (wakeUp) {
    keep(function (ok) { wakeUp(ok ? 0 : -1); });
  };

  // Files changed from the page (uploaded, removed, pictures).
  page.keepFolderFromPage = function (then) {
    keep(function (ok) { if (then) then(ok); });
  };

  // [SECTION] Files kept as the tab closed
  var closePrefix = 'vantoril-kept-at-close:';

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function keepForNextStart(puts, deletes) {
    try {
      puts.forEach(function (path) {
        var stat = FS.stat(path);
        localStorage.setItem(closePrefix + path, JSON.stringify({
          timestamp: stat.mtime.getTime(), mode: stat.mode, contents: toBase64(FS.readFile(path)) }));
      });
      deletes.forEach(function (path) { localStorage.setItem(closePrefix + path, JSON.stringify({ removed: true })); });
      return true;
    } catch (e) {
      return false;
    }
  }

  // Puts the files kept as the tab last closed into the folder, where they
  // are newer than the folder's; true when there were any.
  function takeKeptAtClose() {
    var any = false;
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var key = localStorage.key(i);
        if (key.indexOf(closePrefix) !== 0) continue;
        any = true;
        var path = key.substring(closePrefix.length);
        var entry = JSON.parse(localStorage.getItem(key));
        var exists = FS.analyzePath(path).exists;
        if (entry.removed) {
          if (exists) FS.unlink(path);
        } else if (!exists || FS.stat(path).mtime.getTime() <= entry.timestamp) {
          FS.writeFile(path, fromBase64(entry.contents));
          FS.chmod(path, entry.mode);
          FS.utime(path, entry.timestamp, entry.timestamp);
        }
      }
    } catch (e) {
      // Nothing readable there: the folder stays as the storage had it.
    }
    return any;
  }

  function forgetKeptAtClose() {
    try {
      for (var i = localStorage.length - 1; i >= 0; i--) {
        var key = localStorage.key(i);
        if (key.indexOf(closePrefix) === 0) localStorage.removeItem(key);
      }
    } catch (e) {}
  }

  // [SECTION] Keys
  var physicalKeyboardSeen = false;

  function modifiersOf(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.metaKey ? 8 : 0) |
           (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
  }

  function onKeyDown(event) {
    if (ended || typeof Module._vantoril_web_translate !== 'function') return;
    var target = event.target;
    if (target && target !== document.body && target !== canvas && target.id !== 'touch-text') return;
    if (event.isComposing) return;
    if (!physicalKeyboardSeen && event.key !== 'Unidentified') {
      physicalKeyboardSeen = true;
      document.body.classList.add('keyboard');
    }
    startAudio();
    if (audio !== null && audio.state === 'suspended') audio.resume();
    if (keyBuffer === 0) keyBuffer = Module._malloc(16 * 2);
    var result = withStrings(event.code || '', event.key || '', function (code, key) {
      return Module._vantoril_web_translate(code, key, modifiersOf(event), keyBuffer);
    });
    if (result & 1) event.preventDefault();
    var command = (result >> 2) & 3;
    if (command === 1) toggleFullScreen();
    if (command === 2) savePicture();
    var count = result >> 8;
    for (var i = 0; i < count; i++) typeOne(HEAPU16[(keyBuffer >> 1) + i]);
    if (count > 0) page.keyTyped();
  }

  var keyBuffer = 0;

  function typeOne(keystroke) {
    if (test) test.typed(keystroke);
    Module._vantoril_web_keystroke(keystroke);
  }

  function withStrings(a, b, call) {
    var pa = allocateUTF8(a), pb = allocateUTF8(b);
    try {
      return call(pa, pb);
    } finally {
      Module._free(pa);
      Module._free(pb);
    }
  }

  page.typeKeystroke = function (keystroke) {
    if (ended) return;
    startAudio();
    typeOne(keystroke);
    page.keyTyped();
  };

  page.typeText = function (text) {
    if (ended || text === '') return;
    var p = allocateUTF8(text);
    var count = Module._vantoril_web_text(p);
    Module._free(p);
    if (count > 0) page.keyTyped();
  };

  // [SECTION] Full screen and pictures
  function toggleFullScreen() {
    var d = document;
    if (d.fullscreenElement) {
      if (d.exitFullscreen) d.exitFullscreen().catch(function () {});
    } else if (d.documentElement.requestFullscreen) {
      d.documentElement.requestFullscreen().catch(function () {});
    }
  }
  page.toggleFullScreen = toggleFullScreen;

  // Print Screen: the display as VANTnnnn.PNG in the folder, and beside it
  // VANTnnnn-4x3.PNG, the picture at 640 x 480 as it is seen, as the window
  // saves them; the first is offered as a download.
  function savePicture() {
    var number = 1;
    while (number <= 9999 && FS.analyzePath(folder + '/' + pictureName(number, '')).exists) number++;
    if (number > 9999) {
      page.announce('no picture saved: VANT0001 to VANT9999 are taken');
      return;
    }
    var name = pictureName(number, '');
    var seen = document.createElement('canvas');
    seen.width = 640;
    seen.height = 480;
    var seenContext = seen.getContext('2d');
    seenContext.imageSmoothingEnabled = true;
    seenContext.drawImage(display, 0, 0, 640, 480);
    Promise.all([pngBytes(display), pngBytes(seen)]).then(function (pictures) {
      FS.writeFile(folder + '/' + name, pictures[0]);
      FS.writeFile(folder + '/' + pictureName(number, '-4x3'), pictures[1]);
      page.keepFolderFromPage(function (ok) {
        page.announce(ok ? 'saved ' + name : name + ' could not be kept in the browser');
      });
      offerDownload(name, pictures[0], 'image/png');
    });
  }

  function pngBytes(source) {
    return new Promise(function (resolve) {
      source.toBlob(function (blob) {
        blob.arrayBuffer().then(function (buffer) { resolve(new Uint8Array(buffer)); });
      }, 'image/png');
    });
  }
  page.savePicture = savePicture;

  function pictureName(number, suffix) {
    return 'VANT' + String(number).padStart(4, '0') + suffix + '.PNG';
  }

  function offerDownload(name, bytes, type) {
    var url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }

  // [SECTION] Files in and out
  function listFiles() {
    var list = document.getElementById('file-list');
    if (!list || typeof FS === 'undefined') return;
    list.textContent = '';
    var names;
    try {
      names = FS.readdir(folder).filter(function (n) {
        return n !== '.' && n !== '..' && !isTemporary(n) && FS.isFile(FS.stat(folder + '/' + n).mode);
      }).sort();
    } catch (e) {
      return;
    }
    names.forEach(function (name) {
      var item = document.createElement('li');
      var label = document.createElement('span');
      label.textContent = name + ' (' + FS.stat(folder + '/' + name).size + ' bytes)';
      var download = document.createElement('button');
      download.textContent = 'Download';
      download.setAttribute('aria-label', 'Download ' + name);
      download.onclick = function () { offerDownload(name, FS.readFile(folder + '/' + name)); };
      var remove = document.createElement('button');
      remove.textContent = 'Remove';
      remove.setAttribute('aria-label', 'Remove ' + name);
      remove.onclick = function () {
        if (!window.confirm('Remove ' + name + ' from the browser?')) return;
        FS.unlink(folder + '/' + name);
        page.keepFolderFromPage();
      };
      item.appendChild(label);
      item.appendChild(download);
      item.appendChild(remove);
      list.appendChild(item);
    });
  }
  page.listFiles = listFiles;

  // A file from the user's disk into the folder, under its name in capitals
  // as the program's dialogs write names.
  function openFromDisk(file) {
    var name = file.name.toUpperCase().replace(/\s+/g, '');
    if (name.length > 12) name = name.substring(0, 12);
    file.arrayBuffer().then(function (buffer) {
      FS.writeFile(folder + '/' + name, new Uint8Array(buffer));
      page.keepFolderFromPage(function (ok) {
        page.announce(ok ? 'opened ' + name + ': load it with L, then L and its name'
                         : name + ' is here, but could not be kept in the browser');
      });
    });
  }

  // [SECTION] Start and end
  var ended = false;
  page.programEnded = function () {
    ended = true;
    document.body.classList.add('ended');
    var again = document.getElementById('again');
    if (again) again.focus();
    if (test) test.ended();
  };

  // The tab is closed or reloaded: the program ends as after Quit, saving
  // the screens, within this event (nothing later runs).
  function onPageHide() {
    if (ended || typeof Module._vantoril_web_quit !== 'function') return;
    closing = true;
    Module._vantoril_web_quit();
    page.quitting();
  }

  function setUpPage() {
    setUpCanvas();
    if (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) document.body.classList.add('touch');
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('keyup', function (event) {
      // Some systems send Print Screen only as it is let go.
      if (event.code === 'PrintScreen' && !ended) { event.preventDefault(); savePicture(); }
    });
    window.addEventListener('pagehide', onPageHide);
    canvas.addEventListener('pointerdown', function () { canvas.focus(); startAudio(); });
    var byId = function (id) { return document.getElementById(id); };
    if (byId('fullscreen')) byId('fullscreen').onclick = function () { toggleFullScreen(); canvas.focus(); };
    if (byId('picture')) byId('picture').onclick = function () { savePicture(); canvas.focus(); };
    if (byId('again')) byId('again').onclick = function () { location.reload(); };
    if (byId('open-file')) {
      byId('open-file').onchange = function (event) {
        Array.prototype.forEach.call(event.target.files, openFromDisk);
        event.target.value = '';
        canvas.focus();
      };
    }
    document.querySelectorAll('[data-keystroke]').forEach(function (button) {
      button.addEventListener('click', function (event) {
        event.preventDefault();
        page.typeKeystroke(parseInt(button.getAttribute('data-keystroke'), 16));
      });
    });
    var touchText = byId('touch-text');
    if (touchText) {
      touchText.addEventListener('input', function () {
        page.typeText(touchText.value);
        touchText.value = '';
      });
    }
    if (byId('keyboard-button') && touchText) {
      byId('keyboard-button').onclick = function () { touchText.focus(); };
    }
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(function () {});
    }
    canvas.focus();
  }

  page.started = function () { listFiles(); };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUpPage);
  else setUpPage();
  return page;
})();

var Module = typeof Module !== 'undefined' ? Module : {};
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };
Module.onRuntimeInitialized = function () { VantorilPage.started(); };
