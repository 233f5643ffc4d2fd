// The table of input cases the desktop runs (tests/support/inputcases.txt),
// run in the page with the engine's own pointer and keys: which raw presses
// and keys press a push button, and where the focus ends. What the program
// carried out is read from what the page shows and the timers it sets, with
// nothing added to the page for it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { caseRows, engineName, keysRepeat, launch, open } from './support.mjs';

// name | events | presses | focus, as the table's header describes them.
function readCases() {
  const split = (field) => field.split(',').map((part) => part.trim());
  return caseRows('inputcases.txt', 4).map(([name, events, presses, focus]) =>
    ({ name, events: split(events), presses: presses === '-' ? [] : split(presses), focus }));
}

const cases = readCases();
const keyOf = { Enter: 'Enter', Space: ' ', KeypadEnter: 'NumpadEnter' };
const Tick = 100; // Timer1's interval: a start sets it, whether or not the run is taken

let browser;
// Whether a second key-down of a held key reaches the page as an auto-repeat.
let repeats;
before(async () => {
  browser = await launch();
  const probe = await keysRepeat(browser);
  repeats = probe.repeats;
  if (!repeats)
    console.log(`${engineName}: a second key-down of a held key arrives with repeat ${JSON.stringify(probe.seen)}, not as an auto-repeat: the cases with one are left out`);
});
after(() => browser.close());

// Watches the page for what the program does: each start sets Timer1, a stop
// greys "Detener Movimiento" where the simulation view stays, Regresar shows
// the title view, Salir the ended page, Continuar the simulation view.
function watch(k) {
  return k.page.evaluate(() => {
    const log = [];
    window.caseLog = log;
    window.caseTimers = window.__kelvaroClock.made().length;
    const shows = (element) => !element.hidden;
    new MutationObserver((records) => {
      for (const record of records) {
        const element = record.target;
        if (record.attributeName === 'disabled') {
          if (element.dataset.name === 'Command3' && record.oldValue === null && element.disabled)
            log.push('stop');
        } else if (record.attributeName === 'hidden' && record.oldValue !== null && shows(element)) {
          if (element.id === 'ended')
            log.push('ended');
          else if (element.querySelector('[data-name="Picture1"]'))
            log.push('simulation');
          else
            log.push('title');
        }
      }
    }).observe(document.body, { subtree: true, attributes: true, attributeFilter: ['disabled', 'hidden'], attributeOldValue: true });
  });
}

// What the program carried out since the last call, in order: starts first,
// as no event of the table both starts and does anything else.
async function takePresses(k) {
  const { log, timers } = await k.page.evaluate(() => {
    const made = window.__kelvaroClock.made();
    const timers = made.slice(window.caseTimers);
    window.caseTimers = made.length;
    return { log: window.caseLog.splice(0), timers };
  });
  const presses = timers.filter((timer) => timer.repeat && timer.delay === Tick).map(() => 'start');
  for (const step of log) {
    if (step === 'title' && presses.at(-1) === 'stop')
      presses[presses.length - 1] = 'return'; // Regresar greys Detener first
    else if (step === 'title')
      presses.push('return');
    else if (step === 'simulation')
      presses.push('continue');
    else if (step === 'ended')
      presses.push('exit');
    else
      presses.push(step);
  }
  return presses;
}

// The layout name of the focused control of the view that shows, or "".
function focusInShownView(k) {
  return k.page.evaluate(() => {
    const element = document.activeElement;
    const view = document.querySelector('.view:not([hidden])');
    return element && view && view.contains(element) ? element.closest('[data-name]')?.dataset.name ?? '' : '';
  });
}

// A slider moved to `value` by its keys, pages first, the focus then given back.
async function setSlider(k, name, value) {
  const number = Number(name.replace('HScroll', ''));
  const focus = await focusInShownView(k);
  const page = { 1: 5, 2: 5, 3: 2, 4: 2, 5: 2, 6: 2, 7: 2 }[number];
  const distance = value - (await k.sliderValue(number));
  const direction = distance > 0 ? ['PageDown', 'ArrowRight'] : ['PageUp', 'ArrowLeft'];
  const steps = Math.abs(distance);
  await k.keys(number, ...Array(Math.floor(steps / page)).fill(direction[0]), ...Array(steps % page).fill(direction[1]));
  assert.equal(await k.sliderValue(number), value, `${name} set to ${value}`);
  if (focus)
    await k.control(focus).focus();
}

async function centre(k, name) {
  return k.control(name).centre();
}

// Keys a case leaves held: some drivers keep them down across pages, where the
// next case's first key-down would be an auto-repeat.
const held = new Set();

async function apply(k, event) {
  const [verb, what, value] = event.split(' ');
  switch (verb) {
    case 'set':
      return setSlider(k, what, Number(value));
    case 'focus':
      return k.control(what).focus();
    case 'down':
    case 'up':
    case 'double': {
      const [x, y] = await centre(k, what);
      await k.page.mouse.move(x, y);
      const options = { button: value ?? 'left', count: verb === 'double' ? 2 : 1 };
      return verb === 'up' ? k.page.mouse.up(options) : k.page.mouse.down(options);
    }
    case 'key':
    case 'repeat': // a second key-down of the held key
      held.add(keyOf[what]);
      return k.page.keyboard.down(keyOf[what]);
    case 'release':
      held.delete(keyOf[what]);
      return k.page.keyboard.up(keyOf[what]);
    case 'activate': // a click with no pointer or key before it, as an assistive tool's press
      return k.control(what).evaluate((element) => element.click());
    case 'run-end':
      // A run of 0.5 s ends within a few ticks; a hundred is ample.
      for (let tick = 0; tick < 100 && (await k.enabled('Command3')); ++tick)
        await k.ticks(1);
      return assert.ok(!(await k.enabled('Command3')), 'the run ended');
  }
  throw new Error(`no event ${event}`);
}

for (const row of cases) {
  const needsRepeat = row.events.some((event) => event.startsWith('repeat '));
  const needsSelect = row.events.some((event) => event.endsWith(' Select'));
  const needsOtherButton = row.events.some((event) => / (right|middle)$/.test(event));
  test(row.name, async (t) => {
    if (needsRepeat && !repeats) {
      t.skip(`${engineName}'s driver sends no auto-repeat of a held key`);
      return;
    }
    if (needsSelect) {
      t.skip('a browser has no Select key that presses a button');
      return;
    }
    if (needsOtherButton && browser.cannot.otherButtons) {
      t.skip(browser.cannot.otherButtons);
      return;
    }
    const k = await open(browser);
    await k.continue();
    await setSlider(k, 'HScroll1', 10);
    await setSlider(k, 'HScroll7', 5);
    await watch(k);

    try {
      const presses = [];
      for (const event of row.events) {
        await apply(k, event);
        const carried = await takePresses(k);
        // The end of a run is no press.
        if (event !== 'run-end')
          presses.push(...carried);
      }
      assert.deepEqual(presses, row.presses, 'the presses');
      assert.equal(await focusInShownView(k), row.focus, 'the focus at the end');
      assert.deepEqual(await k.problems(), []);
    } finally {
      for (const key of held)
        await k.page.keyboard.up(key);
      held.clear();
      await k.close();
    }
  });
}
