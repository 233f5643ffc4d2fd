// The page draws what the desktop draws: the run of tests/identity/run.json,
// made through the page's controls at each device scale factor there, in the
// viewport that shows the window at its own size, against the pictures the
// desktop's test checks its own drawing with (tests/identity). White in a
// picture is a label box: each edition draws its labels with its own font
// rasteriser, so there only the labels' black and the background count.
// After the refused start the labels are wiped, and every pixel counts.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { Black, Cyan, decodePng, engineName, launch, limits, openSimulation } from './support.mjs';

const folder = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'identity');
const run = JSON.parse(readFileSync(path.join(folder, 'run.json'), 'utf8'));
const pictureFile = (moment, ratio) => path.join(folder, `${moment}-x${ratio}.png`);

const White = [255, 255, 255];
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

// How the canvas differs from a picture, or '' where it does not: in a label
// box only a colour other than the labels' and the background's counts, and
// each box must hold some label ink.
function differences(drawn, expected) {
  if (drawn.width !== expected.width || drawn.height !== expected.height)
    return `a raster of ${drawn.width} x ${drawn.height} against a picture of ${expected.width} x ${expected.height}`;
  let count = 0;
  const box = new Box();
  for (let y = 0; y < drawn.height; ++y)
    for (let x = 0; x < drawn.width; ++x) {
      const [got, want] = [drawn.at(x, y), expected.at(x, y)];
      if (same(want, White) ? same(got, Black) || same(got, Cyan) : same(got, want))
        continue;
      ++count;
      box.add(x, y);
    }
  const found = [];
  if (count > 0)
    found.push(`${count} pixels differ, ${box}`);
  const labelBox = expected.bounds(White);
  if (labelBox)
    for (const [left, right] of expected.spots(White, labelBox.top, labelBox.bottom + 1)) {
      let ink = 0;
      for (let y = labelBox.top; y <= labelBox.bottom; ++y)
        for (let x = left; x <= right; ++x)
          ink += same(drawn.at(x, y), Black) && same(expected.at(x, y), White);
      if (ink === 0)
        found.push(`no label in the box at columns ${left}..${right}`);
    }
  return found.join('; ');
}

// The axis and the ticks: the black outside the label boxes, white in the
// picture; the carts and dots are red and blue.
function axisPixels(raster, picture) {
  const pixels = [];
  for (let y = 0; y < raster.height; ++y)
    for (let x = 0; x < raster.width; ++x)
      if (same(raster.at(x, y), Black) && !same(picture.at(x, y), White))
        pixels.push([x, y]);
  return pixels;
}

for (const ratio of run.ratios) {
  const skip = Number.isInteger(ratio) ? false : limits[engineName].fractionalScale;
  const name = `at device scale ${ratio} the run and a refused start draw the desktop's pixels, `
    + 'and the refused start keeps every axis and tick pixel';
  test(name, { skip }, async () => {
    const k = await openSimulation(browser, { deviceScaleFactor: ratio });
    assert.equal(await k.page.evaluate(() => devicePixelRatio), ratio, 'the screen is not at the ratio asked for');
    const found = {};
    const pictures = {};
    const compare = async (moment) => {
      const canvas = await k.canvas();
      pictures[moment] = decodePng(readFileSync(pictureFile(moment, ratio)));
      found[moment] = differences(canvas, pictures[moment]);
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

    const axis = axisPixels(ended, pictures.end);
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
