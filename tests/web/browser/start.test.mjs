// The program's start on the page: under any language the browser reports,
// a line in place of a blank page when the start fails, and number marks that
// are read while the title view shows.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, open, openBare, openSimulation, until } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const reportLanguage = (tag) =>
  `Object.defineProperty(Navigator.prototype, 'language', { get: () => ${JSON.stringify(tag)} });`;

test('a language that Intl rejects starts the program with the marks of the page, Spanish', async () => {
  // The browser itself is English: its own marks would show a point.
  for (const tag of ['C', '', 'x-invalid_tag']) {
    const k = await openSimulation(browser, { locale: 'en-US', initScript: reportLanguage(tag) });
    await k.keys(3, 'Home', 'ArrowRight');
    assert.equal(await k.box(3), '-9,9', `language ${JSON.stringify(tag)}`);
    assert.deepEqual(await k.problems(), [], `language ${JSON.stringify(tag)}`);
    await k.close();
  }
});

test('an engine without its own base64 decoder starts the program as well', async () => {
  const k = await openSimulation(browser, { initScript: 'delete Uint8Array.fromBase64;' });
  await k.keys(3, 'ArrowRight');
  assert.equal(await k.box(3), '0,1');
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

test('a start that fails shows a short Spanish line where the window would be', async () => {
  const refuse = `for (const name of ['instantiate', 'instantiateStreaming', 'compile'])
    WebAssembly[name] = () => Promise.reject(new WebAssembly.CompileError('refused on purpose'));`;
  const k = await openBare(browser, { initScript: refuse });
  // The title view that came with the page goes first: the stage is no longer busy then.
  await k.page.locator('#stage:not([aria-busy]) #failed:not([hidden])').waitFor();
  const line = k.page.getByRole('alert');
  await line.waitFor();
  assert.equal(await line.textContent(), 'Kelvaro no ha podido empezar en este navegador.');
  const box = await line.boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 725 && box.y + box.height <= 533, 'on the screen');
  assert.equal(await k.page.locator('.view').count(), 0);
  await k.close();
});

test('the number marks are read once the title view shows, so that Continuar does not wait for them', async () => {
  const countFormats = () => {
    const NumberFormat = Intl.NumberFormat;
    window.numberFormats = 0;
    Intl.NumberFormat = function (...args) {
      ++window.numberFormats;
      return new NumberFormat(...args);
    };
  };
  const k = await open(browser, { initScript: countFormats });
  await until(() => k.page.evaluate(() => window.numberFormats === 1), 'the marks read while the title view shows');
  await k.continue();
  assert.equal(await k.page.evaluate(() => window.numberFormats), 1, 'not read again');
  await k.keys(3, 'ArrowRight');
  assert.equal(await k.box(3), '0,1');
  await k.close();
});
