// What the browser tests share: the browser, the page opened from its file as
// a user opens it, and reading its controls and its canvas.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';

const modules = process.env.KELVARO_NODE_MODULES;
if (!modules || !existsSync(path.join(modules, 'playwright-core')))
  throw new Error('playwright-core is not installed: run `npm ci` beside package.json in the build tree');
const { chromium } = createRequire(path.join(modules, 'playwright-core', 'package.json'))('playwright-core');

export const pageFile = process.env.KELVARO_HTML;
export const pageUrl = pathToFileURL(pageFile).href;

// Chromium from the setting, else from PATH; never a download.
function chromiumPath() {
  const setting = process.env.KELVARO_CHROMIUM;
  if (setting && !setting.endsWith('-NOTFOUND'))
    return setting;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no Chromium found: put chromium on PATH or set KELVARO_CHROMIUM');
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
}

// Cyan, red, blue and black as canvas bytes read them.
export const Cyan = [0, 255, 255];
export const Red = [255, 0, 0];
export const Blue = [0, 0, 255];
export const Black = [0, 0, 0];
export const colourName = ([r, g, b]) =>
  r === 0 && g === 255 && b === 255 ? 'cyan' : r === 255 && g === 0 && b === 0 ? 'red'
    : r === 0 && g === 0 && b === 255 ? 'blue' : r === 0 && g === 0 && b === 0 ? 'black' : `rgb(${r},${g},${b})`;

// One page of its own: the browser's language and screen are pinned, and the
// page's clock is Playwright's, so ticks and held-button repeats run when a
// test advances it and never by waiting.
// `hasTouch` gives the page a touch screen; `after` is the address of a page
// opened first in the same tab, so that Kelvaro has one to go back to.
export async function open(browser, { locale = 'es-ES', deviceScaleFactor = 1, viewport = { width: 725, height: 533 },
  initScript, hasTouch = false, after } = {}) {
  const context = await browser.newContext({ locale, deviceScaleFactor, viewport, hasTouch });
  const page = await context.newPage();
  if (after)
    await page.goto(after);
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    // The tests' own reads of the canvas draw Chromium's advice on readback.
    if ((message.type() === 'error' || message.type() === 'warning') && !/willReadFrequently/.test(message.text()))
      problems.push(`console ${message.type()}: ${message.text()}`);
  });
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  // Paused from the start: the page's time moves only when a test moves it.
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  if (initScript)
    await page.addInitScript(initScript);
  await page.goto(pageUrl);
  await page.getByRole('button', { name: 'Salir' }).waitFor();
  return new Kelvaro(page, context, problems, requests);
}

// A page whose start is left to the test: for a page that may never show
// its title view.
export async function openBare(browser, { locale = 'es-ES', initScript } = {}) {
  const context = await browser.newContext({ locale, viewport: { width: 725, height: 533 } });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  if (initScript)
    await page.addInitScript(initScript);
  await page.goto(pageUrl);
  return new Kelvaro(page, context, problems, []);
}

// A page on its simulation view, as "Continuar" first shows it.
export async function openSimulation(browser, options) {
  const k = await open(browser, options);
  await k.continue();
  return k;
}

// Polls a condition until it holds, for at most `timeout` ms.
export async function until(condition, what, timeout = 5000) {
  const end = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > end)
      throw new Error(`gave up waiting: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

export class Kelvaro {
  constructor(page, context, problems, requests) {
    Object.assign(this, { page, context, problems, requests });
  }

  close() {
    return this.context.close();
  }

  control(name) {
    return this.page.locator(`.view:not([hidden]) [data-name="${name}"]`);
  }

  // The layout name of the control with the keyboard focus, or what else has it.
  focused() {
    return this.page.evaluate(() => {
      const element = document.activeElement;
      return element?.closest('[data-name]')?.dataset.name ?? element?.tagName.toLowerCase() ?? null;
    });
  }

  // A one-finger swipe across the page at height y, from x `from` to `to`, as
  // a touch screen reports it.
  async swipe(y, from, to) {
    const cdp = await this.context.newCDPSession(this.page);
    const at = (x) => [{ x, y, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
    for (let step = 1; step <= 30; ++step)
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(from + ((to - from) * step) / 30) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  }

  box(number) {
    return this.control(`Text${number}`).inputValue();
  }

  boxes() {
    return Promise.all([1, 2, 3, 4, 5, 6, 7, 8].map((n) => this.box(n)));
  }

  async sliderValue(number) {
    return Number(await this.control(`HScroll${number}`).getAttribute('aria-valuenow'));
  }

  async continue() {
    await this.page.getByRole('button', { name: 'Continuar' }).click();
    await this.control('Picture1').waitFor();
  }

  async keys(slider, ...keys) {
    await this.control(`HScroll${slider}`).focus();
    for (const key of keys)
      await this.page.keyboard.press(key);
  }

  // Ticks of Timer1 at 100 ms of the page's clock each.
  ticks(count) {
    return this.page.clock.runFor(100 * count);
  }

  // A new viewport, once the page has fitted the window to it.
  async resize(width, height) {
    await this.page.setViewportSize({ width, height });
    const scale = Math.min(width / 725, height / 533);
    await until(() => this.page.evaluate((s) =>
      Math.abs(parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--s')) - s) < 1e-9, scale),
    `the window fitted to ${width} x ${height}`);
  }

  visibleViews() {
    return this.page.locator('.view:not([hidden])').count();
  }

  async enabled(name) {
    const element = this.control(name);
    return (await element.getAttribute('aria-disabled')) !== 'true' && !(await element.isDisabled());
  }

  // The canvas's own pixels: its raster, whatever size it shows at.
  async canvas() {
    const image = await this.page.evaluate(() => {
      const canvas = document.querySelector('[data-name="Picture1"] canvas');
      const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { width: canvas.width, height: canvas.height, data: btoa(text) };
    });
    return new Raster(image.width, image.height, Buffer.from(image.data, 'base64'), 4);
  }

  // What the screen shows of the drawing area, one screenshot pixel per device
  // pixel. A screen scale a test set itself through `cdp` is known only there.
  shownPicture(cdp) {
    return this.shown(this.control('Picture1').locator('canvas'), cdp);
  }

  // The same of the drawing area with its border.
  shownFrame(cdp) {
    return this.shown(this.control('Picture1'), cdp);
  }

  async shown(element, cdp) {
    const box = await element.boundingBox();
    if (cdp) {
      const { data } = await cdp.send('Page.captureScreenshot', { format: 'png', clip: { ...box, scale: 1 } });
      return decodePng(Buffer.from(data, 'base64'));
    }
    const png = await this.page.screenshot({ clip: box, scale: 'device' });
    return decodePng(png);
  }
}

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

// Enough of PNG for Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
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
