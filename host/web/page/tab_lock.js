// One program at a time for the page's folder: the tab that runs it holds a
// lock (the Web Locks API) for as long as it runs. A second tab does not
// start the program over the same files; it says that the program runs in
// another tab and offers to bring it here, and the first then saves its
// screens and stops (as at Quit) before this one starts.
import { folderPath } from './folder.js';

const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('vantoril tabs') : null;
let release = null;  // ends this tab's hold of the lock

function lockName() { return `vantoril folder ${folderPath()}`; }

function hold(started) {
  started();
  return new Promise((resolve) => { release = resolve; });
}

// Resolves once this tab may run the program.
export function holdTheFolder() {
  if (!navigator.locks || channel === null) return Promise.resolve();
  return new Promise((started) => {
    navigator.locks.request(lockName(), { ifAvailable: true }, (lock) => {
      if (lock !== null) return hold(started);
      offerToBringHere(started);
      return undefined;
    }).catch(() => started());
  });
}

function offerToBringHere(started) {
  const panel = document.getElementById('elsewhere');
  panel.hidden = false;
  const button = document.getElementById('bring-here');
  button.focus();
  button.onclick = () => {
    button.disabled = true;
    document.getElementById('elsewhere-text').textContent = 'The other tab is saving its screens\u2026';
    navigator.locks.request(lockName(), (lock) => {
      panel.hidden = true;
      return hold(started);
    });
    channel.postMessage('hand over');
  };
}

// The program ended here: another tab may have it.
export function letTheFolderGo() {
  if (release !== null) release();
  release = null;
}

// Another tab asked for the program: `endProgram` ends it here, saving the
// screens, and the lock goes with the end.
export function handOverWhenAsked(endProgram) {
  if (channel === null) return;
  channel.onmessage = (event) => {
    if (event.data !== 'hand over' || release === null) return;
    const said = document.querySelector('#ended p');
    if (said) said.textContent = 'Vantoril now runs in another tab; its screens were saved for it.';
    endProgram();
  };
}
