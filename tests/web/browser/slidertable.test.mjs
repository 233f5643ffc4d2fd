// The table of slider cases the core's model and the desktop run
// (tests/support/slidercases.txt), run on the page's scroll bars with the
// engine's own pointer, keys and the page's fake clock.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { caseRows, engineName, launch, openSimulation } from './support.mjs';

// name | slider | events | value, as the table's header describes them.
function readCases() {
  return caseRows('slidercases.txt', 4).map(([name, slider, events, value]) =>
    ({ name, slider: Number(slider), events: events.split(',').map((event) => event.trim()), value: Number(value) }));
}

const keyOf = { Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', PageUp: 'PageUp',
  PageDown: 'PageDown', Home: 'Home', End: 'End' };
const modifierOf = { ctrl: 'Control', alt: 'Alt', meta: 'Meta', shift: 'Shift' };

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// One slider of an opened simulation view, worked as the table's events say.
class Player {
  constructor(k, number) {
    Object.assign(this, { k, number, pointer: null, button: 'left' });
    this.bar = k.control(`HScroll${number}`);
  }

  part(name) {
    return this.bar.locator(`.${name}`).boundingBox();
  }

  // CSS pixels a layout pixel: the arrows are as wide as the layout says.
  async scale() {
    const arrow = await this.bar.evaluate((element) => Number(element.style.getPropertyValue('--arrow')));
    return (await this.part('lower')).width / arrow;
  }

  // Moved there by its keys, the fewest arrow presses from where it is or from an end.
  async set(value) {
    const keys = this.k.page.keyboard;
    const [minimum, maximum] = await this.bar.evaluate((element) =>
      [Number(element.getAttribute('aria-valuemin')), Number(element.getAttribute('aria-valuemax'))]);
    const now = await this.k.sliderValue(this.number);
    await this.bar.focus();
    const from = [[now, null], [minimum, 'Home'], [maximum, 'End']]
      .sort((a, b) => Math.abs(value - a[0]) - Math.abs(value - b[0]))[0];
    if (from[1])
      await keys.press(from[1]);
    for (let step = 0; step < Math.abs(value - from[0]); ++step)
      await keys.press(value > from[0] ? 'ArrowRight' : 'ArrowLeft');
    assert.equal(await this.k.sliderValue(this.number), value, `set to ${value}`);
  }

  async press(where, at, button) {
    const track = await this.part('track');
    const thumb = await this.part('thumb');
    const scale = await this.scale();
    const centre = async (name) => { const box = await this.part(name); return box.x + box.width / 2; };
    const x = {
      lower: () => centre('lower'),
      raise: () => centre('raise'),
      thumb: () => thumb.x + thumb.width / 2,
      'thumb-start': () => thumb.x,
      'thumb-end': () => thumb.x + thumb.width,
      'before-thumb': () => thumb.x - scale,
      track: () => track.x + Number(at) * scale,
    }[where];
    if (!x)
      throw new Error(`no place ${where}`);
    this.pointer = { x: await x(), y: track.y + track.height / 2 };
    this.button = button;
    await this.k.page.mouse.move(this.pointer.x, this.pointer.y);
    await this.k.page.mouse.down({ button });
  }

  async apply(event) {
    const [verb, ...words] = event.split(' ');
    const { page } = this.k;
    switch (verb) {
      case 'set':
        return this.set(Number(words[0]));
      case 'key': {
        const modifier = modifierOf[words[1]];
        if (modifier)
          await page.keyboard.down(modifier);
        await page.keyboard.press(keyOf[words[0]]);
        if (modifier)
          await page.keyboard.up(modifier);
        return;
      }
      case 'down': {
        const button = ['right', 'middle'].includes(words.at(-1)) ? words.at(-1) : 'left';
        return this.press(words[0], words[1], button);
      }
      case 'move':
        this.pointer.x += Number(words[0]) * (await this.scale());
        return page.mouse.move(this.pointer.x, this.pointer.y);
      case 'wait':
        return page.clock.runFor(Number(words[0]));
      case 'up':
        return page.mouse.up({ button: this.button });
    }
    throw new Error(`no event ${event}`);
  }
}

for (const row of readCases()) {
  const needsOtherButton = row.events.some((event) => / (right|middle)$/.test(event));
  test(row.name, async (t) => {
    if (needsOtherButton && browser.cannot.otherButtons) {
      t.skip(browser.cannot.otherButtons);
      return;
    }
    const k = await openSimulation(browser);
    try {
      const player = new Player(k, row.slider);
      await player.bar.focus();
      for (const event of row.events)
        await player.apply(event);
      assert.equal(await k.sliderValue(row.slider), row.value, `${engineName}: HScroll${row.slider} at the end`);
      assert.deepEqual(await k.problems(), []);
    } finally {
      await k.close();
    }
  });
}
