// Chromium through playwright-core: Debian's chromium, never a download.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { decodePng } from './raster.mjs';
import { sourceOf } from './inpage.mjs';
import { elementsOf, findProgram } from './engine-common.mjs';

export function chromiumPath() {
  return findProgram(process.env.KELVARO_CHROMIUM, ['chromium', 'chromium-browser'],
    'no Chromium found: put chromium on PATH or set KELVARO_CHROMIUM');
}

// A function of the suite called with `args` in the page; element handles
// inside `args` arrive as elements.
const applied = (fn) => new Function('args', `return (${fn})(...args);`);

export async function launch(require, crashed) {
  const { chromium } = require('playwright-core');
  // Chromium's own error output goes to a file of its own, read for a crash's
  // report: Playwright keeps the browser's output to itself.
  const logs = mkdtempSync(path.join(tmpdir(), 'kelvaro-chromium-'));
  const log = path.join(logs, 'chromium.log');
  const said = () => {
    try {
      return readFileSync(log, 'utf8').slice(-8000);
    } catch {
      return '';
    }
  };
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--enable-logging', `--log-file=${log}`],
  });
  let closing = false;
  browser.on('disconnected', () => {
    if (!closing)
      crashed('the browser process ended', said());
  });
  return {
    name: 'chromium',
    async close() {
      closing = true;
      await browser.close();
      rmSync(logs, { recursive: true, force: true });
    },
    async open({ language, viewport, deviceScaleFactor, touch, forcedColors, after, initScripts, url }) {
      const context = await browser.newContext({ locale: language, deviceScaleFactor, viewport, hasTouch: touch,
        forcedColors: forcedColors ? 'active' : 'none' });
      const page = await context.newPage();
      page.on('crash', () => crashed('the page\'s renderer process crashed', said()));
      const problems = [];
      page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
      page.on('console', (message) => {
        // The tests' own reads of the canvas draw Chromium's advice on readback.
        if ((message.type() === 'error' || message.type() === 'warning') && !/willReadFrequently/.test(message.text()))
          problems.push(`console ${message.type()}: ${message.text()}`);
      });
      const requests = [];
      context.on('request', (request) => requests.push(request.url()));
      if (after)
        await page.goto(after);
      for (const script of initScripts)
        await page.addInitScript(sourceOf(script));
      await page.goto(url);
      let cdp = null;
      let size = viewport;
      let ratio = deviceScaleFactor;
      return {
        url,
        requests,
        problems: async () => problems,
        close: () => context.close(),
        query: (css) => page.$$(css),
        elements: async (fn, ...args) => elementsOf(await page.evaluateHandle(applied(fn), args)),
        queryRole: (role, name) => page.getByRole(role, name === undefined ? {} : { name, exact: true }).elementHandles(),
        evaluate: (fn, ...args) => page.evaluate(applied(fn), args),
        press: (key) => page.keyboard.press(key),
        keyDown: (key) => page.keyboard.down(key),
        keyUp: (key) => page.keyboard.up(key),
        type: (text) => page.keyboard.type(text),
        mouseMove: (x, y) => page.mouse.move(x, y),
        mouseDown: ({ button = 'left', count = 1 } = {}) => page.mouse.down({ button, clickCount: count }),
        mouseUp: ({ button = 'left', count = 1 } = {}) => page.mouse.up({ button, clickCount: count }),
        async touch(action, x, y) {
          if (action === 'tap')
            return page.touchscreen.tap(x, y);
          cdp = cdp || await context.newCDPSession(page);
          const type = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[action];
          await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: action === 'end' ? [] : [{ x, y, id: 1 }] });
        },
        // After a screen scale set through the protocol, which Playwright's
        // screenshot does not know of, the protocol's own capture.
        async screenshot() {
          if (ratio === deviceScaleFactor)
            return decodePng(await page.screenshot({ scale: 'device' }));
          const { data } = await cdp.send('Page.captureScreenshot',
            { format: 'png', clip: { x: 0, y: 0, ...size, scale: 1 } });
          return decodePng(Buffer.from(data, 'base64'));
        },
        async setViewport(width, height) {
          size = { width, height };
          await page.setViewportSize(size);
          if (ratio !== deviceScaleFactor)
            await cdp.send('Emulation.setDeviceMetricsOverride', { ...size, deviceScaleFactor: ratio, mobile: false });
        },
        async setDeviceScaleFactor(newRatio) {
          cdp = cdp || await context.newCDPSession(page);
          ratio = newRatio;
          await cdp.send('Emulation.setDeviceMetricsOverride', { ...size, deviceScaleFactor: ratio, mobile: false });
        },
        async setMetrics(width, height, newRatio) {
          cdp = cdp || await context.newCDPSession(page);
          size = { width, height };
          ratio = newRatio;
          await cdp.send('Emulation.setDeviceMetricsOverride', { ...size, deviceScaleFactor: ratio, mobile: false });
        },
        // Two fingers apart by `scale` about (x, y). A pinch from the touch
        // screen does nothing in headless Chromium; the touchpad's zooms the same way.
        async pinch(x, y, scale) {
          cdp = cdp || await context.newCDPSession(page);
          await cdp.send('Input.synthesizePinchGesture', { x, y, scaleFactor: scale, gestureSourceType: 'default' });
        },
        // The engine's own accessibility tree: the node of that name.
        async describe(name) {
          const cdp = await context.newCDPSession(page);
          const { nodes } = await cdp.send('Accessibility.getFullAXTree');
          await cdp.detach();
          const node = nodes.find((n) => n.name && n.name.value === name);
          return node && { role: node.role.value, description: node.description && node.description.value };
        },
      };
    },
  };
}
