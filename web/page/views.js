// The program's windows as views of the page, and their controls, built from
// the records the program sends: one record a control, in its tab order.
// Sizes are layout pixels times --u, a thousand layout pixels at the scale at
// which the window fits the viewport, which the style works out. No rule of the
// program lives here: the views carry out what the program asks and report
// what the user does, raw, for the program to judge.
import { adopt, adopted, make } from './dom.js';
import { PictureCanvas } from './picture.js';
import { ScrollBar, beyond, pointerZone } from './scrollbar.js';

const px = (value) => `calc(var(--u) * ${value / 1000})`;

function place(element, [left, top, width, height]) {
  Object.assign(element.style, { left: px(left), top: px(top), width: px(width), height: px(height) });
}

// A font record's faces in the order to try, then its generic family.
const fontFamily = (font) => [...font.faces.map((face) => JSON.stringify(face)), font.generic].join(', ');

function applyFont(element, font) {
  element.style.fontFamily = fontFamily(font);
  element.style.fontSize = px((font.points * 4) / 3);
  element.style.fontWeight = font.bold ? 'bold' : 'normal';
  element.style.fontStyle = font.italic ? 'italic' : 'normal';
}

class View {
  constructor(record) {
    this.id = record.id;
    this.size = [record.width, record.height];
    this.caption = record.caption;
    this.controls = new Map();
    this.element = make('div');
    this.element.className = 'view';
    this.element.hidden = true;
    this.element.setAttribute('role', 'group');
    this.element.setAttribute('aria-label', record.caption);
    place(this.element, [0, 0, record.width, record.height]);
  }

  labelId(number) {
    return `view${this.id}-label${number}`;
  }
}

// The stage that holds the views, and the page's half of every request of the
// program about them. User input goes to `program`, the bridge: raise,
// pointerDown, pointerUp, keyDown, activated, timer, begin, setRaster when
// the drawing area comes to cover another number of device pixels, and
// placeTargets when the window is drawn at another scale.
export class Views {
  constructor(program, art) {
    this.program = program;
    this.art = art;
    this.stage = document.getElementById('stage');
    this.ended = document.getElementById('ended');
    this.views = new Map();
    this.shown = null;
    this.sliders = new Map();
    this.picture = null;
    this.timer = null;
    this.scale = 0; // CSS pixels a layout pixel, once the window is fitted
    // Where the program's announcements are said: there from the start, as a
    // live region must be before it speaks.
    this.said = document.createElement('div');
    this.said.className = 'unseen';
    this.said.setAttribute('role', 'status');
    this.stage.append(this.said);
    this.zoom = 1;
    this.screens = []; // the screen scale and the viewport's device pixels the last two fits saw
    // The title view as the page brought it, for the program to take over.
    adopt(this.stage.querySelector('.view'));
    document.addEventListener('visibilitychange', () => this.armTimer());
    // Zoomed past the viewport, the control the keyboard reaches shows whole.
    this.stage.addEventListener('focusin', (event) => {
      if (this.stage.classList.contains('scrolls'))
        event.target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    });
    // Heard at the document, before any control: a press is often let go
    // away from the control it began on.
    for (const type of ['pointerup', 'pointercancel'])
      document.addEventListener(type, (event) => this.released(event), { capture: true });
  }

  // The pointer let go, reported with the control of the shown view it is over.
  released(event) {
    // Another button let go ends no press of the primary one.
    if (!this.shown || (event.type === 'pointerup' && event.button !== 0))
      return;
    const control = event.target instanceof Element ? event.target.closest('.control') : null;
    const name = control && this.shown.element.contains(control) ? control.dataset.name : '';
    this.program.pointerUp(this.shown.id, name);
  }

  createView(record) {
    this.removeView(record.id);
    const view = new View(record);
    this.views.set(view.id, view);
    // The window's size in layout pixels, for the style to fit it to the viewport.
    this.stage.style.setProperty('--w', view.size[0]);
    this.stage.style.setProperty('--h', view.size[1]);
    this.stage.append(view.element);
    this.ended.hidden = true;
    document.title = view.caption;
    this.fit();
  }

