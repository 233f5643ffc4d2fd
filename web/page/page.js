'use strict';
// The page's half of the program's two views. It builds the elements the
// program asks for, carries out its requests (texts, enabled flags, focus, the
// timer, the canvas) and reports each user action as the event the program
// gave that control. No rule of the program lives here.
(() => {
  // How long a held arrow or track waits before it repeats, then how often, as
  // desktop scroll bars do.
  const RepeatDelay = 500;
  const RepeatInterval = 50;

  // Keys on a scroll bar: Left and Right one step, Page Up and Page Down a page
  // (Page Up towards the low end), Home and End to the ends.
  const Keys = {
    ArrowLeft: (bar) => bar.value - bar.single,
    ArrowRight: (bar) => bar.value + bar.single,
    PageUp: (bar) => bar.value - bar.page,
    PageDown: (bar) => bar.value + bar.page,
    Home: (bar) => bar.minimum,
    End: (bar) => bar.maximum,
  };

  // Scroll-bar parts in layout pixels, as the desktop style draws them.
  const ArrowWidth = 14;
  const ThumbMinimum = 26;

  const px = (value) => `calc(var(--s) * ${value}px)`;
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

  function place(element, [left, top, width, height]) {
    Object.assign(element.style, { left: px(left), top: px(top), width: px(width), height: px(height) });
  }

  function applyFont(element, font) {
    element.style.fontFamily = `"${font.face}", "Arial Unicode MS", Arial, "Liberation Sans", sans-serif`;
    element.style.fontSize = `calc(var(--s) * ${font.points}pt)`;
    element.style.fontWeight = font.bold ? 'bold' : 'normal';
    element.style.fontStyle = font.italic ? 'italic' : 'normal';
  }

  function colourOf(colour) {
    return `rgb(${colour & 0xff}, ${(colour >> 8) & 0xff}, ${(colour >> 16) & 0xff})`;
  }

  // A horizontal scroll bar whose value changes only by committed steps: an
  // arrow (held, it repeats), a click in the track (a page towards the click,
  // repeating while held), a dragged thumb (committed on release) or a key.
  class ScrollBar {
    constructor(element, layoutWidth, onChange) {
      this.element = element;
      this.layoutWidth = layoutWidth;
      this.onChange = onChange;
      this.minimum = 0;
      this.maximum = 0;
      this.single = 1;
      this.page = 1;
      this.value = 0;
      this.position = 0; // where the thumb shows; differs from value only while dragged
      this.enabled = true;
      this.drag = null;
      this.repeat = null;

      element.setAttribute('role', 'scrollbar');
      element.setAttribute('aria-orientation', 'horizontal');
      element.classList.add('scrollbar');
      this.lower = this.part('arrow lower');
      this.track = this.part('track');
      this.thumb = document.createElement('div');
      this.thumb.className = 'thumb';
      this.track.append(this.thumb);
      this.raise = this.part('arrow raise');

      this.lower.addEventListener('pointerdown', (event) => this.press(event, () => this.commit(this.value - this.single)));
      this.raise.addEventListener('pointerdown', (event) => this.press(event, () => this.commit(this.value + this.single)));
      this.track.addEventListener('pointerdown', (event) => this.pressTrack(event));
      this.thumb.addEventListener('pointerdown', (event) => this.startDrag(event));
      element.addEventListener('keydown', (event) => this.key(event));
      element.addEventListener('lostpointercapture', () => this.release());
      element.addEventListener('pointerup', () => this.release());
      element.addEventListener('pointercancel', () => this.release());
      element.addEventListener('pointermove', (event) => this.move(event));
    }

    part(className) {
      const part = document.createElement('div');
      part.className = className;
      part.setAttribute('aria-hidden', 'true');
      this.element.append(part);
      return part;
    }

    setRange(minimum, maximum, single, page) {
      Object.assign(this, { minimum, maximum, single, page });
      this.element.setAttribute('aria-valuemin', minimum);
      this.element.setAttribute('aria-valuemax', maximum);
      this.value = this.position = clamp(this.value, minimum, maximum);
      this.render();
    }

    setEnabled(enabled) {
      this.enabled = enabled;
      if (!enabled)
        this.cancel();
      this.element.classList.toggle('disabled', !enabled);
      this.element.setAttribute('aria-disabled', String(!enabled));
      this.element.tabIndex = enabled ? this.tabIndex : -1;
    }

    // The thumb's length and travel, in layout pixels.
    geometry() {
      const track = this.layoutWidth - 2 * ArrowWidth;
      const range = this.maximum - this.minimum;
      const thumb = Math.min(track, Math.max(ThumbMinimum, (track * this.page) / (range + this.page)));
      return { track, thumb, travel: track - thumb };
    }

    render() {
      const { track, thumb, travel } = this.geometry();
      const range = this.maximum - this.minimum || 1;
      const offset = (travel * (this.position - this.minimum)) / range;
      this.thumb.style.left = `${(100 * offset) / track}%`;
      this.thumb.style.width = `${(100 * thumb) / track}%`;
      this.element.setAttribute('aria-valuenow', this.value);
    }

    commit(value) {
      value = clamp(value, this.minimum, this.maximum);
      this.position = value;
      if (value === this.value) {
        this.render();
        return;
      }
      this.value = value;
      this.render();
      this.onChange();
    }

    // A left-button press on an enabled bar takes its pointer and the focus, and
    // ends whatever press or drag went before. Returns whether it was taken.
    grab(event) {
      if (!this.enabled || event.button !== 0)
        return false;
      event.preventDefault();
      event.stopPropagation();
      this.element.focus();
      this.element.setPointerCapture(event.pointerId);
      this.cancel();
      return true;
    }

    // A held arrow or track steps at once, then again and again until let go.
    press(event, step, keepGoing = () => true) {
      if (!this.grab(event))
        return;
      step();
      const repeat = { timer: 0 };
      const again = () => {
        if (this.repeat !== repeat || !this.enabled)
          return;
        if (keepGoing())
          step();
        repeat.timer = setTimeout(again, RepeatInterval);
      };
      repeat.timer = setTimeout(again, RepeatDelay);
      this.repeat = repeat;
    }

    // A page towards the pointer, until the thumb reaches it.
    pressTrack(event) {
      if (event.target !== this.track)
        return;
      this.pointerX = event.clientX;
      const direction = () => {
        const thumb = this.thumb.getBoundingClientRect();
        return this.pointerX < thumb.left ? -1 : this.pointerX >= thumb.right ? 1 : 0;
      };
      const first = direction();
      this.press(event, () => this.commit(this.value + first * this.page), () => direction() === first);
    }

    startDrag(event) {
      if (!this.grab(event))
        return;
      this.drag = { x: event.clientX, from: this.position };
    }

    move(event) {
      if (event.clientX !== undefined)
        this.pointerX = event.clientX;
      if (!this.drag)
        return;
      const { travel } = this.geometry();
      const scale = this.track.getBoundingClientRect().width / (this.layoutWidth - 2 * ArrowWidth);
      const moved = (event.clientX - this.drag.x) / scale;
      const range = this.maximum - this.minimum;
      const steps = travel > 0 ? Math.round((moved * range) / travel) : 0;
      this.position = clamp(this.drag.from + steps, this.minimum, this.maximum);
      this.render();
    }

    // Letting go ends a repeat, and commits a dragged thumb where it is.
    release() {
      this.stopRepeat();
      if (this.drag) {
        this.drag = null;
        this.commit(this.position);
      }
    }

    // Drops whatever the pointer was doing, committing nothing.
    cancel() {
      this.stopRepeat();
      if (this.drag) {
        this.drag = null;
        this.position = this.value;
        this.render();
      }
    }

    stopRepeat() {
      if (this.repeat)
        clearTimeout(this.repeat.timer);
      this.repeat = null;
    }

    key(event) {
      const target = Keys[event.key];
      if (!target || event.altKey || event.ctrlKey || event.metaKey)
        return;
      event.preventDefault();
      if (this.enabled && !this.drag)
        this.commit(target(this));
    }
  }

  class View {
    constructor(id, closeEvent, width, height, caption) {
      this.id = id;
      this.closeEvent = closeEvent;
      this.size = [width, height];
      this.caption = caption;
      this.controls = new Map();
      this.lastFocus = null;
      this.element = document.createElement('div');
      this.element.className = 'view';
      this.element.hidden = true;
      this.element.setAttribute('role', 'group');
      this.element.setAttribute('aria-label', caption);
      this.element.addEventListener('focusin', (event) => { this.lastFocus = event.target; });
    }

    labelId(number) {
      return `view${this.id}-label${number}`;
    }

    // The focusable controls in their tab order.
    focusable() {
      return [...this.controls.values()]
        .filter((control) => control.tabIndex >= 0 && control.element.tabIndex >= 0 && !control.element.disabled)
        .sort((a, b) => a.tabIndex - b.tabIndex);
    }
  }

  class Page {
    constructor(art) {
      this.art = art;
      this.stage = document.getElementById('stage');
      this.ended = document.getElementById('ended');
      this.views = new Map();
      this.shown = null;
      this.sliders = new Map();
      this.timer = null;
      this.picture = null;
      addEventListener('resize', () => this.fit());
      document.addEventListener('visibilitychange', () => this.armTimer());
      // Closing the page is the only way to close a window of the program.
      addEventListener('pagehide', (event) => {
        if (!event.persisted && this.shown)
          this.module._kelvaro_event(this.shown.closeEvent, 0);
      });
    }

    // The browser's language gives the number marks, as the desktop's locale does.
    static numberMarks() {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1234567.5);
      const mark = (type, fallback) => (parts.find((part) => part.type === type) || { value: fallback }).value;
      return [mark('decimal', '.'), mark('group', ',')];
    }

    begin(module) {
      this.module = module;
      this.ended.hidden = true;
      module.ccall('kelvaro_start', null, ['string', 'string'], Page.numberMarks());
    }

    // One layout pixel is one CSS pixel at scale 1; the window scales as a
    // whole to fit the viewport, and sits on whole device pixels.
    scale() {
      const [width, height] = this.views.get(0).size;
      return Math.min(innerWidth / width, innerHeight / height);
    }

    fit() {
      if (!this.views.has(0))
        return;
      const s = this.scale();
      const ratio = devicePixelRatio;
      document.documentElement.style.setProperty('--s', s);
      for (const view of this.views.values()) {
        const [width, height] = view.size;
        view.element.style.left = `${Math.round(((innerWidth - width * s) / 2) * ratio) / ratio}px`;
        view.element.style.top = `${Math.round(((innerHeight - height * s) / 2) * ratio) / ratio}px`;
      }
      if (this.picture) {
        // The canvas spans whole device pixels and shows its fixed raster
        // scaled by nearest neighbour, so no pixel is ever a blend.
        const [width, height] = this.picture.area;
        this.picture.canvas.style.width = `${Math.round(width * s * ratio) / ratio}px`;
        this.picture.canvas.style.height = `${Math.round(height * s * ratio) / ratio}px`;
      }
    }

    createView(id, closeEvent, width, height, caption) {
      this.removeView(id);
      const view = new View(id, closeEvent, width, height, caption);
      this.views.set(id, view);
      this.stage.append(view.element);
      document.title = caption;
      this.fit();
    }

    removeView(id) {
      const view = this.views.get(id);
      if (!view)
        return;
      view.element.remove();
      this.views.delete(id);
      if (this.shown === view)
        this.shown = null;
    }

    addControl(viewId, row) {
      const view = this.views.get(viewId);
      const report = () => this.module._kelvaro_event(row.event, row.number);
      let element;
      switch (row.kind) {
        case 'label':
          element = document.createElement('div');
          element.className = 'label';
          element.textContent = row.text;
          if (row.number > 0)
            element.id = view.labelId(row.number);
          if (row.centred)
            element.classList.add('centred');
          break;
        case 'image':
          element = document.createElement('img');
          element.src = this.art.emblem;
          element.alt = '';
          element.draggable = false;
          break;
        case 'button':
          element = document.createElement('button');
          element.type = 'button';
          element.textContent = row.text;
          element.addEventListener('click', report);
          break;
        case 'box':
          element = document.createElement('input');
          element.type = 'text';
          element.autocomplete = 'off';
          element.spellcheck = false;
          element.value = row.text;
          element.setAttribute('aria-labelledby', view.labelId(row.number));
          break;
        case 'slider': {
          element = document.createElement('div');
          const bar = new ScrollBar(element, row.place[2], report);
          bar.tabIndex = row.tabIndex + 1;
          element.setAttribute('aria-labelledby', view.labelId(row.number));
          this.sliders.set(row.name, bar);
          break;
        }
      }
      element.classList.add('control');
      element.dataset.name = row.name;
      place(element, row.place);
      applyFont(element, row.font);
      if (row.colour >= 0)
        element.style.color = colourOf(row.colour);
      // Positive tab indices give the window's own focus order.
      if (row.tabIndex >= 0)
        element.tabIndex = row.tabIndex + 1;
      view.controls.set(row.name, { element, tabIndex: row.tabIndex });
      view.element.append(element);
    }

    setSliderRange(name, minimum, maximum, single, page) {
      this.sliders.get(name).setRange(minimum, maximum, single, page);
    }

    // The drawing area: a sunken frame around a canvas whose raster is fixed
    // now, at the device pixels the area covers at this scale.
    addPicture(viewId, row) {
      const view = this.views.get(viewId);
      const frame = document.createElement('div');
      frame.className = 'control picture';
      frame.dataset.name = row.name;
      place(frame, row.place);
      frame.style.borderWidth = px(row.border);
      frame.tabIndex = row.tabIndex + 1;
      frame.setAttribute('role', 'img');
      frame.setAttribute('aria-label', row.label);
      const description = document.createElement('span');
      description.id = `view${viewId}-picture-description`;
      description.hidden = true;
      description.textContent = row.description;
      frame.setAttribute('aria-describedby', description.id);

      const area = [row.place[2] - 2 * row.border, row.place[3] - 2 * row.border];
      const s = this.scale() * devicePixelRatio;
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, Math.round(area[0] * s));
      canvas.height = Math.max(1, Math.round(area[1] * s));
      frame.append(canvas, description);
      view.controls.set(row.name, { element: frame, tabIndex: row.tabIndex });
      view.element.append(frame);
      this.picture = { canvas, area, context: canvas.getContext('2d') };
      this.fit();
      return [canvas.width, canvas.height];
    }

    show(id) {
      for (const view of this.views.values())
        view.element.hidden = view.id !== id;
      const view = this.views.get(id);
      // A hidden view takes no input: a held arrow or a dragged thumb lets go.
      for (const bar of this.sliders.values())
        if (!view.element.contains(bar.element))
          bar.cancel();
      this.shown = view;
      document.title = view.caption;
      const again = view.lastFocus && view.element.contains(view.lastFocus) ? view.lastFocus : null;
      const target = again || (view.focusable()[0] || {}).element;
      if (target)
        target.focus();
    }

    // The program has ended: no timer runs, the views go, one line stays.
    end(line, button) {
      this.stopTimer();
      for (const bar of this.sliders.values())
        bar.cancel();
      this.sliders.clear();
      for (const id of [...this.views.keys()])
        this.removeView(id);
      this.picture = null;
      this.ended.replaceChildren();
      const text = document.createElement('p');
      text.textContent = line;
      const again = document.createElement('button');
      again.type = 'button';
      again.textContent = button;
      again.addEventListener('click', () => this.begin(this.module));
      this.ended.append(text, again);
      this.ended.hidden = false;
      again.focus();
    }

    control(viewId, name) {
      return this.views.get(viewId).controls.get(name).element;
    }

    sliderValue(name) {
      return this.sliders.get(name).value;
    }

    finishSliderDrags() {
      for (const bar of this.sliders.values())
        if (bar.drag)
          bar.release();
    }

    setEnabled(viewId, name, enabled) {
      const bar = this.sliders.get(name);
      if (bar)
        bar.setEnabled(enabled);
      else
        this.control(viewId, name).disabled = !enabled;
    }

    hasFocus(viewId, name) {
      const view = this.views.get(viewId);
      const element = this.control(viewId, name);
      return view === this.shown ? document.activeElement === element : view.lastFocus === element;
    }

    focus(viewId, name) {
      const element = this.control(viewId, name);
      this.views.get(viewId).lastFocus = element;
      if (this.shown && this.shown.id === viewId)
        element.focus();
    }

    setText(name, text) {
      for (const view of this.views.values()) {
        const control = view.controls.get(name);
        if (control && control.element instanceof HTMLInputElement)
          control.element.value = text;
      }
    }

    // Timer1 ticks on the wall clock while the page is visible; a tick missed
    // while it is hidden is not made up.
    startTimer(milliseconds, event) {
      this.timer = { milliseconds, event, interval: 0 };
      this.armTimer();
    }

    stopTimer() {
      if (this.timer)
        clearInterval(this.timer.interval);
      this.timer = null;
    }

    armTimer() {
      if (!this.timer)
        return;
      clearInterval(this.timer.interval);
      this.timer.interval = 0;
      if (document.visibilityState === 'visible') {
        const { event } = this.timer;
        this.timer.interval = setInterval(() => this.module._kelvaro_event(event, 0), this.timer.milliseconds);
      }
    }

    blit(heap, pixels, stride, left, top, right, bottom) {
      const { canvas, context } = this.picture;
      const image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, stride * canvas.height * 4), stride,
        canvas.height);
      context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
    }

    // The text's coverage in the page's sans-serif face, its line's top at row 0.
    renderText(text, pixelSize) {
      const canvas = this.textCanvas || (this.textCanvas = document.createElement('canvas'));
      const font = `${pixelSize}px sans-serif`;
      let context = canvas.getContext('2d', { willReadFrequently: true });
      context.font = font;
      const metrics = context.measureText(text);
      const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
      const width = Math.max(1, Math.ceil(metrics.width) + 1);
      const height = Math.max(1, ascent + Math.ceil(metrics.fontBoundingBoxDescent));
      canvas.width = width;
      canvas.height = height;
      context = canvas.getContext('2d', { willReadFrequently: true });
      context.font = font;
      context.fillStyle = '#000';
      context.fillText(text, 0, ascent);
      const rgba = context.getImageData(0, 0, width, height).data;
      const coverage = new Uint8Array(width * height);
      for (let i = 0; i < coverage.length; ++i)
        coverage[i] = rgba[4 * i + 3];
      return { width, height, coverage };
    }
  }

  const page = new Page(KelvaroArt);
  // A plain loop: twice as fast as Uint8Array.from with a mapping function.
  const text = atob(KelvaroWasm);
  const wasmBinary = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i)
    wasmBinary[i] = text.charCodeAt(i);
  createKelvaro({ page, wasmBinary }).then((module) => page.begin(module));
})();
