// One way for the suites to drive a page, whichever engine shows it: a small
// part of Playwright's page and locator API, kept the same in every engine.
// The engines' back ends (engine-*.mjs) give only the primitives: open a page,
// find elements, run a function in the page, keys, pointer, screenshot.
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

import { EngineCrash } from './engine-common.mjs';
import { crop } from './raster.mjs';

export { EngineCrash };

export const engineNames = ['chromium', 'firefox', 'webkit'];
export const engineName = process.env.KELVARO_ENGINE || 'chromium';
if (!engineNames.includes(engineName))
  throw new Error(`KELVARO_ENGINE is ${engineName}, not one of ${engineNames.join(', ')}`);

// What an engine's driver cannot do, with the reason a suite prints when it
// leaves that part out there. The other engines cover it.
export const limits = {
  chromium: {
    backForwardCache: 'Playwright starts Chromium with its back/forward cache turned off',
    // A real screen scale (--force-device-scale-factor) shows such a canvas pixel for pixel.
    fractionalCanvas: 'Chromium\'s emulated screen scale resamples a canvas whose size is not whole CSS pixels',
  },
  firefox: {
    describe: 'puppeteer over WebDriver BiDi reads no accessible description',
    pinch: 'puppeteer over WebDriver BiDi has no two-finger gesture (the page lets one through, as checked)',
  },
  webkit: {
    touch: 'classic WebDriver has no touch input for WebKitGTK',
    newScale: 'WebKitGTK takes its screen scale from GDK_SCALE when it starts, and no driver call changes it',
    fractionalScale: 'WebKitGTK\'s screen scale, GDK_SCALE, is a whole number',
    requests: 'classic WebDriver shows no network requests (the page\'s own record of refused loads is checked)',
    describe: 'classic WebDriver reads no accessible description',
    pinch: 'classic WebDriver has no two-finger gesture for WebKitGTK (the page lets one through, as checked)',
    forcedColors: 'WebKitGTK has no forced colours',
    otherButtons: 'WebKitWebDriver lets go of a right or middle button as the primary one, which clicks',
    // Not a part left out: how the clock is moved there (see Page's clock).
    promiseResults: 'WebKitWebDriver now and then cannot parse the result of a script that waits on a promise',
  },
};

const modules = process.env.KELVARO_NODE_MODULES;

export async function launchEngine(name = engineName) {
  if (!modules || !existsSync(path.join(modules, 'playwright-core')))
    throw new Error('the test packages are not installed: run `npm ci` beside package.json in the build tree');
  const require = createRequire(path.join(path.dirname(modules), 'package.json'));
  const { launch } = await import(`./engine-${name}.mjs`);
  const watch = crashWatch(name);
  const engine = await watch.call(() => launch(require, watch.report));
  return Object.assign(watch.guard(engine), { name, cannot: limits[name] });
}

// How long a failed call waits for the notice of a crash that may have caused
// it: the engine's process reports it on a pipe of its own, a moment later.
const crashNoticeBound = 2000;

