// The program's life on the page: "Salir" ends it with nothing left running,
// "Volver a empezar" starts it afresh, and the file holds everything it needs
// and asks the network for nothing.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { Cyan, engineName, keysRepeat, launch, limits, open, pageFile } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Counts the page's live timers: intervals until cleared, timeouts until they
// fire or are cleared.
function countTimers() {
  const live = new Set();
  const wrap = (set, clear, once) => {
    const originalSet = window[set], originalClear = window[clear];
    window[set] = (callback, ...rest) => {
      const id = originalSet((...args) => {
        if (once)
          live.delete(id);
        callback(...args);
      }, ...rest);
      live.add(id);
      return id;
    };
    window[clear] = (id) => {
      live.delete(id);
      originalClear(id);
    };
  };
  wrap('setInterval', 'clearInterval', false);
  wrap('setTimeout', 'clearTimeout', true);
  window.liveTimers = () => live.size;
}

test('Salir ends the program: no timer runs, the views go, one line and a button stay', async () => {
  const k = await open(browser, { initScript: countTimers });
  await k.continue();
  await k.keys(1, 'End');
  await k.keys(7, 'End');
  await k.control('Command1').click();
  await k.ticks(3);
  // Leave with a run going and an arrow held down.
  const arrow = k.control('HScroll2').locator('.raise');
  await arrow.hover();
  await k.page.mouse.down();
  await k.page.clock.runFor(700);
  assert.ok(await k.page.evaluate(() => window.liveTimers()) > 0);
  await k.control('Command2').focus();
  await k.page.keyboard.press('Space');
  const held = await k.page.locator('[data-name="HScroll2"]').getAttribute('aria-valuenow');
  await k.page.clock.runFor(1000);
  assert.equal(await k.page.locator('[data-name="HScroll2"]').getAttribute('aria-valuenow'), held,
    'a hidden slider lets go of its arrow');
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir');
  await k.page.keyboard.press('Space');
  await k.page.mouse.up();

  assert.equal(await k.page.evaluate(() => window.liveTimers()), 0, 'every timer stopped');
  assert.equal(await k.page.locator('.view').count(), 0, 'both views removed');
  const ended = k.page.locator('#ended');
  assert.equal(await ended.locator('p').textContent(), 'Kelvaro ha terminado.');
  assert.equal(await ended.getByRole('button').textContent(), 'Volver a empezar');
  assert.deepEqual((await ended.innerText()).split('\n').filter(Boolean), ['Kelvaro ha terminado.', 'Volver a empezar'],
    'and nothing else');
  // The line in the font the program names for it: the controls' faces, 15 pt
  // bold, at the scale the window would show at.
  const font = await ended.locator('p').evaluate((line) => {
    const style = getComputedStyle(line);
    return { family: style.fontFamily, size: parseFloat(style.fontSize), weight: Number(style.fontWeight),
      scale: Math.min(innerWidth / 725, innerHeight / 533) };
  });
  assert.deepEqual(font.family.split(',').map((face) => face.trim().replace(/^"(.*)"$/, '$1')),
    ['Arial Unicode MS', 'Arial', 'Liberation Sans', 'sans-serif'], `the ended line's faces: ${font.family}`);
  assert.ok(Math.abs(font.size - 20 * font.scale) < 0.01, `the ended line at ${font.size} px, not 15 pt at ${font.scale}`);
  assert.equal(font.weight, 700, 'and bold');
  await k.page.clock.runFor(5000);
  assert.deepEqual(await k.problems(), []);
  await k.close();
});


// The key press that ends the program is spent there: its activation, and
// the repeats of the key held down, never reach the button the ended page
// shows in the same place of the focus.
test('Enter on Salir ends the program, and the same key press never presses Volver a empezar', async (t) => {
  const { repeats } = await keysRepeat(browser);
  if (!repeats)
    t.diagnostic(`${engineName}: a second key-down of a held key is no auto-repeat here: the key is not held`);
  const k = await open(browser);
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir');
  await k.page.keyboard.down('Enter');
  if (repeats)
    for (let i = 0; i < 3; ++i)
      await k.page.keyboard.down('Enter');
  await k.page.keyboard.up('Enter');
  await k.page.clock.runFor(1000);
  assert.equal(await k.page.locator('#ended').isVisible(), true, 'the program has ended');
  assert.equal(await k.page.locator('.view').count(), 0, 'and stays ended');
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Volver a empezar');
  // A press of its own starts the program afresh.
  await k.page.keyboard.press('Enter');
  assert.equal(await k.visibleViews(), 1);
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir');
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

test('Volver a empezar starts the program afresh', async () => {
  const k = await open(browser);
  await k.continue();
  await k.keys(1, 'End');
  await k.keys(7, 'End');
  await k.control('Command1').click();
  await k.ticks(5);
  await k.control('Command2').click();
  await k.page.getByRole('button', { name: 'Salir' }).click();
  await k.page.getByRole('button', { name: 'Volver a empezar' }).click();

  assert.equal(await k.visibleViews(), 1);
  assert.equal(await k.page.locator('#ended').isVisible(), false);
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir');
  await k.continue();
  assert.deepEqual(await k.boxes(), ['0', '0', '0', '0', '0', '0', '0', '0']);
  for (let n = 1; n <= 7; ++n)
    assert.equal(await k.enabled(`HScroll${n}`), true, `HScroll${n}`);
  assert.equal(await k.enabled('Command3'), false);
  const image = await k.canvas();
  assert.equal(image.count(Cyan), image.width * image.height, 'a fresh drawing area');
  await k.ticks(10);
  assert.equal(await k.box(8), '0', 'the old run is gone with its timer');
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

test('the page is one file that asks the network for nothing', async (t) => {
  assert.ok(statSync(pageFile).size <= 150 * 1024, `kelvaro.html is ${statSync(pageFile).size} bytes`);
  const k = await open(browser);
  await k.continue();
  await k.keys(1, 'End');
  await k.keys(7, 'PageDown');
  await k.control('Command1').click();
  await k.ticks(12);
  await k.control('Command2').click();
  await k.page.getByRole('button', { name: 'Salir' }).click();
  await k.page.getByRole('button', { name: 'Volver a empezar' }).click();
  await k.continue();
  if (k.requests)
    assert.deepEqual(k.requests.filter((url) => url !== k.page.url()), [], 'the page itself and nothing else');
  else
    t.diagnostic(`${engineName}: requests not seen, ${limits[engineName].requests}`);
  assert.deepEqual(await k.problems(), [], 'and nothing refused');

  await k.close();

  // The emblem and the icon come from inside the file.
  const title = await open(browser);
  const image = title.page.locator('img');
  assert.match(await image.getAttribute('src'), /^data:image\/png;base64,/);
  assert.deepEqual(await image.evaluate((img) => [img.naturalWidth, img.naturalHeight]), [162, 142]);
  const icon = await title.page.locator('link[rel="icon"]').getAttribute('href');
  assert.match(icon, /^data:image\/png;base64,/);
  const png = Buffer.from(icon.split(',')[1], 'base64');
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [32, 32], 'the 32 x 32 icon');
  await title.close();
});
