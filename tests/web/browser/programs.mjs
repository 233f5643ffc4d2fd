// Where a browser's program is: the setting CMake or the user passes, else the
// first of its names on PATH; never a download.
import { execFileSync } from 'node:child_process';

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
