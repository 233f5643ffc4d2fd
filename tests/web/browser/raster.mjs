// Pixels as the tests read them: a canvas's raster or a screenshot, with the
// colours the program draws in.
import { deflateSync, inflateSync } from 'node:zlib';

// Cyan, red, blue and black as canvas bytes read them.
export const Cyan = [0, 255, 255];
export const Red = [255, 0, 0];
export const Blue = [0, 0, 255];
export const Black = [0, 0, 0];
export const colourName = ([r, g, b]) =>
  r === 0 && g === 255 && b === 255 ? 'cyan' : r === 255 && g === 0 && b === 0 ? 'red'
    : r === 0 && g === 0 && b === 255 ? 'blue' : r === 0 && g === 0 && b === 0 ? 'black' : `rgb(${r},${g},${b})`;

export class Raster {
  constructor(width, height, data, channels) {
    Object.assign(this, { width, height, data, channels });
  }

  at(x, y) {
    const i = (y * this.width + x) * this.channels;
    return [this.data[i], this.data[i + 1], this.data[i + 2]];
  }

  // How many pixels of each colour, by name, in rows [top, bottom).
  census(top = 0, bottom = this.height) {
    const counts = {};
    for (let y = top; y < bottom; ++y)
      for (let x = 0; x < this.width; ++x) {
        const name = colourName(this.at(x, y));
        counts[name] = (counts[name] || 0) + 1;
      }
    return counts;
  }

  count(colour, top, bottom) {
    return this.census(top, bottom)[colourName(colour)] || 0;
  }

  // The smallest box holding every pixel of the colour, or null.
  bounds(colour, top = 0, bottom = this.height) {
    const name = colourName(colour);
    let box = null;
    for (let y = top; y < bottom; ++y)
      for (let x = 0; x < this.width; ++x)
        if (colourName(this.at(x, y)) === name) {
          box = box || { left: x, top: y, right: x, bottom: y };
          box.left = Math.min(box.left, x);
          box.right = Math.max(box.right, x);
          box.top = Math.min(box.top, y);
          box.bottom = Math.max(box.bottom, y);
        }
    return box;
  }

  // Columns at which runs of the colour start and end along the rows
  // [top, bottom), merged across rows: one [first, last] per separate spot.
  spots(colour, top, bottom) {
    const name = colourName(colour);
    const columns = [];
    for (let x = 0; x < this.width; ++x) {
      let hit = false;
      for (let y = top; y < bottom && !hit; ++y)
        hit = colourName(this.at(x, y)) === name;
      columns.push(hit);
    }
    const spots = [];
    columns.forEach((hit, x) => {
      if (hit && (x === 0 || !columns[x - 1]))
        spots.push([x, x]);
      else if (hit)
        spots[spots.length - 1][1] = x;
    });
    return spots;
  }
}

// Enough of PNG for the engines' screenshots: 8-bit RGB or RGBA, not interlaced.
export function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9]))
        throw new Error('unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const data = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? data[y * stride + x - channels] : 0;
      const up = y > 0 ? data[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      data[y * stride + x] = value & 0xff;
    }
  }
  return new Raster(width, height, data, channels);
}

// A copy of the pixels in [left, left + width) x [top, top + height).
export function crop(image, left, top, width, height) {
  const data = new Uint8Array(width * height * image.channels);
  for (let y = 0; y < height; ++y) {
    const from = ((top + y) * image.width + left) * image.channels;
    data.set(image.data.subarray(from, from + width * image.channels), y * width * image.channels);
  }
  return new Raster(width, height, data, image.channels);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k)
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const byte of bytes)
    c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};

// The pixels as an 8-bit RGB PNG, for people to look at.
export function encodePng(image) {
  const chunk = (type, body) => {
    const out = Buffer.alloc(12 + body.length);
    out.writeUInt32BE(body.length, 0);
    out.write(type, 4, 'latin1');
    body.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(image.width, 0);
  header.writeUInt32BE(image.height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc(image.height * (1 + 3 * image.width));
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x)
      rows.set(image.at(x, y), y * (1 + 3 * image.width) + 1 + 3 * x);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

// Images side by side, top-aligned, on white, `gap` pixels apart.
export function sideBySide(images, gap = 8) {
  const width = images.reduce((sum, image) => sum + image.width, 0) + gap * (images.length - 1);
  const height = Math.max(...images.map((image) => image.height));
  const data = new Uint8Array(width * height * 3).fill(255);
  let left = 0;
  for (const image of images) {
    for (let y = 0; y < image.height; ++y)
      for (let x = 0; x < image.width; ++x)
        data.set(image.at(x, y), (y * width + left + x) * 3);
    left += image.width + gap;
  }
  return new Raster(width, height, data, 3);
}
