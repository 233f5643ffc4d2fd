// The window and the browser's zoom: at 100 % it fits the viewport as a whole;
// zoomed, its text grows with the zoom and the window scrolls to every
// control; a new screen scale is no zoom, and a pinch zooms the page as a
// touch screen does. The zoom is what the page meets of it: the screen scale
// times the zoom and the viewport in CSS pixels divided by it, in one step.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { engineName, launch, limits, openSimulation, until } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const Window = { width: 725, height: 533 };

// The label's text height in device pixels, the window's box, and how far the
// stage can scroll, with the viewport and screen scale they were taken at.
function measure(k) {
  return k.page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.querySelector('.view:not([hidden]) [data-name="Label1"]'));
    const { x, y, width, height } = document.querySelector('.view:not([hidden])').getBoundingClientRect();
    const stage = document.getElementById('stage');
    return {
      text: range.getBoundingClientRect().height * devicePixelRatio,
      view: { x, y, width, height },
      viewport: { width: innerWidth, height: innerHeight, ratio: devicePixelRatio },
      room: { width: stage.clientWidth, height: stage.clientHeight },
      scroll: { width: stage.scrollWidth - stage.clientWidth, height: stage.scrollHeight - stage.clientHeight },
      s: width / 725, // CSS pixels a layout pixel
    };
  });
}

// Once the page has fitted the window to a viewport and screen scale it now has.
async function fitted(k, { width, height }, ratio, zoom) {
  const s = zoom * Math.min(width / Window.width, height / Window.height);
  let seen;
  await until(async () => {
    seen = await measure(k);
    return seen.viewport.width === width && seen.viewport.ratio === ratio && Math.abs(seen.s - s) < 0.5 / 725;
  }, `the window fitted to ${width} x ${height} at ${ratio}, zoom ${zoom}`);
  return seen;
}

// The window whole inside the viewport, as large as it fits, nothing to scroll.
function assertFits(m, what) {
  const { view, viewport } = m;
  assert.ok(view.x >= -0.5 && view.y >= -0.5 && view.x + view.width <= viewport.width + 0.5 &&
    view.y + view.height <= viewport.height + 0.5, `${what}: ${JSON.stringify(view)} in ${JSON.stringify(viewport)}`);
  assert.ok(Math.abs(view.width - viewport.width) <= 0.5 || Math.abs(view.height - viewport.height) <= 0.5,
    `${what}: the window fills a side of the viewport: ${JSON.stringify(view)}`);
  assert.deepEqual(m.scroll, { width: 0, height: 0 }, `${what}: nothing to scroll`);
}

test('at 100 % the window fits the viewport whole, filling one side, with nothing to scroll', async () => {
  for (const viewport of [{ width: 725, height: 533 }, { width: 1280, height: 720 }, { width: 1920, height: 1080 },
    { width: 390, height: 844 }, { width: 844, height: 390 }]) {
    const k = await openSimulation(browser, { viewport });
    assertFits(await fitted(k, viewport, 1, 1), `${viewport.width} x ${viewport.height}`);
    await k.close();
  }
});

// Every control of the window can be brought into the stage's room by
// scrolling: whole where it is smaller than the room, each of its edges where not.
async function assertReachable(k) {
  const missed = await k.page.evaluate(() => {
    const stage = document.getElementById('stage');
    const missed = [];
    for (const control of document.querySelectorAll('.view:not([hidden]) .control')) {
      control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const room = stage.getBoundingClientRect();
      const box = control.getBoundingClientRect();
      const [left, top] = [box.left - room.left + stage.scrollLeft, box.top - room.top + stage.scrollTop];
      const fits = box.width <= stage.clientWidth && box.height <= stage.clientHeight;
      const inside = fits ? box.left >= room.left - 0.5 && box.top >= room.top - 0.5 &&
        box.right <= room.left + stage.clientWidth + 0.5 && box.bottom <= room.top + stage.clientHeight + 0.5
        : left >= -0.5 && top >= -0.5 && left + box.width <= stage.scrollWidth + 0.5 &&
          top + box.height <= stage.scrollHeight + 0.5;
      if (!inside)
        missed.push(`${control.dataset.name} at ${[left, top, box.width, box.height].map(Math.round)}`);
    }
    return missed;
  });
  assert.deepEqual(missed, [], 'controls that scrolling cannot show');
}

