// Print Screen: the display as VANTnnnn.PNG in the folder, and beside it
// VANTnnnn-4x3.PNG, the picture at 640 x 480 as it is seen, as the window
// saves them; the first is offered as a download.
import { runtime } from './runtime.js';
import { announce } from './announce.js';
import { displayCanvas } from './display.js';
import { offerDownload } from './files.js';
import { folderPath, keepFolderFromPage } from './folder.js';

function pictureName(number, suffix) {
  return `VANT${String(number).padStart(4, '0')}${suffix}.PNG`;
}

function pngBytes(source) {
  return new Promise((resolve) => {
    source.toBlob((blob) => {
      blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)));
    }, 'image/png');
  });
}

export function savePicture() {
  const FS = runtime.module.FS;
  const folder = folderPath();
  let number = 1;
  while (number <= 9999 && FS.analyzePath(`${folder}/${pictureName(number, '')}`).exists) number++;
  if (number > 9999) {
    announce('no picture saved: VANT0001 to VANT9999 are taken');
    return;
  }
  const name = pictureName(number, '');
  const display = displayCanvas();
  const seen = document.createElement('canvas');
  seen.width = 640;
  seen.height = 480;
  const seenContext = seen.getContext('2d');
  seenContext.imageSmoothingEnabled = true;
  seenContext.drawImage(display, 0, 0, 640, 480);
  Promise.all([pngBytes(display), pngBytes(seen)]).then((pictures) => {
    FS.writeFile(`${folder}/${name}`, pictures[0]);
    FS.writeFile(`${folder}/${pictureName(number, '-4x3')}`, pictures[1]);
    keepFolderFromPage((ok) => {
      announce(ok ? `saved ${name}` : `${name} could not be kept in the browser`);
    });
    offerDownload(name, pictures[0], 'image/png');
  });
}
