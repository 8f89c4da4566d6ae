// Start and end: the program's end shown on the page, the end as the tab
// closes (the screens saved as at Quit), and the service worker that keeps
// the page's files for starts without a network.
import { runtime } from './runtime.js';
import { setClosing } from './folder.js';
import { wake } from './waking.js';
import { embedded } from './share_link.js';

export function programEnded() {
  runtime.ended = true;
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

export function setUpLifecycle() {
  window.addEventListener('pagehide', onPageHide);
  const again = document.getElementById('again');
  if (again) again.onclick = () => location.reload();
  // An embedded graph writes nothing to the browser's storage, the service
  // worker's cache included.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !embedded()) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}
