// A horizontal scroll bar as the desktop draws and drives one: two arrows and
// a track with its thumb. Its value changes only by committed steps: an arrow
// (held, it repeats), a click in the track (a page towards the click,
// repeating while held), a dragged thumb (committed on release) or a key.
// Every rule of it (keys, steps, pages, the thumb's place, the repeat's
// delays) is the program's slider model, asked through `rules`; this is the
// events and the elements. Assistive technology meets it as a slider, which a
// screen reader hands its arrow keys to; a scroll bar it would leave in its
// reading mode.
import { make } from './dom.js';

const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

// How far a pointer zone reaches past its part's edge: `layout` pixels of the
// window, and the part's own `border` in CSS pixels, which the zone is measured inside.
export const beyond = (layout, border = 0) => `calc(var(--u) * ${-layout / 1000} - ${border}px)`;

// A part's pointer zone: the part as drawn and whatever lies around it that is
// the part's to take; it hangs over its neighbours, drawn nowhere.
export function pointerZone(part) {
  const zone = document.createElement('span');
  zone.className = 'zone';
  zone.setAttribute('aria-hidden', 'true');
  part.append(zone);
  return zone;
}

export class ScrollBar {
  // `bar`: the slider's record (its range, and in layout pixels its arrows, track and thumb);
  // `rules`: the slider model's answers for it; onChange after each committed change.
  constructor(element, bar, rules, onChange) {
    this.element = element;
    this.bar = bar;
    this.rules = rules;
    this.onChange = onChange;
    this.minimum = bar.minimum;
    this.maximum = bar.maximum;
    this.value = clamp(0, this.minimum, this.maximum);
    this.position = this.value; // where the thumb shows; differs from value only while dragged
    this.enabled = true;
    this.drag = null;
    this.repeat = null;

    element.setAttribute('role', 'slider');
    element.setAttribute('aria-orientation', 'horizontal');
    element.setAttribute('aria-valuemin', this.minimum);
    element.setAttribute('aria-valuemax', this.maximum);
    element.classList.add('scrollbar');
    element.style.setProperty('--arrow', bar.arrowWidth);
    this.lower = this.part('arrow lower');
    this.track = this.part('track');
    this.thumb = make('div');
    this.thumb.className = 'thumb';
    this.track.append(this.thumb);
    this.raise = this.part('arrow raise');
    // Until the program places them, each part's zone is the part.
    this.reach = { beyond: [0, 0, 0, 0], thumbWidth: 0 };
    this.zones = { lower: pointerZone(this.lower), raise: pointerZone(this.raise), thumb: pointerZone(this.thumb) };
    this.setEnabled(true);

    for (const [arrow, direction] of [[this.lower, -1], [this.raise, 1]])
      arrow.addEventListener('pointerdown', (event) => this.press(event, () => this.commit(rules.arrow(this.value, direction))));
    this.track.addEventListener('pointerdown', (event) => this.pressTrack(event));
    this.thumb.addEventListener('pointerdown', (event) => this.startDrag(event));
    element.addEventListener('mousedown', (event) => {
      if (!this.enabled)
        event.preventDefault();
    });
    element.addEventListener('keydown', (event) => this.key(event));
    element.addEventListener('lostpointercapture', () => this.release());
    element.addEventListener('pointerup', () => this.release());
    element.addEventListener('pointercancel', () => this.release());
    element.addEventListener('pointermove', (event) => this.move(event));
    this.render();
  }

  part(className) {
    const part = make('div');
    part.className = className;
    part.setAttribute('aria-hidden', 'true');
    this.element.append(part);
    return part;
  }

  setEnabled(enabled) {
    this.enabled = enabled;
    if (!enabled)
      this.cancel();
    this.element.classList.toggle('disabled', !enabled);
    this.element.setAttribute('aria-disabled', String(!enabled));
    // Out of the tab order while disabled; a press on it leaves the focus where it was.
    this.element.tabIndex = enabled ? 0 : -1;
  }

