// What counts as input on the page: the focus the program hands over and
// finds again, a press begun on a greyed button, a held key, a click on a
// greyed slider, a swipe, and the page going away.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Red, engineName, launch, limits, open, openSimulation, pageUrl } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

async function running(k) {
  return (await k.enabled('Command3')) && !(await k.enabled('Command1'));
}

test('the keyboard alone starts and stops a run, and Regresar finds its focus again on return', async () => {
  const k = await openSimulation(browser);
  await k.keys(1, 'End');
  await k.keys(7, 'End');
  await k.control('Command1').focus();
  await k.page.keyboard.press('Space');
  assert.ok(await running(k), 'Space on Iniciar Movimiento starts a run');
  assert.equal(await k.focused(), 'Command3', 'the focus moves on to Detener Movimiento');
  await k.ticks(2);
  await k.page.keyboard.press('Space');
  assert.ok(!(await running(k)), 'and Space there stops it');
  assert.equal(await k.focused(), 'Command1', 'the focus goes back to Iniciar Movimiento');
  assert.equal(await k.box(8), '0,05');

  await k.control('Command2').focus();
  await k.page.keyboard.press('Space');
  assert.equal(await k.focused(), 'Command1', 'the title view opens on Salir');
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir');
  await k.page.keyboard.press('Tab');
  await k.page.keyboard.press('Space');
  assert.equal(await k.visibleViews(), 1);
  assert.equal(await k.focused(), 'Command2', 'the simulation view opens where it was left');
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

test('a press begun on the greyed Iniciar Movimiento and let go after the run has ended starts nothing', async () => {
  const k = await openSimulation(browser);
  await k.keys(3, 'End');
  await k.keys(7, 'Home', 'PageDown'); // 0.2 s: 9 ticks
  await k.control('Command1').click();
  const start = await k.control('Command1').boundingBox();
  await k.page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
  await k.page.mouse.down();
  await k.ticks(12);
  assert.ok(!(await running(k)), 'the run has ended under the held button');
  assert.ok(await k.enabled('Command1'));
  const ended = await k.canvas();
  const time = await k.box(8);
  await k.page.mouse.up();
  await k.ticks(3);
  assert.ok(!(await running(k)), 'no run started');
  assert.equal(await k.box(8), time);
  assert.deepEqual((await k.canvas()).data, ended.data, 'the trail is kept');
  assert.ok(ended.count(Red) > 0);
  await k.close();
});

test('Enter held on a button presses it once, whatever the auto-repeats land on', async () => {
  const cases = [
    { name: 'held on Iniciar Movimiento: one start, no stop', button: 'Command1', runs: true },
    { name: 'held on Detener Movimiento during a run: one stop, no start', button: 'Command3', runs: false },
  ];
  for (const c of cases) {
    const k = await openSimulation(browser);
    await k.keys(1, 'End');
    await k.keys(7, 'End');
    if (c.button === 'Command3')
      await k.control('Command1').click();
    await k.control(c.button).focus();
    for (let i = 0; i < 10; ++i)
      await k.page.keyboard.down('Enter'); // the first a press, the other nine its auto-repeats
    await k.page.keyboard.up('Enter');
    await k.ticks(4);
    assert.equal(await running(k), c.runs, c.name);
    assert.equal(await k.box(8), c.runs ? '0,10' : '0', c.name);
    await k.close();
  }

  // Its key-down shows the title view with the focus on Salir, which the
  // same key must not press as well.
  const k = await openSimulation(browser);
  await k.control('Command2').focus();
  await k.page.keyboard.press('Enter');
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir',
    'Enter on Regresar shows the title view, and the program goes on');
  await k.close();
});

test('a click on a greyed slider leaves the focus where it was', async () => {
  const k = await openSimulation(browser);
  await k.keys(1, 'End');
  await k.keys(7, 'End');
  await k.control('Command1').focus();
  await k.page.keyboard.press('Space');
  assert.equal(await k.focused(), 'Command3');
  for (const part of ['track', 'raise', 'thumb']) {
    await k.control('HScroll2').locator(`.${part}`).click({ force: true });
    assert.equal(await k.focused(), 'Command3', `a click on the ${part}`);
  }
  await k.page.keyboard.press('Space');
  assert.ok(!(await running(k)), 'Space still stops the run');
  await k.close();
});

test('a swipe over the page never takes the browser back, and every setting stays', { skip: limits[engineName].touch }, async () => {
  const k = await openSimulation(browser, { hasTouch: true, after: 'data:text/html,<title>antes</title>antes' });
  await k.keys(1, 'End');
  await k.keys(3, 'PageDown');
  const picture = await k.control('Picture1').boundingBox();
  for (const [from, to] of [[5, 700], [picture.x + 10, picture.x + picture.width - 10], [700, 5]]) {
    await k.swipe(picture.y + picture.height / 2, from, to);
    // A navigation the swipe began has torn the page down by now.
    assert.equal(await k.page.evaluate(() => location.href), pageUrl, `swiped from ${from} to ${to}`);
  }
  assert.equal(k.page.url(), pageUrl);
  assert.deepEqual((await k.boxes()).slice(0, 3), ['100', '0', '0,2']);
  await k.close();
});

test('closing the page closes the window that shows, and the program ends', async () => {
  const cases = [
    { name: 'the title view', simulation: false },
    { name: 'the simulation view during a run', simulation: true },
  ];
  for (const c of cases) {
    const k = await open(browser);
    if (c.simulation) {
      await k.continue();
      await k.keys(1, 'End');
      await k.keys(7, 'End');
      await k.control('Command1').click();
    }
    await k.page.evaluate(() => dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
    assert.equal(await k.page.locator('.view').count(), 0, c.name);
    assert.equal(await k.page.locator('#ended p').textContent(), 'Kelvaro ha terminado.', c.name);
    await k.close();
  }
});
