// Full screen, with the Escape key kept for the program where the browser
// allows it (the Keyboard Lock): Escape is the program's quit, cancel and
// stop key, and a browser otherwise takes it to leave full screen. The
// page says, as full screen begins, how to leave it.
const hintMilliseconds = 6000;
let hintTimer = null;
let lockHeld = false;

function keyboardLock() {
  return navigator.keyboard && typeof navigator.keyboard.lock === 'function' ? navigator.keyboard : null;
}

function showHint(text) {
  const hint = document.getElementById('fullscreen-hint');
  if (!hint) return;
  hint.textContent = text;
  hint.hidden = false;
  if (hintTimer !== null) clearTimeout(hintTimer);
  hintTimer = setTimeout(() => { hint.hidden = true; hintTimer = null; }, hintMilliseconds);
}

function hideHint() {
  const hint = document.getElementById('fullscreen-hint');
  if (hint) hint.hidden = true;
  if (hintTimer !== null) clearTimeout(hintTimer);
  hintTimer = null;
}

// Whether Escape reaches the program in full screen now.
export function escapeIsKept() { return lockHeld && document.fullscreenElement !== null; }

async function enter() {
  const root = document.documentElement;
  if (!root.requestFullscreen) return;
  const lock = keyboardLock();
  // Asked for before full screen, while the key or click that asked is
  // still the user's: the lock takes effect once full screen begins.
  const locked = lock ? lock.lock(['Escape']).then(() => true, () => false) : Promise.resolve(false);
  try {
    await root.requestFullscreen({ navigationUI: 'hide' });
  } catch (e) {
    if (lock) lock.unlock();
    return;
  }
  lockHeld = await locked;
  showHint(lockHeld ? 'Full screen: Esc goes to Vantoril. To leave full screen, hold Esc down or press Alt+Enter.'
                    : 'Full screen: Esc leaves full screen in this browser, and Alt+Enter does too.');
}

export function toggleFullScreen() {
  if (document.fullscreenElement) {
    if (document.exitFullscreen) document.exitFullscreen().catch(() => {});
  } else {
    enter();
  }
}

// `done` gives the keys back to the program when full screen ends.
export function setUpFullScreen(done) {
  document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement) return;
    const lock = keyboardLock();
    if (lock) lock.unlock();
    lockHeld = false;
    hideHint();
    done();
  });
}
