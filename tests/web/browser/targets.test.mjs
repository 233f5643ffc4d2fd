// Where a pointer takes each control: every slider arrow, thumb and push
// button has a zone of at least 24 x 24 CSS pixels that is its own, every
// point of it taking that control and no other, at the screen sizes the page
// is made for, with a mouse and on touch screens. The zones draw nothing, and
// a press at a zone's far corner works its control as one on the control does.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { engineName, launch, limits, open } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const Minimum = 24;

const screens = [
  { name: 'a 1280 x 720 screen with a mouse', viewport: { width: 1280, height: 720 } },
  { name: 'a 1366 x 768 screen with a mouse', viewport: { width: 1366, height: 768 } },
  { name: 'a 1920 x 1080 screen with a mouse', viewport: { width: 1920, height: 1080 } },
  { name: 'a phone upright, 390 x 844', viewport: { width: 390, height: 844 }, touch: true },
  { name: 'a phone on its side, 844 x 390', viewport: { width: 844, height: 390 }, touch: true },
  // The zones follow the window when it is fitted anew.
  { name: 'a phone turned upright from its side', viewport: { width: 844, height: 390 }, touch: true,
    turned: { width: 390, height: 844 } },
];

// Each target of the view that shows, with the zone found around it: from the
// part's middle outwards, the last point in each direction that still takes
// the part, to a 64th of a pixel; then every point of that box, a pixel
// apart and at its edges, is asked whether it takes the part too.
function measureZones() {
  const view = document.querySelector('.view:not([hidden])');
  const parts = [...view.querySelectorAll('button.control')].map((element) => [element.dataset.name, element]);
  for (const bar of view.querySelectorAll('.scrollbar'))
    for (const part of ['lower', 'thumb', 'raise'])
      parts.push([`${bar.dataset.name} ${part}`, bar.querySelector(`.${part}`)]);
  const takes = (part, x, y) => {
    const hit = document.elementFromPoint(x, y);
    return Boolean(hit) && part.contains(hit);
  };
  const edge = (part, x, y, dx, dy) => {
    let inside = 0;
    let step = 1;
    while (takes(part, x + dx * (inside + step), y + dy * (inside + step)) && inside < 200)
      inside += step;
    for (step = 0.5; step >= 1 / 64; step /= 2)
      if (takes(part, x + dx * (inside + step), y + dy * (inside + step)))
        inside += step;
    return inside;
  };
  return parts.map(([name, part]) => {
    const drawn = part.getBoundingClientRect();
    const [x, y] = [drawn.left + drawn.width / 2, drawn.top + drawn.height / 2];
    const zone = { left: x - edge(part, x, y, -1, 0), right: x + edge(part, x, y, 1, 0),
      top: y - edge(part, x, y, 0, -1), bottom: y + edge(part, x, y, 0, 1) };
    const holes = [];
    const along = (low, high) => {
      const points = [low + 1 / 64, high - 1 / 64];
      for (let at = Math.ceil(low); at < high; ++at)
        points.push(at);
      return points;
    };
    for (const px of along(zone.left, zone.right))
      for (const py of along(zone.top, zone.bottom))
        if (!takes(part, px, py))
          holes.push([px, py].map((v) => Math.round(v * 10) / 10));
    return { name, zone, holes: holes.slice(0, 3),
      drawn: { left: drawn.left, top: drawn.top, right: drawn.right, bottom: drawn.bottom } };
  });
}

// The view as the screen shows it, with its zones and without them, alike
// but for the rounded corners of the boxes and buttons: WebKit blends those
// anew after any change of layout, zones or none.
async function assertDrawnAlike(k) {
  const corners = await k.page.evaluate(() => {
    const s = document.querySelector('.view:not([hidden])').getBoundingClientRect().width / 725;
    const reach = 3 * s + 2; // the corners' radius is 2 layout pixels
    return [...document.querySelectorAll('.view:not([hidden]) :is(input, button).control')].flatMap((control) => {
      const r = control.getBoundingClientRect();
      return [[r.left, r.top], [r.right, r.top], [r.left, r.bottom], [r.right, r.bottom]]
        .map(([x, y]) => [x - reach, y - reach, x + reach, y + reach]);
    });
  });
  const inCorner = (x, y) => corners.some(([left, top, right, bottom]) => x >= left && x < right && y >= top && y < bottom);
  const withZones = await k.page.screenshot();
  await k.page.evaluate(() => document.querySelectorAll('.zone').forEach((zone) => { zone.hidden = true; }));
  const without = await k.page.screenshot();
  await k.page.evaluate(() => document.querySelectorAll('.zone').forEach((zone) => { zone.hidden = false; }));
  const differ = [];
  for (let y = 0; y < without.height; ++y)
    for (let x = 0; x < without.width; ++x)
      if (!inCorner(x, y) && withZones.at(x, y).join() !== without.at(x, y).join())
        differ.push([x, y, withZones.at(x, y), without.at(x, y)]);
  assert.deepEqual(differ.slice(0, 5), [], 'the zones draw nothing');
}

