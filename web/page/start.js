// What runs first, and small: once the title view that came with the page is
// on the screen, expands the page's script and its module, both deflated as
// base64 text, and runs the script, which finds the module's bytes waiting on
// its own element. Nothing before that frame waits for any of it.
(() => {
  // The view's focus given now, while the page is still loading, not at the
  // engine's next frame as autofocus is: a screen reader reads where the focus
  // is once the page has loaded, and Orca in Firefox says nothing of a first
  // focus that comes after that.
  document.querySelector('[autofocus]')?.focus();
  // The first button of the view pressed before the program has taken the
  // view over (a click, a tap, a key, an assistive tool), for the program to
  // hear once it has: nothing else listens to the view until then.
  let pressed = '';
  const press = (event) => {
    pressed ||= event.target.closest?.('.view button')?.dataset.name ?? '';
  };
  document.addEventListener('click', press, true);
  // The engine's own base64 decoder where it has one, a few times faster; else
  // a plain loop, twice as fast as Uint8Array.from with a mapping function.
  const decode = (base64) => {
    if (Uint8Array.fromBase64)
      return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
      bytes[i] = text.charCodeAt(i);
    return bytes;
  };
  const expand = (id) => {
    const packed = decode(document.getElementById(id).textContent);
    return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')));
  };
  const failed = (error) => {
    for (const view of document.querySelectorAll('.view'))
      view.remove();
    document.getElementById('failed').hidden = false;
    document.getElementById('stage').removeAttribute('aria-busy');
    console.error(error);
  };
  const start = () => {
    try {
      const script = document.createElement('script');
      script.module = expand('kelvaro-module').arrayBuffer();
      script.failed = failed;
      script.pressed = () => {
        document.removeEventListener('click', press, true);
        return pressed;
      };
      expand('kelvaro-script').text().then((code) => {
        script.textContent = code;
        document.body.append(script);
      }).catch(failed);
    } catch (error) {
      failed(error);
    }
  };
  // A task after the frame that follows the first: a message, not a timer,
  // which an engine may hold back.
  requestAnimationFrame(() => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = start;
    channel.port2.postMessage(0);
  }));
})();
