// The window and its drawing area on the screen's device pixels: the window
// centred to the pixel, the area's frame on whole pixels where the layout puts
// it with its border two layout pixels wide, a raster that follows a viewport
// which changes only the area's height, and the program as it was when the
// browser brings the page back from its back/forward cache.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { colourName, engineName, launch, limits, open } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// The drawing area's place in the layout, its border included, and the border.
const Area = { left: 16, top: 264, width: 697, height: 249, border: 2 };
const Window = { width: 725, height: 533 };

// In device pixels: the view, the area's frame and its canvas, the viewport.
function places(k) {
  return k.page.evaluate(() => {
    const drawnSize = window.__kelvaroDrawn;
    const r = devicePixelRatio;
    const rect = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left: left * r, top: top * r, right: right * r, bottom: bottom * r };
    };
    const frame = document.querySelector('.view:not([hidden]) [data-name="Picture1"]');
    const canvas = frame.querySelector('canvas');
    return {
      ratio: r,
      scale: Math.min(innerWidth / 725, innerHeight / 533), // the window fits the viewport
      viewport: { width: innerWidth * r, height: innerHeight * r },
      view: rect(document.querySelector('.view:not([hidden])')),
      frame: rect(frame),
      canvas: rect(canvas),
      bitmap: [canvas.width, canvas.height],
      raster: drawnSize(canvas),
      // What lies past the raster: nothing drawn, so the border shows through.
      clear: (() => {
        const [width, height] = drawnSize(canvas);
        const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        for (let y = 0; y < canvas.height; ++y)
          for (let x = y < height ? width : 0; x < canvas.width; ++x)
            if (data[(y * canvas.width + x) * 4 + 3] !== 0)
              return false;
        return true;
      })(),
    };
  });
}

// To the engines' layout units, 1/60 or 1/64 of a CSS pixel, a few of them
// added up: a twentieth of a device pixel.
const Units = 0.05;
const whole = (value) => Math.abs(value - Math.round(value)) < Units;

function checkPlaces(p, what) {
  const { view, frame, canvas, viewport, ratio, scale } = p;
  // The view starts on a whole device pixel, and its size is the scale's.
  for (const [name, rect, sides] of [['view', view, ['left', 'top']], ['frame', frame], ['canvas', canvas]])
    for (const side of sides ?? ['left', 'top', 'right', 'bottom'])
      assert.ok(whole(rect[side]), `${what}: the ${name}'s ${side} edge at ${rect[side]}, inside a device pixel`);
  // Centred: the margins on either side differ by the rounding at most.
  const margins = [view.left, viewport.width - view.right, view.top, viewport.height - view.bottom];
  assert.ok(Math.abs(margins[0] - margins[1]) <= 1 + Units, `${what}: margins left and right ${margins.slice(0, 2)}`);
  assert.ok(Math.abs(margins[2] - margins[3]) <= 1 + Units, `${what}: margins above and below ${margins.slice(2)}`);
  // The frame on the device pixels nearest its place in the layout.
  const device = scale * ratio;
  const near = (shown, layout, side) => assert.ok(Math.abs(shown - layout * device) <= 0.5 + Units,
    `${what}: the frame's ${side} ${shown} device pixels into the window, its place ${layout * device}`);
  near(frame.left - view.left, Area.left, 'left');
  near(frame.top - view.top, Area.top, 'top');
  near(frame.right - view.left, Area.left + Area.width, 'right');
  near(frame.bottom - view.top, Area.top + Area.height, 'bottom');
  // A border two layout pixels wide, to the pixel, on every side; the raster the pixels inside.
  const border = Math.max(1, Math.round(Area.border * device));
  const [width, height] = p.raster;
  assert.deepEqual([canvas.left - frame.left, canvas.top - frame.top, frame.right - (canvas.left + width),
    frame.bottom - (canvas.top + height)].map(Math.round), [border, border, border, border], `${what}: the border`);
  // The canvas one bitmap pixel a device pixel, inside the frame, with nothing drawn past the raster.
  assert.deepEqual(p.bitmap, [Math.round(canvas.right - canvas.left), Math.round(canvas.bottom - canvas.top)],
    `${what}: the canvas's bitmap is its device pixels`);
  assert.ok(canvas.right <= frame.right + Units && canvas.bottom <= frame.bottom + Units,
    `${what}: the canvas reaches past the frame`);
  assert.ok(p.clear, `${what}: something drawn on the canvas past the raster`);
}

// What the screen shows of the frame: the raster one for one inside a border
// with no cyan in it.
async function checkShown(k, what) {
  const raster = await k.canvas();
  const frame = await k.shownFrame();
  const border = (frame.width - raster.width) / 2;
  let differing = 0, cyanInBorder = 0;
  for (let y = 0; y < frame.height; ++y)
    for (let x = 0; x < frame.width; ++x) {
      const shown = colourName(frame.at(x, y));
      if (x >= border && y >= border && x < border + raster.width && y < border + raster.height)
        differing += shown !== colourName(raster.at(x - border, y - border));
      else
        cyanInBorder += shown === 'cyan';
    }
  assert.equal(differing, 0, `${what}: shown pixels that differ from the raster`);
  assert.equal(cyanInBorder, 0, `${what}: cyan pixels in the border`);
}

