// The same run in Chromium, Firefox and WebKit draws the same pixels: carts,
// dots, axis, ticks and the scale's labels, which the program draws from
// outlines of its own rather than with each engine's text. With KELVARO_SHOTS
// set to a folder, the simulation view as each engine shows it is saved
// there, and the three side by side. WebKitGTK takes whole screen scales
// only: the drawing suite covers the others.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { engineNames, launchEngine } from './driver.mjs';
import { Black, encodePng, sideBySide } from './raster.mjs';
import { open } from './support.mjs';

const engines = {};
before(async () => {
  for (const [i, engine] of (await Promise.all(engineNames.map((name) => launchEngine(name)))).entries())
    engines[engineNames[i]] = engine;
});
after(() => Promise.all(Object.values(engines).map((engine) => engine.close())));

// Both carts run to the end, dots on both rows, and a scale of labels with decimals.
async function run(k) {
  await k.continue();
  await k.keys(1, 'Home', 'PageDown');
  await k.keys(3, 'End');
  await k.keys(2, 'End', 'PageUp');
  await k.keys(4, 'Home', 'PageDown', 'ArrowRight');
  await k.keys(7, ...Array(10).fill('PageDown'));
  await k.control('Command1').click();
  await k.ticks(82);
}

// Where two rasters differ: how many pixels, and the box holding them.
function difference(a, b) {
  let count = 0;
  let box = null;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const [p, q] = [a.at(x, y), b.at(x, y)];
      if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) {
        ++count;
        box = box || { left: x, top: y, right: x, bottom: y };
        box.left = Math.min(box.left, x);
        box.right = Math.max(box.right, x);
        box.top = Math.min(box.top, y);
        box.bottom = Math.max(box.bottom, y);
      }
    }
  return { count, box };
}

test('the same run draws the same canvas pixels in every engine, labels included', async () => {
  for (const deviceScaleFactor of [1, 2]) {
    const shown = {};
    const rasters = {};
    await Promise.all(engineNames.map(async (name) => {
      const k = await open(engines[name], { deviceScaleFactor });
      await run(k);
      rasters[name] = await k.canvas();
      shown[name] = await k.page.locator('.view:not([hidden])').screenshot();
      await k.close();
    }));
    if (process.env.KELVARO_SHOTS) {
      mkdirSync(process.env.KELVARO_SHOTS, { recursive: true });
      for (const name of engineNames)
        writeFileSync(path.join(process.env.KELVARO_SHOTS, `engines-${name}-x${deviceScaleFactor}.png`),
          encodePng(shown[name]));
      writeFileSync(path.join(process.env.KELVARO_SHOTS, `engines-side-by-side-x${deviceScaleFactor}.png`),
        encodePng(sideBySide(engineNames.map((name) => shown[name]))));
    }
    // Every engine against Chromium, all told at once.
    const reference = rasters.chromium;
    // The labels are there to compare: ink under the axis from the first
    // tick's label to the last one's.
    const labels = reference.bounds(Black, Math.round(0.52 * reference.height), Math.round(0.65 * reference.height));
    assert.ok(labels && labels.left < 0.15 * reference.width && labels.right > 0.85 * reference.width,
      `at scale ${deviceScaleFactor}, the labels' ink: ${JSON.stringify(labels)}`);
    const found = {};
    const where = [];
    for (const name of engineNames.slice(1)) {
      const raster = rasters[name];
      assert.deepEqual([raster.width, raster.height], [reference.width, reference.height], `${name}: raster size`);
      const { count, box } = difference(reference, raster);
      found[name] = count;
      if (box)
        where.push(`${name} within columns ${box.left}..${box.right}, rows ${box.top}..${box.bottom}`);
    }
    assert.deepEqual(found, Object.fromEntries(engineNames.slice(1).map((name) => [name, 0])),
      `at scale ${deviceScaleFactor}, pixels that differ from Chromium's: ${where.join('; ')}`);
  }
});
