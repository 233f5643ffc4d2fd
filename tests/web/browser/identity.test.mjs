// The page draws what the desktop draws: the run of tests/identity/run.json,
// made through the page's controls at each device scale factor there, in its
// language and in the viewport that shows the window at its own size, against
// the pictures the desktop's test checks its own drawing with
// (tests/identity), every pixel: the scale's labels come from the same
// outlines in both editions.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { Black, decodePng, engineName, launch, limits, openSimulation } from './support.mjs';

const folder = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'identity');
const run = JSON.parse(readFileSync(path.join(folder, 'run.json'), 'utf8'));
const pictureFile = (moment, ratio) => path.join(folder, `${moment}-x${ratio}.png`);

const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// The smallest box around some pixels, as a failure tells it.
class Box {
  add(x, y) {
    this.left = Math.min(this.left ?? x, x);
    this.right = Math.max(this.right ?? x, x);
    this.top = Math.min(this.top ?? y, y);
    this.bottom = Math.max(this.bottom ?? y, y);
  }

  toString() {
    return `within columns ${this.left}..${this.right}, rows ${this.top}..${this.bottom}`;
  }
}

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// The keys of each row on its slider, as the user presses them.
async function setSliders(k, rows) {
  for (const { slider, keys, value } of rows) {
    await k.keys(slider, ...keys);
    assert.equal(await k.sliderValue(slider), value, `HScroll${slider}`);
  }
}

// How the canvas differs from a picture, or '' where it does not.
function differences(drawn, expected) {
  if (drawn.width !== expected.width || drawn.height !== expected.height)
    return `a raster of ${drawn.width} x ${drawn.height} against a picture of ${expected.width} x ${expected.height}`;
  let count = 0;
  const box = new Box();
  for (let y = 0; y < drawn.height; ++y)
    for (let x = 0; x < drawn.width; ++x) {
      if (same(drawn.at(x, y), expected.at(x, y)))
        continue;
      ++count;
      box.add(x, y);
    }
  return count === 0 ? '' : `${count} pixels differ, ${box}`;
}

// The axis and the ticks: the black at and above the axis, the lowest row
// that is black across more than half the width; the labels hang below it,
// and the carts and dots are red and blue.
function axisAndTicks(raster) {
  let axisRow = -1;
  for (let y = 0; y < raster.height; ++y) {
    let inked = 0;
    for (let x = 0; x < raster.width; ++x)
      inked += same(raster.at(x, y), Black);
    if (2 * inked > raster.width)
      axisRow = y;
  }
  const pixels = [];
  for (let y = 0; y <= axisRow; ++y)
    for (let x = 0; x < raster.width; ++x)
      if (same(raster.at(x, y), Black))
        pixels.push([x, y]);
  return pixels;
}

for (const ratio of run.ratios) {
  const skip = Number.isInteger(ratio) ? false : limits[engineName].fractionalScale;
  const name = `at device scale ${ratio} the run and a refused start draw the desktop's pixels, `
    + 'and the refused start keeps every axis and tick pixel';
  test(name, { skip }, async () => {
    const k = await openSimulation(browser, { deviceScaleFactor: ratio, locale: run.language });
    assert.equal(await k.page.evaluate(() => devicePixelRatio), ratio, 'the screen is not at the ratio asked for');
    const found = {};
    const compare = async (moment) => {
      const canvas = await k.canvas();
      found[moment] = differences(canvas, decodePng(readFileSync(pictureFile(moment, ratio))));
      return canvas;
    };

    await setSliders(k, run.run);
    await k.control('Command1').click();
    await k.ticks(run.middleTicks);
    assert.ok(!(await k.enabled('Command1')), 'the middle of the run comes after its end');
    await compare('middle');
    for (let i = 0; i < 20 && !(await k.enabled('Command1')); ++i)
      await k.ticks(10);
    assert.ok(await k.enabled('Command1'), 'the run did not end');
    const ended = await compare('end');

    await setSliders(k, run.refused);
    await k.control('Command1').click();
    assert.ok(await k.enabled('Command1') && !(await k.enabled('Command3')), 'the start is refused');
    const refused = await compare('refused');

    const axis = axisAndTicks(ended);
    assert.ok(axis.length > 2 * 0.8 * 697 * ratio * ratio, `${axis.length} axis and tick pixels after the run`);
    const lost = axis.filter(([x, y]) => !same(refused.at(x, y), Black));
    const where = new Box();
    lost.forEach(([x, y]) => where.add(x, y));
    found['axis and ticks kept'] = lost.length === 0 ? '' : `${lost.length} of ${axis.length} lost, ${where}`;

    assert.deepEqual(found, { middle: '', end: '', refused: '', 'axis and ticks kept': '' },
      `at device scale ${ratio}, against the pictures in ${folder}`);
    assert.deepEqual(await k.problems(), []);
    await k.close();
  });
}
