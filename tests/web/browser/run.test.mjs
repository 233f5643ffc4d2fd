// Runs as the user sees them: the clock in the time box and the ticks it
// takes, the carts and trail dots where the canvas shows them, the erasure at
// the next start, "Regresar" in the middle of a run, and ticks that wait while
// the page is hidden.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Black, Blue, Red, launch, openSimulation } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());


// The final time F in tenths, set from 0 by pages of 2 and single steps.
async function setFinalTime(k, tenths) {
  await k.keys(7, 'Home', ...Array(Math.floor(tenths / 2)).fill('PageDown'), ...Array(tenths % 2).fill('ArrowRight'));
  assert.equal(await k.sliderValue(7), tenths);
}

async function running(k) {
  return (await k.enabled('Command3')) && !(await k.enabled('Command1'));
}

test('a run lasts its ticks and its last time stays in the box', async () => {
  const cases = [
    { name: 'final time 2.0: 81 drawing ticks', F: 20, ticks: 81, last: '2,02' },
    { name: 'final time 0.1: 4 drawing ticks', F: 1, ticks: 4, last: '0,10' },
    { name: 'final time 0: the first tick ends it, the box keeps its text', F: 0, ticks: 0, last: '0' },
  ];
  for (const c of cases) {
    const k = await openSimulation(browser);
    await k.keys(1, 'End'); // cart 1 at 100, cart 2 at 0: an extent to run over
    await setFinalTime(k, c.F);
    await k.control('Command1').click();
    assert.ok(await running(k), c.name);
    await k.page.clock.runFor(99);
    assert.equal(await k.box(8), '0', `${c.name}: no tick before 100 ms`);
    await k.page.clock.runFor(1);
    if (c.ticks > 0) {
      await k.ticks(c.ticks - 1);
      assert.equal(await k.box(8), c.last, c.name);
      assert.ok(await running(k), `${c.name}: still running after its last drawing tick`);
      await k.ticks(1);
    }
    assert.ok(!(await running(k)), `${c.name}: the next tick ends it`);
    for (let n = 1; n <= 7; ++n)
      assert.ok(await k.enabled(`HScroll${n}`), `${c.name}: HScroll${n} enabled again`);
    await k.ticks(20);
    assert.equal(await k.box(8), c.last, `${c.name}: no tick after the end`);
    await k.close();
  }
});

// Cart 1 from 0 at 10 units a second for 2 s, cart 2 resting at 0: the extent
// is [0, 20], so a world unit is 0.8 W / 20 and cart 1's dots stand apart.
const layoutW = 10455 / 15;
const layoutH = 3735 / 15;
const screenX = (x) => 0.1 * layoutW + (0.8 * layoutW * x) / 20;

async function dottedRun() {
  const k = await openSimulation(browser);
  await k.keys(3, 'End');
  await setFinalTime(k, 20);
  await k.control('Command1').click();
  await k.ticks(82);
  assert.ok(!(await running(k)));
  return k;
}

test('the carts stand where the run left them and the trail dots mark every 0.1 s', async () => {
  const k = await dottedRun();
  const image = await k.canvas();
  assert.deepEqual([image.width, image.height], [693, 245], 'one raster pixel per layout pixel at scale 1');
  // The pixels a 2-pixel stroke at x covers across it: the pen lies up and left
  // of its point, so those whose centres lie in (x - 2, x].
  const strokeSpan = (x) => [Math.floor(x - 2 - 0.5) + 1, Math.floor(x - 0.5)];
  // A trail dot is a solid spot of radius 2 + 1 (the pen's half) about its
  // point moved up and left by the pen's half: the whole pixels it covers are
  // centred on that point to within half a pixel, never more.
  const centredOn = (first, last, point, what) => {
    const middle = (first + last + 1) / 2;
    assert.ok(Math.abs(middle - (point - 1)) <= 0.5, `${what}: centred on ${middle}, its point at ${point}`);
  };

  // Cart 1, last drawn at Tiempo 2.025, its ends 0.08 W either side of its
  // centre, between its roof (0.1 H) and its wheels (rings of radius 0.01 W
  // about 0.245 H, widened by the pen's half and moved up with it).
  const cart1 = image.bounds(Red, 20, 100);
  assert.deepEqual([cart1.left, cart1.right], [strokeSpan(screenX(20.25) - 0.08 * layoutW)[0],
    strokeSpan(screenX(20.25) + 0.08 * layoutW)[1]], 'cart 1 ends');
  assert.equal(cart1.top, strokeSpan(0.1 * layoutH)[0], 'cart 1 roof');
  assert.equal(cart1.bottom, Math.floor((0.3 - 0.055) * layoutH - 1 + 0.01 * layoutW + 1 - 0.5), 'cart 1 wheels');
  // Cart 2 at rest at 0, on the lower track.
  const cart2 = image.bounds(Blue, 150, 225);
  assert.deepEqual([cart2.left, cart2.right], [strokeSpan(screenX(0) - 0.08 * layoutW)[0],
    strokeSpan(screenX(0) + 0.08 * layoutW)[1]], 'cart 2 ends');
  assert.equal(cart2.top, strokeSpan(0.7 * layoutH)[0], 'cart 2 roof');

  // Twenty solid dots of cart 1 at 1, 2, ... 20 units, in the row 0.05 H.
  const dots1 = image.spots(Red, 0, 20);
  assert.equal(dots1.length, 20, 'twenty dots of cart 1');
  dots1.forEach(([first, last], i) => centredOn(first, last, screenX(i + 1), `dot ${i + 1} of cart 1`));
  const row = image.bounds(Red, 0, 20);
  centredOn(row.top, row.bottom, 0.05 * layoutH, 'the dot row of cart 1');
  // Cart 2 rests, so its twenty dots fall on one spot at 0.93 H.
  const dots2 = image.spots(Blue, 225, 245);
  assert.equal(dots2.length, 1);
  centredOn(dots2[0][0], dots2[0][1], screenX(0), 'the dot of cart 2');
  const spot = image.bounds(Blue, 225, 245);
  centredOn(spot.top, spot.bottom, 0.93 * layoutH, 'the dot row of cart 2');
  assert.deepEqual(Object.keys(image.census()).sort(), ['black', 'blue', 'cyan', 'red']);
  await k.close();
});

