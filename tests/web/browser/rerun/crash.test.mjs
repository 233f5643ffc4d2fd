// A small suite for the test of the runner's rule (rerun.test.mjs), not run
// by itself: a page, and in the run KELVARO_CRASH names ("first", "every") a
// process of the engine killed by a signal while the page is in use, chosen
// by KELVARO_VICTIM ("page" or "browser"); KELVARO_ASSERT set fails an
// assertion in the suite's first test. Each run adds a line to the file
// KELVARO_RUNS.
import assert from 'node:assert/strict';
import { appendFileSync, readFileSync, readdirSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { engineName, launch, open } from '../support.mjs';

const attempt = Number(process.env.KELVARO_ATTEMPT || 1);
appendFileSync(process.env.KELVARO_RUNS, `run ${attempt}\n`);
const crash = { first: attempt === 1, every: true }[process.env.KELVARO_CRASH] ?? false;

// The processes this one started, and theirs, with their command lines.
function descendants(root = process.pid) {
  const all = readdirSync('/proc').filter((entry) => /^\d+$/.test(entry)).flatMap((pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      return [{ pid: Number(pid), parent, command: readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ') }];
    } catch {
      return []; // ended meanwhile
    }
  });
  const found = [];
  const walk = (pid) => all.filter((p) => p.parent === pid).forEach((p) => { found.push(p); walk(p.pid); });
  walk(root);
  return found;
}

// The engine's process that shows pages, and its own main process.
const victims = {
  webkit: { page: /\/WebKitWebProcess /, browser: /\/MiniBrowser / },
  chromium: { page: /--type=renderer (?!.*--top-chrome-webui)/, browser: /^\S*chromium (?!.*--type=)/ },
  firefox: { page: /-contentproc .*-isForBrowser/, browser: /^\S*firefox(-esr)? (?!.*-contentproc)/ },
}[engineName];

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

test('a page that starts', async () => {
  const k = await open(browser);
  assert.equal(await k.page.title(), process.env.KELVARO_ASSERT ? 'another title' : 'Kelvaro.');
  await k.close();
});

test('a page whose engine may be killed while it is in use', async () => {
  const k = await open(browser);
  await k.continue();
  if (crash) {
    const killed = descendants().filter((p) => victims[process.env.KELVARO_VICTIM || 'page'].test(p.command));
    assert.ok(killed.length > 0, `a process to kill among ${descendants().map((p) => p.command.slice(0, 60))}`);
    for (const { pid } of killed)
      process.kill(pid, 'SIGKILL');
  }
  await k.keys(3, 'ArrowRight');
  assert.equal(await k.box(3), '0,1');
  await k.close();
});

test('a page after it', async () => {
  const k = await open(browser);
  await k.continue();
  assert.equal(await k.box(3), '0');
  await k.close();
});
