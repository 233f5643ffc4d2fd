// The views audited by axe-core in each engine: the title view, and the
// simulation view at load, during a run and after it. axe's findings are
// printed whatever they are.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { engineName, launch, open } from './support.mjs';

const axeSource = readFileSync(path.join(process.env.KELVARO_NODE_MODULES, 'axe-core', 'axe.min.js'), 'utf8');

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// axe's whole rule set, run on the document with the page's clock held still.
async function check(k) {
  return k.page.evaluate(() => window.__kelvaroClock.withRealTimers(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return {
      version: window.axe.version,
      violations: results.violations.map((v) => ({
        id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.map((n) => n.target.join(' ')),
      })),
      passes: results.passes.length,
      incomplete: results.incomplete.map((v) => v.id),
    };
  }));
}

const states = [
  { view: 'the title view', reach: async () => {} },
  { view: 'the simulation view at load', reach: (k) => k.continue() },
  {
    view: 'the simulation view during a run',
    reach: async (k) => {
      await k.continue();
      await k.keys(1, 'End');
      await k.keys(7, 'PageDown');
      await k.control('Command1').click();
      await k.ticks(3);
    },
  },
  {
    view: 'the simulation view after a run',
    reach: async (k) => {
      await k.continue();
      await k.keys(1, 'End');
      await k.keys(7, 'PageDown');
      await k.control('Command1').click();
      await k.ticks(10);
    },
  },
];

test('axe-core finds no violation on either view, before, during or after a run', async (t) => {
  const found = {};
  for (const state of states) {
    const k = await open(browser, { initScript: axeSource });
    await state.reach(k);
    const result = await check(k);
    t.diagnostic(`${engineName}, ${state.view}: axe ${result.version}, ${result.passes} rules passed, ` +
      `${result.violations.length} violated, incomplete: ${result.incomplete.join(', ') || 'none'}`);
    for (const v of result.violations)
      t.diagnostic(`  ${v.id} (${v.impact}): ${v.help}: ${v.nodes.join(', ')}`);
    found[state.view] = result.violations.map((v) => v.id);
    await k.close();
  }
  assert.deepEqual(found, Object.fromEntries(states.map((s) => [s.view, []])));
});
