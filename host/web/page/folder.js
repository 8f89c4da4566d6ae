// The program's folder, kept in the browser's storage (IndexedDB through
// the program's file system), and the files kept at once in the page's
// small synchronous storage as the tab closes.
import { runtime } from './runtime.js';

let folder = '/vantoril';
let database = null;
let kept = {};         // path -> timestamp of what the storage holds
let closing = false;   // the tab is going: nothing can be waited for
let pending = null;    // the write to the storage under way: {puts, deletes, transaction, finish}
const storeName = 'FILE_DATA';
const changeListeners = [];

export function folderPath() { return folder; }

// Called once the folder is there (taken from the storage at the start)
// and after each write of it to the storage.
export function onFolderChanged(listener) { changeListeners.push(listener); }

function folderChanged() { changeListeners.forEach((listener) => listener()); }

export function setClosing() { closing = true; }

// The program's temporary files, which are never kept or listed.
export function isTemporary(path) {
  const name = path.substring(path.lastIndexOf('/') + 1);
  return name.indexOf('.vantoril-') === 0;
}

function localEntries() {
  const FS = runtime.module.FS;
  const entries = {};
  FS.readdir(folder).forEach((name) => {
    if (name === '.' || name === '..') return;
    const path = `${folder}/${name}`;
    if (isTemporary(path)) return;
    const stat = FS.stat(path);
    if (FS.isFile(stat.mode)) entries[path] = stat.mtime.getTime();
  });
  return entries;
}

export function mountFolder(path, wakeUp) {
  const FS = runtime.module.FS;
  const IDBFS = FS.filesystems.IDBFS;
  folder = path;
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(() => {});
  }
  FS.syncfs(true, (error) => {
    if (!error) {
      kept = localEntries();
      IDBFS.getDB(folder, (e, db) => {
        if (!e) database = db;
        if (takeKeptAtClose()) {
          keep((ok) => { if (ok) forgetKeptAtClose(); folderChanged(); wakeUp(); });
        } else {
          folderChanged();
          wakeUp();
        }
      });
    } else {
      // No storage (private mode, disabled): the folder lasts as long as
      // the page, and every save says that it could not be kept.
      database = null;
      folderChanged();
      wakeUp();
    }
  });
}

export function flushIsFinal(fd) {
  const FS = runtime.module.FS;
  const stream = FS.getStream(fd);
  if (!stream || FS.isDir(stream.node.mode)) return 0;
  return isTemporary(stream.path) ? 0 : 1;
}

// Writes what changed in the folder to the storage in one transaction:
// every file there as a whole, or, when the storage refuses, none of them.
function keep(done) {
  const FS = runtime.module.FS;
  if (runtime.test && runtime.test.refusesStorage()) return done(false);
  if (database === null) return done(false);
  const local = localEntries();
  const puts = Object.keys(local).filter((path) => kept[path] !== local[path]);
  const deletes = Object.keys(kept).filter((path) => !(path in local));
  if (puts.length === 0 && deletes.length === 0) return done(true);
  let finished = false;
  const finish = (ok) => {
    if (finished) return;
    finished = true;
    pending = null;
    if (ok) kept = local;
    done(ok);
    folderChanged();
  };
  let transaction;
  try {
    transaction = database.transaction([storeName], 'readwrite');
    const store = transaction.objectStore(storeName);
    puts.forEach((path) => {
      const stat = FS.stat(path);
      store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
    });
    deletes.forEach((path) => store.delete(path));
  } catch (e) {
    try { if (transaction) transaction.abort(); } catch (ignored) { /* already ended */ }
    return finish(false);
  }
  pending = { puts, deletes, transaction, finish };
  transaction.oncomplete = () => finish(true);
  transaction.onabort = () => finish(false);
  transaction.onerror = (event) => event.preventDefault();
  if (closing) settlePendingKeep();
  return undefined;
}

// The page is going away, and a browser may drop a transaction that has not
// finished by then: the files of the write under way also go, at once, to
// the page's small synchronous storage, from where the next start takes
// them into the folder, and the program goes on within this event.
export function settlePendingKeep() {
  if (pending === null) return;
  const { puts, deletes, transaction, finish } = pending;
  if (typeof transaction.commit === 'function') {
    try { transaction.commit(); } catch (e) { /* already committing */ }
  }
  finish(keepForNextStart(puts, deletes));
}

// The program's call: 0 when kept, -1 when the storage refused.
export function keepFolder(wakeUp) {
  keep((ok) => wakeUp(ok ? 0 : -1));
}

// Files changed from the page (uploaded, removed, pictures).
export function keepFolderFromPage(then) {
  keep((ok) => { if (then) then(ok); });
}

// [SECTION] Files kept as the tab closed
const closePrefix = 'vantoril-kept-at-close:';

function toBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function keepForNextStart(puts, deletes) {
  const FS = runtime.module.FS;
  try {
    puts.forEach((path) => {
      const stat = FS.stat(path);
      localStorage.setItem(closePrefix + path, JSON.stringify({
        timestamp: stat.mtime.getTime(), mode: stat.mode, contents: toBase64(FS.readFile(path)) }));
    });
    deletes.forEach((path) => localStorage.setItem(closePrefix + path, JSON.stringify({ removed: true })));
    return true;
  } catch (e) {
    return false;
  }
}

// Puts the files kept as the tab last closed into the folder, where they
// are newer than the folder's; true when there were any.
function takeKeptAtClose() {
  const FS = runtime.module.FS;
  let any = false;
  try {
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key.indexOf(closePrefix) !== 0) continue;
      any = true;
      const path = key.substring(closePrefix.length);
      const entry = JSON.parse(localStorage.getItem(key));
      const exists = FS.analyzePath(path).exists;
      if (entry.removed) {
        if (exists) FS.unlink(path);
      } else if (!exists || FS.stat(path).mtime.getTime() <= entry.timestamp) {
        FS.writeFile(path, fromBase64(entry.contents));
        FS.chmod(path, entry.mode);
        FS.utime(path, entry.timestamp, entry.timestamp);
      }
    }
  } catch (e) {
    // Nothing readable there: the folder stays as the storage had it.
  }
  return any;
}

function forgetKeptAtClose() {
  try {
    for (let i = localStorage.length - 1; i >= 0; i--) {
      const key = localStorage.key(i);
      if (key.indexOf(closePrefix) === 0) localStorage.removeItem(key);
    }
  } catch (e) { /* no storage: nothing to forget */ }
}
