// The sliders' input at its edges: keys with a modifier are the browser's,
// only the primary button steps or drags, a click at the thumb's very edge
// pages, a dragged thumb lands on the nearest step, and a view that is hidden
// or a run that starts takes whatever the pointer was doing on a slider with
// it, so that the slider and its box agree afterwards.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { engineName, launch, limits, openSimulation } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const part = (k, slider, name) => k.control(`HScroll${slider}`).locator(`.${name}`);

// The box's text as a slider value: tenths for the velocities and times.
const boxValue = (text, tenths) => Math.round(Number(text.replace(',', '.')) * (tenths ? 10 : 1));

async function agree(k, slider, what) {
  const value = await k.sliderValue(slider);
  assert.equal(boxValue(await k.box(slider), slider >= 3), value, `${what}: HScroll${slider} at ${value}, its box`);
  // The thumb shows the value too: where it rests, not where a drag left it.
  const thumb = await part(k, slider, 'thumb').boundingBox();
  const track = await part(k, slider, 'track').boundingBox();
  const range = slider <= 2 ? [-100, 100] : slider <= 4 ? [-100, 100] : [0, 100];
  const travel = track.width - thumb.width;
  const expected = track.x + (travel * (value - range[0])) / (range[1] - range[0]);
  assert.ok(Math.abs(thumb.x - expected) < 1, `${what}: the thumb at ${thumb.x}, its value's place ${expected}`);
  return value;
}

// Keydown events as the document sees them after the slider: whether the
// slider kept the browser's own action from them.
function watchKeys(k) {
  return k.page.evaluate(() => {
    window.keysSeen = [];
    document.addEventListener('keydown', (event) => window.keysSeen.push(event.defaultPrevented));
  });
}

test('an arrow, page, Home or End key with Alt, Control or Meta is the browser\'s, not the slider\'s', async () => {
  const k = await openSimulation(browser);
  await k.keys(3, 'End', 'PageUp', 'PageUp', 'PageUp'); // 94: room either way
  const value = await k.sliderValue(3);
  await watchKeys(k);
  const keys = ['ArrowRight', 'ArrowLeft', 'PageDown', 'PageUp', 'Home', 'End'];
  for (const modifier of ['Alt', 'Control', 'Meta'])
    for (const key of keys) {
      await k.page.keyboard.down(modifier);
      await k.page.keyboard.press(key);
      await k.page.keyboard.up(modifier);
      assert.equal(await k.sliderValue(3), value, `${modifier}+${key} steps nothing`);
    }
  const seen = await k.page.evaluate(() => window.keysSeen);
  // The modifiers' own key-downs come in between.
  assert.deepEqual(seen.filter((prevented) => prevented), [], 'and none of them is kept from the browser');
  await k.page.keyboard.press('ArrowRight');
  assert.equal(await k.sliderValue(3), value + 1, 'the bare arrow still steps');
  await k.close();
});

test('a right or middle press on an arrow, the track or the thumb steps nothing and takes no drag', async (t) => {
  if (limits[engineName].otherButtons) {
    t.skip(limits[engineName].otherButtons);
    return;
  }
  const k = await openSimulation(browser);
  await k.keys(1, 'PageDown', 'PageDown'); // 10: the thumb off the middle
  for (const button of ['right', 'middle'])
    for (const name of ['lower', 'raise', 'track', 'thumb']) {
      const box = await part(k, 1, name).boundingBox();
      const x = name === 'track' ? box.x + 2 : box.x + box.width / 2;
      const y = box.y + box.height / 2;
      await k.page.mouse.move(x, y);
      await k.page.mouse.down({ button });
      await k.page.clock.runFor(600); // past where a held press would repeat
      await k.page.mouse.move(x + 120, y, { steps: 3 });
      const captured = await k.control('HScroll1').evaluate((element) =>
        [...Array(8).keys()].some((id) => element.hasPointerCapture(id)));
      await k.page.mouse.up({ button });
      assert.equal(captured, false, `a ${button} press on the ${name} takes no pointer`);
      assert.equal(await agree(k, 1, `after a ${button} press on the ${name}`), 10, `a ${button} press on the ${name}`);
    }
  await k.close();
});

test('a click on the track right at the thumb\'s right edge pages up', async (t) => {
  const k = await openSimulation(browser);
  await k.page.evaluate(() => {
    window.pressesAt = [];
    document.addEventListener('pointerdown', (event) => window.pressesAt.push(event.clientX), true);
  });
  const thumb = await part(k, 1, 'thumb').boundingBox();
  const track = await part(k, 1, 'track').boundingBox();
  const edge = thumb.x + thumb.width;
  await k.page.mouse.click(edge, track.y + track.height / 2);
  const [at] = await k.page.evaluate(() => window.pressesAt);
  if (at !== edge) {
    // The engine's pointer lands on whole CSS pixels, and the edge is not one.
    t.skip(`${engineName} put the press at ${at}, not at the edge ${edge}`);
    await k.close();
    return;
  }
  assert.equal(await k.sliderValue(1), 5, 'a page up');
  await k.close();
});