test('the next start erases the carts and wipes the dots, leaving only the new scale', async () => {
  const k = await dottedRun();
  const firstEnd = await k.canvas();
  await k.keys(3, 'PageUp'); // the erasure follows the recorded run, not the moved slider
  await k.keys(3, 'PageDown');
  await k.control('Command1').click();
  const started = await k.canvas();
  assert.equal(started.count(Red), 0, 'no red left');
  assert.equal(started.count(Blue), 0, 'no blue left');
  assert.ok(started.count(Black) > 0, 'the axis, ticks and labels');
  await k.ticks(82);
  assert.deepEqual((await k.canvas()).data, firstEnd.data, 'the same run draws the same pixels again');
  await k.close();
});

test('Regresar during a run stops it and keeps the final time locked until a run ends', async () => {
  const k = await openSimulation(browser);
  await k.keys(1, 'End');
  await setFinalTime(k, 2);
  await k.control('Command1').click();
  await k.ticks(3);
  const time = await k.box(8);
  await k.control('Command2').click();
  await k.page.clock.runFor(2000);
  await k.continue();
  assert.equal(await k.box(8), time, 'no tick while away, none resumed');
  assert.equal(await k.enabled('HScroll7'), false, 'Tiempo Final stays locked');
  for (let n = 1; n <= 6; ++n)
    assert.equal(await k.enabled(`HScroll${n}`), true, `HScroll${n}`);
  assert.equal(await k.enabled('Command1'), true);
  assert.equal(await k.enabled('Command3'), false);
  await k.control('HScroll7').focus();
  await k.page.keyboard.press('End');
  assert.equal(await k.sliderValue(7), 2, 'the locked slider takes no key');

  // An empty extent (both carts at 0, at rest) is refused and leaves the lock.
  await k.keys(1, 'Home', ...Array(20).fill('PageDown'));
  assert.equal(await k.box(1), '0');
  await k.control('Command1').click();
  await k.ticks(5);
  assert.equal(await k.box(8), time, 'a refused start ticks not');
  assert.equal(await k.enabled('HScroll7'), false);

  // An accepted start run to its end unlocks it.
  await k.keys(1, 'End');
  await k.control('Command1').click();
  assert.equal(await k.enabled('HScroll7'), false);
  await k.ticks(10);
  assert.equal(await k.enabled('HScroll7'), true);
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

test('Detener Movimiento stops a run where it is, and the next start begins at time 0', async () => {
  const k = await openSimulation(browser);
  await k.keys(1, 'End');
  await setFinalTime(k, 100);
  await k.control('Command1').click();
  await k.ticks(10);
  await k.control('Command3').click();
  assert.equal(await k.box(8), '0,25');
  await k.ticks(10);
  assert.equal(await k.box(8), '0,25');
  assert.equal(await k.enabled('HScroll7'), true);
  await k.control('Command1').click();
  await k.ticks(2);
  assert.equal(await k.box(8), '0,05');
  await k.close();
});

test('ticks come every 100 ms while the page is visible, and none while it is hidden', async () => {
  const k = await openSimulation(browser);
  await k.keys(1, 'End');
  await setFinalTime(k, 100);
  await k.control('Command1').click();
  await k.ticks(10);
  assert.equal(await k.box(8), '0,25');
  const setVisibility = (state) => k.page.evaluate((visibility) => {
    Object.defineProperty(document, 'visibilityState', { value: visibility, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await setVisibility('hidden');
  await k.ticks(30);
  assert.equal(await k.box(8), '0,25', 'hidden: no tick, and none made up later');
  await setVisibility('visible');
  await k.ticks(4);
  assert.equal(await k.box(8), '0,35');
  await k.close();
});

test('the time box takes the decimal mark of the browser language', async () => {
  for (const [locale, text] of [['es-ES', '0,05'], ['es-MX', '0.05'], ['en-US', '0.05']]) {
    const k = await openSimulation(browser, { locale });
    await k.keys(1, 'End');
    await setFinalTime(k, 10);
    await k.control('Command1').click();
    await k.ticks(2);
    assert.equal(await k.box(8), text, locale);
    await k.close();
  }
});
