// The controls' colours beyond the layout: the boxes' borders and the sliders'
// thumbs and arrows stand out from the window, a held thumb darker still, and
// in forced colours (a high-contrast theme of the system) every slider keeps a
// thumb and two arrows that can be seen, enabled or greyed.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { contrast, engineName, launch, limits, open, openSimulation } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

test('every box\'s border is over 3:1 against the window', async () => {
  const k = await openSimulation(browser);
  const borders = await k.page.evaluate(() => [...document.querySelectorAll('.view:not([hidden]) input.control')]
    .map((box) => ({ name: box.dataset.name, border: getComputedStyle(box).borderTopColor,
      window: getComputedStyle(box.closest('.view')).backgroundColor })));
  assert.equal(borders.length, 8);
  for (const { name, border, window } of borders) {
    const ratio = contrast(border, window);
    assert.ok(ratio >= 3, `${name}: ${border} on ${window} is ${ratio.toFixed(2)}:1`);
  }
  await k.close();
});

// The levels that cover most of a part of the slider's picture, and how much of it they cover.
function commonest(image, [left, top, right, bottom]) {
  const counts = new Map();
  for (let y = Math.ceil(top); y < Math.floor(bottom); ++y)
    for (let x = Math.ceil(left); x < Math.floor(right); ++x) {
      const key = image.at(x, y).join();
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  const [key, count] = [...counts].sort((a, b) => b[1] - a[1])[0];
  return { colour: key.split(',').map(Number), share: count / [...counts.values()].reduce((a, b) => a + b, 0) };
}

// A slider as the screen shows it: the thumb a solid block apart from its
// track, each arrow a mark apart from its face, the mark not the whole face.
// With a `palette` (the system's colours, each as 'r,g,b'), the thumb, the
// track, each face and some of each mark are drawn in them.
async function assertSliderShows(k, number, least, palette) {
  const bar = k.control(`HScroll${number}`);
  const image = await bar.screenshot();
  const parts = await bar.evaluate((element) => {
    const origin = element.getBoundingClientRect();
    const box = (part) => {
      const r = element.querySelector(`.${part}`).getBoundingClientRect();
      return [r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top]
        .map((v) => v * devicePixelRatio);
    };
    return { thumb: box('thumb'), track: box('track'), lower: box('lower'), raise: box('raise') };
  });
  const inset = ([left, top, right, bottom], by) => [left + by, top + by, right - by, bottom - by];
  const thumb = commonest(image, inset(parts.thumb, 2));
  assert.ok(thumb.share > 0.9, `HScroll${number}: the thumb is one colour, ${thumb.colour} over ${thumb.share}`);
  // The track beside the thumb, where the thumb is not.
  const [, top, , bottom] = parts.track;
  const beside = parts.thumb[0] - parts.track[0] > parts.track[2] - parts.thumb[2]
    ? [parts.track[0], top, parts.thumb[0], bottom] : [parts.thumb[2], top, parts.track[2], bottom];
  const track = commonest(image, inset(beside, 1));
  const ratio = contrast(thumb.colour, track.colour);
  assert.ok(ratio >= least, `HScroll${number}: thumb ${thumb.colour} on track ${track.colour} is ${ratio.toFixed(2)}:1`);
  const system = (colour, what) => palette && assert.ok(palette.has(colour.join()),
    `HScroll${number}: ${what} ${colour} is none of the system's colours ${[...palette].join(' | ')}`);
  system(thumb.colour, 'the thumb');
  system(track.colour, 'the track');
  for (const arrow of ['lower', 'raise']) {
    const box = inset(parts[arrow], 1);
    const face = commonest(image, box).colour;
    system(face, `the ${arrow} arrow's face`);
    let marked = 0;
    let all = 0;
    let inPalette = 0;
    for (let y = Math.ceil(box[1]); y < Math.floor(box[3]); ++y)
      for (let x = Math.ceil(box[0]); x < Math.floor(box[2]); ++x, ++all)
        if (contrast(image.at(x, y), face) >= least) {
          ++marked;
          if (palette && palette.has(image.at(x, y).slice(0, 3).join()))
            ++inPalette;
        }
    assert.ok(marked >= 8 && marked < all / 2, `HScroll${number}, ${arrow} arrow: ${marked} of ${all} pixels stand out from ${face}`);
    if (palette)
      assert.ok(inPalette > 0, `HScroll${number}, ${arrow} arrow: no pixel of its mark in the system's colours`);
  }
}

// The system's colours as the forced-colours theme gives them, each 'r,g,b'.
function systemColours(k) {
  return k.page.evaluate(() => {
    const probe = document.createElement('span');
    document.body.append(probe);
    const colours = ['Canvas', 'CanvasText', 'ButtonFace', 'ButtonText', 'GrayText', 'Field', 'FieldText'].map((name) => {
      probe.style.color = name;
      return getComputedStyle(probe).color.match(/\d+/g).slice(0, 3).join();
    });
    probe.remove();
    return colours;
  }).then((colours) => new Set(colours));
}

test('each thumb and arrow stands out from its slider, and a thumb held by the pointer darkens', async () => {
  const k = await openSimulation(browser, { viewport: { width: 1280, height: 720 } });
  for (let n = 1; n <= 7; ++n)
    await assertSliderShows(k, n, 3);
  const thumbColour = () => k.control('HScroll1').locator('.thumb')
    .evaluate((thumb) => getComputedStyle(thumb).backgroundColor);
  const window = await k.page.evaluate(() => getComputedStyle(document.querySelector('.view:not([hidden])')).backgroundColor);
  const free = await thumbColour();
  await k.control('HScroll1').locator('.thumb').hover();
  await k.page.mouse.down();
  const held = await thumbColour();
  await k.page.mouse.up();
  assert.ok(contrast(held, window) > contrast(free, window), `held ${held}, free ${free}, on ${window}`);
  assert.equal(await thumbColour(), free, 'let go, as before');
  await k.close();
});

test('in forced colours each thumb and arrow keeps its shape in the system\'s colours, enabled and greyed',
  { skip: limits[engineName].forcedColors }, async () => {
    const k = await open(browser, { forcedColors: true, viewport: { width: 1280, height: 720 } });
    assert.equal(await k.page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
    await k.continue();
    const palette = await systemColours(k);
    for (let n = 1; n <= 7; ++n)
      await assertSliderShows(k, n, 3, palette);
    // During a run the sliders are greyed, and still show where they stand.
    await k.keys(1, 'End');
    await k.keys(7, 'End');
    await k.control('Command1').click();
    assert.equal(await k.enabled('HScroll1'), false);
    for (let n = 1; n <= 7; ++n)
      await assertSliderShows(k, n, 1.5, palette);
    await k.close();
  });
