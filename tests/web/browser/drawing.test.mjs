// The drawing as the screen shows it: the canvas's raster pixel for pixel at
// device scale factors 1 and 2, the window scaled as a whole to the viewport,
// and a resize that keeps the drawing and its exact erasure.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Blue, Red, launch, open } from './support.mjs';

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

test('a resize keeps the drawing in solid colours, and the next start still erases it exactly', async () => {
  const k = await open(browser);
  await k.continue();
  await run(k);
  const raster = await k.canvas();
  await k.resize(1088, 800);
  const large = await k.shownPicture();
  assert.ok(Math.abs(large.width - 1.5 * 693) <= 1, `shown 1.5 times as wide: ${large.width}`);
  onlySolidColours(large, 'scaled up');
  const ratio = large.count(Red) / raster.count(Red);
  assert.ok(ratio > 2 && ratio < 2.5, `red covers about 1.5² as many pixels: ${ratio}`);
  assert.deepEqual((await k.canvas()).data, raster.data, 'the raster itself is untouched');

  await k.resize(600, 441);
  onlySolidColours(await k.shownPicture(), 'scaled down');
  await k.resize(725, 533);
  sameAsRaster(await k.shownPicture(), raster, 'back at scale 1');

  await k.resize(1088, 800);
  await k.control('Command1').click();
  const started = await k.shownPicture();
  assert.equal(started.count(Red) + started.count(Blue), 0, 'no cart or dot left on the screen');
  const startedRaster = await k.canvas();
  assert.equal(startedRaster.count(Red) + startedRaster.count(Blue), 0, 'nor in the raster');
  await k.close();
});
