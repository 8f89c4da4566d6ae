// Keys: a browser's keydown translated by the program into the PC's
// keystrokes, which it then reads as typed; the page's own commands among
// them (full screen, a picture); keystrokes and text from the touch row.
import { runtime, withStrings } from './runtime.js';
import { wakeAudio, startAudio } from './audio.js';
import { giveKeysToProgram, keyIsTheControls } from './focus.js';
import { toggleFullScreen } from './fullscreen.js';
import { savePicture } from './pictures.js';
import { isPhysicalKey, noteKeyboardKey, touchTextField } from './touch.js';
import { keyTyped } from './waking.js';

let keyBuffer = 0;  // up to 16 keystrokes of one key, in the program's heap

function modifiersOf(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
         (event.metaKey ? 8 : 0) |
         (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
}

function typeOne(keystroke) {
  if (runtime.test) runtime.test.typed(keystroke);
  runtime.module._vantoril_web_keystroke(keystroke);
}

function onKeyDown(event) {
  const module = runtime.module;
  if (runtime.ended || module === null) return;
  if (event.isComposing || keyIsTheControls(event)) return;
  // The screen's keyboard's characters come through its text field, as
  // they are committed (touch.js); its Enter and Backspace come here.
  if (event.target === touchTextField() && !isPhysicalKey(event) && [...(event.key || '')].length === 1) return;
  noteKeyboardKey(event);
  wakeAudio();
  if (keyBuffer === 0) keyBuffer = module._malloc(16 * 2);
  const result = withStrings(event.code || '', event.key || '', (code, key) =>
    module._vantoril_web_translate(code, key, modifiersOf(event), keyBuffer));
  if (result & 1) event.preventDefault();
  const command = (result >> 2) & 3;
  // A key for the program while a control had the focus: the keys are the
  // program's again from it on.
  if ((result & 1) !== 0) giveKeysToProgram();
  if (command === 1) toggleFullScreen();
  if (command === 2) savePicture();
  const count = result >> 8;
  for (let i = 0; i < count; i++) typeOne(module.HEAPU16[(keyBuffer >> 1) + i]);
  if (count > 0) keyTyped();
}

// One keystroke as the PC's keyboard gives it (the touch row's keys).
export function typeKeystroke(keystroke) {
  if (runtime.ended) return;
  startAudio();
  typeOne(keystroke);
  keyTyped();
}

// Text typed as characters (the touch row's text field).
export function typeText(text) {
  if (runtime.ended || text === '') return;
  const module = runtime.module;
  const p = module.allocateUTF8(text);
  const count = module._vantoril_web_text(p);
  module._free(p);
  if (count > 0) keyTyped();
}

export function setUpKeys() {
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('keyup', (event) => {
    // Some systems send Print Screen only as it is let go.
    if (event.code === 'PrintScreen' && !runtime.ended) { event.preventDefault(); savePicture(); }
  });
}
