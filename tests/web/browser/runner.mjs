// Runs one browser suite under node's test runner:
//   node runner.mjs SUITE-FILE NAME
// and runs it once more when every failure was a crash of the engine's own
// process (an EngineCrash, see driver.mjs), never a test's failure: a second
// crash, or any other failure, fails at once. Each second run is recorded as a
// line in a file named NAME in the folder KELVARO_RERUNS, for the test
// command to list.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { run } from 'node:test';
import { tap } from 'node:test/reporters';

const [suite, name] = process.argv.slice(2);
if (!suite || !name) {
  console.error('usage: node runner.mjs SUITE-FILE NAME');
  process.exit(2);
}

// The suite's failures, each as the error that failed it. A test that failed
// only because a subtest did adds none of its own.
async function runSuite(attempt) {
  const failures = [];
  process.env.KELVARO_ATTEMPT = String(attempt); // the suite's processes inherit it
  const stream = run({ files: [path.resolve(suite)] });
  stream.on('test:fail', (test) => {
    const error = test.details.error;
    if (error?.failureType !== 'subtestsFailed')
      failures.push({ test: test.name, error: error?.cause ?? error });
  });
  // TAP, as node's runner writes it when its output is not a terminal.
  const report = stream.compose(tap);
  report.pipe(process.stdout, { end: false });
  await new Promise((resolve) => report.once('end', resolve));
  return failures;
}

const crashOf = (failures) => failures.length > 0 && failures.every(({ error }) => error?.name === 'EngineCrash')
  && failures[0].error.message;

const first = await runSuite(1);
const crash = crashOf(first);
if (!crash) {
  process.exitCode = first.length ? 1 : 0;
} else {
  const note = `${name}: ${crash}; ${first.length} of its tests failed by it, so the suite runs once more`;
  console.log(`\n${note}\n`);
  if (process.env.KELVARO_RERUNS) {
    mkdirSync(process.env.KELVARO_RERUNS, { recursive: true });
    writeFileSync(path.join(process.env.KELVARO_RERUNS, name), `${crash}\n`);
  }
  const second = await runSuite(2);
  if (second.length)
    console.log(`\n${name}: the second run failed too${crashOf(second) ? ', by another crash' : ''}`);
  process.exitCode = second.length ? 1 : 0;
}