// The crash of an engine's own process, as its back end reports it with
// report(line, output), at once or when its probe() looks after a call that
// failed: from then on every call of the engine, and any call still waiting,
// fails with an EngineCrash, so that what a crash broke is not taken for a
// test's failure.
function crashWatch(engine) {
  let crash = null;
  let noticed;
  const crashed = new Promise((resolve) => { noticed = resolve; });
  const waiting = new Set();
  const error = (cause) => new EngineCrash(engine, crash, cause ? { cause } : undefined);

  function report(line, output) {
    if (crash)
      return;
    crash = line;
    const lastLines = output.trimEnd().split('\n').slice(-40).join('\n');
    console.error(`${engine} crashed: ${line}\n--- the end of ${engine}'s error output ---\n${lastLines}\n---`);
    noticed();
    for (const reject of waiting)
      reject(error());
  }

  function call(run) {
    if (crash)
      return Promise.reject(error());
    return new Promise((resolve, reject) => {
      waiting.add(reject);
      Promise.resolve().then(run).then((result) => {
        waiting.delete(reject);
        resolve(result);
      }, async (failure) => {
        waiting.delete(reject);
        if (!(failure instanceof EngineCrash) && !crash) {
          await Promise.race([crashed, new Promise((done) => setTimeout(done, crashNoticeBound))]);
          if (!crash)
            await probe?.();
        }
        reject(crash && !(failure instanceof EngineCrash) ? error(failure) : failure);
      });
    });
  }

  // Each function of a tab called through call().
  const guardTab = (tab) => Object.fromEntries(Object.entries(tab).map(([key, value]) =>
    [key, typeof value === 'function' ? (...args) => call(() => value(...args)) : value]));

  // The engine's own functions likewise, its pages' tabs guarded. Closing
  // still runs after a crash, to stop what is left of the engine, and then
  // fails no test.
  let probe = null;
  function guard(engineItself) {
    probe = engineItself.probe;
    return {
      ...engineItself,
      open: async (options) => guardTab(await call(() => engineItself.open(options))),
      close: () => engineItself.close().catch((failure) => {
        if (!crash)
          throw failure;
      }),
    };
  }

  return { report, call, guard };
}

// Polls a condition until it holds, for at most `timeout` ms. The bound is
// generous: on a machine busy with other work a browser may take seconds to
// run an idle callback or lay out a page, and a wait that never ends still
// fails well inside the suite's own time limit.
export async function until(condition, what, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > end)
      throw new Error(`gave up waiting: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

export class Unsupported extends Error {}

// Moves the page's clock by a script that returns at once, then asks until the
// step is done: for a driver that cannot be trusted with a promise's result.
let steps = 0;
async function stepAndPoll(tab, milliseconds) {
  // Numbered, so that the same step asked for twice moves the clock once.
  await tab.evaluate((ms, id) => {
    if (window.__kelvaroStep && window.__kelvaroStep.id === id)
      return;
    const step = { id, done: false, error: null };
    window.__kelvaroStep = step;
    window.__kelvaroClock.runFor(ms).then(() => { step.done = true; },
      (error) => { step.error = String(error); step.done = true; });
  }, milliseconds, ++steps);
  let error = null;
  await until(async () => {
    const step = await tab.evaluate(() => ({ done: window.__kelvaroStep.done, error: window.__kelvaroStep.error }));
    error = step.error;
    return step.done;
  }, `the page's clock moved by ${milliseconds} ms`, 30000);
  if (error)
    throw new Error(error);
}