for (const zoom of [1.5, 2]) {
  test(`at ${zoom * 100} % the text is ${zoom} times its device-pixel height, the window scrolls to every control, and back at 100 % it fits again`,
    { skip: limits[engineName].newScale }, async () => {
      const screen = { width: 1280, height: 720 };
      const k = await openSimulation(browser, { viewport: screen });
      const plain = await fitted(k, screen, 1, 1);
      const zoomed = { width: Math.round(screen.width / zoom), height: Math.round(screen.height / zoom) };
      await k.page.setMetrics(zoomed, zoom);
      const big = await fitted(k, zoomed, zoom, zoom);
      assert.ok(big.text >= 0.95 * zoom * plain.text, `text ${big.text} device px at ${zoom * 100} %, ${plain.text} at 100 %`);
      assert.ok(big.scroll.width > 0 && big.scroll.height > 0, `the window scrolls: ${JSON.stringify(big.scroll)}`);
      await assertReachable(k);
      // The keyboard brings the focused control into view.
      await k.page.evaluate(() => document.getElementById('stage').scrollTo(0, 0));
      await k.control('Command2').focus();
      const regresar = await k.control('Command2').boundingBox();
      assert.ok(regresar.x + regresar.width <= big.room.width + 0.5 && regresar.y + regresar.height <= big.room.height + 0.5,
        `Regresar focused shows: ${JSON.stringify(regresar)}`);
      // The window works as before where it is scrolled to.
      await k.control('HScroll2').locator('.raise').click();
      assert.equal(await k.box(2), '1');

      await k.page.setMetrics(screen, 1);
      const back = await fitted(k, screen, 1, 1);
      assertFits(back, 'back at 100 %');
      assert.equal(back.text, plain.text);
      await k.close();
    });
}

test('a new screen scale is no zoom: the window still fits the viewport', { skip: limits[engineName].newScale }, async () => {
  const viewport = { width: 1280, height: 720 };
  const k = await openSimulation(browser, { viewport });
  const plain = await fitted(k, viewport, 1, 1);
  await k.page.setDeviceScaleFactor(2);
  const sharper = await fitted(k, viewport, 2, 1);
  assertFits(sharper, 'on a screen of scale 2');
  assert.ok(Math.abs(sharper.text - 2 * plain.text) <= 2, `the same text in CSS pixels: ${sharper.text}, ${plain.text}`);
  await k.close();
});

// Nothing on the page refuses a pinch: the viewport may be scaled, and every
// element a finger meets outside a slider lets two fingers zoom.
test('a pinch zooms the page and leaves the window as it was fitted', async (t) => {
  const viewport = { width: 390, height: 844 };
  const k = await openSimulation(browser, { viewport, hasTouch: !limits[engineName].touch });
  const refusing = await k.page.evaluate(() => {
    const meta = document.querySelector('meta[name="viewport"]').content;
    const refusals = /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/.test(meta) ? [meta] : [];
    const zooms = (value) => value === 'auto' || value === 'manipulation' || value.includes('pinch-zoom');
    for (let element = document.querySelector('[data-name="Picture1"]'); element; element = element.parentElement)
      if (!zooms(getComputedStyle(element).touchAction))
        refusals.push(`${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''}: ${getComputedStyle(element).touchAction}`);
    return refusals;
  });
  assert.deepEqual(refusing, []);
  if (limits[engineName].pinch) {
    t.diagnostic(`${engineName}: no pinch made, ${limits[engineName].pinch}`);
    await k.close();
    return;
  }
  const before = await fitted(k, viewport, 1, 1);
  await k.page.pinch(195, 600, 2);
  await until(() => k.page.evaluate(() => visualViewport.scale > 1.5), 'the page zoomed by the pinch');
  const after = await measure(k);
  assert.equal(after.view.width, before.view.width, 'the window keeps its fit');
  assert.deepEqual(after.viewport, before.viewport);
  await k.close();
});
