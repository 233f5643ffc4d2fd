// The runner's rule for a suite whose engine crashed (runner.mjs): a suite is
// run once more only when every failure was a crash of the engine's own
// process, and a second crash fails it. The engine's processes are killed by
// a signal while a small suite (rerun/crash.test.mjs) uses a page.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { engineName } from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The runner starts a test run of its own, which node's runner refuses to do
// inside a test file it runs: the variable that tells it so is left out.
const { NODE_TEST_CONTEXT, ...withoutTestContext } = process.env;

// The longest a run of the runner may take: a crash it does not see can leave
// the suite waiting on a page that is gone.
const runnerBound = 120000;

// The runner on the small suite: its status, its output, how many times the
// suite ran and what the runner recorded. It runs in a process group of its
// own, which is stopped whole if it outlasts the bound.
function runner(environment) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'kelvaro-rerun-'));
  const runs = path.join(scratch, 'runs');
  const reruns = path.join(scratch, 'reruns');
  const child = spawn(process.execPath, [path.join(here, 'runner.mjs'), path.join(here, 'rerun', 'crash.test.mjs'), 'crash_suite'], {
    env: { ...withoutTestContext, ...environment, KELVARO_RUNS: runs, KELVARO_RERUNS: reruns },
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,
  });
  let output = '';
  for (const stream of [child.stdout, child.stderr])
    stream.on('data', (data) => { output += data; });
  let outlasted = false;
  const bound = setTimeout(() => {
    outlasted = true;
    process.kill(-child.pid, 'SIGTERM');
  }, runnerBound);
  return new Promise((resolve) => {
    child.once('close', (code, signal) => {
      clearTimeout(bound);
      const records = existsSync(reruns) ? readdirSync(reruns).map((name) => [name, readFileSync(path.join(reruns, name), 'utf8')]) : [];
      const status = outlasted ? `stopped after ${runnerBound / 1000} s` : signal ?? code;
      const result = { status, output, records,
        runs: existsSync(runs) ? readFileSync(runs, 'utf8').trim().split('\n').length : 0 };
      rmSync(scratch, { recursive: true, force: true });
      resolve(result);
    });
  });
}

const cases = [
  { name: 'a failed assertion fails the suite and is not run again', environment: { KELVARO_ASSERT: '1' },
    status: 1, runs: 1, rerun: false },
  { name: 'the page\'s process killed by a signal in the first run: the suite runs once more and passes',
    environment: { KELVARO_CRASH: 'first', KELVARO_VICTIM: 'page' }, status: 0, runs: 2, rerun: true },
  { name: 'the browser\'s own process killed in the first run: the suite runs once more and passes',
    environment: { KELVARO_CRASH: 'first', KELVARO_VICTIM: 'browser' }, status: 0, runs: 2, rerun: true },
  { name: 'a crash in both runs fails the suite after the second',
    environment: { KELVARO_CRASH: 'every', KELVARO_VICTIM: 'page' }, status: 1, runs: 2, rerun: true },
  { name: 'a crash beside a failed assertion fails the suite at once',
    environment: { KELVARO_CRASH: 'first', KELVARO_VICTIM: 'page', KELVARO_ASSERT: '1' }, status: 1, runs: 1, rerun: false },
];

for (const c of cases)
  test(`${engineName}: ${c.name}`, async () => {
    const result = await runner(c.environment);
    const said = `the runner said:\n${result.output.slice(-6000)}`;
    assert.equal(result.status, c.status, said);
    assert.equal(result.runs, c.runs, said);
    assert.equal(/runs once more/.test(result.output), c.rerun, said);
    assert.deepEqual(result.records.map(([name]) => name), c.rerun ? ['crash_suite'] : [], said);
    if (c.rerun)
      assert.match(result.records[0][1], new RegExp(`^${engineName} crashed: .+\\n$`), said);
  });