function assertZones(found, where) {
  for (const { name, zone, holes } of found) {
    const size = [zone.right - zone.left, zone.bottom - zone.top];
    // Edges are found to a 64th of a pixel.
    assert.ok(size[0] >= Minimum - 1 / 64 && size[1] >= Minimum - 1 / 64,
      `${where}, ${name}: a zone of ${size.map((v) => v.toFixed(2)).join(' x ')}`);
    assert.ok(holes.length === 0, `${where}, ${name}: points of its zone ${JSON.stringify(zone)} that take something else: ${JSON.stringify(holes)}`);
  }
  for (const a of found)
    for (const b of found) {
      const meet = a !== b && a.zone.left < b.zone.right - 1 / 32 && b.zone.left < a.zone.right - 1 / 32 &&
        a.zone.top < b.zone.bottom - 1 / 32 && b.zone.top < a.zone.bottom - 1 / 32;
      assert.ok(!meet, `${where}: the zones of ${a.name} and ${b.name} meet`);
    }
}

// A press by the screen's own pointer: a tap on a touch screen, else a click.
async function press(k, screen, x, y) {
  if (screen.touch && !limits[engineName].touch)
    await k.page.touchscreen.tap(x, y);
  else
    await k.page.mouse.click(x, y);
}

for (const screen of screens)
  test(`on ${screen.name}, each arrow, thumb and button has a zone of its own of at least 24 x 24 CSS px`, async (t) => {
    const touch = screen.touch && !limits[engineName].touch;
    if (screen.touch && !touch)
      t.diagnostic(`${engineName}: the mouse stands in for a finger, ${limits[engineName].touch}`);
    const k = await open(browser, { viewport: screen.viewport, hasTouch: touch });
    if (screen.turned) {
      await k.continue();
      await k.control('Command2').click();
      await k.resize(screen.turned.width, screen.turned.height);
    }
    assertZones(await k.page.evaluate(measureZones), 'the title view');
    await k.continue();
    // The thumbs at their low ends, in the middle and at their high ends.
    for (const key of ['Home', 'End']) {
      for (let n = 1; n <= 7; ++n)
        await k.keys(n, key);
      assertZones(await k.page.evaluate(measureZones), `the simulation view, sliders at ${key}`);
    }
    for (let n = 1; n <= 7; ++n)
      await k.keys(n, 'Home', 'PageDown');
    const found = await k.page.evaluate(measureZones);
    assertZones(found, 'the simulation view');
    await assertDrawnAlike(k);

    // A press near the far corner of a zone works its control. Not at the very
    // corner: Chromium moves a touch to a target beside it that its area reaches.
    const zoneOf = (name) => found.find((each) => each.name === name).zone;
    const inset = 3;
    const raise = zoneOf('HScroll3 raise');
    await press(k, screen, raise.right - inset, raise.bottom - inset);
    assert.equal(await k.sliderValue(3), -97, 'the raise arrow, from its zone\'s corner');
    const lower = zoneOf('HScroll3 lower');
    await press(k, screen, lower.left + inset, lower.top + inset);
    assert.equal(await k.sliderValue(3), -98, 'the lower arrow, from its zone\'s corner');
    const thumb = zoneOf('HScroll1 thumb');
    await k.page.mouse.move(thumb.right - inset, thumb.top + inset);
    await k.page.mouse.down();
    await k.page.mouse.move(thumb.right + 40, thumb.top + inset, { steps: 4 });
    await k.page.mouse.up();
    assert.ok(await k.sliderValue(1) > -95, 'the thumb, dragged from its zone\'s corner');
    const back = zoneOf('Command2');
    await press(k, screen, back.left + inset, back.bottom - inset);
    assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir', 'Regresar, from its zone\'s corner');
    assert.deepEqual(await k.problems(), []);
    await k.close();
  });
