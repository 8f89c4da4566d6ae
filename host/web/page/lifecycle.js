// Start and end: the program's end shown on the page, the end as the tab
// closes (the screens saved as at Quit), and the screens saved whenever the
// page is hidden, since a browser may then end without another word (a
// shutdown, a logout, a phone closing the app).
import { runtime } from './runtime.js';
import { setClosing, settlePendingKeep } from './folder.js';
import { keyTyped, wake } from './waking.js';

const endListeners = [];

// Called once, when the program has ended.
export function onProgramEnded(listener) { endListeners.push(listener); }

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
  // A save begun as the page was hidden goes on at once, and the end after it.
  settlePendingKeep();
  wake();
}

function onVisibilityChange() {
  if (document.visibilityState !== 'hidden' || runtime.ended || runtime.module === null) return;
  runtime.module._vantoril_web_save_screens();
  keyTyped();  // a wait for a key takes the save; any other wait goes on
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
  document.addEventListener('visibilitychange', onVisibilityChange);
  const again = document.getElementById('again');
  if (again) again.onclick = () => location.reload();
}