export class Page {
  constructor(engine, tab) {
    this.engine = engine;
    this.tab = tab;
    this.pointer = { x: 0, y: 0 };
    const page = this;
    this.keyboard = {
      press: (key) => tab.press(key),
      // A key held down: each further down is one of its auto-repeats.
      down: (key) => tab.keyDown(key),
      up: (key) => tab.keyUp(key),
      type: (text) => tab.type(text),
    };
    this.mouse = {
      async move(x, y, { steps = 1 } = {}) {
        const from = page.pointer;
        for (let i = 1; i <= steps; ++i)
          await tab.mouseMove(from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
        page.pointer = { x, y };
      },
      // `button`: 'left' (the default), 'right' or 'middle'; `count`: 2 for
      // the second press of a double-click.
      down: ({ button = 'left', count = 1 } = {}) => tab.mouseDown({ button, count }),
      up: ({ button = 'left', count = 1 } = {}) => tab.mouseUp({ button, count }),
      async click(x, y) {
        await page.mouse.move(x, y);
        await tab.mouseDown();
        await tab.mouseUp();
      },
    };
    // One finger: a tap, or a touch that starts, moves and ends.
    const touch = (action) => (...args) => {
      if (engine.cannot.touch)
        throw new Unsupported(engine.cannot.touch);
      return tab.touch(action, ...args);
    };
    this.touchscreen = { tap: touch('tap'), start: touch('start'), move: touch('move'), end: touch('end') };
    // The page's own clock (the fake every engine installs): timers run only
    // as far as a test moves it.
    this.clock = {
      runFor: (milliseconds) => (engine.cannot.promiseResults ? stepAndPoll(tab, milliseconds)
        : tab.evaluate((ms) => window.__kelvaroClock.runFor(ms), milliseconds)),
    };
  }

  // The address the page was opened at.
  url() {
    return this.tab.url;
  }

  close() {
    return this.tab.close();
  }

  // Calls fn(arg) in the page, as Playwright's page.evaluate does.
  evaluate(fn, ...arg) {
    return this.tab.evaluate(fn, ...arg.slice(0, 1));
  }

  title() {
    return this.evaluate(() => document.title);
  }

  // To another address, or back in the history, by the driver's own commands
  // where the engine has them: WebKitWebDriver may never answer a script that
  // sends its page away. Elsewhere the page's script goes, and its call may
  // fail as the page does.
  async navigate(url) {
    if (this.tab.navigate)
      return this.tab.navigate(url);
    return this.tab.evaluate((to) => { location.href = to; }, url).catch(() => {});
  }

  async back() {
    if (this.tab.back)
      return this.tab.back();
    return this.tab.evaluate(() => history.back()).catch(() => {});
  }

  locator(css) {
    return new Locator(this, [{ css }]);
  }

  getByRole(role, options = {}) {
    return new Locator(this, [{ role, name: options.name }]);
  }

  getByText(text) {
    return new Locator(this, [{ text }]);
  }

  // The viewport as the screen shows it, one pixel per device pixel.
  screenshot() {
    return this.tab.screenshot();
  }

  setViewportSize({ width, height }) {
    return this.tab.setViewport(width, height);
  }

  // Another screen scale for the open page, as a move to another screen makes.
  setDeviceScaleFactor(ratio) {
    if (this.engine.cannot.newScale)
      throw new Unsupported(this.engine.cannot.newScale);
    return this.tab.setDeviceScaleFactor(ratio);
  }

  // The viewport and the screen scale at once, as the browser's zoom changes
  // them: the page sees one change, not two.
  setMetrics({ width, height }, ratio) {
    if (this.engine.cannot.newScale)
      throw new Unsupported(this.engine.cannot.newScale);
    return this.tab.setMetrics(width, height, ratio);
  }

  // Two fingers moved apart by `scale` about (x, y): the page's own zoom.
  pinch(x, y, scale) {
    if (this.engine.cannot.pinch)
      throw new Unsupported(this.engine.cannot.pinch);
    return this.tab.pinch(x, y, scale);
  }

  // The engine's accessible role and description of the node of that name, or
  // undefined where the driver cannot read them.
  describe(name) {
    return this.tab.describe(name);
  }
}

// Elements found in steps, each within those the step before found: CSS, an
// accessible role (and name, matched whole) as the engine computes them, or
// a text the element shows. Found afresh at every use, as Playwright's are.
export class Locator {
  constructor(page, steps) {
    this.page = page;
    this.steps = steps;
  }

  locator(css) {
    return new Locator(this.page, [...this.steps, { css }]);
  }

  getByRole(role, options = {}) {
    return new Locator(this.page, [...this.steps, { role, name: options.name }]);
  }

  getByText(text) {
    return new Locator(this.page, [...this.steps, { text }]);
  }

  async all() {
    const { tab } = this.page;
    let scopes = null;
    for (const step of this.steps) {
      let found;
      if (step.css !== undefined) {
        found = scopes ? await tab.elements((css, ...within) =>
          [...new Set(within.flatMap((scope) => [...scope.querySelectorAll(css)]))], step.css, ...scopes)
          : await tab.query(step.css);
      } else if (step.role !== undefined) {
        found = await tab.queryRole(step.role, step.name);
      } else {
        // The innermost elements whose text holds it, spaces folded.
        found = await tab.elements((text) => {
          const fold = (s) => s.replace(/\s+/g, ' ').trim();
          const holds = (element) => fold(element.textContent).includes(fold(text));
          return [...document.body.querySelectorAll('*')]
            .filter((element) => holds(element) && ![...element.children].some(holds));
        }, step.text);
      }
      if (scopes && step.css === undefined)
        found = await tab.elements((count, ...elements) => {
          const within = elements.slice(0, count);
          return elements.slice(count).filter((element) => within.some((scope) => scope !== element && scope.contains(element)));
        }, scopes.length, ...scopes, ...found);
      scopes = found;
    }
    return scopes;
  }

