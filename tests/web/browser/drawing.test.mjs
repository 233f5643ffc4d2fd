// The drawing as the screen shows it: the canvas's raster pixel for pixel at
// device scale factors 1 and 2, the window scaled as a whole to the viewport,
// and a resize that keeps the drawing and its exact erasure.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Blue, Red, colourName, engineName, launch, limits, open } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Both carts moving, dots on both rows, and the scale.
async function run(k) {
  await k.keys(1, 'Home');
  await k.keys(3, 'End');
  await k.keys(2, 'End');
  await k.keys(4, 'Home');
  await k.keys(7, 'PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown');
  await k.control('Command1').click();
  await k.ticks(42);
}

function sameAsRaster(shown, raster, what) {
  assert.deepEqual([shown.width, shown.height], [raster.width, raster.height], `${what}: size`);
  let differing = 0;
  for (let y = 0; y < raster.height; ++y)
    for (let x = 0; x < raster.width; ++x) {
      const [a, b] = [shown.at(x, y), raster.at(x, y)];
      differing += a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2];
    }
  assert.equal(differing, 0, `${what}: pixels that differ from the canvas`);
}

function onlySolidColours(image, what) {
  assert.deepEqual(Object.keys(image.census()).sort(), ['black', 'blue', 'cyan', 'red'], what);
}

test('at device scale factors 1 and 2 the screen shows the canvas pixel for pixel', async () => {
  for (const deviceScaleFactor of [1, 2]) {
    const k = await open(browser, { deviceScaleFactor });
    await k.continue();
    await run(k);
    const raster = await k.canvas();
    assert.deepEqual([raster.width, raster.height], [693 * deviceScaleFactor, 245 * deviceScaleFactor]);
    onlySolidColours(raster, `raster at ${deviceScaleFactor}`);
    sameAsRaster(await k.shownPicture(), raster, `device scale ${deviceScaleFactor}`);
    await k.close();
  }
});

test('the window scales as a whole to fit the viewport, centred', async () => {
  const cases = [
    { viewport: { width: 1450, height: 1066 }, scale: 2 },
    { viewport: { width: 1000, height: 533 }, scale: 1 },
    { viewport: { width: 400, height: 800 }, scale: 400 / 725 },
  ];
  for (const c of cases) {
    const k = await open(browser, { viewport: c.viewport });
    await k.continue();
    const box = await k.page.locator('.view:not([hidden])').boundingBox();
    const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1, `${what}: ${a}, expected ${b}`);
    near(box.width, 725 * c.scale, 'width');
    near(box.height, 533 * c.scale, 'height');
    near(box.x, (c.viewport.width - box.width) / 2, 'left');
    near(box.y, (c.viewport.height - box.height) / 2, 'top');
    const button = await k.control('Command1').boundingBox();
    near(button.x - box.x, 40 * c.scale, 'a control keeps its place');
    near(button.width, 153 * c.scale, 'and its size');
    const font = await k.control('Label1').evaluate((label) => parseFloat(getComputedStyle(label).fontSize));
    near(font, 13 * c.scale, 'labels at 9.75 pt');
    // The drawing area's raster is made at the scale it first shows at.
    await run(k);
    const raster = await k.canvas();
    near(raster.width, 693 * c.scale, 'raster width');
    sameAsRaster(await k.shownPicture(), raster, `scale ${c.scale}`);
    await k.close();
  }
});

// The canvas's raster against the device pixels it covers on the screen.
function rasterAndShown(k) {
  return k.page.evaluate(() => {
    const canvas = document.querySelector('[data-name="Picture1"] canvas');
    const { width, height } = canvas.getBoundingClientRect();
    return { raster: [canvas.width, canvas.height], shown: [width * devicePixelRatio, height * devicePixelRatio] };
  });
}

// The rows across most of the raster that are black: the axis.
function axisRows(image) {
  const rows = [];
  for (let y = 0; y < image.height; ++y) {
    let black = 0;
    for (let x = 0; x < image.width; ++x)
      black += colourName(image.at(x, y)) === 'black';
    if (black > image.width / 2)
      rows.push(y);
  }
  return rows;
}

// Each colour of the drawing is one of the four it is drawn in, never a blend.
function solidColours(image, what) {
  const colours = Object.keys(image.census());
  assert.deepEqual(colours.filter((name) => !['black', 'blue', 'cyan', 'red'].includes(name)), [], what);
}

