// What assistive technology and the keyboard meet on each view: the tab
// order from the page's order alone, the views in a landmark, each slider's
// value as its box says it, and a focus ring that can be seen on every
// control that takes the focus. Each check runs on every state below; a
// library's audit can join them as one more check.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { contrast, launch, open } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const checks = {
  async 'no positive tabindex'(k) {
    const positive = await k.page.evaluate(() =>
      [...document.querySelectorAll('[tabindex]')].filter((element) => element.tabIndex > 0).map((element) =>
        element.dataset.name));
    assert.deepEqual(positive, []);
  },

  async 'every control in a landmark'(k) {
    const outside = await k.page.evaluate(() =>
      [...document.querySelectorAll('.view:not([hidden]) .control')].filter((element) => !element.closest('main'))
        .map((element) => element.dataset.name));
    assert.deepEqual(outside, []);
  },

  // The program's announcements are said where the page has said nothing
  // before, politely, wherever the focus is.
  async 'a live region for the announcements'(k) {
    const regions = await k.page.evaluate(() => [...document.querySelectorAll('[role="status"], [aria-live]')]
      .map((region) => ({ role: region.getAttribute('role'), live: region.getAttribute('aria-live'),
        inside: Boolean(region.closest('main')), focusable: region.tabIndex >= 0 })));
    assert.deepEqual(regions, [{ role: 'status', live: null, inside: true, focusable: false }]);
  },

  // A slider, which a screen reader hands its arrow keys to, saying its box's text.
  async 'each slider says its box'(k) {
    const bars = await k.page.evaluate(() =>
      [...document.querySelectorAll('.view:not([hidden]) .scrollbar')].map((bar) => {
        const number = bar.dataset.name.replace('HScroll', '');
        return { name: bar.dataset.name, role: bar.getAttribute('role'), said: bar.getAttribute('aria-valuetext'),
          shown: document.querySelector(`[data-name="Text${number}"]`).value };
      }));
    for (const bar of bars) {
      assert.equal(bar.role, 'slider', bar.name);
      assert.equal(bar.said, bar.shown, bar.name);
    }
  },

  // Tab goes round the view once; each control it reaches wears a ring at
  // least 2 CSS px wide, 3:1 against the window behind it.
  async 'a focus ring on every control'(k) {
    const first = await k.focused();
    const seen = [];
    for (let presses = 0; presses < 40; ++presses) {
      const ring = await k.page.evaluate(() => {
        const element = document.activeElement;
        if (!document.hasFocus() || !element.closest('.view'))
          return null; // Tab has left the page (for the browser's own bar, in Firefox), to come round again
        const style = getComputedStyle(element);
        return { name: element.dataset.name, style: style.outlineStyle, width: parseFloat(style.outlineWidth),
          colour: style.outlineColor, behind: getComputedStyle(element.closest('.view')).backgroundColor };
      });
      if (ring && ring.name === first && seen.length > 0)
        break;
      await k.page.keyboard.press('Tab');
      if (!ring)
        continue;
      seen.push(ring.name);
      assert.notEqual(ring.style, 'none', `${ring.name}: a ring`);
      assert.ok(ring.width >= 2, `${ring.name}: ${ring.width} px wide`);
      const ratio = contrast(ring.colour, ring.behind);
      assert.ok(ratio >= 3, `${ring.name}: ${ring.colour} on ${ring.behind} is ${ratio.toFixed(2)}:1`);
    }
    assert.ok(seen.length > 1, `the ring was looked for on ${seen}`);
  },
};

async function runWith(k) {
  await k.keys(1, 'End');
  await k.keys(3, 'Home', 'ArrowRight');
  await k.keys(7, 'PageDown');
  await k.control('Command1').click();
}

const states = [
  { name: 'the title view', reach: async () => {} },
  { name: 'the simulation view at load', reach: (k) => k.continue() },
  { name: 'the simulation view during a run', reach: async (k) => { await k.continue(); await runWith(k); } },
  { name: 'the simulation view after a run', reach: async (k) => { await k.continue(); await runWith(k); await k.ticks(12); } },
  { name: 'the simulation view, the window scaled to half', viewport: { width: 400, height: 300 },
    reach: (k) => k.continue() },
];

for (const state of states)
  test(state.name, async () => {
    const k = await open(browser, state.viewport ? { viewport: state.viewport } : {});
    await state.reach(k);
    await k.page.keyboard.press('Tab'); // the keyboard is in use: rings show
    await k.page.keyboard.press('Shift+Tab');
    for (const [name, check] of Object.entries(checks))
      await check(k).catch((error) => {
        error.message = `${name}: ${error.message}`;
        throw error;
      });
    await k.close();
  });
