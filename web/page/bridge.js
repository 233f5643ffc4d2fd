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
    this.zoom = 1;
    this.screens = []; // the screen scale and the viewport's device pixels the last two fits saw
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

  keyDown(window, name, key, repeat) {
    this.call('kelvaro_key_down', ['number', 'string', 'string', 'number'], [window, name, key, repeat ? 1 : 0]);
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

  // The browser's zoom, told from a new screen scale: a zoom keeps the
  // viewport's size in device pixels, where a move to another screen or a new
  // scale for the screen changes it. Some browsers zoom in two steps, the
  // scale first and the viewport after, or the other way round: a step that
  // did not zoom is weighed again with the one after it.
  followZoom() {
    const ratio = devicePixelRatio;
    const now = { ratio, width: innerWidth * ratio, height: innerHeight * ratio, zoomed: false };
    const [before, last] = this.screens;
    if (last && now.ratio === last.ratio && now.width === last.width && now.height === last.height)
      return;
    // A viewport in whole CSS pixels is a device pixel or so off the one before.
    const zoomedFrom = (was) => was && was.ratio !== ratio &&
      Math.abs(now.width - was.width) <= Math.max(ratio, was.ratio) + 1 &&
      Math.abs(now.height - was.height) <= Math.max(ratio, was.ratio) + 1;
    const from = zoomedFrom(last) ? last : last && !last.zoomed && zoomedFrom(before) ? before : null;
    if (from) {
      this.zoom *= ratio / from.ratio;
      now.zoomed = true;
    }
    this.screens = [last, now];
  }

  // One layout pixel is one CSS pixel at scale 1; the window scales as a whole
  // to fit the viewport, times the browser's zoom, and sits on whole device
  // pixels, centred where it fits and scrolled where it does not. A drawing
  // area that now covers another number of device pixels gets a raster of that size.
  fit() {
    this.followZoom();
    const first = this.views.views.values().next().value;
    if (!first)
      return;
    const [width, height] = first.size;
    const s = Math.min(innerWidth / width, innerHeight / height) * this.zoom;
    const ratio = devicePixelRatio;
    document.documentElement.style.setProperty('--s', s);
    const stage = this.views.stage;
    // Half a CSS pixel over is a rounding, not a window too large.
    stage.classList.toggle('scrolls', width * s > innerWidth + 0.5 || height * s > innerHeight + 0.5);
    const spare = (room, size) => Math.round((Math.max(0, room - size) / 2) * ratio);
    for (const view of this.views.views.values())
      view.element.style.transform = at(spare(stage.clientWidth, width * s), spare(stage.clientHeight, height * s), ratio);
    if (s !== this.views.scale) {
      this.views.scale = s;
      this.module?._kelvaro_place_targets(s);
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
