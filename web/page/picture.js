// The drawing area on the page: a sunken border around a canvas that shows the
// program's raster pixel for pixel. The frame and the canvas are placed on
// whole device pixels, and the raster is as many pixels as the canvas covers
// on the screen, so it stays crisp at any size and any screen scale.
import { make } from './dom.js';

const cssPixels = (devicePixels, ratio) => `${devicePixels / ratio}px`;
// A place on whole device pixels. A translation, not left and top: layout
// may snap those to whole CSS pixels, half a device pixel off at a ratio of
// 1.5, where a translation is snapped to device pixels.
export const at = (x, y, ratio) => `translate(${cssPixels(x, ratio)}, ${cssPixels(y, ratio)})`;

// The fewest device pixels, up to `room`, that take `devicePixels` to a whole
// number of CSS pixels at this ratio; none where no such number fits.
function wholeAfter(devicePixels, ratio, room) {
  for (let more = 0; more <= room; ++more) {
    const layout = (devicePixels + more) / ratio;
    if (Math.abs(layout - Math.round(layout)) < 1e-6)
      return more;
  }
  return 0;
}

export class PictureCanvas {
  constructor(record) {
    this.place = record.place; // layout pixels, border included
    this.border = record.border;
    this.frame = make('div');
    this.frame.className = 'picture';
    this.frame.tabIndex = 0;
    this.frame.setAttribute('role', 'img');
    this.frame.setAttribute('aria-label', record.label);
    this.description = make('span');
    this.description.id = `${record.name}-description`;
    this.description.hidden = true;
    this.description.textContent = record.description;
    this.frame.setAttribute('aria-describedby', this.description.id);
    this.canvas = make('canvas');
    this.frame.append(this.canvas, this.description);
    // Kept in memory: WebKit's accelerated canvas pays a few hundred
    // microseconds for every putImageData, however small, and WebKitGTK's
    // now and then crashes its web process on one.
    this.context = this.canvas.getContext('2d', { willReadFrequently: true });
    this.fitted = [1, 1]; // the device pixels the raster covers
    this.padded = [1, 1]; // and the canvas, a whole number of CSS pixels where it can be
    this.raster = null; // the program's raster, once it has one
  }

  // Places the frame for the window's scale `s` and the screen's device
  // ratio; returns the raster size, in device pixels, the canvas now shows.
  fit(s, ratio) {
    const device = (layout) => Math.round(layout * s * ratio);
    const [left, top, width, height] = this.place;
    const x0 = device(left), y0 = device(top);
    const outerWidth = device(left + width) - x0, outerHeight = device(top + height) - y0;
    const border = Math.max(1, device(this.border));
    const raster = [Math.max(1, outerWidth - 2 * border), Math.max(1, outerHeight - 2 * border)];
    // Not a CSS border: engines round those to whole CSS pixels.
    const css = (devicePixels) => cssPixels(devicePixels, ratio);
    Object.assign(this.frame.style, { left: 0, top: 0, transform: at(x0, y0, ratio), width: css(outerWidth),
      height: css(outerHeight) });
    this.frame.style.setProperty('--border', css(border));
    // The canvas a whole number of CSS pixels where a few more device
    // pixels, lying on the light border, make it so: WebKitGTK shows a canvas
    // of a fractional size stretched by a pixel, with parts of earlier frames
    // left in it. Nothing is drawn there, and the border shows through.
    const padded = raster.map((pixels) => pixels + wholeAfter(pixels, ratio, border));
    Object.assign(this.canvas.style, { left: 0, top: 0, transform: at(border, border, ratio), width: css(padded[0]),
      height: css(padded[1]) });
    this.fitted = raster;
    this.padded = padded;
    return raster;
  }

  // A new raster size: the canvas starts empty, and the program draws it afresh.
  setRaster(raster) {
    this.raster = raster;
    const same = raster.every((pixels, i) => pixels === this.fitted[i]);
    [this.canvas.width, this.canvas.height] = same ? this.padded : raster;
  }

  // Copies the changed rectangles of the program's raster, RGBA bytes from
  // `pixels` in `heap`, row by row with `stride` pixels a row; `rects` holds
  // left, top, right and bottom of each.
  blit(heap, pixels, stride, rects) {
    const { context, raster } = this;
    const image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, stride * raster[1] * 4), stride, raster[1]);
    for (let i = 0; i < rects.length; i += 4)
      context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2] - rects[i], rects[i + 3] - rects[i + 1]);
  }
}
