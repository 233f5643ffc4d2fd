// The two views: what shows first, where the focus is, the simulation view
// loaded once and found again as it was left, and what assistive technology
// is told about each control.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { engineName, launch, limits, open } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

test('the title view shows first, alone, with the focus on Salir and Tab moving to Continuar', async () => {
  const k = await open(browser);
  assert.equal(await k.page.title(), 'Kelvaro.');
  assert.equal(await k.visibleViews(), 1);
  assert.equal(await k.page.locator('.view').count(), 1, 'no simulation view before the first Continuar');
  for (const text of ['Curso de Física General', '"Kelvaro"', 'Equipo Kelvaro'])
    assert.ok(await k.page.getByText(text).isVisible(), text);
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir');
  await k.page.keyboard.press('Tab');
  assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Continuar');
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

test('Continuar shows the loaded simulation view in place of the title view', async () => {
  const k = await open(browser);
  await k.continue();
  assert.equal(await k.visibleViews(), 1);
  assert.ok(await k.control('Command1').isVisible());
  assert.equal(await k.page.getByRole('button', { name: 'Salir' }).count(), 0);
  assert.deepEqual(await k.boxes(), ['0', '0', '0', '0', '0', '0', '0', '0']);
  assert.equal(await k.enabled('Command3'), false, 'Detener Movimiento is disabled at load');
  for (const name of ['Command1', 'Command2', 'HScroll1', 'HScroll2', 'HScroll3', 'HScroll4', 'HScroll5',
    'HScroll6', 'HScroll7'])
    assert.equal(await k.enabled(name), true, name);
  assert.equal(await k.page.evaluate(() => document.activeElement.dataset.name), 'HScroll1');
  await k.close();
});

test('Tab runs through the simulation view in its own order, skipping Detener Movimiento while disabled', async () => {
  const k = await open(browser);
  await k.continue();
  const order = [];
  for (let i = 0; i < 18; ++i) {
    order.push(await k.page.evaluate(() => document.activeElement.dataset.name));
    await k.page.keyboard.press('Tab');
  }
  assert.deepEqual(order, ['HScroll1', 'HScroll2', 'Picture1', 'Command1', 'HScroll3', 'HScroll4', 'HScroll5',
    'HScroll6', 'HScroll7', 'Command2', 'Text1', 'Text2', 'Text3', 'Text4', 'Text5', 'Text6', 'Text7', 'Text8']);
  await k.close();
});

test('trips between the views keep the simulation view as it was, never loading it again', async () => {
  const k = await open(browser);
  await k.continue();
  await k.keys(1, 'End');
  await k.keys(7, 'PageDown');
  await k.control('Text4').fill('escrito a mano');
  await k.page.evaluate(() => { document.querySelector('[data-name="Picture1"] canvas').dataset.first = 'yes'; });
  await k.control('Command1').click();
  await k.ticks(3);
  const time = await k.box(8);
  const drawn = await k.canvas();
  await k.control('Command2').click();

  for (let trip = 0; trip < 3; ++trip) {
    assert.equal(await k.visibleViews(), 1);
    assert.equal(await k.page.evaluate(() => document.activeElement.textContent), 'Salir');
    await k.continue();
    assert.equal(await k.visibleViews(), 1);
    assert.equal(await k.page.locator('[data-name="Picture1"] canvas[data-first="yes"]').count(), 1,
      'the same drawing area');
    assert.deepEqual(await k.boxes(), ['100', '0', '0', 'escrito a mano', '0', '0', '0,2', time]);
    assert.deepEqual((await k.canvas()).data, drawn.data, 'the drawing is kept');
    await k.ticks(5);
    assert.equal(await k.box(8), time, 'a stopped run is not resumed');
    await k.control('Command2').click();
  }
  assert.deepEqual(await k.problems(), []);
  await k.close();
});

test('controls are named as their labels say, sliders as scroll bars with their value and range', async (t) => {
  const k = await open(browser);
  await k.continue();
  const labels = ['Posición Inicial 1', 'Posición Inicial 2', 'Velocidad 1', 'Velocidad 2', 'Tiempo Inicial 1',
    'Tiempo Inicial 2', 'Tiempo Final'];
  const ranges = [[-100, 100], [-100, 100], [-100, 100], [-100, 100], [0, 100], [0, 100], [0, 100]];
  for (const [i, label] of labels.entries()) {
    const bar = k.page.getByRole('scrollbar', { name: label, exact: true });
    assert.equal(await bar.count(), 1, label);
    assert.equal(await bar.getAttribute('aria-orientation'), 'horizontal');
    assert.deepEqual([Number(await bar.getAttribute('aria-valuemin')), Number(await bar.getAttribute('aria-valuemax'))],
      ranges[i], label);
    assert.equal(await bar.getAttribute('aria-valuenow'), '0', label);
    assert.equal(await k.page.getByRole('textbox', { name: label, exact: true }).count(), 1, label);
  }
  assert.equal(await k.page.getByRole('textbox', { name: 'Tiempo de Simulación', exact: true }).getAttribute('data-name'),
    'Text8');
  for (const name of ['Iniciar Movimiento', 'Detener Movimiento', 'Regresar'])
    assert.equal(await k.page.getByRole('button', { name, exact: true }).count(), 1, name);

  // The drawing area's role, name and description as the engine's accessibility tree has them.
  assert.equal(await k.page.getByRole('img', { name: 'Área de simulación' }).count(), 1, 'the drawing area is named');
  const area = await k.page.describe('Área de simulación');
  if (area === undefined) {
    t.diagnostic(`${engineName}: description not read, ${limits[engineName].describe}`);
  } else {
    assert.equal(area.role, 'image');
    assert.equal(area.description, 'El área está vacía: todavía no ha empezado ningún movimiento.');
  }
  await k.close();
});
