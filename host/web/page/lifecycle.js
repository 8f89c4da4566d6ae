// Start and end: the program's end shown on the page, and the end as the
// tab closes (the screens saved as at Quit).
import { runtime } from './runtime.js';
import { setClosing } from './folder.js';
import { wake } from './waking.js';

const endListeners = [];

export function programEnded() {
  runtime.ended = true;
  endListeners.splice(0).forEach((listener) => listener());
  document.body.classList.add('ended');
  const again = document.getElementById('again');
  if (again) again.focus();
  if (runtime.test) runtime.test.ended();
}

// The tab is closed or reloaded: the program ends as after Quit, saving
// the screens, within this event (nothing later runs).
function onPageHide() {
  if (runtime.ended || runtime.module === null) return;
  setClosing();
  runtime.module._vantoril_web_quit();
  wake();
}

// Ends the program as Quit does (its screens saved); resolves once it has.
export function endProgram() {
  if (runtime.ended || runtime.module === null) return Promise.resolve();
  return new Promise((resolve) => {
    endListeners.push(resolve);
    runtime.module._vantoril_web_quit();
    wake();
  });
}

export function setUpLifecycle() {
  window.addEventListener('pagehide', onPageHide);
  const again = document.getElementById('again');
  if (again) again.onclick = () => location.reload();
}
