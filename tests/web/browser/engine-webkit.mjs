// WebKit through selenium-webdriver: Debian's WebKitWebDriver driving the
// MiniBrowser of WebKitGTK, in an X server of its own. WebKitGTK takes its
// language from the process's locale and its device scale from GDK_SCALE, so
// each pair of them gets a driver of its own, started when first asked for.
// Classic WebDriver has no init scripts and no console: the page is opened
// from a copy of its file with the scripts placed before the page's own, and
// problems are read from the recorder those scripts install.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { decodePng } from './raster.mjs';
import { sourceOf } from './inpage.mjs';
import { childrenOf, running } from './engine-common.mjs';

const miniBrowserPaths = [
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/libexec/webkit2gtk-4.1/MiniBrowser',
];

// A program from its setting, else by its name on PATH.
const program = (setting, name) => (setting && !setting.endsWith('-NOTFOUND') ? setting : name);

function miniBrowserPath() {
  const setting = process.env.KELVARO_MINIBROWSER;
  if (setting && !setting.endsWith('-NOTFOUND'))
    return setting;
  const found = miniBrowserPaths.find((candidate) => existsSync(candidate));
  if (!found)
    throw new Error('no MiniBrowser found: install webkit2gtk-driver (libwebkit2gtk-4.1-0) or set KELVARO_MINIBROWSER');
  return found;
}

// Children of this process, stopped by their ids when it ends however it ends.
const children = new Set();
const stopChildren = () => {
  for (const child of children)
    child.kill('SIGTERM');
};
process.on('exit', stopChildren);
for (const signal of ['SIGINT', 'SIGTERM'])
  process.once(signal, () => {
    stopChildren();
    process.exit(128 + (signal === 'SIGINT' ? 2 : 15));
  });

function start(command, args, options) {
  const child = spawn(command, args, options);
  children.add(child);
  child.exited = new Promise((resolve) => child.once('exit', resolve));
  child.exited.then(() => children.delete(child));
  return child;
}

async function stop(child) {
  if (child.exitCode === null && child.signalCode === null)
    child.kill('SIGTERM');
  await child.exited;
}

