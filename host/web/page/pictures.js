// Print Screen: the program saves the display as VANTnnnn.PNG in the folder,
// and beside it VANTnnnn-4x3.PNG, the picture at 640 x 480, with the same
// encoder and under the same names as the window; the page keeps them in
// the browser's storage and offers the first as a download.
import { runtime } from './runtime.js';
import { announce } from './announce.js';
import { offerDownload } from './files.js';
import { folderPath, keepFolderFromPage } from './folder.js';

export function savePicture() {
  const module = runtime.module;
  if (module === null || runtime.ended) return;
  const folder = folderPath();
  const text = module.allocateUTF8(folder);
  let number = 0;
  try {
    number = module._vantoril_web_save_picture(text);
  } finally {
    module._free(text);
  }
  // The program has said why there is none.
  if (number === 0) return;
  const name = `VANT${String(number).padStart(4, '0')}.PNG`;
  keepFolderFromPage((ok) => {
    announce(ok ? `saved ${name}` : `${name} could not be kept in the browser`);
  });
  offerDownload(name, module.FS.readFile(`${folder}/${name}`), 'image/png');
}