  removeView(id) {
    const view = this.views.get(id);
    if (!view)
      return;
    for (const [name, bar] of this.sliders)
      if (view.element.contains(bar.element)) {
        bar.cancel();
        this.sliders.delete(name);
      }
    if (this.picture && view.element.contains(this.picture.frame))
      this.picture = null;
    view.element.remove();
    this.views.delete(id);
    if (this.shown === view)
      this.shown = null;
  }

  addControl(viewId, record) {
    const view = this.views.get(viewId);
    const element = this.makeControl(view, record);
    element.classList.add('control');
    element.dataset.name = record.name;
    // The drawing area places itself, on whole device pixels.
    if (record.kind !== 'picture')
      place(element, record.place);
    if (record.font)
      applyFont(element, record.font);
    if (record.align)
      element.style.textAlign = record.align;
    if (record.colour)
      element.style.color = record.colour;
    view.controls.set(record.name, element);
    view.element.append(element);
  }

  makeControl(view, record) {
    switch (record.kind) {
      case 'label': {
        const element = make('div');
        element.className = 'label';
        element.textContent = record.text;
        if (record.number > 0)
          element.id = view.labelId(record.number);
        return element;
      }
      case 'image': {
        const element = make('img');
        element.src = this.art.emblem;
        element.alt = '';
        element.draggable = false;
        return element;
      }
      case 'button': {
        const element = make('button');
        element.type = 'button';
        element.textContent = record.text;
        // The raw press and keys go first, so the program can tell whether
        // the activation that follows is a press.
        element.addEventListener('pointerdown', (event) => {
          // A press on a greyed button leaves the focus where it was, as on
          // the desktop: the browser would take it away from the focused control.
          if (element.disabled)
            event.preventDefault();
          // Only the primary button presses one; the others begin no press.
          if (event.button === 0)
            this.program.pointerDown(view.id, record.name);
        });
        // A key the program has spent goes no further: its activation would
        // press the control the focus went to, in the next view or on the ended page.
        element.addEventListener('keydown', (event) => {
          if (this.program.keyDown(view.id, record.name, event.key, event.repeat))
            event.preventDefault();
        });
        element.addEventListener('click', () => this.program.activated(view.id, record.name));
        return element;
      }
      case 'box': {
        const element = make('input');
        element.type = 'text';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.defaultValue = record.text;
        element.readOnly = record.readOnly;
        element.setAttribute('aria-labelledby', view.labelId(record.number));
        return element;
      }
      case 'slider': {
        const element = make('div');
        const bar = new ScrollBar(element, record, this.program.sliderRules(record.number),
          () => this.program.raise(record.action, record.number));
        element.setAttribute('aria-labelledby', view.labelId(record.number));
        this.sliders.set(record.name, bar);
        return element;
      }
      case 'picture': {
        this.picture = new PictureCanvas(record);
        return this.picture.frame;
      }
    }
    throw new Error(`no control of kind ${record.kind}`);
  }

  // The raster the drawing area shows from now on: the device pixels it covers.
  takeRaster() {
    this.fit();
    this.picture.setRaster(this.picture.fitted);
    return this.picture.raster;
  }

  show(id, focus) {
    for (const view of this.views.values())
      view.element.hidden = view.id !== id;
    const view = this.views.get(id);
    // A hidden view takes no input: a held arrow or a dragged thumb lets go.
    for (const bar of this.sliders.values())
      if (!view.element.contains(bar.element))
        bar.cancel();
    this.shown = view;
    document.title = view.caption;
    this.setFocus(id, focus);
    adopted();
  }

