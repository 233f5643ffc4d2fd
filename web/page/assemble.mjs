// Puts the page together as one file: the template with its style, the
// module's loader and its WebAssembly bytes as base64 text, the page's scripts
// in order as one script, and the two pictures as data addresses.
//   node assemble.mjs <out.html> <template> <style> <loader.js> <module.wasm> <emblem.gif> <icon.png> <script.js>...
import { readFileSync, writeFileSync } from 'node:fs';

const [out, template, style, loader, wasm, emblem, icon, ...scripts] = process.argv.slice(2);
const text = (file) => readFileSync(file, 'utf8');
const dataAddress = (file, type) => `data:${type};base64,${readFileSync(file).toString('base64')}`;
// Inside a script element, "</script" would end it early.
const script = (source) => source.replace(/<\/script/gi, '<\\/script');

const parts = {
  STYLE: text(style),
  LOADER: script(text(loader)),
  WASM: readFileSync(wasm).toString('base64'),
  PAGE: script(scripts.map((file) => `// ${file}\n${text(file)}`).join('\n')),
  EMBLEM: dataAddress(emblem, 'image/gif'),
  ICON: dataAddress(icon, 'image/png'),
};
const html = text(template).replace(/\{\{([A-Z]+)\}\}/g, (whole, name) => {
  if (!(name in parts))
    throw new Error(`${template}: no part called ${name}`);
  return parts[name];
});
writeFileSync(out, html);
