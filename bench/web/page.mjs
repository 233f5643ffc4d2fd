// The page's start-up in Chromium, Firefox and WebKit, and its memory in Chromium.
//   node page.mjs <kelvaro.html> <node_modules> [starts] [startup]   (startup: skip the memory runs)
// Start-up: from navigation to the title view's first frame, beside the same
// engine opening a blank page and a static page of the same title view (its
// HTML and style, no script); interleaved fresh pages, medians and medians of
// the paired ratios, each engine driven as the browser tests drive it. Memory: the page after one run and after a
// hundred (and after a hundred fresh starts of the program), each after a
// garbage collection, in headless Chromium.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [html, modules, startsArgument, only] = process.argv.slice(2).map((a, i) => (i < 2 ? path.resolve(a) : a));
const starts = Number(startsArgument || 31);
process.env.KELVARO_NODE_MODULES = modules;
const { engineNames, launchEngine } = await import('../../tests/web/browser/driver.mjs');
const { chromium } = createRequire(path.join(modules, 'playwright-core', 'package.json'))('playwright-core');
const executablePath = process.env.KELVARO_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The frame after the one that first painted what `selector` finds: two
// animation frames after it is in the document. Nothing here reads the
// layout: the observer only asks the document for an element and attributes.
// The moment the program has taken the title view over is noted too.
const markFirstFrame = (selector) => `(() => {
  const mark = () => requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrame = performance.now(); }));
  const seen = () => document.querySelector(${JSON.stringify(selector)});
  const ready = () => document.getElementById('stage') && !document.getElementById('stage').hasAttribute('aria-busy');
  let marked = false;
  const observer = new MutationObserver(() => {
    if (!marked && seen()) {
      marked = true;
      mark();
    }
    if (window.ready == null && ready()) {
      window.ready = performance.now();
      observer.disconnect();
    }
  });
  observer.observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['aria-busy'] });
})();`;

// One fresh page of the engine, its first frame timed from its own navigation's start.
async function load(engine, { url, selector, program = false }) {
  const tab = await engine.open({ language: 'es-ES', viewport: { width: 725, height: 533 }, deviceScaleFactor: 1,
    initScripts: [markFirstFrame(selector)], url });
  for (let polls = 0; (await tab.evaluate(() => window.firstFrame)) == null; ++polls) {
    if (polls > 500)
      throw new Error(`${engine.name}: no first frame of ${url}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  const result = await tab.evaluate(() => ({
    firstFrame: window.firstFrame,
    contentful: (performance.getEntriesByName('first-contentful-paint')[0] || { startTime: NaN }).startTime,
  }));
  if (program) {
    for (let polls = 0; (await tab.evaluate(() => window.ready)) == null; ++polls) {
      if (polls > 500)
        throw new Error(`${engine.name}: the program never took the title view over`);
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    result.ready = await tab.evaluate(() => window.ready);
  }
  await tab.close();
  return result;
}

// Fresh loads of the three pages in turn, the order turning each round, so
// that a slow moment of the machine falls on all three alike.
async function startup(engine, count = starts) {
  const names = Object.keys(pages);
  const loads = Object.fromEntries(names.map((name) => [name, []]));
  for (let round = 0; round < count; ++round)
    for (let i = 0; i < names.length; ++i) {
      const name = names[(round + i) % names.length];
      loads[name].push(await load(engine, pages[name]));
    }
  const of = (name, key) => loads[name].map((l) => l[key]);
  const paired = (over) => median(loads.kelvaro.map((l, i) => l.firstFrame / loads[over][i].firstFrame));
  return {
    firstFrame: Object.fromEntries(names.map((name) => [name, median(of(name, 'firstFrame'))])),
    contentful: Object.fromEntries(names.map((name) => [name, median(of(name, 'contentful'))])),
    ready: median(of('kelvaro', 'ready')),
    overBlank: paired('blank'),
    overStatic: paired('static'),
  };
}

// Resident memory of each of the browser's renderer processes, in KiB.
async function rendererKiB(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  const sizes = [];
  for (const process of processInfo.filter((p) => p.type === 'renderer')) {
    try {
      sizes.push(Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${process.id}/status`, 'utf8'))[1]));
    } catch {
      // gone meanwhile
    }
  }
  return sizes.sort((a, b) => b - a);
}

