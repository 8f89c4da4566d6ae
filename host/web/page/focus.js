// Where the keys go. The program has them while the picture (or, on a touch
// screen, the text field of the screen's keyboard) has the focus, and the
// picture then shows a frame. A control used with the mouse, a tap or the
// keyboard gives them back at once; a key that a focused control has no
// use for goes to the program too (see keys.js), so that the program never
// looks deaf after a control.
import { screenElement } from './display.js';
import { focusTouchText, touchTextField, typesByTouch } from './touch.js';

export function giveKeysToProgram() {
  const screen = screenElement();
  if (screen && document.activeElement !== screen && document.activeElement !== touchTextField()) {
    screen.focus({ preventScroll: true });
  }
}

// Whether the focused element has its own use for the key: a text field
// other than the program's takes every key; a button, a summary or a link
// takes Tab, Enter and Space (Shift+Tab too). Everything else is the
// program's.
export function keyIsTheControls(event) {
  const target = event.target;
  if (!target || target === document.body || target === screenElement() || target === touchTextField()) return false;
  const tag = target.tagName;
  if (target.isContentEditable || tag === 'TEXTAREA' || tag === 'SELECT') return true;
  if (tag === 'INPUT' && target.type !== 'file' && target.type !== 'button') return true;
  return event.key === 'Tab' || event.key === 'Enter' || event.key === ' ';
}

function hasTheKeys() {
  const active = document.activeElement;
  return active !== null && (active === screenElement() || active === touchTextField());
}

export function setUpFocus() {
  const screen = screenElement();
  // The frame round the picture while the program has the keys.
  const mark = () => document.body.classList.toggle('program-keys', hasTheKeys());
  document.addEventListener('focusin', mark);
  // The element that gets the focus is known only after the focusout.
  document.addEventListener('focusout', () => setTimeout(mark, 0));
  // A tap on the picture brings up the screen's keyboard on a touch
  // screen; a click gives the keys to the picture.
  screen.addEventListener('click', (event) => {
    if (event.pointerType === 'touch' || (typesByTouch() && event.pointerType !== 'mouse')) {
      if (focusTouchText()) return;
    }
    screen.focus({ preventScroll: true });
  });
  // After a control's own action: its click, a chosen file.
  document.addEventListener('click', (event) => {
    const control = event.target instanceof Element ? event.target.closest('button') : null;
    if (control === null || control.closest('#keys') || control.closest('#ended')) return;
    giveKeysToProgram();
  });
  document.addEventListener('change', (event) => {
    if (event.target instanceof HTMLInputElement && event.target.type === 'file') giveKeysToProgram();
  });
  // The "Open set…" control opens the file chooser of its hidden input.
  const openSet = document.getElementById('open-set');
  const openFile = document.getElementById('open-file');
  if (openSet && openFile) openSet.addEventListener('click', () => openFile.click());
}
