// New elements for the views, or, while the program takes over the view that
// came with the page, that view's own elements: handed out tag by tag in the
// order the page holds them, which is the order the views ask for them, so the
// program finds the view as it would have built it and nothing moves.
let waiting = null; // tag -> elements not yet handed out

// From now until `adopted`, new elements come from `root` and its descendants.
export function adopt(root) {
  waiting = new Map();
  for (const element of root ? [root, ...root.querySelectorAll('*')] : []) {
    const tag = element.localName;
    if (!waiting.has(tag))
      waiting.set(tag, []);
    waiting.get(tag).push(element);
  }
}

export function make(tag) {
  const element = waiting?.get(tag)?.shift();
  if (!element)
    return document.createElement(tag);
  // The focus it stood for is the program's to give now.
  element.removeAttribute('autofocus');
  return element;
}

// The takeover is over: what the program did not ask for goes.
export function adopted() {
  for (const elements of waiting?.values() ?? [])
    for (const element of elements)
      element.remove();
  waiting = null;
}
