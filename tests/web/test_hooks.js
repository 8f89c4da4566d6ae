// Test hooks of the page, linked only into the test page's program: a fixed clock
// moved on only by the program's tones and pauses (as the headless driver's
// --clock), the display as palette indexes, a log of tones, waits and
// announcements, pauses held until the test lets them go, and storage that
// refuses to keep files.
var VantorilTestHooks = (function () {
  'use strict';
  var hooks = {};
  var params = new URLSearchParams(location.search);
  var clockText = params.get('clock');
  var elapsedMs = 0;
  var clockTextAt = 0, clockFieldsAt = 0;
  var state = {
    keyWaits: 0, waitingForKey: false, paints: 0, bandPaints: 0, pauses: 0, heldPause: null, sleeps: 0, sleptMs: 0, sleptAt: null,
    holdPauses: false, refuseStorage: false, tones: [], keystrokes: [], announcements: [], ended: false, frame: null,
    paintTimes: [], yieldTimes: [],
  };
  // The latest moments of paints and of hand-overs to the browser (a yield
  // between the program's steps), for the tests of how often long work
  // shows itself and reads the keys.
  function note(times) {
    times.push(performance.now());
    if (times.length > 1000) times.shift();
  }
  hooks.state = state;
  // The clock text is read by the program's own reader, the headless
  // driver's: any year it takes, BC and Julian dates too.
  hooks.fixedClock = function () {
    if (!clockText) return null;
    if (clockTextAt === 0) {
      clockTextAt = allocateUTF8(clockText);
      clockFieldsAt = _malloc(7 * 4);
    }
    // Whole hundredths, as the headless driver counts them.
    if (!Module._vantoril_web_fixed_clock(clockTextAt, Math.floor(elapsedMs / 10), clockFieldsAt)) {
      console.error('the test clock ' + clockText + ' is no moment the program reads');
      clockText = null;
      return null;
    }
    return Array.from(HEAP32.subarray(clockFieldsAt >> 2, (clockFieldsAt >> 2) + 7));
  };
  // Timed sleeps (pauses, tones) are counted, and the time they really took
  // summed, so that a benchmark can tell the program's work from its waits.
  hooks.waited = function (ms) {
    elapsedMs += ms;
    state.waitingForKey = false;
    state.sleeps++;
    state.sleptAt = performance.now();
  };
  hooks.woke = function () {
    state.waitingForKey = false;
    if (state.sleptAt !== null) state.sleptMs += performance.now() - state.sleptAt;
    state.sleptAt = null;
  };
  hooks.waitingForKey = function () { state.keyWaits++; state.waitingForKey = true; state.keyWaitAt = performance.now(); };
  hooks.painted = function (frame, firstRow, rowCount) {
    state.paints++;
    if (rowCount < 350) state.bandPaints++;
    state.frame = frame;
    state.paintAt = performance.now();
    if (state.firstPaintAt === undefined) state.firstPaintAt = state.paintAt;
    note(state.paintTimes);
  };
  hooks.yielded = function () { note(state.yieldTimes); };
  // What the program asked for, and what went to WebAudio (null: silent).
  hooks.toned = function (frequency, hundredths, scheduled) {
    state.tones.push({ frequency: frequency, hundredths: hundredths, scheduled: scheduled, at: performance.now() });
  };
  hooks.typed = function (keystroke) { state.keystrokes.push(keystroke); };
  hooks.announced = function (text) { state.announcements.push(text); };
  hooks.ended = function () { state.ended = true; };
  hooks.holdsPause = function () { return state.holdPauses; };
  hooks.holdPause = function (release) { state.pauses++; state.heldPause = release; };
  hooks.refusesStorage = function () { return state.refuseStorage; };
  // For the test's page.evaluate calls.
  window.vantorilTest = {
    state: state,
    frame: function () { return state.frame ? Array.from(state.frame) : null; },
    // The bytes of the program's memory as it stands (it grows when it must).
    memoryBytes: function () { return HEAP8.buffer.byteLength; },
    // The whole frame converted and drawn again, as at the first paint.
    repaintWhole: function () { Module._vantoril_web_repaint(); },
    releasePause: function () {
      var release = state.heldPause;
      state.heldPause = null;
      if (release) release();
    },
  };
  return hooks;
})();
// The page takes the hooks from the program's object; the tests reach the
// program's file system as FS.
Module['vantorilTestHooks'] = VantorilTestHooks;
Object.defineProperty(window, 'FS', { get: function () { return FS; }, configurable: true });