async function memory(browser, url) {
  const context = await browser.newContext({ viewport: { width: 725, height: 533 }, locale: 'es-ES' });
  const page = await context.newPage();
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(url);
  await page.locator('#stage:not([aria-busy])').waitFor({ state: 'attached' });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const sample = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = (name) => metrics.find((m) => m.name === name).value;
    return { heapKiB: metric('JSHeapUsedSize') / 1024, nodes: metric('Nodes'), rendererKiB: await rendererKiB(browser) };
  };
  const key = async (name, ...keys) => {
    await page.focus(`.view:not([hidden]) [data-name="${name}"]`);
    for (const k of keys)
      await page.keyboard.press(k);
  };
  const button = (name) => page.getByRole('button', { name, exact: true });
  await button('Continuar').click();
  // The longest run: both carts under way for 10 s, 400 ticks.
  await key('HScroll1', 'Home');
  await key('HScroll2', 'End');
  await key('HScroll3', 'End');
  await key('HScroll4', 'Home');
  await key('HScroll7', 'End');
  const run = async () => {
    await button('Iniciar Movimiento').click();
    await page.clock.runFor(100 * 401);
  };
  await run();
  const afterOne = await sample();
  for (let i = 1; i < 100; ++i)
    await run();
  const afterHundred = await sample();
  for (let i = 0; i < 100; ++i)
    await run();
  const afterTwoHundred = await sample();
  for (let i = 0; i < 100; ++i) {
    await button('Regresar').click();
    await button('Salir').click();
    await button('Volver a empezar').click();
    await button('Continuar').click();
    await key('HScroll1', 'End');
    await button('Iniciar Movimiento').click();
    await page.clock.runFor(100 * 5);
  }
  const afterRestarts = await sample();
  await context.close();
  return { afterOne, afterHundred, afterTwoHundred, afterRestarts };
}

const folder = mkdtempSync(path.join(tmpdir(), 'kelvaro-bench-'));
const blankFile = path.join(folder, 'blank.html');
writeFileSync(blankFile, '<!DOCTYPE html><html lang="es"><meta charset="utf-8"><title>.</title><p id="blank">.</p></html>');
// The floor a page must reach to show the title view at all: the same HTML and
// style, no script.
const staticFile = path.join(folder, 'static.html');
writeFileSync(staticFile, readFileSync(html, 'utf8').replace(/<script\b[\s\S]*?<\/script>/g, ''));
const title = '.view:not([hidden]) [data-name="Command1"]';
const pages = {
  kelvaro: { url: pathToFileURL(html).href, selector: title, program: true },
  blank: { url: pathToFileURL(blankFile).href, selector: '#blank' },
  static: { url: pathToFileURL(staticFile).href, selector: title },
};

const size = readFileSync(html).length;
const started = {};
for (const name of engineNames) {
  const engine = await launchEngine(name);
  // One round first, so that no page pays for the engine's own start (Firefox
  // launches when first asked for a page) or its first compile.
  await startup(engine, 1);
  started[name] = await startup(engine);
  await engine.close();
}

let used = {};
if (only !== 'startup') {
  const browser = await chromium.launch({
    executablePath,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  used = await memory(browser, pathToFileURL(html).href);
  await browser.close();
}

const kib = (n) => `${n.toFixed(0)} KiB`;
console.log(`kelvaro.html: ${size} bytes (${(size / 1024).toFixed(1)} KiB)`);
const ms = (value) => `${value.toFixed(1)} ms`;
for (const [name, r] of Object.entries(started)) {
  console.log(`${name}: navigation to first frame, medians of ${starts} interleaved fresh loads: ` +
    `kelvaro ${ms(r.firstFrame.kelvaro)}, blank page ${ms(r.firstFrame.blank)}, static view ${ms(r.firstFrame.static)}; ` +
    `paired ratios: kelvaro / blank ${r.overBlank.toFixed(2)}, kelvaro / static view ${r.overStatic.toFixed(2)}`);
  console.log(`${name}: the program has taken the title view over at ${ms(r.ready)} (median)`);
  if (!Number.isNaN(r.contentful.kelvaro))
    console.log(`${name}: first contentful paint, medians: kelvaro ${ms(r.contentful.kelvaro)}, ` +
      `blank page ${ms(r.contentful.blank)}, static view ${ms(r.contentful.static)}`);
}
const names = { afterOne: 'after 1 run', afterHundred: 'after 100 runs', afterTwoHundred: 'after 200 runs',
  afterRestarts: 'then after 100 fresh starts' };
for (const [name, s] of Object.entries(used))
  console.log(`memory ${names[name]}: JS heap ${kib(s.heapKiB)}, DOM nodes ${s.nodes}, ` +
    `renderers resident ${s.rendererKiB.map(kib).join(', ')}`);
if (used.afterOne)
  console.log(`JS heap, 100 runs against 1: ${kib(used.afterHundred.heapKiB - used.afterOne.heapKiB)}; ` +
  `200 against 100: ${kib(used.afterTwoHundred.heapKiB - used.afterHundred.heapKiB)}`);
