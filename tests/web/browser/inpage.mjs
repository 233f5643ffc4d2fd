// Scripts every engine installs in the page before the page's own scripts run,
// so that the suites see the same page in each: a clock that moves only when a
// test moves it, and a record of what the page complained about.

// The page's time stands still until `__kelvaroClock.runFor(ms)` moves it. Its
// timers then fire in the order of their due times (ties in the order they were
// set), each in a task of its own, so promise jobs and events between them run
// as they would in real time. Date starts at 1000 ms past the epoch.
export function fakeClock() {
  if (window.__kelvaroClock)
    return;
  const real = { setTimeout, Date, MessageChannel, timers: { setTimeout, setInterval, clearTimeout, clearInterval } };
  const start = 1000;
  let now = 0;
  let nextId = 1;
  const timers = new Map();
  // Every timer the page sets, in order, as { delay, repeat }: what it asked
  // for, whether or not it ever fires.
  const made = [];
  const delayOf = (delay) => {
    const number = Number(delay);
    return Number.isFinite(number) && number > 0 ? number : 0;
  };
  const add = (callback, delay, args, repeat) => {
    const id = nextId++;
    made.push({ delay: Number(delay), repeat });
    if (typeof callback === 'function')
      timers.set(id, { callback, args, due: now + delayOf(delay), interval: repeat ? Math.max(1, delayOf(delay)) : 0, id });
    return id;
  };
  const clear = (id) => { timers.delete(Number(id)); };
  window.setTimeout = (callback, delay, ...args) => add(callback, delay, args, false);
  window.setInterval = (callback, delay, ...args) => add(callback, delay, args, true);
  window.clearTimeout = clear;
  window.clearInterval = clear;

  class FakeDate extends real.Date {
    constructor(...args) {
      if (args.length === 0)
        super(start + now);
      else
        super(...args);
    }
    static now() {
      return start + now;
    }
  }
  window.Date = FakeDate;
  Object.defineProperty(performance, 'now', { value: () => now, configurable: true });

  // A task of the page's own, not a timer: a message through a channel.
  const channel = new real.MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => waiting.shift()();
  const nextTask = () => new Promise((resolve) => {
    waiting.push(resolve);
    channel.port2.postMessage(0);
  });

  let running = Promise.resolve();
  const runFor = async (milliseconds) => {
    const target = now + delayOf(milliseconds);
    for (let fired = 0; ; ++fired) {
      if (fired > 100000)
        throw new Error('the fake clock fired 100000 timers in one step: a timer loop?');
      let next = null;
      for (const timer of timers.values())
        if (timer.due <= target && (!next || timer.due < next.due || (timer.due === next.due && timer.id < next.id)))
          next = timer;
      if (!next)
        break;
      now = next.due;
      if (next.interval)
        next.due += next.interval;
      else
        timers.delete(next.id);
      try {
        next.callback(...next.args);
      } catch (error) {
        reportError(error);
      }
      await nextTask();
    }
    now = target;
    await nextTask();
  };
  window.__kelvaroClock = {
    // Steps are queued: a second call waits for the first to finish.
    runFor: (milliseconds) => (running = running.then(() => runFor(milliseconds))),
    // Runs a tool of the tests' own (one that waits on timers of its own) with
    // the real timers; the page's timers stay where they are meanwhile.
    async withRealTimers(work) {
      const current = Object.fromEntries(Object.keys(real.timers).map((name) => [name, window[name]]));
      Object.assign(window, real.timers);
      try {
        return await work();
      } finally {
        Object.assign(window, current);
      }
    },
    now: () => now,
    pending: () => timers.size,
    made: () => made.slice(),
  };
}

// Uncaught errors, refused promises, refused fetches and the page's console
// errors and warnings, for engines whose driver does not report them.
export function problemRecorder() {
  if (window.__kelvaroProblems)
    return;
  const problems = [];
  window.__kelvaroProblems = problems;
  addEventListener('error', (event) => problems.push(`page error: ${event.message}`));
  addEventListener('unhandledrejection', (event) =>
    problems.push(`page error: ${event.reason && event.reason.message ? event.reason.message : event.reason}`));
  document.addEventListener('securitypolicyviolation', (event) =>
    problems.push(`refused: ${event.violatedDirective} ${event.blockedURI}`));
  for (const level of ['error', 'warn']) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      problems.push(`console ${level === 'warn' ? 'warning' : level}: ${args.map(String).join(' ')}`);
      original(...args);
    };
  }
}

// The source text of a script that runs `script` at once, for engines that take
// init scripts as text.
// The size of what the program drew on a canvas, as window.__kelvaroDrawn(canvas):
// its opaque top-left corner, for the raster is opaque and the page draws
// nothing past it (a canvas may be a few pixels larger, to be a whole number of
// CSS pixels).
export function drawnReader() {
  window.__kelvaroDrawn = (canvas) => {
    const { width, height } = canvas;
    const row = width ? canvas.getContext('2d').getImageData(0, 0, width, 1).data : [];
    const column = height ? canvas.getContext('2d').getImageData(0, 0, 1, height).data : [];
    let w = 0, h = 0;
    while (w < width && row[w * 4 + 3] === 255)
      ++w;
    while (h < height && column[h * 4 + 3] === 255)
      ++h;
    return [w, h];
  };
}

export const sourceOf = (script) => (typeof script === 'function' ? `(${script})();` : String(script));
