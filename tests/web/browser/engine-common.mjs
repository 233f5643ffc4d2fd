// What the Chromium and Firefox back ends share.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';

// Where a browser's program is: the setting CMake or the user passes, else the
// first of its names on PATH; never a download.

export function findProgram(setting, names, advice) {
  if (setting && !setting.endsWith('-NOTFOUND'))
    return setting;
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error(advice);
}

// The elements of an array the page made, as handles, in its order.
export async function elementsOf(array) {
  const properties = [...(await array.getProperties())].filter(([key]) => /^\d+$/.test(key))
    .sort(([a], [b]) => Number(a) - Number(b));
  await array.dispose();
  return properties.map(([, handle]) => handle.asElement()).filter(Boolean);
}

// A crash of the engine's own process, told apart from a failure of the page
// or of a test: the suite's runner runs a suite whose only failures are these
// once more.
export class EngineCrash extends Error {
  constructor(engine, line, options) {
    super(`${engine} crashed: ${line}`, options);
    this.name = 'EngineCrash';
    this.crashLine = line;
  }
}

// The state letter and parent of a process from /proc, or null once it is gone.
function processState(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const [state, parent] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { state, parent: Number(parent), name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')) };
  } catch {
    return null;
  }
}

// The processes a process started, by name.
export function childrenOf(pid) {
  return readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))
    .map((entry) => ({ pid: Number(entry), ...processState(entry) }))
    .filter((child) => child.parent === pid);
}

// Whether a process still runs: not gone, not a zombie waiting to be reaped.
export function running(pid) {
  const state = processState(pid);
  return state !== null && state.state !== 'Z' && state.state !== 'X';
}
