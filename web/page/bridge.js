// The bridge between the page and the program compiled to WebAssembly: it
// starts the program, hands it every user event and the page's own events
// (a resize, a new screen scale, the page going away, the timer). The
// program's requests reach `views` directly.
import { createKelvaro } from 'kelvaro-module';
import { Views } from './views.js';

class Bridge {
  // `wasm`: a promise of the module's WebAssembly bytes.
  constructor(art, wasm) {
    this.wasm = wasm;
    this.views = new Views(this, art);
    this.marks = null;
    this.module = null;
    addEventListener('resize', () => this.views.fit());
    this.watchRatio();
    // Closing the page is the only way to close a window of the program.
    addEventListener('pagehide', (event) => {
      if (!event.persisted && this.views.shownId !== null)
        this.closed(this.views.shownId);
    });
  }

  // A change of the screen's scale factor fires no resize; a query for the
  // present ratio does, once, when it stops matching.
  watchRatio() {
    const query = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      this.watchRatio();
      this.views.fit();
    }, { once: true });
  }

  // The program takes over the title view the page has shown, hears the press
  // that view had before, if any, and the number marks are read when the
  // browser is idle after that, so that the first "Continuar" does not wait
  // for them. `pressed` gives that press's control and stops keeping one.
  async load(pressed) {
    const wasmBinary = new Uint8Array(await this.wasm);
    this.module = await createKelvaro({ page: this.views, numberMarks: () => this.numberMarks(), wasmBinary });
    this.begin();
    const name = pressed();
    if (name)
      this.activated(this.views.shownId, name);
    document.getElementById('stage').removeAttribute('aria-busy');
    (window.requestIdleCallback ?? Bridge.nextTask)(() => this.numberMarks());
  }

  // Runs `work` in a task of its own, soon: a message, not a timer, which an
  // engine may hold back.
  static nextTask(work) {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => work();
    channel.port2.postMessage(0);
  }

  numberMarks() {
    this.marks ??= Bridge.readNumberMarks();
    return this.marks;
  }

  // Starts the program afresh.
  begin() {
    this.module._kelvaro_start();
  }

  // The decimal and grouping marks of the browser's language, or of the
  // document's when the browser reports none that Intl takes.
  static readNumberMarks() {
    for (const language of [navigator.language, document.documentElement.lang]) {
      let parts;
      try {
        parts = new Intl.NumberFormat(language).formatToParts(1234567.5);
      } catch {
        continue; // a tag Intl rejects ("C", "", "x-invalid_tag")
      }
      const mark = (type) => parts.find((part) => part.type === type)?.value ?? '';
      return [mark('decimal'), mark('group')];
    }
    return ['.', ','];
  }

  raise(action, number) {
    this.call('kelvaro_raise', ['number', 'number'], [action, number]);
  }

  pointerDown(window, name) {
    this.call('kelvaro_pointer_down', ['number', 'string'], [window, name]);
  }

  pointerUp(window, name) {
    this.call('kelvaro_pointer_up', ['number', 'string'], [window, name]);
  }

  // Whether the program spent the key: the browser must then do nothing more with it.
  keyDown(window, name, key, repeat) {
    const types = ['number', 'string', 'string', 'number'];
    return this.module.ccall('kelvaro_key_down', 'number', types, [window, name, key, repeat ? 1 : 0]) === 1;
  }

  activated(window, name) {
    this.call('kelvaro_activated', ['number', 'string'], [window, name]);
  }

  closed(window) {
    this.call('kelvaro_closed', ['number'], [window]);
  }

  timer() {
    this.call('kelvaro_timer', [], []);
  }

  // The slider model's answers for HScroll`number`: `views` hands them to its scroll bar.
  sliderRules(number) {
    const module = this.module;
    return {
      key: (value, key, shortcut, held) => module.ccall('kelvaro_slider_key', 'number',
        ['number', 'number', 'string', 'number', 'number'], [number, value, key, shortcut, held]),
      arrow: (value, direction) => module._kelvaro_slider_arrow(number, value, direction),
      side: (value, point) => module._kelvaro_slider_side(number, value, point),
      page: (value, point, side) => module._kelvaro_slider_page(number, value, point, side),
      offset: (position) => module._kelvaro_slider_offset(number, position),
      at: (offset) => module._kelvaro_slider_at(number, offset),
    };
  }

  call(name, types, values) {
    this.module.ccall(name, null, types, values);
  }

  // The window is drawn at another scale: `scale` CSS pixels a layout pixel.
  placeTargets(scale) {
    this.module?._kelvaro_place_targets(scale);
  }

  // The drawing area covers another number of device pixels.
  setRaster(width, height) {
    this.module._kelvaro_set_raster(width, height);
  }
}

// The title view that came with the page shows the emblem, for every later showing too.
const { module, failed, pressed } = document.currentScript;
const art = { emblem: document.querySelector('.view img')?.getAttribute('src') ?? '' };
const bridge = new Bridge(art, module);
// Starting failed: a short line where the window would be.
bridge.load(pressed).catch((error) => {
  bridge.views.removeAll();
  failed(error);
});
