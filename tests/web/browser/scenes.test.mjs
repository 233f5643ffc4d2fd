// The table of scenes the cores run (tests/support/scenecases.txt), run in the
// page: what the page says without moving the focus (its live region, one line
// an announcement) and what the drawing area's description is, after each
// step, as the program tells them. Sliders are set by their own keys, sent in
// the page; a start and a stop are clicks; ticks run on the page's clock.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { engineName, launch, limits, openSimulation } from './support.mjs';

// A case a "case" line and the steps after it, each a verb and the rest of its line.
function readCases() {
  const text = readFileSync(new URL('../../support/scenecases.txt', import.meta.url), 'utf8');
  const cases = [];
  for (const line of text.split('\n')) {
    if (line.trim() === '' || line.startsWith('#'))
      continue;
    const space = line.indexOf(' ');
    const [verb, rest] = space < 0 ? [line, ''] : [line.slice(0, space), line.slice(space + 1)];
    if (verb === 'case')
      cases.push({ name: rest, steps: [] });
    else if (['sliders', 'start', 'stop', 'ticks', 'run-end', 'said', 'silent', 'description'].includes(verb) && cases.length)
      cases.at(-1).steps.push({ verb, rest });
    else
      throw new Error(`not a step of the scene table: ${line}`);
  }
  return cases;
}

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Each sentence the live region takes, in order, for `said` to take from.
function listen(k) {
  return k.page.evaluate(() => {
    window.saidLog = [];
    const region = document.querySelector('[role="status"]');
    new MutationObserver(() => {
      if (region.textContent)
        window.saidLog.push(region.textContent);
    }).observe(region, { childList: true, subtree: true, characterData: true });
  });
}

const said = (k) => k.page.evaluate(() => window.saidLog.splice(0));

// A slider moved to `value` by its page and arrow keys, pressed in the page.
function setSlider(k, number, value) {
  return k.page.evaluate(([name, target]) => {
    const bar = document.querySelector(`[data-name="${name}"]`);
    const press = (key) => bar.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    press('Home');
    const page = name === 'HScroll1' || name === 'HScroll2' ? 5 : 2;
    const low = Number(bar.getAttribute('aria-valuemin'));
    for (let n = 0; n < Math.floor((target - low) / page); ++n)
      press('PageDown');
    while (Number(bar.getAttribute('aria-valuenow')) < target)
      press('ArrowRight');
    return Number(bar.getAttribute('aria-valuenow'));
  }, [`HScroll${number}`, value]);
}

const description = (k) => k.page.evaluate(() => {
  const frame = document.querySelector('[data-name="Picture1"]');
  return document.getElementById(frame.getAttribute('aria-describedby')).textContent;
});

for (const scene of readCases())
  test(scene.name, async (t) => {
    const k = await openSimulation(browser);
    await listen(k);
    let finalTime = 0;
    let pending = [];
    const take = async () => {
      pending.push(...await said(k));
      return pending;
    };
    for (const { verb, rest } of scene.steps) {
      const where = `${verb} ${rest}`.trim();
      if (verb === 'sliders') {
        const values = rest.split(' ').map(Number);
        for (const [i, value] of values.entries())
          assert.equal(await setSlider(k, i + 1, value), value, `${where}: HScroll${i + 1}`);
        finalTime = values[6] / 10;
      } else if (verb === 'start') {
        await k.control('Command1').click();
      } else if (verb === 'stop') {
        await k.control('Command3').click();
      } else if (verb === 'ticks') {
        await k.ticks(Number(rest));
      } else if (verb === 'run-end') {
        // Past the final time by a tick or two of 0.025 s, whatever the sum's
        // rounding, in short steps of the clock.
        for (let left = Math.round(finalTime / 0.025) + 3; left > 0 && await k.enabled('Command3'); left -= 40)
          await k.ticks(Math.min(40, left));
        assert.equal(await k.enabled('Command3'), false, `${where}: the run has ended`);
      } else if (verb === 'said') {
        assert.equal((await take()).shift(), rest, where);
      } else if (verb === 'silent') {
        assert.deepEqual(await take(), [], where);
      } else if (verb === 'description') {
        assert.equal(await description(k), rest, where);
        const area = await k.page.describe('Área de simulación');
        if (area === undefined)
          t.diagnostic(`${engineName}: the engine's own description not read, ${limits[engineName].describe}`);
        else
          assert.equal(area.description, rest, `${where}, as the engine tells it`);
      }
    }
    assert.deepEqual(await take(), [], 'nothing said that the table does not take');
    assert.deepEqual(await k.problems(), []);
    await k.close();
  });
