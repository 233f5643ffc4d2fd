// The page's tick and the part of it that uploads the changed pixels to the
// canvas, at device scale factors 1, 2 and 3, in Chromium, Firefox and WebKit.
//   node upload.mjs <kelvaro.html> <node_modules> [runs] [engine...]
// Each run is the longest there is (both carts under way for 10 s: 400 drawing
// ticks, both dropping a dot on every fourth), its 401 timer events called one
// after another in the page and timed as a whole: the engines give the page a
// coarse clock (0.1 ms in Chromium, 1 ms in Firefox), too coarse for one tick.
// Runs with the canvas's putImageData and runs with it made a no-op take turns,
// in pairs whose order alternates; the upload is the median of the pairs'
// differences, the tick the median of the runs that upload. `runs` (default 21) pairs.
import path from 'node:path';

const [html, modules, runsArgument, ...engines] = process.argv.slice(2).map((a, i) => (i < 2 ? path.resolve(a) : a));
const runs = Number(runsArgument || 21);
process.env.KELVARO_HTML = html;
process.env.KELVARO_NODE_MODULES = modules;
const { engineNames, launchEngine } = await import('../../tests/web/browser/driver.mjs');
const { openSimulation } = await import('../../tests/web/browser/support.mjs');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Keeps the page's Timer1 callback where the measuring script can call it.
function tickCatcher() {
  const setInterval = window.setInterval;
  window.setInterval = (callback, delay, ...args) => {
    window.__kelvaroTick = () => callback(...args);
    return setInterval(callback, delay, ...args);
  };
}

// One run's timer events in a row; the elapsed milliseconds on the engine's
// own clock (the tests' fake clock stands in for performance.now), and the
// putImageData calls and pixels.
function timedRun(upload) {
  const now = () => Performance.prototype.now.call(performance);
  const prototype = CanvasRenderingContext2D.prototype;
  const put = prototype.putImageData;
  let calls = 0;
  let pixels = 0;
  prototype.putImageData = upload ? function counted(...args) {
    ++calls;
    pixels += args[5] * args[6];
    return put.apply(this, args);
  } : () => {};
  const begin = now();
  for (let event = 0; event < 401; ++event)
    window.__kelvaroTick();
  const elapsed = now() - begin;
  prototype.putImageData = put;
  return { elapsed, calls, pixels };
}

async function measure(engine, deviceScaleFactor) {
  const k = await openSimulation(engine, { deviceScaleFactor, initScript: tickCatcher });
  await k.keys(1, 'Home');
  await k.keys(2, 'End');
  await k.keys(3, 'End');
  await k.keys(4, 'Home');
  await k.keys(7, 'End');
  const raster = await k.page.evaluate(() => {
    const canvas = document.querySelector('[data-name="Picture1"] canvas');
    return [canvas.width, canvas.height];
  });
  const whole = [];
  const differences = [];
  let counted = null;
  for (let run = 0; run < runs + 1; ++run) {
    const pair = {};
    for (const upload of run % 2 ? [false, true] : [true, false]) {
      await k.control('Command1').click();
      pair[upload] = await k.page.evaluate(timedRun, upload);
    }
    if (run === 0)
      continue; // the engine's first compiles
    whole.push(pair.true.elapsed);
    differences.push(pair.true.elapsed - pair.false.elapsed);
    counted = pair.true;
  }
  await k.close();
  const perTick = (milliseconds) => (milliseconds / 400) * 1000;
  return { raster, tick: perTick(median(whole)), upload: perTick(median(differences)), calls: counted.calls / 400,
    pixels: counted.pixels / 400 };
}

for (const name of engines.length ? engines : engineNames) {
  const engine = await launchEngine(name);
  for (const scale of [1, 2, 3]) {
    const m = await measure(engine, scale);
    console.log(`${name} x${scale} (raster ${m.raster.join(' x ')}): tick ${m.tick.toFixed(1)} us, ` +
      `upload ${m.upload.toFixed(1)} us (${((100 * m.upload) / m.tick).toFixed(0)} % of the tick); ` +
      `${m.calls.toFixed(2)} putImageData calls and ${m.pixels.toFixed(0)} pixels a tick`);
  }
  await engine.close();
}
