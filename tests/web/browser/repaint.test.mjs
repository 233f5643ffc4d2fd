// The page uploads only the rectangles the raster reports as changed: after
// the start, after every tick of a run and after the next start, the canvas
// holds the program's raster pixel for pixel, at device scales 1, 1.25, 1.5
// and 2. The raster is read from the image data the page hands putImageData,
// which is a view of the program's own memory.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { engineName, launch, limits, openSimulation } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Keeps the last image data the page uploads from: the whole raster.
function rasterWatch() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function watched(image, ...rest) {
    window.__kelvaroRaster = image;
    return put.call(this, image, ...rest);
  };
}

// How the canvas differs from the raster, or '' where it does not.
function canvasAgainstRaster() {
  const canvas = document.querySelector('[data-name="Picture1"] canvas');
  const raster = window.__kelvaroRaster;
  if (!raster || raster.data.length === 0)
    return 'no raster uploaded';
  const [width, height] = window.__kelvaroDrawn(canvas);
  if (raster.width !== width || raster.height !== height)
    return `a raster of ${raster.width} x ${raster.height} drawn as ${width} x ${height}`;
  const shown = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  const { data } = raster;
  let differ = 0;
  let first = '';
  for (let i = 0; i < shown.length; i += 4) {
    if (shown[i] === data[i] && shown[i + 1] === data[i + 1] && shown[i + 2] === data[i + 2])
      continue;
    if (differ++ === 0)
      first = `, first at ${(i / 4) % width},${Math.floor(i / 4 / width)}`;
  }
  return differ === 0 ? '' : `${differ} pixels differ${first}`;
}

for (const ratio of [1, 1.25, 1.5, 2]) {
  const skip = Number.isInteger(ratio) ? false : limits[engineName].fractionalScale;
  test(`at device scale ${ratio} the canvas holds the raster after every tick`, { skip }, async () => {
    const k = await openSimulation(browser, { deviceScaleFactor: ratio, initScript: rasterWatch });
    assert.equal(await k.page.evaluate(() => devicePixelRatio), ratio, 'the screen is not at the ratio asked for');
    // Both carts crossing, cart 2 facing left, dots on both rows; 1.2 s.
    await k.keys(1, 'Home');
    await k.keys(3, 'End');
    await k.keys(2, 'End');
    await k.keys(4, 'Home');
    await k.keys(7, 'Home', ...Array(6).fill('PageDown'));
    assert.equal(await k.sliderValue(7), 12, 'the final time');
    await k.control('Command1').click();
    assert.equal(await k.page.evaluate(canvasAgainstRaster), '', 'after the start');
    let ticks = 0;
    for (; ticks < 100 && !(await k.enabled('Command1')); ++ticks) {
      await k.ticks(1);
      const found = await k.page.evaluate(canvasAgainstRaster);
      assert.equal(found, '', `after tick ${ticks + 1} at device scale ${ratio}`);
    }
    assert.ok(ticks >= 48 && (await k.enabled('Command1')), `the run ended after ${ticks} ticks`);
    await k.control('Command1').click();
    assert.equal(await k.page.evaluate(canvasAgainstRaster), '', 'after the next start');
    assert.deepEqual(await k.problems(), []);
    await k.close();
  });
}
