// What the Chromium and Firefox back ends share.
import { execFileSync } from 'node:child_process';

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
