// The sliders as scroll bars: arrows, the track, the keys and a dragged thumb,
// each committed change shown in the slider's box; disabled sliders and
// buttons that take no input; boxes that take typing and are ignored.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openSimulation } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());


const part = (k, slider, name) => k.control(`HScroll${slider}`).locator(`.${name}`);

test('each key moves its slider as on the desktop and the box shows the committed value', async () => {
  const k = await openSimulation(browser);
  const cases = [
    { name: 'Right is one step up', slider: 1, keys: ['ArrowRight'], box: '1' },
    { name: 'Left is one step down', slider: 2, keys: ['ArrowLeft', 'ArrowLeft'], box: '-2' },
    { name: 'Page Down is a page up the range, 5 for a position', slider: 1, keys: ['Home', 'PageDown'], box: '-95' },
    { name: 'Page Up is a page down the range, 2 for a velocity', slider: 3, keys: ['End', 'PageUp'], box: '9,8' },
    { name: 'Home is the low end', slider: 3, keys: ['Home'], box: '-10' },
    { name: 'one step above the low end of a velocity', slider: 4, keys: ['Home', 'ArrowRight'], box: '-9,9' },
    { name: 'one step above 0 of a time keeps its leading zero', slider: 5, keys: ['ArrowRight'], box: '0,1' },
    { name: 'End is the high end', slider: 7, keys: ['End'], box: '10' },
    { name: 'no step below the low end', slider: 6, keys: ['ArrowLeft', 'PageUp'], box: '0' },
    { name: 'away and back shows the first form again', slider: 6, keys: ['PageDown', 'ArrowRight', 'ArrowLeft',
      'PageUp'], box: '0' },
  ];
  for (const c of cases) {
    await k.keys(c.slider, ...c.keys);
    assert.equal(await k.box(c.slider), c.box, c.name);
  }
  await k.close();
});

test('an arrow button moves one step, and held it repeats until let go', async () => {
  const k = await openSimulation(browser);
  await part(k, 3, 'lower').click();
  assert.equal(await k.box(3), '-0,1');
  await part(k, 3, 'raise').click();
  await part(k, 3, 'raise').click();
  assert.equal(await k.box(3), '0,1');

  await part(k, 1, 'raise').hover();
  await k.page.mouse.down();
  assert.equal(await k.box(1), '1', 'the first step comes at once');
  await k.page.clock.runFor(499);
  assert.equal(await k.box(1), '1', 'then a pause');
  await k.page.clock.runFor(1 + 50 * 3);
  assert.equal(await k.box(1), '5', 'then a step every 50 ms');
  await k.page.mouse.up();
  await k.page.clock.runFor(1000);
  assert.equal(await k.box(1), '5', 'and no step after letting go');
  await k.close();
});

test('a click in the track moves a page towards the click, and held it goes on until the thumb is there', async () => {
  const k = await openSimulation(browser);
  const track = part(k, 1, 'track');
  const { width, height } = await track.boundingBox();
  await track.click({ position: { x: width - 1, y: height / 2 } });
  assert.equal(await k.box(1), '5');
  await track.click({ position: { x: 1, y: height / 2 } });
  await track.click({ position: { x: 1, y: height / 2 } });
  assert.equal(await k.box(1), '-5');

  const velocity = part(k, 3, 'track');
  const v = await velocity.boundingBox();
  await velocity.click({ position: { x: v.width - 1, y: v.height / 2 } });
  assert.equal(await k.box(3), '0,2', 'a page of a velocity is 2');

  // Held: pages until the thumb covers the pointer, then no more; the thumb is
  // half the track, so it gets there short of the end.
  await k.keys(3, 'Home');
  for (const [at, low, high] of [[v.width - 1, 80, 99], [1, -99, -80]]) {
    const x = v.x + at;
    await k.page.mouse.move(x, v.y + v.height / 2);
    await k.page.mouse.down();
    await k.page.clock.runFor(500 + 50 * 200);
    await k.page.mouse.up();
    const thumb = await part(k, 3, 'thumb').boundingBox();
    assert.ok(thumb.x <= x && x < thumb.x + thumb.width, `the thumb is under the pointer at ${at}`);
    const value = await k.sliderValue(3);
    assert.ok(value >= low && value <= high, `value ${value} for a hold at ${at}`);
    assert.equal(await k.box(3), String(value / 10).replace('.', ','));
  }
  await k.close();
});

