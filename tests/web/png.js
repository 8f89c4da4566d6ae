// Reads PNG pictures as the program writes them: the headless driver's
// <shot> (8-bit palette), Print Screen's display picture (4-bit palette with
// its pixel shape) and its 4:3 picture (RGB).
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { width, height, bitDepth, colourType, phys: [x, y] or null, samples }:
// the samples one a byte (palette indexes, or R, G, B), unfiltered.
function readPng(data) {
  let at = 8;
  let width = 0, height = 0, bitDepth = 0, colourType = 0, phys = null;
  const chunks = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('ascii', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      bitDepth = body[8];
      colourType = body[9];
    } else if (type === 'pHYs') {
      phys = [body.readUInt32BE(0), body.readUInt32BE(4)];
    } else if (type === 'IDAT') {
      chunks.push(body);
    }
    at += 12 + length;
  }
  const channels = colourType === 2 ? 3 : 1;
  const bytesPerPixel = Math.max(1, (channels * bitDepth) >> 3);
  const rowBytes = Math.ceil((width * channels * bitDepth) / 8);
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const rows = new Uint8Array(height * rowBytes);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (rowBytes + 1)];
    const row = raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
    for (let i = 0; i < rowBytes; i++) {
      const left = i >= bytesPerPixel ? rows[y * rowBytes + i - bytesPerPixel] : 0;
      const up = y > 0 ? rows[(y - 1) * rowBytes + i] : 0;
      const upLeft = i >= bytesPerPixel && y > 0 ? rows[(y - 1) * rowBytes + i - bytesPerPixel] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * rowBytes + i] = (row[i] + predicted) & 255;
    }
  }
  let samples = rows;
  if (bitDepth === 4) {
    samples = new Uint8Array(width * height);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const byte = rows[y * rowBytes + (x >> 1)];
        samples[y * width + x] = x % 2 === 0 ? byte >> 4 : byte & 15;
      }
    }
  }
  return { width, height, bitDepth, colourType, phys, samples };
}

function readPaletteIndexes(file) {
  const png = readPng(fs.readFileSync(file));
  if (png.bitDepth !== 8 || png.colourType !== 3) throw new Error(`${file}: not an 8-bit palette picture`);
  return { width: png.width, height: png.height, indexes: png.samples };
}

module.exports = { readPng, readPaletteIndexes };