  // What assistive technology reads for the value: the text its box shows.
  setValueText(text) {
    this.element.setAttribute('aria-valuetext', text);
  }

  // How far the zones of the arrows and the band of the thumb's reach past
  // the bar: `beyond` in layout pixels (left, top, right, bottom), and the
  // least width of the thumb's zone.
  setZones(reach) {
    this.reach = reach;
    const [left, top, right, bottom] = reach.beyond;
    // The parts sit inside the bar's top border; the arrows' inner edges have one.
    const band = { top: beyond(top, 1), bottom: beyond(bottom) };
    Object.assign(this.zones.lower.style, { ...band, left: beyond(left), right: '-1px' });
    Object.assign(this.zones.raise.style, { ...band, left: '-1px', right: beyond(right) });
    Object.assign(this.zones.thumb.style, band);
    this.render();
  }

  render() {
    const { track, thumb } = this.bar;
    const offset = this.rules.offset(this.position);
    this.thumb.style.left = `${(100 * offset) / track}%`;
    this.thumb.style.width = `${(100 * thumb) / track}%`;
    // The thumb's zone goes with it, within the track. Its place is a part
    // of the thumb's width, measured inside the thumb's 1 px sides.
    const zone = Math.min(track, Math.max(thumb, this.reach.thumbWidth));
    const from = (clamp(offset + (thumb - zone) / 2, 0, track - zone) - offset) / thumb;
    const across = zone / thumb;
    this.zones.thumb.style.left = `calc(${100 * from}% + ${2 * from - 1}px)`;
    this.zones.thumb.style.width = `calc(${100 * across}% + ${2 * across}px)`;
    this.element.setAttribute('aria-valuenow', this.value);
  }

  // Where the pointer is along the track, in layout pixels from its start.
  trackPoint(clientX) {
    const { left, width } = this.track.getBoundingClientRect();
    return ((clientX - left) * this.bar.track) / width;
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
  press(event, step) {
    if (!this.grab(event))
      return;
    step();
    const [delay, interval] = this.bar.repeat;
    const repeat = { timer: 0 };
    const again = () => {
      if (this.repeat !== repeat || !this.enabled)
        return;
      step();
      repeat.timer = setTimeout(again, interval);
    };
    repeat.timer = setTimeout(again, delay);
    this.repeat = repeat;
  }

  // A page towards the pointer, until the thumb reaches it.
  pressTrack(event) {
    if (event.target !== this.track)
      return;
    this.pointerX = event.clientX;
    const side = this.rules.side(this.value, this.trackPoint(event.clientX));
    this.press(event, () => this.commit(this.rules.page(this.value, this.trackPoint(this.pointerX), side)));
  }

  startDrag(event) {
    if (!this.grab(event))
      return;
    // Where on the thumb it was taken, which stays under the pointer.
    this.drag = { grip: this.trackPoint(event.clientX) - this.rules.offset(this.position) };
    this.thumb.classList.add('held');
  }

  move(event) {
    if (event.clientX !== undefined)
      this.pointerX = event.clientX;
    if (!this.drag)
      return;
    this.position = this.rules.at(this.trackPoint(event.clientX) - this.drag.grip);
    this.render();
  }

  // Letting go ends a repeat, and commits a dragged thumb where it is.
  release() {
    this.stopRepeat();
    if (this.drag) {
      this.drag = null;
      this.thumb.classList.remove('held');
      this.commit(this.position);
    }
  }

  // Drops whatever the pointer was doing, committing nothing.
  cancel() {
    this.stopRepeat();
    if (this.drag) {
      this.drag = null;
      this.thumb.classList.remove('held');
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
    const next = this.rules.key(this.value, event.key, event.altKey || event.ctrlKey || event.metaKey, this.drag !== null);
    if (Number.isNaN(next))
      return;
    event.preventDefault();
    if (this.enabled && next !== this.value)
      this.commit(next);
  }
}
