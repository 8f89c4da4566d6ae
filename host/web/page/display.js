// The display: the program's 640 x 350 frame of palette indexes drawn on
// the page's canvas, in the largest 4:3 rectangle it holds.
import { runtime } from './runtime.js';

let canvas = null;
let context = null;
let display = null;      // 640 x 350, one canvas pixel a display pixel
let displayContext = null;
let crisp = null;        // the display at whole multiples
let crispContext = null;
let image = null;
let lastFrame = null;    // palette indexes, as last drawn
let layoutBuffer = 0;

export function setUpDisplay() {
  canvas = document.getElementById('screen');
  context = canvas.getContext('2d', { alpha: false });
  display = document.createElement('canvas');
  display.width = 640;
  display.height = 350;
  displayContext = display.getContext('2d', { alpha: false });
  image = displayContext.createImageData(640, 350);
  crisp = document.createElement('canvas');
  crispContext = crisp.getContext('2d', { alpha: false });
  lastFrame = new Uint8Array(640 * 350);
  window.addEventListener('resize', () => { fitCanvas(); show(); });
  fitCanvas();
}

// The canvas element that takes the keys.
export function screenElement() { return canvas; }

// The display as the program drew it, 640 x 350.
export function displayCanvas() { return display; }

function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const box = canvas.parentElement.getBoundingClientRect();
  const width = Math.max(1, Math.round(box.width * ratio));
  const height = Math.max(1, Math.round(box.height * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
}

// Rows firstRow to firstRow + rowCount - 1 of the frame changed since the
// last paint (all of them at the first): only those are converted and
// drawn again, so that a search's progress, which changes a line of text,
// costs the browser a strip of the picture a frame and not all of it.
export function paint(framePointer, palettePointer, firstRow = 0, rowCount = 350) {
  const module = runtime.module;
  const start = firstRow * 640;
  const end = (firstRow + rowCount) * 640;
  const frame = module.HEAPU8.subarray(framePointer + start, framePointer + end);
  const palette = module.HEAPU32.subarray(palettePointer >> 2, (palettePointer >> 2) + 16);
  const pixels = image.data;
  for (let i = 0, p = start * 4; i < end - start; i++, p += 4) {
    const colour = palette[frame[i] & 15];
    pixels[p] = (colour >> 16) & 255;
    pixels[p + 1] = (colour >> 8) & 255;
    pixels[p + 2] = colour & 255;
    pixels[p + 3] = 255;
  }
  lastFrame.set(frame, start);
  displayContext.putImageData(image, 0, 0, 0, firstRow, 640, rowCount);
  show(firstRow, rowCount);
  if (runtime.test) runtime.test.painted(lastFrame, firstRow, rowCount);
}

// The picture in the largest 4:3 rectangle of the canvas: nearest
// neighbour to the largest whole multiples, then linear by the rest, on black.
// Given display rows, only the canvas rows they can reach are drawn again,
// by the same drawing clipped to them: a pixel of the linear stage blends
// its neighbours within one crisp pixel, and every pixel outside the clip
// would come out as it stands.
function show(firstRow = 0, rowCount = 350) {
  const module = runtime.module;
  if (context === null || module === null) return;
  if (layoutBuffer === 0) layoutBuffer = module._malloc(6 * 4);
  module._vantoril_web_layout(canvas.width, canvas.height, layoutBuffer);
  const l = module.HEAP32.subarray(layoutBuffer >> 2, (layoutBuffer >> 2) + 6);
  const crispWidth = 640 * l[4];
  const crispHeight = 350 * l[5];
  const whole = firstRow === 0 && rowCount === 350;
  if (crisp.width !== crispWidth || crisp.height !== crispHeight) {
    crisp.width = crispWidth;
    crisp.height = crispHeight;
    if (!whole) {
      show();
      return;
    }
  }
  crispContext.save();
  if (!whole) clipRows(crispContext, crispWidth, firstRow * l[5], (firstRow + rowCount) * l[5]);
  crispContext.imageSmoothingEnabled = false;
  crispContext.drawImage(display, 0, 0, crispWidth, crispHeight);
  crispContext.restore();
  context.save();
  if (!whole) {
    // Canvas rows per crisp row, and one crisp row's reach on each side.
    const scale = l[3] / crispHeight;
    const reach = Math.ceil(scale) + 2;
    clipRows(context, canvas.width, Math.floor(l[1] + firstRow * l[5] * scale) - reach,
             Math.ceil(l[1] + (firstRow + rowCount) * l[5] * scale) + reach);
  }
  context.fillStyle = '#000';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'low';
  context.drawImage(crisp, l[0], l[1], l[2], l[3]);
  context.restore();
}

function clipRows(target, width, top, bottom) {
  target.beginPath();
  target.rect(0, top, width, bottom - top);
  target.clip();
}