// Both carts moving and the scale's labels.
async function run(k) {
  await k.keys(1, 'Home');
  await k.keys(3, 'End');
  await k.keys(7, 'End');
  await k.control('Command1').click();
  await k.ticks(15);
}

test('the window is centred to the device pixel and the frame lies on whole device pixels at every scale', async () => {
  const fractional = !limits[engineName].fractionalScale;
  const cases = [
    { viewport: { width: 725, height: 533 }, deviceScaleFactor: 1 },
    { viewport: { width: 1001, height: 700 }, deviceScaleFactor: 1 },
    { viewport: { width: 800, height: 1003 }, deviceScaleFactor: 1 },
    { viewport: { width: 613, height: 457 }, deviceScaleFactor: 2 },
    ...(fractional ? [
      { viewport: { width: 1001, height: 701 }, deviceScaleFactor: 1.25 },
      { viewport: { width: 777, height: 555 }, deviceScaleFactor: 1.5 },
      { viewport: { width: 903, height: 640 }, deviceScaleFactor: 1.75 },
    ] : []),
  ];
  if (!fractional)
    console.log(`${engineName}: ${limits[engineName].fractionalScale}; whole scales only`);
  for (const c of cases) {
    const what = `${c.viewport.width} x ${c.viewport.height} at ${c.deviceScaleFactor}`;
    const k = await open(browser, c);
    await k.continue();
    await run(k);
    const p = await places(k);
    checkPlaces(p, what);
    const css = p.bitmap.map((pixels) => pixels / p.ratio);
    if (limits[engineName].fractionalCanvas && !css.every(whole))
      console.log(`${engineName}: ${limits[engineName].fractionalCanvas}; the screen not compared at ${what}`);
    else
      await checkShown(k, what);
    await k.close();
  }
});

test('a wider viewport that changes only the drawing area\'s height gives it a raster of that height', async () => {
  const k = await open(browser, { viewport: { width: 740, height: 1200 } });
  await k.continue();
  await run(k);
  let before = (await places(k)).raster;
  let width = 740;
  for (;;) {
    ++width;
    assert.ok(width < 800, 'a viewport up to 800 wide that changes only the area\'s height');
    await k.resize(width, 1200);
    const now = await places(k);
    checkPlaces(now, `${width} x 1200`);
    const heightOnly = now.raster[0] === before[0] && now.raster[1] !== before[1];
    before = now.raster;
    if (heightOnly)
      break;
  }
  await checkShown(k, `${width} x 1200`);
  const fresh = await open(browser, { viewport: { width, height: 1200 } });
  await fresh.continue();
  await run(fresh);
  assert.deepEqual((await k.canvas()).data, (await fresh.canvas()).data,
    `the drawing at ${width} x 1200, as a page opened at that size drew it`);
  await fresh.close();
  await k.close();
});

// Each pageshow's `persisted`, which tells a page brought back from the cache.
function watchShows() {
  window.shows = [];
  addEventListener('pageshow', (event) => window.shows.push(event.persisted));
}

// Polls through a navigation, when the page's scripts may be gone for a while.
async function untilThrough(condition, what) {
  for (let i = 0; i < 250; ++i) {
    try {
      if (await condition())
        return;
    } catch {
      // the page is being replaced
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`gave up waiting: ${what}`);
}

test('back from another page through the back/forward cache, the program goes on as it was',
  { skip: limits[engineName].backForwardCache }, async () => {
  const k = await open(browser, { initScript: watchShows });
  await k.continue();
  await run(k);
  const sliders = await Promise.all([1, 2, 3, 4, 5, 6, 7].map((n) => k.sliderValue(n)));
  const boxes = await k.boxes();
  const raster = await k.canvas();
  await k.page.navigate('about:blank');
  await untilThrough(async () => (await k.page.evaluate(() => location.href)) === 'about:blank', 'the other page');
  await k.page.back();
  await untilThrough(async () => (await k.page.evaluate(() => location.protocol)) === 'file:' &&
    (await k.page.evaluate(() => Boolean(document.querySelector('.view:not([hidden])')))), 'Kelvaro again');
  assert.deepEqual(await k.page.evaluate(() => window.shows), [false, true], 'brought back from the cache');

  assert.deepEqual(await Promise.all([1, 2, 3, 4, 5, 6, 7].map((n) => k.sliderValue(n))), sliders, 'the sliders');
  assert.deepEqual(await k.boxes(), boxes, 'the boxes show what they showed');
  assert.deepEqual((await k.canvas()).data, raster.data, 'the drawing');
  assert.equal(await k.enabled('Command3'), true, 'the run still on');
  await k.ticks(1);
  assert.notEqual(await k.box(8), boxes[7], 'and going on');
  assert.deepEqual(await k.problems(), []);
  await k.close();
});