// The raster is as many pixels as the canvas covers, and the screen shows
// them one for one, inside a border as wide on every side with no gap.
async function showsCrisply(k, what, { axis = true } = {}) {
  const fit = await rasterAndShown(k);
  fit.shown.forEach((shown, i) => assert.ok(Math.abs(shown - fit.raster[i]) < 0.01,
    `${what}: a raster of ${fit.raster} shown over ${fit.shown} device pixels`));
  const raster = await k.canvas();
  solidColours(raster, what);
  const frame = await k.shownFrame();
  const border = (frame.width - raster.width) / 2;
  assert.ok(border >= 1 && Number.isInteger(border) && frame.height - raster.height === 2 * border,
    `${what}: a frame of ${frame.width} x ${frame.height} around a raster of ${raster.width} x ${raster.height}`);
  let differing = 0, cyanInBorder = 0;
  for (let y = 0; y < frame.height; ++y)
    for (let x = 0; x < frame.width; ++x) {
      const shown = colourName(frame.at(x, y));
      const inside = x >= border && y >= border && x < border + raster.width && y < border + raster.height;
      if (inside)
        differing += shown !== colourName(raster.at(x - border, y - border));
      else
        cyanInBorder += shown === 'cyan';
    }
  assert.equal(differing, 0, `${what}: pixels inside the border that differ from the raster`);
  assert.equal(cyanInBorder, 0, `${what}: cyan pixels in the border`);
  if (axis) {
    // The pen keeps its 2 layout pixels: a band of round(2 x scale) rows.
    const thick = (2 * raster.height) / 245;
    const rows = axisRows(raster);
    assert.equal(rows.length, Math.round(thick), `${what}: the axis rows ${rows} at ${thick} pixels to the pen`);
    assert.equal(rows[rows.length - 1] - rows[0] + 1, rows.length, `${what}: the axis in one piece`);
  }
  return raster;
}

// Another run than run(): the carts cross the other way.
async function crossing(k) {
  await k.keys(1, 'End');
  await k.keys(3, 'Home');
  await k.keys(2, 'Home');
  await k.keys(4, 'End');
  await k.control('Command1').click();
  await k.ticks(42);
}

test('the raster follows the size the drawing area shows at, and each run erases the one before exactly', async () => {
  const k = await open(browser, { viewport: { width: 800, height: 600 } });
  await k.continue();
  await showsCrisply(k, 'opened at 800 x 600', { axis: false });
  await run(k);
  await showsCrisply(k, 'run at 800 x 600');

  // Enlarged after a run, then the next run: the same pixels as a page that
  // was that size all along.
  await k.resize(1600, 1200);
  await showsCrisply(k, 'enlarged to 1600 x 1200');
  await crossing(k);
  const large = await open(browser, { viewport: { width: 1600, height: 1200 } });
  await large.continue();
  await run(large);
  await crossing(large);
  assert.deepEqual((await showsCrisply(k, 'a run after the resize')).data, (await large.canvas()).data,
    'the run after the resize, as a page opened at 1600 x 1200 drew it');
  await large.close();

  // Shrunk in the middle of a run, which goes on to its end.
  await k.keys(1, 'Home');
  await k.keys(3, 'End');
  await k.keys(2, 'End');
  await k.keys(4, 'Home');
  await k.control('Command1').click();
  await k.ticks(20);
  await k.resize(640, 480);
  await showsCrisply(k, 'shrunk to 640 x 480 during a run');
  await k.ticks(22);
  const small = await open(browser, { viewport: { width: 640, height: 480 } });
  await small.continue();
  await run(small);
  await crossing(small);
  await small.keys(1, 'Home');
  await small.keys(3, 'End');
  await small.keys(2, 'End');
  await small.keys(4, 'Home');
  await small.control('Command1').click();
  await small.ticks(42);
  assert.deepEqual((await showsCrisply(k, 'the run ended after the resize')).data, (await small.canvas()).data,
    'the run across the resize, as a page opened at 640 x 480 drew it');
  await small.close();
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

// Keeps every media query the page makes, so that a test can tell it of a
// change: Chromium's emulated screen scale changes the ratio without telling.
function keepMediaQueries() {
  const matchMedia = window.matchMedia.bind(window);
  window.mediaQueries = [];
  window.matchMedia = (query) => {
    const list = matchMedia(query);
    window.mediaQueries.push(list);
    return list;
  };
}

test('a new screen scale gives the drawing area a raster of its new device pixels',
  { skip: limits[engineName].newScale }, async () => {
  const k = await open(browser, { initScript: keepMediaQueries });
  await k.continue();
  await run(k);
  for (const deviceScaleFactor of [1.5, 1.25, 2]) {
    await k.page.setDeviceScaleFactor(deviceScaleFactor);
    await k.page.evaluate(() => {
      for (const list of window.mediaQueries.filter((list) => !matchMedia(list.media).matches))
        list.dispatchEvent(new MediaQueryListEvent('change', { media: list.media, matches: false }));
    });
    const raster = await showsCrisply(k, `screen scale ${deviceScaleFactor}`);
    assert.ok(Math.abs(raster.width - 693 * deviceScaleFactor) < 2, `${raster.width} pixels wide at ${deviceScaleFactor}`);
  }
  await k.close();
});
