// A horizontal scroll bar as the desktop draws and drives one: two arrows and
// a track with its thumb. Its value changes only by committed steps: an arrow
// (held, it repeats), a click in the track (a page towards the click,
// repeating while held), a dragged thumb (committed on release) or a key.
import { make } from './dom.js';

// How long a held arrow or track waits before it repeats, then how often.
const RepeatDelay = 500;
const RepeatInterval = 50;

// Left and Right one step, Page Up and Page Down a page (Page Up towards the
// low end), Home and End to the ends.
const ScrollKeys = {
  ArrowLeft: (bar) => bar.value - bar.single,
  ArrowRight: (bar) => bar.value + bar.single,
  PageUp: (bar) => bar.value - bar.page,
  PageDown: (bar) => bar.value + bar.page,
  Home: (bar) => bar.minimum,
  End: (bar) => bar.maximum,
};

const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

export class ScrollBar {
  // layoutWidth, arrowWidth and thumbMinimum in layout pixels; onChange after each committed change.
  constructor(element, { layoutWidth, arrowWidth, thumbMinimum, range }, onChange) {
    this.element = element;
    this.layoutWidth = layoutWidth;
    this.arrowWidth = arrowWidth;
    this.thumbMinimum = thumbMinimum;
    this.onChange = onChange;
    this.minimum = range.minimum;
    this.maximum = range.maximum;
    this.single = range.single;
    this.page = range.page;
    this.value = clamp(0, this.minimum, this.maximum);
    this.position = this.value; // where the thumb shows; differs from value only while dragged
    this.enabled = true;
    this.drag = null;
    this.repeat = null;

    element.setAttribute('role', 'scrollbar');
    element.setAttribute('aria-orientation', 'horizontal');
    element.setAttribute('aria-valuemin', this.minimum);
    element.setAttribute('aria-valuemax', this.maximum);
    element.classList.add('scrollbar');
    element.style.setProperty('--arrow', this.arrowWidth);
    this.lower = this.part('arrow lower');
    this.track = this.part('track');
    this.thumb = make('div');
    this.thumb.className = 'thumb';
    this.track.append(this.thumb);
    this.raise = this.part('arrow raise');
    this.setEnabled(true);

    this.lower.addEventListener('pointerdown', (event) => this.press(event, () => this.commit(this.value - this.single)));
    this.raise.addEventListener('pointerdown', (event) => this.press(event, () => this.commit(this.value + this.single)));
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

  // The thumb's length and travel, in layout pixels.
  geometry() {
    const track = this.layoutWidth - 2 * this.arrowWidth;
    const range = this.maximum - this.minimum;
    const thumb = Math.min(track, Math.max(this.thumbMinimum, (track * this.page) / (range + this.page)));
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
    const { track, travel } = this.geometry();
    const scale = this.track.getBoundingClientRect().width / track;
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
    const target = ScrollKeys[event.key];
    if (!target || event.altKey || event.ctrlKey || event.metaKey)
      return;
    event.preventDefault();
    if (this.enabled && !this.drag)
      this.commit(target(this));
  }
}
