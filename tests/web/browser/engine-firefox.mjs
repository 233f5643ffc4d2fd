// Firefox through puppeteer-core over WebDriver BiDi: Debian's firefox-esr,
// headless. Its language is a preference of the whole browser, so each
// language gets a browser of its own, launched when first asked for.
import { decodePng } from './raster.mjs';
import { sourceOf } from './inpage.mjs';
import { elementsOf, findProgram } from './engine-common.mjs';

function firefoxPath() {
  return findProgram(process.env.KELVARO_FIREFOX, ['firefox-esr', 'firefox'],
    'no Firefox found: install firefox-esr or set KELVARO_FIREFOX');
}

// Playwright's key names where puppeteer's differ.
// Names puppeteer's BiDi keyboard lacks, as WebDriver's key codes.
const keyName = (key) => ({ Space: ' ', NumpadEnter: '\uE007' })[key] ?? key;

const applied = (fn) => new Function('...args', `return (${fn})(...args);`);

// ARIA names in a query: quotes and backslashes escaped.
const quoted = (text) => `"${String(text).replace(/[\\"]/g, (c) => `\\${c}`)}"`;

// Firefox's line when one of its processes, a page's content process most
// often, was ended by a signal. Firefox itself kills a content process that
// is slow to end, so the line counts only once a call has failed.
const processKilled = /^.*process \d+ exited on signal \d+.*$/m;

export async function launch(require, crashed) {
  const puppeteer = require('puppeteer-core');
  const executablePath = firefoxPath();
  const browsers = new Map();
  let closing = false;
  // Each browser's error output, kept for a crash's report, and the first
  // line in it of a process killed; the browser's own end is a crash at once.
  const outputs = [];
  const watch = (browser) => {
    const child = browser.process();
    const output = { said: '', killed: null };
    outputs.push(output);
    child.stderr.on('data', (data) => {
      output.said = (output.said + data).slice(-8000);
      output.killed = output.killed || processKilled.exec(output.said)?.[0].trim();
    });
    child.once('exit', (code, signal) => {
      if (!closing)
        crashed(`the browser process ended (${signal || `status ${code}`})`, output.said);
    });
    return browser;
  };
  // Forced colours, too, are a preference of the whole browser.
  const browserFor = (language, forcedColors) => {
    const key = `${language}${forcedColors ? ' forced colours' : ''}`;
    if (!browsers.has(key))
      browsers.set(key, puppeteer.launch({
        browser: 'firefox',
        executablePath,
        headless: true,
        extraPrefsFirefox: {
          'intl.accept_languages': language,
          'intl.locale.requested': language,
          // Nothing of the browser's own may reach the network while the page is tested.
          'network.captive-portal-service.enabled': false,
          'network.connectivity-service.enabled': false,
          ...(forcedColors ? { 'browser.display.document_color_use': 2 } : {}),
        },
      }).then(watch));
    return browsers.get(key);
  };
  return {
    name: 'firefox',
    probe() {
      const output = outputs.find((each) => each.killed);
      if (output && !closing)
        crashed(output.killed, output.said);
    },
    async close() {
      closing = true;
      for (const browser of browsers.values())
        await (await browser).close();
    },
    async open({ language, viewport, deviceScaleFactor, touch, forcedColors, after, initScripts, url }) {
      const browser = await browserFor(language, forcedColors);
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ ...viewport, deviceScaleFactor, hasTouch: Boolean(touch) });
      const problems = [];
      page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
      page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warn')
          problems.push(`console ${message.type() === 'warn' ? 'warning' : 'error'}: ${message.text()}`);
      });
      const requests = [];
      // The file's own pictures are data: URLs, which Firefox reports as requests too.
      page.on('request', (request) => request.url().startsWith('data:') || requests.push(request.url()));
      if (after)
        await page.goto(after);
      for (const script of initScripts)
        await page.evaluateOnNewDocument(sourceOf(script));
      await page.goto(url);
      // The keyboard focus, and with it :focus, goes to the tab in front.
      await page.bringToFront();
      let size = viewport;
      let ratio = deviceScaleFactor;
      return {
        url,
        requests,
        problems: async () => problems,
        close: () => context.close(),
        // The page's own querySelectorAll: puppeteer's $$ takes a tenth of a second over BiDi.
        query: async (css) => elementsOf(await page.evaluateHandle((selector) => [...document.querySelectorAll(selector)], css)),
        elements: async (fn, ...args) => elementsOf(await page.evaluateHandle(applied(fn), ...args)),
        // Firefox names ARIA's img role "image", as ARIA 1.3 allows.
        async queryRole(role, name) {
          const found = [];
          for (const each of role === 'img' || role === 'image' ? ['img', 'image'] : [role])
            found.push(...await page.$$(`::-p-aria([role=${quoted(each)}]${name === undefined ? '' : `[name=${quoted(name)}]`})`));
          return found;
        },
        evaluate: (fn, ...args) => page.evaluate(applied(fn), ...args),
        // Playwright's "Shift+Tab": the modifiers held around the key.
        async press(key) {
          const keys = key.split(/\+(?=.)/).map(keyName);
          for (const each of keys.slice(0, -1))
            await page.keyboard.down(each);
          await page.keyboard.press(keys[keys.length - 1]);
          for (const each of keys.slice(0, -1).reverse())
            await page.keyboard.up(each);
        },
        keyDown: (key) => page.keyboard.down(keyName(key)),
        keyUp: (key) => page.keyboard.up(keyName(key)),
        type: (text) => page.keyboard.type(text),
        mouseMove: (x, y) => page.mouse.move(x, y),
        mouseDown: ({ button = 'left', count = 1 } = {}) => page.mouse.down({ button, clickCount: count }),
        mouseUp: ({ button = 'left', count = 1 } = {}) => page.mouse.up({ button, clickCount: count }),
        touch: (action, x, y) => ({
          tap: () => page.touchscreen.tap(x, y),
          start: () => page.touchscreen.touchStart(x, y),
          move: () => page.touchscreen.touchMove(x, y),
          end: () => page.touchscreen.touchEnd(),
        })[action](),
        screenshot: async () => decodePng(Buffer.from(await page.screenshot({ type: 'png' }))),
        async setViewport(width, height) {
          size = { width, height };
          await page.setViewport({ ...size, deviceScaleFactor: ratio, hasTouch: Boolean(touch) });
        },
        async setDeviceScaleFactor(newRatio) {
          ratio = newRatio;
          await page.setViewport({ ...size, deviceScaleFactor: ratio, hasTouch: Boolean(touch) });
        },
        async setMetrics(width, height, newRatio) {
          size = { width, height };
          ratio = newRatio;
          await page.setViewport({ ...size, deviceScaleFactor: ratio, hasTouch: Boolean(touch) });
        },
        describe: async () => undefined,
      };
    },
  };
}
