// The Files list of the page (each file of the folder, to download or
// remove), files opened from the user's disk, and downloads.
import { runtime } from './runtime.js';
import { announce } from './announce.js';
import { folderPath, isTemporary, keepFolderFromPage } from './folder.js';

export function offerDownload(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export function listFiles() {
  const list = document.getElementById('file-list');
  if (!list || runtime.module === null) return;
  const FS = runtime.module.FS;
  const folder = folderPath();
  list.textContent = '';
  let names;
  try {
    names = FS.readdir(folder).filter((n) =>
      n !== '.' && n !== '..' && !isTemporary(n) && FS.isFile(FS.stat(`${folder}/${n}`).mode)).sort();
  } catch (e) {
    return;
  }
  names.forEach((name) => {
    const path = `${folder}/${name}`;
    const item = document.createElement('li');
    const label = document.createElement('span');
    label.textContent = `${name} (${FS.stat(path).size} bytes)`;
    const download = document.createElement('button');
    download.textContent = 'Download';
    download.setAttribute('aria-label', `Download ${name}`);
    download.onclick = () => offerDownload(name, FS.readFile(path));
    const remove = document.createElement('button');
    remove.textContent = 'Remove';
    remove.setAttribute('aria-label', `Remove ${name}`);
    remove.onclick = () => {
      if (!window.confirm(`Remove ${name} from the browser?`)) return;
      FS.unlink(path);
      keepFolderFromPage();
    };
    item.append(label, download, remove);
    list.appendChild(item);
  });
}

// A file from the user's disk into the folder, under its name in capitals
// as the program's dialogs write names.
function openFromDisk(file) {
  let name = file.name.toUpperCase().replace(/\s+/g, '');
  if (name.length > 12) name = name.substring(0, 12);
  file.arrayBuffer().then((buffer) => {
    runtime.module.FS.writeFile(`${folderPath()}/${name}`, new Uint8Array(buffer));
    keepFolderFromPage((ok) => {
      announce(ok ? `opened ${name}: load it with L, then L and its name`
                  : `${name} is here, but could not be kept in the browser`);
    });
  });
}

// The "Open set…" control; `done` gives the keys back to the program.
export function setUpFiles(done) {
  const input = document.getElementById('open-file');
  if (!input) return;
  input.onchange = (event) => {
    Array.prototype.forEach.call(event.target.files, openFromDisk);
    event.target.value = '';
    done();
  };
}