// Polls a condition until it holds, for at most `timeout` ms.
async function until(condition, what, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await condition())
        return;
    } catch {
      // not yet
    }
    if (Date.now() > end)
      throw new Error(`gave up waiting: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// Room for the largest window at device scale 2.
const screen = { width: 3600, height: 2800 };

// Xvfb on a display it picks itself among the free ones.
async function startX() {
  const x = start(program(process.env.KELVARO_XVFB, 'Xvfb'),
    ['-displayfd', '3', '-screen', '0', `${screen.width}x${screen.height}x24`, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let said = '';
  x.stderr.on('data', (data) => { said = (said + data).slice(-2000); });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    x.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n'))
        resolve(`:${text.trim()}`);
    });
    x.once('exit', () => reject(new Error(`Xvfb did not start: ${said}`)));
    x.once('error', (error) => reject(new Error(`Xvfb did not start: ${error.message} (install xvfb or set KELVARO_XVFB)`)));
  });
  return { x, display };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The POSIX locale of a language tag, generated into a folder of the tests'
// own when the machine has not got it.
const localeOf = (language) => `${language.replace('-', '_')}.UTF-8`;

function localeEnvironment(language) {
  const name = localeOf(language);
  const installed = execFileSync('locale', ['-a'], { encoding: 'utf8' }).split('\n')
    .map((l) => l.toLowerCase().replace('utf-8', 'utf8'));
  if (installed.includes(name.toLowerCase().replace('utf-8', 'utf8')))
    return { LANG: name, LC_ALL: name };
  const folder = process.env.KELVARO_LOCALES || path.join(tmpdir(), 'kelvaro-locales');
  if (!existsSync(path.join(folder, name))) {
    mkdirSync(folder, { recursive: true });
    const scratch = mkdtempSync(path.join(folder, '.new-'));
    execFileSync('localedef', ['-i', language.replace('-', '_'), '-f', 'UTF-8', path.join(scratch, name)]);
    try {
      renameSync(path.join(scratch, name), path.join(folder, name));
    } catch {
      // another run made it meanwhile
    }
    rmSync(scratch, { recursive: true, force: true });
  }
  return { LANG: name, LC_ALL: name, LOCPATH: folder };
}

// Playwright's key names, as WebDriver's key codes.
const Keys = {
  ArrowRight: '\uE014', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowDown: '\uE015', PageUp: '\uE00E',
  PageDown: '\uE00F', Home: '\uE011', End: '\uE010', Tab: '\uE004', Space: ' ', Enter: '\uE007',
  Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Meta: '\uE03D', NumpadEnter: '\uE007',
};
const keyCode = (name) => {
  if (Keys[name])
    return Keys[name];
  if ([...name].length === 1)
    return name;
  throw new Error(`no WebDriver key for ${name}`);
};

// Where a candidate for a role query may be: elements with a role of their
// own or an implicit one. Which of them has the role is the engine's answer.
const roleCandidates = '[role], button, input, textarea, select, a[href], img, canvas, h1, h2, h3, h4, h5, h6, ' +
  'main, nav, header, footer, section, form, dialog, ul, ol, li, p, label';
const sameRole = (a, b) => a === b || (['img', 'image'].includes(a) && ['img', 'image'].includes(b));

function injected(html, initScripts) {
  const script = `<script>${initScripts.map(sourceOf).join('\n').replace(/<\/script/gi, '<\\/script')}</script>`;
  const charset = /<meta charset[^>]*>/i.exec(html);
  const at = charset ? charset.index + charset[0].length : html.indexOf('>', html.search(/<head/i)) + 1;
  return html.slice(0, at) + script + html.slice(at);
}

// On a busy machine WebKitWebDriver now and then fails to read back a script's
// result ("Could not parse script result"); the scripts the suites run read
// the page or make steps that a second run leaves as they are, so the script
// is run again.
async function resultOf(run, attempts = 3) {
  for (let attempt = 1; ; ++attempt) {
    try {
      return await run();
    } catch (error) {
      if (attempt >= attempts || !/Could not parse script result/.test(error.message))
        throw error;
    }
  }
}

// MiniBrowser's line when the page's process, WebKitWebProcess, has ended
// without being asked to.
const webProcessCrashed = /^.*WebProcess CRASHED.*$/m;

export async function launch(require, crashed) {
  const { Builder, Button, By, Origin } = require('selenium-webdriver');
  const binary = miniBrowserPath();
  const { x, display } = await startX();
  const copies = mkdtempSync(path.join(tmpdir(), 'kelvaro-webkit-'));
  // The MiniBrowser's toolbar would keep its window wider than the narrow
  // viewports the suites ask for; a style of its own lets it shrink.
  mkdirSync(path.join(copies, 'gtk-3.0'));
  writeFileSync(path.join(copies, 'gtk-3.0', 'gtk.css'),
    '* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n');
  let copiesMade = 0;
  const drivers = [];
  const sessions = [];
  const idle = new Map(); // language and scale -> sessions free to open a page in
  let closing = false;
  const browsers = []; // the MiniBrowsers the drivers started, by process id

  async function newSession(language, deviceScaleFactor) {
    const port = await freePort();
    const driver = start(program(process.env.KELVARO_WEBKITWEBDRIVER, 'WebKitWebDriver'), [`--port=${port}`], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, XDG_CONFIG_HOME: copies, DISPLAY: display, GDK_SCALE: String(deviceScaleFactor), ...localeEnvironment(language) },
    });
    // The driver's error output and the MiniBrowser's it started.
    let said = '';
    driver.stderr.on('data', (data) => {
      said = (said + data).slice(-8000);
      const line = webProcessCrashed.exec(said);
      if (line && !closing)
        crashed(line[0].trim(), said);
    });
    // Once it has served a session: a driver that cannot start says so below.
    let serving = false;
    driver.exited.then((code) => {
      if (serving && !closing)
        crashed(`WebKitWebDriver ended (${driver.signalCode || `status ${code}`})`, said);
    });
    drivers.push(driver);
    const server = `http://127.0.0.1:${port}`;
    await until(async () => (await fetch(`${server}/status`)).ok, `WebKitWebDriver on ${server} ${said}`);
    const session = await new Builder().usingServer(server).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary, args: ['--automation'] },
    }).build();
    // No script timeout: WebKit would time scripts with the page's setTimeout,
    // which is the page's fake clock here.
    await session.manage().setTimeouts({ script: null });
    sessions.push(session);
    serving = true;
    browsers.push(...childrenOf(driver.pid).filter((child) => child.name === 'MiniBrowser')
      .map((child) => ({ pid: child.pid, said: () => said })));
    return session;
  }

  return {
    name: 'webkit',
    // A MiniBrowser that ends says nothing: its driver answers with an empty
    // error, then "session deleted because of page crash or hang".
    probe() {
      const gone = browsers.find((browser) => !running(browser.pid));
      if (gone && !closing)
        crashed(`MiniBrowser (process ${gone.pid}) ended`, gone.said());
    },
    async close() {
      closing = true;
      for (const session of sessions)
        await session.quit().catch(() => {});
      for (const driver of drivers)
        await stop(driver);
      await stop(x);
      rmSync(copies, { recursive: true, force: true });
    },
    async open({ language, viewport, deviceScaleFactor, after, initScripts, url }) {
      const key = `${language} ${deviceScaleFactor}`;
      const free = idle.get(key) || [];
      idle.set(key, free);
      const driver = free.pop() || await newSession(language, deviceScaleFactor);
      const browserWindow = driver.manage().window();

      async function setViewport(width, height) {
        for (let attempt = 0; attempt < 4; ++attempt) {
          const [innerWidth, innerHeight, outerWidth, outerHeight] =
            await driver.executeScript('return [innerWidth, innerHeight, outerWidth, outerHeight]');
          if (innerWidth === width && innerHeight === height)
            return;
          const outer = { width: width + outerWidth - innerWidth, height: height + outerHeight - innerHeight };
          // With no window manager, the keyboard focus is the window under the
          // X pointer, which rests at the screen's centre: the window covers it.
          await browserWindow.setRect({ ...outer, x: Math.round(screen.width / 2 - outer.width / 2),
            y: Math.round(screen.height / 2 - outer.height / 2) });
          await until(async () => {
            const [w, h] = await driver.executeScript('return [innerWidth, innerHeight]');
            return w !== innerWidth || h !== innerHeight || (w === width && h === height);
          }, `a window of ${width} x ${height}`, 3000).catch(() => {});
        }
        throw new Error(`WebKit kept its viewport from becoming ${width} x ${height}`);
      }

      const file = path.join(copies, `kelvaro-${++copiesMade}.html`);
      writeFileSync(file, injected(readFileSync(fileURLToPath(url), 'utf8'), initScripts));
      await driver.get(after || 'about:blank');
      await setViewport(viewport.width, viewport.height);
      await driver.get(pathToFileURL(file).href);
      const actions = () => driver.actions();
      const evaluate = (fn, ...args) => resultOf(() => driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args));
      return {
        url: pathToFileURL(file).href,
        requests: null,
        problems: () => evaluate(() => window.__kelvaroProblems || ['the problem recorder is missing']),
        async close() {
          await driver.get('about:blank');
          rmSync(file, { force: true });
          free.push(driver);
        },
        navigate: (to) => driver.navigate().to(to),
        back: () => driver.navigate().back(),
        query: (css) => driver.findElements(By.css(css)),
        elements: evaluate,
        async queryRole(role, name) {
          const candidates = await driver.findElements(By.css(roleCandidates));
          const shown = await evaluate((...elements) => elements.map((element) => {
            const box = element.getBoundingClientRect();
            return !element.closest('[aria-hidden="true"], [hidden], [inert]') && box.width > 0 && box.height > 0 &&
              getComputedStyle(element).visibility !== 'hidden';
          }), ...candidates);
          const found = [];
          for (const [i, element] of candidates.entries()) {
            if (!shown[i] || !sameRole(await element.getAriaRole(), role))
              continue;
            if (name === undefined || (await element.getAccessibleName()) === name)
              found.push(element);
          }
          return found;
        },
        evaluate,
        async press(key) {
          const codes = key.split(/\+(?=.)/).map(keyCode);
          let chain = actions();
          for (const code of codes)
            chain = chain.keyDown(code);
          for (const code of [...codes].reverse())
            chain = chain.keyUp(code);
          await chain.perform();
        },
        keyDown: (key) => actions().keyDown(keyCode(key)).perform(),
        keyUp: (key) => actions().keyUp(keyCode(key)).perform(),
        type: (text) => actions().sendKeys(text).perform(),
        mouseMove: (x, y) => actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 })
          .perform(),
        // A press right after a release is the second of a double-click: the
        // browser tells one by its timing, as WebDriver has no count.
        mouseDown: ({ button = 'left' } = {}) => actions().press(Button[button.toUpperCase()]).perform(),
        mouseUp: ({ button = 'left' } = {}) => actions().release(Button[button.toUpperCase()]).perform(),
        screenshot: async () => decodePng(Buffer.from(await driver.takeScreenshot(), 'base64')),
        setViewport,
        describe: async () => undefined,
      };
    },
  };
}
