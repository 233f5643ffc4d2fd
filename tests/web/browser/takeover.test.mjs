// The title view comes with the page, and the program takes it over once it
// has started: what the engine paints before any script has run and what it
// shows once the program has the view are the same pixels, focus ring included.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launch, open, openBare, pageFile, until } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// The page as the engine first paints it: its HTML and style, no script.
const folder = mkdtempSync(path.join(tmpdir(), 'kelvaro-takeover-'));
const staticFile = path.join(folder, 'kelvaro-static.html');
writeFileSync(staticFile, readFileSync(pageFile, 'utf8').replace(/<script\b[\s\S]*?<\/script>/g, ''));
const staticUrl = pathToFileURL(staticFile).href;

const twoFrames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
const focused = () => document.activeElement?.dataset.name ?? document.activeElement?.tagName;

function differences(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `${a.width} x ${a.height} against ${b.width} x ${b.height}`;
  let count = 0;
  let box = null;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const [p, q] = [a.at(x, y), b.at(x, y)];
      if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) {
        ++count;
        box = box ?? { left: x, top: y, right: x, bottom: y };
        Object.assign(box, { left: Math.min(box.left, x), right: Math.max(box.right, x),
          top: Math.min(box.top, y), bottom: Math.max(box.bottom, y) });
      }
    }
  return count ? `${count} pixels differ, within ${JSON.stringify(box)}` : '';
}

test('the title view looks the same before any script runs and once the program has taken it over', async () => {
  const cases = [
    { name: 'its own size', viewport: { width: 725, height: 533 }, deviceScaleFactor: 1 },
    { name: 'a wider viewport, centred', viewport: { width: 1000, height: 620 }, deviceScaleFactor: 1 },
    { name: 'screen scale 2', viewport: { width: 725, height: 533 }, deviceScaleFactor: 2 },
  ];
  for (const { name, viewport, deviceScaleFactor } of cases) {
    const first = await openBare(browser, { viewport, deviceScaleFactor, url: staticUrl });
    await until(() => first.page.evaluate(focused).then((name) => name === 'Command1'), 'the focus on Salir, no script run');
    await first.page.evaluate(twoFrames);
    const before = await first.page.screenshot();
    await first.close();

    const k = await open(browser, { viewport, deviceScaleFactor });
    await k.page.evaluate(twoFrames);
    assert.equal(await k.page.evaluate(focused), 'Command1', name);
    const taken = await k.page.screenshot();
    assert.equal(differences(before, taken), '', `${name}: the page before any script, against the program's view`);
    await k.close();
  }
});

// The style takes its colours and the focus ring's size from the program, which
// writes them on the root element of the page it builds: before any script, each
// is there. The others are set by the views on the elements they size.
test('before any script runs, every look value the style takes from the program is set', async () => {
  const setByViews = new Set(['--u', '--w', '--h', '--zoom', '--snap', '--arrow', '--border']);
  const first = await openBare(browser, { url: staticUrl });
  const unset = await first.page.evaluate((placed) => {
    const style = [...document.querySelectorAll('style')].map((element) => element.textContent).join('');
    const names = new Set([...style.matchAll(/var\((--[\w-]+)/g)].map(([, name]) => name));
    const root = getComputedStyle(document.documentElement);
    return [...names].filter((name) => !placed.includes(name) && root.getPropertyValue(name).trim() === '');
  }, [...setByViews]);
  await first.close();
  assert.deepEqual(unset, [], 'taken by the style, never set');
});

// Presses on the title view's buttons while the page parses, once its first
// script has run and before the program has the view: the program hears the
// first of them once it has taken the view over.
const pressEarly = (names) => `document.addEventListener('DOMContentLoaded', () => {
  // The program's live region comes with its views: not there yet, not taken over.
  window.pressedBefore = !document.querySelector('#stage [role="status"]');
  for (const name of ${JSON.stringify(names)})
    document.querySelector(\`.view [data-name="\${name}"]\`).click();
});`;

test('a press on the title view before the program has taken it over reaches the program', async () => {
  const cases = [
    { presses: ['Command2'], shows: '.view:not([hidden]) [data-name="Picture1"]', what: 'Continuar shows the simulation' },
    { presses: ['Command1'], shows: '#ended:not([hidden])', what: 'Salir ends the program' },
    { presses: ['Command1', 'Command2'], shows: '#ended:not([hidden])', what: 'the first press counts, Salir' },
    { presses: ['Command2', 'Command1'], shows: '.view:not([hidden]) [data-name="Picture1"]', what: 'the first press counts, Continuar' },
  ];
  for (const { presses, shows, what } of cases) {
    const k = await openBare(browser, { initScript: pressEarly(presses) });
    await k.page.locator(`#stage:not([aria-busy]) ${shows}`).waitFor();
    assert.equal(await k.page.evaluate(() => window.pressedBefore), true, `${what}: pressed before the takeover`);
    assert.equal(await k.page.evaluate(() => [...document.querySelectorAll('.view:not([hidden]) button')]
      .some((button) => button.textContent === 'Continuar')), false, `${what}: the title view is gone`);
    assert.deepEqual(await k.problems(), [], what);
    await k.close();
  }
});