  // The id of the view that shows, or null.
  get shownId() {
    return this.shown ? this.shown.id : null;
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

  // The style scales the window as a whole to fit the viewport, one layout
  // pixel one CSS pixel at scale 1, times the browser's zoom, and sets it on
  // whole CSS pixels, which are whole device pixels unless the screen's scale
  // has a fraction: centred where it fits, scrolled where it does not. A
  // drawing area that now covers another number of device pixels gets a
  // raster of that size, and each control's pointer zone is placed anew for
  // another scale. Nothing here reads the layout.
  fit() {
    const ratio = devicePixelRatio;
    if (Number.isInteger(ratio))
      this.stage.style.removeProperty('--snap');
    else
      this.stage.style.setProperty('--snap', `${1 / ratio}px`);
    const first = this.views.values().next().value;
    if (!first || !innerWidth || !innerHeight)
      return;
    this.followZoom();
    const [width, height] = first.size;
    const s = Math.min(innerWidth / width, innerHeight / height) * this.zoom;
    if (this.zoom === 1)
      this.stage.style.removeProperty('--zoom');
    else
      this.stage.style.setProperty('--zoom', this.zoom);
    // Half a CSS pixel over is a rounding, not a window too large.
    this.stage.classList.toggle('scrolls', width * s > innerWidth + 0.5 || height * s > innerHeight + 0.5);
    if (s !== this.scale) {
      this.scale = s;
      this.program.placeTargets(s);
    }
    const picture = this.picture;
    if (!picture)
      return;
    const [rasterWidth, rasterHeight] = picture.fit(s, ratio);
    if (picture.raster && (rasterWidth !== picture.raster[0] || rasterHeight !== picture.raster[1])) {
      picture.setRaster([rasterWidth, rasterHeight]);
      this.program.setRaster(rasterWidth, rasterHeight);
    }
  }

  // No view stays, and no line for an ended program.
  removeAll() {
    for (const id of [...this.views.keys()])
      this.removeView(id);
    this.ended.hidden = true;
  }

  // The program has ended: no timer runs, the views go, one line stays.
  end(record) {
    this.stopTimer();
    for (const id of [...this.views.keys()])
      this.removeView(id);
    this.ended.replaceChildren();
    applyFont(this.ended, record.font);
    const text = document.createElement('p');
    text.textContent = record.line;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = record.button;
    // A held key's repeats come here from the control that ended the program.
    again.addEventListener('keydown', (event) => {
      if (event.repeat)
        event.preventDefault();
    });
    again.addEventListener('click', () => this.program.begin());
    this.ended.append(text, again);
    this.ended.hidden = false;
    again.focus();
  }

  control(viewId, name) {
    return this.views.get(viewId).controls.get(name);
  }

  // The name of the control of this view that has the keyboard focus, or "".
  focusedControl(viewId) {
    const view = this.views.get(viewId);
    const focused = document.activeElement;
    if (!view || view !== this.shown || !focused || !view.element.contains(focused))
      return '';
    return focused.closest('.control')?.dataset.name || '';
  }

  setFocus(viewId, name) {
    const element = name && this.control(viewId, name);
    if (element)
      element.focus();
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

  // The pointer zone of a control, `beyond` it by layout pixels (left, top,
  // right, bottom), for the scale the window shows at now.
  setTargets(viewId, name, reach) {
    const bar = this.sliders.get(name);
    if (bar) {
      bar.setZones(reach);
      return;
    }
    const element = this.control(viewId, name);
    const zone = [...element.children].find((child) => child.classList.contains('zone')) ?? pointerZone(element);
    // Measured inside the button's border.
    const [left, top, right, bottom] = reach.beyond.map((layout) => beyond(layout, 1));
    Object.assign(zone.style, { left, top, right, bottom });
  }

  // The page's colours and its focus mark, as custom properties of its style,
  // each named as the program names it.
  setLook(look) {
    const style = document.documentElement.style;
    for (const [name, value] of Object.entries(look))
      style.setProperty(name, String(value));
  }

  // What the drawing area shows, as the program tells it now.
  describe(text) {
    this.picture.description.textContent = text;
  }

  // Says a sentence once, without moving the focus: each one a new line of a
  // polite live region, so that the same sentence twice is said twice.
  announce(sentence) {
    const line = document.createElement('p');
    line.textContent = sentence;
    this.said.replaceChildren(line);
  }


  // Its default too: WebKit empties such a box when it brings the page back
  // from its back/forward cache, unless the text is the box's own.
  setText(viewId, name, text) {
    const box = this.control(viewId, name);
    box.value = text;
    box.defaultValue = text;
  }

  setValueText(name, text) {
    this.sliders.get(name).setValueText(text);
  }

  // Timer1 ticks on the wall clock while the page is visible; a tick missed
  // while it is hidden is not made up.
  startTimer(milliseconds) {
    this.stopTimer();
    this.timer = { milliseconds, interval: 0 };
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
    if (document.visibilityState === 'visible')
      this.timer.interval = setInterval(() => this.program.timer(), this.timer.milliseconds);
  }
}
