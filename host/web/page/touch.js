// Touch screens: the row of the program's keys under the picture, and a
// text field that brings up the screen's keyboard for letters and digits.
// The row goes once a physical keyboard has been used.
import { typeKeystroke, typeText } from './keys.js';

let physicalKeyboardSeen = false;

// A keydown that reached the program: a physical keyboard, unless the key
// is unknown (as soft keyboards send it).
export function noteKeyboardKey(event) {
  if (!physicalKeyboardSeen && event.key !== 'Unidentified') {
    physicalKeyboardSeen = true;
    document.body.classList.add('keyboard');
  }
}

export function setUpTouch() {
  if (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) document.body.classList.add('touch');
  document.querySelectorAll('[data-keystroke]').forEach((button) => {
    button.addEventListener('click', (event) => {
      event.preventDefault();
      typeKeystroke(parseInt(button.getAttribute('data-keystroke'), 16));
    });
  });
  const touchText = document.getElementById('touch-text');
  if (touchText) {
    touchText.addEventListener('input', () => {
      typeText(touchText.value);
      touchText.value = '';
    });
    const keyboardButton = document.getElementById('keyboard-button');
    if (keyboardButton) keyboardButton.onclick = () => touchText.focus();
  }
}
