// The page's start-up in Chromium, Firefox and WebKit, and its memory in Chromium.
//   node page.mjs <kelvaro.html> <node_modules> [starts] [startup]   (startup: skip the memory runs)
// Start-up: from navigation to the title view's first frame, beside the same
// engine opening a blank page; medians of fresh pages, each engine driven as
// the browser tests drive it. Memory: the page after one run and after a
// hundred (and after a hundred fresh starts of the program), each after a
// garbage collection, in headless Chromium.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [html, modules, startsArgument, only] = process.argv.slice(2).map((a, i) => (i < 2 ? path.resolve(a) : a));
const starts = Number(startsArgument || 21);
process.env.KELVARO_NODE_MODULES = modules;
const { engineNames, launchEngine } = await import('../../tests/web/browser/driver.mjs');
const { chromium } = createRequire(path.join(modules, 'playwright-core', 'package.json'))('playwright-core');
const executablePath = process.env.KELVARO_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// When the title view's "Salir" first shows, the frame after next has painted it.
const markFirstFrame = () => {
  const mark = () => requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrame = performance.now(); }));
  const seen = () => [...document.querySelectorAll('button')].some((b) => b.textContent === 'Salir' && b.offsetParent);
  if (document.documentElement && seen())
    return mark();
  const observer = new MutationObserver(() => {
    if (seen()) {
      observer.disconnect();
      mark();
    }
  });
  observer.observe(document, { childList: true, subtree: true, attributes: true });
};
const markBlankFrame = () => {
  addEventListener('DOMContentLoaded', () =>
    requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrame = performance.now(); })));
};

// Each start a fresh page of the engine, its first frame timed from its own
// navigation's start.
async function startup(engine, url, mark, count = starts) {
  const firstFrames = [];
  const contentful = [];
  for (let i = 0; i < count; ++i) {
    const tab = await engine.open({ language: 'es-ES', viewport: { width: 725, height: 533 }, deviceScaleFactor: 1,
      initScripts: [mark], url });
    for (let polls = 0; (await tab.evaluate(() => window.firstFrame)) == null; ++polls) {
      if (polls > 500)
        throw new Error(`${engine.name}: no first frame of ${url}`);
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    firstFrames.push(await tab.evaluate(() => window.firstFrame));
    contentful.push(await tab.evaluate(() =>
      (performance.getEntriesByName('first-contentful-paint')[0] || { startTime: NaN }).startTime));
    await tab.close();
  }
  return { firstFrame: median(firstFrames), contentful: median(contentful) };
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

const blankFile = path.join(mkdtempSync(path.join(tmpdir(), 'kelvaro-bench-')), 'blank.html');
writeFileSync(blankFile, '<!DOCTYPE html><html lang="es"><meta charset="utf-8"><title>.</title><p>.</p></html>');

const size = readFileSync(html).length;
const started = {};
for (const name of engineNames) {
  const engine = await launchEngine(name);
  // One start of each first, so that neither pays for the engine's own start
  // (Firefox launches when first asked for a page) or its first compile.
  await startup(engine, pathToFileURL(html).href, markFirstFrame, 1);
  await startup(engine, pathToFileURL(blankFile).href, markBlankFrame, 1);
  started[name] = {
    kelvaro: await startup(engine, pathToFileURL(html).href, markFirstFrame),
    blank: await startup(engine, pathToFileURL(blankFile).href, markBlankFrame),
  };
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
for (const [name, { kelvaro, blank }] of Object.entries(started)) {
  console.log(`${name}: navigation to first frame, median of ${starts}: kelvaro ${kelvaro.firstFrame.toFixed(1)} ms, ` +
    `blank page ${blank.firstFrame.toFixed(1)} ms, ratio ${(kelvaro.firstFrame / blank.firstFrame).toFixed(2)}`);
  if (!Number.isNaN(kelvaro.contentful))
    console.log(`${name}: first contentful paint, median: kelvaro ${kelvaro.contentful.toFixed(1)} ms, blank page ` +
      `${blank.contentful.toFixed(1)} ms`);
}
const names = { afterOne: 'after 1 run', afterHundred: 'after 100 runs', afterTwoHundred: 'after 200 runs',
  afterRestarts: 'then after 100 fresh starts' };
for (const [name, s] of Object.entries(used))
  console.log(`memory ${names[name]}: JS heap ${kib(s.heapKiB)}, DOM nodes ${s.nodes}, ` +
    `renderers resident ${s.rendererKiB.map(kib).join(', ')}`);
if (used.afterOne)
  console.log(`JS heap, 100 runs against 1: ${kib(used.afterHundred.heapKiB - used.afterOne.heapKiB)}; ` +
  `200 against 100: ${kib(used.afterTwoHundred.heapKiB - used.afterHundred.heapKiB)}`);
