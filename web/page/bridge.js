// The bridge between the page and the program compiled to WebAssembly: it
// starts the program, hands it every user event and the page's own events
// (a resize, a new screen scale, the page going away, the timer), and fits the
// window to the viewport. The program's requests reach `views` directly.
class Bridge {
  constructor(art, wasm) {
    this.art = art;
    this.wasm = wasm;
    this.views = new Views(this, art);
    this.module = null;
    addEventListener('resize', () => this.fit());
    this.watchRatio();
    // Closing the page is the only way to close a window of the program.
    addEventListener('pagehide', (event) => {
      if (!event.persisted && this.views.shown)
        this.closed(this.views.shown.id);
    });
  }

  // A change of the screen's scale factor fires no resize; a query for the
  // present ratio does, once, when it stops matching.
  watchRatio() {
    const query = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      this.watchRatio();
      this.fit();
    }, { once: true });
  }

  async load() {
    const wasmBinary = Bridge.decode(this.wasm);
    this.module = await createKelvaro({ page: this.views, numberMarks: Bridge.numberMarks, wasmBinary });
    this.begin();
  }

  // The engine's own base64 decoder where it has one, a few times faster; else
  // a plain loop, twice as fast as Uint8Array.from with a mapping function.
  static decode(base64) {
    if (Uint8Array.fromBase64)
      return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
      bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // Starts the program afresh.
  begin() {
    this.module._kelvaro_start();
  }

  // Starting failed: a short line where the window would be.
  failed(error) {
    for (const id of [...this.views.views.keys()])
      this.views.removeView(id);
    this.views.ended.hidden = true;
    document.getElementById('failed').hidden = false;
    console.error(error);
  }

  // The decimal and grouping marks of the browser's language, or of the
  // document's when the browser reports none that Intl takes.
  static numberMarks() {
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

  call(name, types, values) {
    this.module.ccall(name, null, types, values);
  }

  // One layout pixel is one CSS pixel at scale 1; the window scales as a whole
  // to fit the viewport, and sits on whole device pixels. A drawing area that
  // now covers another number of device pixels gets a raster of that size.
  fit() {
    const first = this.views.views.values().next().value;
    if (!first)
      return;
    const [width, height] = first.size;
    const s = Math.min(innerWidth / width, innerHeight / height);
    const ratio = devicePixelRatio;
    document.documentElement.style.setProperty('--s', s);
    for (const view of this.views.views.values()) {
      view.element.style.transform = at(Math.round(((innerWidth - width * s) / 2) * ratio),
        Math.round(((innerHeight - height * s) / 2) * ratio), ratio);
    }
    const picture = this.views.picture;
    if (!picture)
      return;
    const [rasterWidth, rasterHeight] = picture.fit(s, ratio);
    if (picture.raster && (rasterWidth !== picture.raster[0] || rasterHeight !== picture.raster[1])) {
      picture.setRaster([rasterWidth, rasterHeight]);
      this.module._kelvaro_set_raster(rasterWidth, rasterHeight);
    }
  }
}

const bridge = new Bridge(KelvaroArt, KelvaroWasm);
bridge.load().catch((error) => bridge.failed(error));
