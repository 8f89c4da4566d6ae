// Touch screens: the row of the program's keys beside or under the picture,
// and a text field that brings up the screen's own keyboard for letters and
// digits. The row goes once a physical keyboard has been used, and comes
// back at a touch of the picture.
//
// The screen's keyboards differ in what they send. Some send a keydown
// with the key's text and an empty code, some only "Unidentified"; a
// predictive keyboard composes a word and may change it before it commits
// it. So the text field is read, not the keydowns: what stands in the field
// beyond its one placeholder character is typed when it is committed, and
// a deletion of the placeholder is a Backspace (a keyboard that sends no
// Backspace key still deletes). Enter and Backspace keydowns are the keys
// module's, by their names.
import { typeKeystroke, typeText } from './keys.js';

const placeholder = ' ';
const backspaceKeystroke = 0x0E08;

// A finger is the main pointer: the page shows the row (index.html's style).
const coarsePointer = window.matchMedia('(pointer: coarse)');
let physicalKeyboardSeen = false;
let composing = false;
let field = null;

// Only a physical keyboard names where a key sits (`code`); the screen's
// keyboards send an empty code, or "Unidentified" (key code 229) while
// they compose.
export function isPhysicalKey(event) {
  return event.code !== '' && event.code !== 'Unidentified' && event.key !== 'Unidentified' &&
         event.keyCode !== 229 && !event.isComposing;
}

export function noteKeyboardKey(event) {
  if (!physicalKeyboardSeen && isPhysicalKey(event)) {
    physicalKeyboardSeen = true;
    // The text field goes with the row: the picture takes the keys.
    if (field !== null && document.activeElement === field) document.getElementById('screen').focus({ preventScroll: true });
    document.body.classList.add('keyboard');
    window.dispatchEvent(new Event('resize'));
  }
}

// The field that takes the screen's keyboard's text.
export function touchTextField() { return field; }

// Whether the page types through the screen's keyboard now: on a touch
// screen, while no physical keyboard is in use.
export function typesByTouch() {
  return coarsePointer.matches && !physicalKeyboardSeen;
}

function resetField() {
  field.value = placeholder;
  field.setSelectionRange(placeholder.length, placeholder.length);
}

// Types what the field holds beyond the placeholder (or in its place), or
// a Backspace for the placeholder deleted, then sets the field back.
function takeField() {
  const value = field.value;
  if (value === placeholder) return;
  if (value === '') typeKeystroke(backspaceKeystroke);
  else typeText(value.startsWith(placeholder) ? value.substring(placeholder.length) : value);
  resetField();
}

// Brings up the screen's keyboard (a focused text field).
export function focusTouchText() {
  if (field === null) return false;
  field.focus({ preventScroll: true });
  if (field.value !== placeholder) resetField();
  return document.activeElement === field;
}

export function setUpTouch() {
  document.querySelectorAll('[data-keystroke]').forEach((button) => {
    // A tap on the row leaves the focus where it was (on the text field, its
    // keyboard up), so that a date is typed on as on a keyboard.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', (event) => {
      event.preventDefault();
      typeKeystroke(parseInt(button.getAttribute('data-keystroke'), 16));
    });
  });
  field = document.getElementById('touch-text');
  if (field) {
    resetField();
    field.addEventListener('compositionstart', () => { composing = true; });
    field.addEventListener('compositionend', () => {
      composing = false;
      takeField();
    });
    field.addEventListener('input', (event) => {
      if (composing || event.isComposing) return;
      takeField();
    });
    // Where the caret stands decides what a Backspace deletes: kept at the end.
    field.addEventListener('focus', () => resetField());
    const keyboardButton = document.getElementById('keyboard-button');
    if (keyboardButton) {
      keyboardButton.addEventListener('click', () => focusTouchText());
    }
  }
  const screen = document.getElementById('screen');
  if (screen) {
    screen.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch') return;
      if (physicalKeyboardSeen) {
        physicalKeyboardSeen = false;
        document.body.classList.remove('keyboard');
        window.dispatchEvent(new Event('resize'));
      }
    });
  }
}