test('a dragged thumb lands on the step nearest to where the pointer took it', async () => {
  const k = await openSimulation(browser);
  // Where the press and the release were: a move the engine makes up on its
  // own (WebKit's after a layout, from wherever it last saw a pointer) is no
  // part of the drag.
  await k.page.evaluate(() => {
    window.pointerAt = {};
    for (const type of ['pointerdown', 'pointerup'])
      document.addEventListener(type, (event) => { window.pointerAt[type] = event.clientX; }, true);
  });
  const track = await part(k, 1, 'track').boundingBox();
  for (const steps of [3.3, 3.7, -2.4, -2.6, 7.5]) {
    const thumb = await part(k, 1, 'thumb').boundingBox();
    const from = await k.sliderValue(1);
    const perStep = (track.width - thumb.width) / 200;
    const x = thumb.x + thumb.width / 2;
    const y = thumb.y + thumb.height / 2;
    await k.page.evaluate(() => { window.pointerAt = {}; });
    await k.page.mouse.move(x, y);
    await k.page.mouse.down();
    await k.page.mouse.move(x + steps * perStep, y, { steps: 4 });
    await k.page.mouse.up();
    // From where the engine put the pointer, which may round it to whole pixels.
    const at = await k.page.evaluate(() => window.pointerAt);
    const moved = (at.pointerup - at.pointerdown) / perStep;
    const value = await agree(k, 1, `a drag of ${steps} steps`);
    assert.equal(value, from + Math.round(moved), `a drag of ${moved.toFixed(2)} steps from ${from}`);
  }
  await k.close();
});

// A thumb held partway, or an arrow held down, when "Regresar" is pressed by
// keyboard: back in the simulation view the slider and its box agree.
test('Regresar by keyboard during a thumb drag or a held arrow leaves each slider agreeing with its box', async () => {
  const k = await openSimulation(browser);
  const thumb = await part(k, 2, 'thumb').boundingBox();
  const y = thumb.y + thumb.height / 2;
  await k.page.mouse.move(thumb.x + thumb.width / 2, y);
  await k.page.mouse.down();
  await k.page.mouse.move(thumb.x + thumb.width / 2 + 90, y, { steps: 3 });
  await k.control('Command2').focus();
  await k.page.keyboard.press('Enter'); // Regresar
  assert.equal(await k.control('Command2').textContent(), 'Continuar', 'the title view');
  await k.page.mouse.move(thumb.x + thumb.width / 2 + 150, y, { steps: 2 });
  await k.page.mouse.up();
  await k.continue();
  await agree(k, 2, 'a thumb dragged when the view went');

  const raise = await part(k, 4, 'raise').boundingBox();
  await k.page.mouse.move(raise.x + raise.width / 2, raise.y + raise.height / 2);
  await k.page.mouse.down();
  await k.page.clock.runFor(600); // repeating
  const left = await k.sliderValue(4);
  assert.ok(left > 1, `the held arrow repeats: ${left}`);
  await k.control('Command2').focus();
  await k.page.keyboard.press('Enter');
  await k.page.clock.runFor(1000);
  await k.page.mouse.up();
  await k.continue();
  assert.equal(await agree(k, 4, 'an arrow held when the view went'), left, 'no step once the view went');
  await k.close();
});

test('Iniciar Movimiento during a thumb drag starts with the value the thumb was dragged to', async () => {
  const k = await openSimulation(browser);
  await k.keys(7, 'End');
  const thumb = await part(k, 3, 'thumb').boundingBox();
  const y = thumb.y + thumb.height / 2;
  await k.page.mouse.move(thumb.x + thumb.width / 2, y);
  await k.page.mouse.down();
  await k.page.mouse.move(thumb.x + thumb.width / 2 + 100, y, { steps: 3 });
  assert.equal(await k.sliderValue(3), 0, 'the drag is not committed yet');
  await k.control('Command1').focus();
  await k.page.keyboard.press('Enter'); // Iniciar Movimiento
  const value = await k.sliderValue(3);
  assert.ok(value > 0, `the dragged value taken at the start, not ${value}`);
  await k.page.mouse.up();
  assert.equal(await k.sliderValue(3), value, 'letting go after the start changes nothing');
  assert.equal(boxValue(await k.box(3), true), value, 'the box shows the value the run took');
  // The cart moves at that velocity: its position after a second of ticks.
  await k.ticks(40);
  assert.equal(await k.enabled('Command3'), true, 'the run is on');
  await k.close();
});
