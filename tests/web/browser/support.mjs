// What the browser tests share: the engine (KELVARO_ENGINE: chromium, firefox
// or webkit), the page opened from its file as a user opens it, and reading its
// controls and its canvas.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

import { Page, Unsupported, engineName, launchEngine, until } from './driver.mjs';
import { Raster } from './raster.mjs';
import { drawnReader, fakeClock, problemRecorder } from './inpage.mjs';

export { Black, Blue, Cyan, Raster, Red, colourName, decodePng } from './raster.mjs';
export { Unsupported, engineName, limits, until } from './driver.mjs';

export const pageFile = process.env.KELVARO_HTML;
export const pageUrl = pathToFileURL(pageFile).href;

// The contrast ratio of two colours, as WCAG defines it: CSS colour texts
// ("rgb(26, 95, 180)") or [r, g, b] levels.
export function contrast(a, b) {
  const luminance = (colour) => {
    const levels = typeof colour === 'string' ? colour.match(/[\d.]+/g).slice(0, 3).map(Number) : colour;
    const [r, g, bl] = levels.map((channel) => {
      const c = channel / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The engine a suite file shares among its tests.
export function launch() {
  return launchEngine(engineName);
}

// One page of its own: the browser's language and screen are pinned, and the
// page's clock is a fake that stands still from the start, so ticks and
// held-button repeats run when a test advances it and never by waiting.
// `hasTouch` gives the page a touch screen, `forcedColors` the system's forced
// colours; `after` is the address of a page opened first in the same tab, so
// that Kelvaro has one to go back to.
export async function open(browser, options = {}) {
  const k = await openBare(browser, options);
  // The title view comes with the page; the program has taken it over once the
  // stage is no longer busy. By its layout name: an accessibility query costs
  // a tenth of a second in some engines, and the suites ask for roles where
  // roles are what they test.
  await k.page.locator('#stage:not([aria-busy]) .view:not([hidden]) [data-name="Command1"]').waitFor();
  return k;
}

// A page whose start is left to the test: for a page that may never show
// its title view. `url` is another copy of the page.
export async function openBare(browser, { locale = 'es-ES', deviceScaleFactor = 1,
  viewport = { width: 725, height: 533 }, initScript, hasTouch = false, forcedColors = false, after,
  url = pageUrl } = {}) {
  if (forcedColors && browser.cannot.forcedColors)
    throw new Unsupported(browser.cannot.forcedColors);
  const tab = await browser.open({
    language: locale, deviceScaleFactor, viewport, touch: hasTouch, forcedColors, after, url,
    initScripts: [problemRecorder, fakeClock, drawnReader, ...(initScript ? [initScript] : [])],
  });
  return new Kelvaro(new Page(browser, tab), browser);
}

// A page on its simulation view, as "Continuar" first shows it.
export async function openSimulation(browser, options) {
  const k = await open(browser, options);
  await k.continue();
  return k;
}

export class Kelvaro {
  constructor(page, engine) {
    Object.assign(this, { page, engine });
  }

  close() {
    return this.page.close();
  }

  // What the page complained about: errors, refusals, console errors and warnings.
  problems() {
    return this.page.tab.problems();
  }

  // The URLs the page asked for, or null where the engine cannot tell.
  get requests() {
    return this.page.tab.requests;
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
    const touch = this.page.touchscreen;
    await touch.start(from, y);
    for (let step = 1; step <= 30; ++step)
      await touch.move(from + ((to - from) * step) / 30, y);
    await touch.end();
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
    const button = this.control('Command2');
    if ((await button.textContent()) !== 'Continuar')
      throw new Error('Continuar is not on the screen');
    await button.click();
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

  // A new viewport, once the window is fitted to it and the page has heard of
  // it (its own listener comes first), a drawing area's canvas as many pixels
  // as it covers.
  async resize(width, height) {
    await this.page.evaluate(() => {
      window.resized = false;
      addEventListener('resize', () => { window.resized = true; }, { once: true });
    });
    await this.page.setViewportSize({ width, height });
    const scale = Math.min(width / 725, height / 533);
    await until(() => this.page.evaluate((s) => {
      if (!window.resized)
        return false;
      const view = document.querySelector('.view:not([hidden])').getBoundingClientRect();
      const canvas = document.querySelector('.view:not([hidden]) canvas');
      const shown = canvas?.getBoundingClientRect();
      return Math.abs(view.width - 725 * s) < 0.5 &&
        (!canvas || Math.abs(canvas.width - shown.width * devicePixelRatio) < 0.5);
    }, scale), `the window fitted to ${width} x ${height}`);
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
      const [width, height] = window.__kelvaroDrawn(canvas);
      const bytes = width && height ? canvas.getContext('2d').getImageData(0, 0, width, height).data : [];
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { width, height, data: btoa(text) };
    });
    return new Raster(image.width, image.height, Buffer.from(image.data, 'base64'), 4);
  }

  // What the screen shows of the drawing area, one screenshot pixel per device
  // pixel.
  shownPicture() {
    return this.control('Picture1').locator('canvas').screenshot();
  }

  // The same of the drawing area with its border.
  shownFrame() {
    return this.control('Picture1').screenshot();
  }
}

// The cases of one of the tables every front end runs (tests/support/`file`),
// each cut into its `count` fields at '|'; comments and blank lines left out.
export function caseRows(file, count) {
  const text = readFileSync(new URL(`../../support/${file}`, import.meta.url), 'utf8');
  const rows = [];
  for (const line of text.split('\n')) {
    if (line.trim() === '' || line.trim().startsWith('#'))
      continue;
    const fields = line.split('|').map((field) => field.trim());
    if (fields.length !== count)
      throw new Error(`not a case: ${line}`);
    rows.push(fields);
  }
  return rows;
}

// Whether a second key-down of a held key reaches the page as an auto-repeat
// (an engine's driver may send it as a fresh press), tried on a value box,
// where Enter presses nothing.
export async function keysRepeat(browser) {
  const k = await openSimulation(browser);
  await k.control('Text1').focus();
  await k.page.evaluate(() => {
    window.seenRepeat = [];
    document.addEventListener('keydown', (event) => window.seenRepeat.push(event.repeat), true);
  });
  await k.page.keyboard.down('Enter');
  await k.page.keyboard.down('Enter');
  await k.page.keyboard.up('Enter');
  const seen = await k.page.evaluate(() => window.seenRepeat);
  await k.close();
  return { repeats: seen.length === 2 && !seen[0] && seen[1], seen };
}