test('a dragged thumb changes nothing until it is let go', async () => {
  const k = await openSimulation(browser);
  const thumb = await part(k, 1, 'thumb').boundingBox();
  await k.page.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
  await k.page.mouse.down();
  await k.page.mouse.move(thumb.x + thumb.width / 2 + 200, thumb.y + thumb.height / 2, { steps: 5 });
  assert.equal(await k.box(1), '0', 'the box waits for the release');
  assert.equal(await k.sliderValue(1), 0, 'so does the value');
  const moved = await part(k, 1, 'thumb').boundingBox();
  assert.ok(moved.x > thumb.x, 'while the thumb follows the pointer');
  await k.page.mouse.up();
  assert.equal(await k.box(1), '100');

  // Dragged back part of the way: the box takes the value where it was let go.
  const end = await part(k, 1, 'thumb').boundingBox();
  await k.page.mouse.move(end.x + end.width / 2, end.y + end.height / 2);
  await k.page.mouse.down();
  await k.page.mouse.move(end.x + end.width / 2 - 8, end.y + end.height / 2, { steps: 3 });
  await k.page.mouse.up();
  const value = await k.sliderValue(1);
  assert.ok(value > -100 && value < 100, `a value inside the range, not ${value}`);
  assert.equal(await k.box(1), String(value));
  await k.close();
});

test('during a run the sliders and Iniciar Movimiento look and act disabled', async () => {
  const k = await openSimulation(browser);
  await k.keys(1, 'End');
  await k.keys(7, 'End');
  const enabledLook = await k.control('HScroll2').screenshot();
  await k.control('Command1').click();
  assert.equal(await k.enabled('Command3'), true);
  for (let n = 1; n <= 7; ++n) {
    assert.equal(await k.enabled(`HScroll${n}`), false, `HScroll${n}`);
    assert.equal(await k.control(`HScroll${n}`).getAttribute('tabindex'), '-1', `HScroll${n} takes no focus`);
  }
  assert.notDeepEqual(await k.control('HScroll2').screenshot(), enabledLook, 'a disabled slider looks different');

  const before = await k.boxes();
  await part(k, 2, 'raise').click();
  await part(k, 2, 'track').click({ position: { x: 2, y: 2 } });
  await k.control('HScroll2').focus();
  await k.page.keyboard.press('ArrowRight');
  await k.page.keyboard.press('End');
  const thumb = await part(k, 2, 'thumb').boundingBox();
  await k.page.mouse.move(thumb.x + 2, thumb.y + 2);
  await k.page.mouse.down();
  await k.page.mouse.move(thumb.x + 60, thumb.y + 2);
  await k.page.mouse.up();
  assert.equal(await k.sliderValue(2), 0);
  // A click on the disabled start button, where it is on the screen.
  const start = await k.control('Command1').boundingBox();
  await k.page.mouse.click(start.x + start.width / 2, start.y + start.height / 2);
  await k.ticks(1);
  const afterTick = await k.boxes();
  assert.deepEqual(afterTick.slice(0, 7), before.slice(0, 7));
  assert.equal(afterTick[7], '0,03', 'the run went on: 0.025 after one tick, not restarted');
  await k.close();
});

// A box shows what its slider holds and nothing else: typed text never gets in,
// and what it shows can still be selected and copied.
test('the boxes are read-only: typing changes nothing, and their text selects and copies', async () => {
  const k = await openSimulation(browser);
  await k.keys(1, 'Home', 'PageDown');
  for (const [number, typed] of [[1, '-35'], [3, '7'], [8, 'mucho']]) {
    await k.control(`Text${number}`).fill(typed);
    await k.page.keyboard.press('Backspace');
  }
  assert.deepEqual(await k.boxes(), ['-95', '0', '0', '0', '0', '0', '0', '0']);
  assert.equal(await k.sliderValue(1), -95);

  await k.control('Text1').evaluate((box) => {
    window.copied = null;
    box.addEventListener('copy', () => { window.copied = box.value.slice(box.selectionStart, box.selectionEnd); });
    box.focus();
    box.setSelectionRange(0, 0);
  });
  await k.page.keyboard.press('Control+A');
  await k.page.keyboard.press('Control+C');
  assert.equal(await k.page.evaluate(() => window.copied), '-95', 'the whole text selected and copied');
  await k.close();
});

test('tenths take the decimal mark of the browser language', async () => {
  const cases = [
    { locale: 'es-ES', box: '-9,9' },
    { locale: 'es-MX', box: '-9.9' },
    { locale: 'en-US', box: '-9.9' },
  ];
  for (const c of cases) {
    const k = await openSimulation(browser, { locale: c.locale });
    await k.keys(3, 'Home', 'ArrowRight');
    assert.equal(await k.box(3), c.box, c.locale);
    await k.close();
  }
});
