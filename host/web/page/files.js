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

// The name a file from the disk gets in the folder: as the program's
// dialogs make a typed name (upper case, no blanks), and of at most 12
// characters, the most they read, with its extension kept.
export function keptName(original) {
  let name = original.toUpperCase().replace(/\s+/g, '').replace(/[^A-Z0-9._\-!#$%&'()@^{}~]/g, '_');
  if (name.length > 12) {
    const dot = name.lastIndexOf('.');
    const extension = dot > 0 && name.length - dot <= 4 ? name.substring(dot) : '';
    name = extension === '' ? name.substring(0, 12) : name.substring(0, Math.min(dot, 12 - extension.length)) + extension;
  }
  return name.replace(/^\.+$/, '');
}

function existingSize(name) {
  const FS = runtime.module.FS;
  const path = `${folderPath()}/${name}`;
  return FS.analyzePath(path).exists && FS.isFile(FS.stat(path).mode) ? FS.stat(path).size : null;
}

// Asks under which name a file from the disk is kept, showing the name it
// will have and whether it replaces a file; resolves to the name, or null.
function askName(file) {
  const dialog = document.getElementById('upload');
  const input = document.getElementById('upload-name');
  const replaces = document.getElementById('upload-replaces');
  const keep = document.getElementById('upload-keep');
  document.getElementById('upload-original').textContent = file.name;
  const show = () => {
    const name = keptName(input.value);
    const size = name === '' ? null : existingSize(name);
    replaces.hidden = size === null;
    replaces.textContent = size === null ? '' : `This replaces the ${name} that is here (${size} bytes).`;
    keep.textContent = size === null ? 'Keep' : 'Replace';
    keep.disabled = name === '';
  };
  input.value = keptName(file.name);
  input.oninput = () => {
    // Shown as it will be kept, as the program's dialog shows a name typed.
    const at = input.selectionStart;
    input.value = input.value.toUpperCase();
    input.setSelectionRange(at, at);
    show();
  };
  show();
  return new Promise((resolve) => {
    dialog.returnValue = '';
    dialog.addEventListener('close', () => {
      const name = keptName(input.value);
      resolve(dialog.returnValue === 'keep' && name !== '' ? name : null);
    }, { once: true });
    dialog.showModal();
    input.select();
  });
}

// A file from the user's disk into the folder, under the name the user
// agreed to.
async function openFromDisk(file) {
  const name = await askName(file);
  if (name === null) return;
  const buffer = await file.arrayBuffer();
  runtime.module.FS.writeFile(`${folderPath()}/${name}`, new Uint8Array(buffer));
  keepFolderFromPage((ok) => {
    announce(ok ? `opened ${name}: load it with L, then L and its name`
                : `${name} is here, but could not be kept in the browser`);
  });
}

// The "Open set…" control: each file chosen, one after another; `done`
// gives the keys back to the program.
export function setUpFiles(done) {
  const input = document.getElementById('open-file');
  if (!input) return;
  input.onchange = async (event) => {
    const files = Array.from(event.target.files);
    event.target.value = '';
    for (const file of files) await openFromDisk(file);
    done();
  };
}