  async count() {
    return (await this.all()).length;
  }

  describeSteps() {
    return this.steps.map((s) => (s.css !== undefined ? s.css : s.role !== undefined
      ? `role ${s.role}${s.name !== undefined ? ` "${s.name}"` : ''}` : `text "${s.text}"`)).join(' >> ');
  }

  // Calls fn(element, arg) in the page, waiting a while for the element to
  // appear. Found by CSS alone, the element is found and used in one call.
  async evaluate(fn, ...arg) {
    let result;
    await until(async () => (result = await this.attempt(fn, arg[0])).count !== 0,
      `an element for ${this.describeSteps()}`);
    if (result.count !== undefined)
      throw new Error(`${result.count} elements for ${this.describeSteps()}, not one`);
    return result.value;
  }

  // { value } of fn(element, arg) if there is one element, else { count }.
  async attempt(fn, arg) {
    if (!this.steps.every((step) => step.css !== undefined)) {
      const found = await this.all();
      return found.length === 1 ? { value: await this.page.tab.evaluate(fn, found[0], arg) } : { count: found.length };
    }
    const selector = this.steps.map((step, i) => (i === 0 ? step.css : `:is(${step.css})`)).join(' ');
    const inPage = new Function('selector', 'arg', `return (async () => {
      const found = document.querySelectorAll(selector);
      return found.length === 1 ? { value: await (${fn})(found[0], arg) } : { count: found.length };
    })();`);
    return this.page.tab.evaluate(inPage, selector, arg);
  }

  async boundingBox() {
    return this.evaluate((element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    });
  }

  async centre(position) {
    const box = await this.evaluate((element) => {
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    });
    return position ? [box.x + position.x, box.y + position.y] : [box.x + box.width / 2, box.y + box.height / 2];
  }

  // A click where the pointer would make it: nothing waits for the element
  // to be enabled, so `force` changes nothing.
  async click({ position } = {}) {
    const [x, y] = await this.centre(position);
    await this.page.mouse.click(x, y);
  }

  async hover({ position } = {}) {
    const [x, y] = await this.centre(position);
    await this.page.mouse.move(x, y);
  }

  async tap({ position } = {}) {
    const [x, y] = await this.centre(position);
    await this.page.touchscreen.tap(x, y);
  }

  focus() {
    return this.evaluate((element) => element.focus());
  }

  async fill(text) {
    await this.evaluate((element) => {
      element.focus();
      element.select();
    });
    if (text === '')
      await this.page.keyboard.press('Delete');
    else
      await this.page.keyboard.type(text);
  }

  inputValue() {
    return this.evaluate((element) => element.value);
  }

  getAttribute(name) {
    return this.evaluate((element, attribute) => element.getAttribute(attribute), name);
  }

  textContent() {
    return this.evaluate((element) => element.textContent);
  }

  innerText() {
    return this.evaluate((element) => element.innerText);
  }

  // As Playwright has it: one element, its box not empty, and not visibility: hidden.
  async isVisible() {
    const { value } = await this.attempt((element) => {
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    });
    return value === true;
  }

  isDisabled() {
    return this.evaluate((element) => Boolean(element.disabled));
  }

  async waitFor() {
    await until(() => this.isVisible(), `${this.describeSteps()} visible`);
  }

  // What the screen shows of the element, one pixel per device pixel.
  async screenshot() {
    const box = await this.boundingBox();
    const ratio = await this.page.evaluate(() => devicePixelRatio);
    const shot = await this.page.screenshot();
    const left = Math.round(box.x * ratio);
    const top = Math.round(box.y * ratio);
    const right = Math.min(shot.width, Math.round((box.x + box.width) * ratio));
    const bottom = Math.min(shot.height, Math.round((box.y + box.height) * ratio));
    return crop(shot, left, top, right - left, bottom - top);
  }
}
