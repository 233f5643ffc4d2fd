// A document for the build: as much of the browser's DOM as the views use
// while the program builds its title view, and that view written out as the
// HTML a browser would parse back into the same elements. Listeners are kept
// by nobody: nothing runs on this document but the build.

// Properties that stand for an attribute of the same element.
const reflected = {
  id: 'id', className: 'class', type: 'type', src: 'src', alt: 'alt', autocomplete: 'autocomplete',
  tabIndex: 'tabindex', value: 'value',
};
const flags = { hidden: 'hidden', disabled: 'disabled' };
const booleans = { draggable: 'draggable', spellcheck: 'spellcheck' };
const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
const escapeText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/\u00a0/g, '&nbsp;');
const escapeValue = (text) => escapeText(text).replace(/"/g, '&quot;');
const voids = new Set(['img', 'input', 'br']);

class Style {
  constructor() {
    Object.defineProperty(this, 'set', { value: new Map() });
    return new Proxy(this, {
      set: (target, name, value) => {
        target.set.set(kebab(name), String(value));
        return true;
      },
      get: (target, name) => (name in target ? target[name] : target.set.get(kebab(String(name))) ?? ''),
    });
  }

  setProperty(name, value) {
    this.set.set(name, String(value));
  }

  removeProperty(name) {
    this.set.delete(name);
  }

  getPropertyValue(name) {
    return this.set.get(name) ?? '';
  }

  get cssText() {
    return [...this.set].map(([name, value]) => `${name}: ${value};`).join(' ');
  }
}

class Node {
  constructor(document) {
    this.ownerDocument = document;
    this.parentNode = null;
    this.childNodes = [];
  }

  append(...nodes) {
    for (let node of nodes) {
      if (typeof node === 'string')
        node = new Text(this.ownerDocument, node);
      node.remove();
      node.parentNode = this;
      this.childNodes.push(node);
    }
  }

  replaceChildren(...nodes) {
    for (const node of [...this.childNodes])
      node.remove();
    this.append(...nodes);
  }

  remove() {
    if (!this.parentNode)
      return;
    const siblings = this.parentNode.childNodes;
    siblings.splice(siblings.indexOf(this), 1);
    this.parentNode = null;
  }

  contains(node) {
    for (; node; node = node.parentNode)
      if (node === this)
        return true;
    return false;
  }

  get textContent() {
    return this.childNodes.map((node) => node.textContent).join('');
  }

  set textContent(text) {
    this.replaceChildren(...(text === '' ? [] : [String(text)]));
  }
}

class Text extends Node {
  constructor(document, data) {
    super(document);
    this.data = data;
  }

  get textContent() {
    return this.data;
  }

  html() {
    return escapeText(this.data);
  }
}

class Element extends Node {
  constructor(document, tagName) {
    super(document);
    this.localName = tagName;
    this.attributes = new Map();
    this.style = new Style();
    this.dataset = {};
    this.classList = {
      add: (...names) => names.forEach((name) => this.classList.toggle(name, true)),
      remove: (...names) => names.forEach((name) => this.classList.toggle(name, false)),
      contains: (name) => this.className.split(' ').includes(name),
      toggle: (name, on = !this.classList.contains(name)) => {
        const names = this.className.split(' ').filter((n) => n && n !== name);
        this.className = (on ? [...names, name] : names).join(' ');
        return on;
      },
    };
    for (const [property, attribute] of Object.entries(reflected)) {
      Object.defineProperty(this, property, {
        get: () => this.attributes.get(attribute) ?? '',
        set: (value) => this.attributes.set(attribute, String(value)),
      });
    }
    for (const [property, attribute] of Object.entries(flags)) {
      Object.defineProperty(this, property, {
        get: () => this.attributes.has(attribute),
        set: (value) => (value ? this.attributes.set(attribute, '') : this.attributes.delete(attribute)),
      });
    }
    for (const [property, attribute] of Object.entries(booleans)) {
      Object.defineProperty(this, property, {
        get: () => this.attributes.get(attribute) === 'true',
        set: (value) => this.attributes.set(attribute, String(!!value)),
      });
    }
  }

  get tagName() {
    return this.localName.toUpperCase();
  }

  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }

  getAttribute(name) {
    return this.attributes.get(name) ?? null;
  }

  removeAttribute(name) {
    this.attributes.delete(name);
  }

  hasAttribute(name) {
    return this.attributes.has(name);
  }

  addEventListener() {}

  removeEventListener() {}

  focus() {
    this.ownerDocument.activeElement = this;
  }

  // Selectors of one class name only.
  matches(selector) {
    if (!/^\.[\w-]+$/.test(selector))
      throw new Error(`the build's document finds no "${selector}"`);
    return this.classList.contains(selector.slice(1));
  }

  closest(selector) {
    let element = this;
    while (element instanceof Element && !element.matches(selector))
      element = element.parentNode;
    return element instanceof Element ? element : null;
  }

  querySelectorAll(selector) {
    const found = [];
    const walk = (node) => {
      for (const child of node.childNodes) {
        if (!(child instanceof Element))
          continue;
        if (child.matches(selector))
          found.push(child);
        walk(child);
      }
    };
    walk(this);
    return found;
  }

  querySelector(selector) {
    return this.querySelectorAll(selector)[0] ?? null;
  }

  getContext() {
    return null;
  }

  // As HTML: the focused element says so by autofocus, so the browser gives it
  // the focus before it paints, as the program would.
  html() {
    const attributes = new Map(this.attributes);
    for (const [name, value] of Object.entries(this.dataset))
      attributes.set(`data-${kebab(name)}`, value);
    if (this.style.cssText)
      attributes.set('style', this.style.cssText);
    if (this.ownerDocument.activeElement === this)
      attributes.set('autofocus', '');
    const open = [this.localName, ...[...attributes].map(([name, value]) =>
      (value === '' ? name : `${name}="${escapeValue(value)}"`))].join(' ');
    if (voids.has(this.localName))
      return `<${open}>`;
    return `<${open}>${this.childNodes.map((node) => node.html()).join('')}</${this.localName}>`;
  }
}

export class BuildDocument extends Node {
  constructor(ids) {
    super(null);
    this.title = '';
    this.activeElement = null;
    this.visibilityState = 'visible';
    this.documentElement = new Element(this, 'html');
    this.body = new Element(this, 'body');
    this.byId = new Map(ids.map((id) => [id, this.createElement('div')]));
    for (const [id, element] of this.byId) {
      element.id = id;
      this.body.append(element);
    }
  }

  createElement(tagName) {
    return new Element(this, tagName);
  }

  getElementById(id) {
    return this.byId.get(id) ?? null;
  }

  addEventListener() {}
}
