// What the program announces (a save, a load, a picture, a refusal): in
// the line under the picture, which a screen reader reads out as it
// changes (a live region) and a phone shows, and for a few seconds in the
// tab's title. The line keeps the last announcement, dimmed once it is old.
import { runtime } from './runtime.js';

const baseTitle = 'Vantoril';
const freshMilliseconds = 4000;
let titleTimer = null;

export function announce(text) {
  document.title = `${baseTitle} \u2013 ${text}`;
  const line = document.getElementById('announcement');
  if (line) {
    line.textContent = text;
    line.classList.remove('old');
  }
  if (titleTimer !== null) clearTimeout(titleTimer);
  titleTimer = setTimeout(() => {
    document.title = baseTitle;
    if (line) line.classList.add('old');
    titleTimer = null;
  }, freshMilliseconds);
  if (runtime.test) runtime.test.announced(text);
}
