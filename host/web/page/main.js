// The page's start: sets up the display, the keys, the touch row, the
// files and the end, then starts the program with the one object through
// which it calls the page (`vantorilPage`).
import createVantoril from '../vantoril.js';
import { runtime } from './runtime.js';
import { announce } from './announce.js';
import { tone, startAudio } from './audio.js';
import { clock } from './clock.js';
import { paint, setUpDisplay, screenElement } from './display.js';
import { listFiles, setUpFiles } from './files.js';
import { flushIsFinal, keepFolder, mountFolder, onFolderChanged } from './folder.js';
import { giveKeysToProgram, setUpFocus } from './focus.js';
import { setUpFullScreen, toggleFullScreen } from './fullscreen.js';
import { setUpKeys } from './keys.js';
import { endProgram, onProgramEnded, programEnded, setUpLifecycle } from './lifecycle.js';
import { savePicture } from './pictures.js';
import { setUpTextGrid, showText } from './text_grid.js';
import { embedded, linkRefused, pageLink, setUpShareLink } from './share_link.js';
import { handOverWhenAsked, holdTheFolder, letTheFolderGo } from './tab_lock.js';
import { setUpTouch } from './touch.js';
import { takeWaitingBuild, watchForNewBuilds } from './update.js';
import { sleep } from './waking.js';

// What the program calls (host/web's EM_JS functions).
const vantorilPage = {
  sleep, tone, paint, showText, clock, announce, mountFolder, keepFolder, flushIsFinal, programEnded,
  pageLink, embedded, linkRefused,
};

function setUpPage() {
  setUpDisplay();
  setUpTouch();
  setUpKeys();
  setUpLifecycle();
  setUpTextGrid();
  setUpFocus();
  setUpFullScreen(giveKeysToProgram);
  const screen = screenElement();
  const backToProgram = giveKeysToProgram;
  screen.addEventListener('pointerdown', () => startAudio());
  const byId = (id) => document.getElementById(id);
  if (byId('fullscreen')) byId('fullscreen').onclick = () => { toggleFullScreen(); backToProgram(); };
  if (byId('picture')) byId('picture').onclick = () => { savePicture(); backToProgram(); };
  setUpFiles(backToProgram);
  setUpShareLink(backToProgram);
  onFolderChanged(listFiles);
  screen.focus();
}

async function start() {
  // A new build that waits is let in first: the page then loads again.
  if (await takeWaitingBuild()) return;
  setUpPage();
  // Another tab may run the program on the same files: this one waits. An
  // embedded graph keeps no files, and runs beside any other.
  if (!embedded()) {
    await holdTheFolder();
    onProgramEnded(letTheFolderGo);
    handOverWhenAsked(endProgram);
  }
  createVantoril(program);
  // A test build's hooks are there as soon as the program's code has run.
  runtime.test = program.vantorilTestHooks || null;
  // An embedded graph writes nothing to the browser's storage, the service
  // worker's cache included.
  if (!embedded()) watchForNewBuilds(endProgram);
}

const program = {
  vantorilPage,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: () => { runtime.module = program; },
};
start();
