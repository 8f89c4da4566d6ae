// What the program announces (a save, a load, a refusal) shown for a few
// seconds in the tab's title.
import { runtime } from './runtime.js';

const baseTitle = 'Vantoril';
let titleTimer = null;

export function announce(text) {
  document.title = `${baseTitle} \u2013 ${text}`;
  if (titleTimer !== null) clearTimeout(titleTimer);
  titleTimer = setTimeout(() => { document.title = baseTitle; titleTimer = null; }, 4000);
  if (runtime.test) runtime.test.announced(text);
}
