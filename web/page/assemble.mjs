// Puts the page together as one file: the template with its style, the title
// view as the program builds it, the module's WebAssembly bytes and the page's
// scripts (bundled from their entry module with the module's loader) as
// deflated base64 text, the small script that starts them, and the two
// pictures as data addresses.
//   node assemble.mjs <out.html> <template> <style> <loader.js> <module.wasm> <emblem.png> <icon.png> <entry.js>
//                     <node_modules>
// The scripts are minified, the style loses its comments and spaces, and the
// browser's DecompressionStream expands what is deflated.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { runInThisContext } from 'node:vm';
import { deflateRawSync, constants } from 'node:zlib';

import { BuildDocument } from './builddom.mjs';

const [out, template, style, loader, wasm, emblem, icon, entry, modules] = process.argv.slice(2);
const { minify } = createRequire(path.join(path.resolve(modules), 'terser', 'package.json'))('terser');
const text = (file) => readFileSync(file, 'utf8');
const dataAddress = (file, type) => `data:${type};base64,${readFileSync(file).toString('base64')}`;
// Inside a script element, "</script" would end it early.
const script = (source) => source.replace(/<\/script/gi, '<\\/script');

// The page's modules as one script: each module a function run once, in an
// order where a module comes after those it imports, its imports taken from
// their results. Only the forms the page uses are understood; any other
// import or export stops the build rather than be misread. `scripts` are
// plain scripts imported by name, each with the names it declares.
function bundle(entryFile, scripts) {
  const modules = new Map(); // file -> { name, body }
  const visiting = new Set();
  const add = (file, body) => {
    const name = `module${modules.size}_${path.basename(file, '.js').replace(/\W/g, '_')}`;
    modules.set(file, { name, body });
    return name;
  };
  const visit = (file) => {
    if (modules.has(file))
      return modules.get(file).name;
    if (visiting.has(file))
      throw new Error(`${file}: imported in a loop`);
    visiting.add(file);
    const imports = [];
    const exports = [];
    let body = text(file).replace(/^import\s*\{([^}]*)\}\s*from\s*'([^']+)';\n/gm, (whole, names, from) => {
      const bindings = names.split(',').map((n) => n.trim()).filter(Boolean)
        .map((n) => n.replace(/^(\w+)\s+as\s+(\w+)$/, '$1: $2'));
      const script = scripts[from];
      const source = script ? add(script.file, `${text(script.file)}\nreturn { ${script.names.join(', ')} };`)
        : visit(path.resolve(path.dirname(file), from));
      imports.push(`const { ${bindings.join(', ')} } = ${source};`);
      return '';
    });
    body = body.replace(/^export\s+(class|function|const|let)\s+(\w+)/gm, (whole, kind, name) => {
      exports.push(name);
      return `${kind} ${name}`;
    });
    const left = /^\s*(import|export)\b.*$/m.exec(body);
    if (left)
      throw new Error(`${file}: the bundler does not read "${left[0].trim()}"`);
    visiting.delete(file);
    return add(file, `'use strict';\n${imports.join('\n')}\n${body}\nreturn { ${exports.join(', ')} };`);
  };
  visit(path.resolve(entryFile));
  return [...modules.values()].map(({ name, body }) => `const ${name} = (() => {\n${body}\n})();`).join('\n');
}

// The title view as the program builds it on the page: the real views, run
// under node on the build's document by the real module, at its start.
async function prerender(emblem) {
  const document = new BuildDocument(['stage', 'ended', 'failed']);
  Object.assign(globalThis, { document, devicePixelRatio: 1, innerWidth: 0, innerHeight: 0 });
  const { Views } = await import(pathToFileURL(path.resolve(path.dirname(entry), 'views.js')));
  runInThisContext(text(loader), { filename: loader });
  const refuse = () => {
    throw new Error('the title view takes no input at build time');
  };
  const views = new Views(new Proxy({}, { get: () => refuse }), { emblem });
  const module = await globalThis.createKelvaro({ page: views, numberMarks: refuse, wasmBinary: readFileSync(wasm) });
  module._kelvaro_start();
  const stage = document.getElementById('stage');
  return {
    title: document.title,
    root: document.documentElement.style.cssText,
    stage: stage.style.cssText,
    view: stage.childNodes.filter((node) => node.classList?.contains('view')).map((node) => node.html()).join(''),
  };
}

// Comments and the spaces around punctuation go; no rule is rewritten.
const smallStyle = (css) => css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
  .replace(/\s*([{};,>])\s*/g, '$1').replace(/:\s+/g, ':').replace(/;}/g, '}').trim();
const small = async (code) => (await minify(code, {
  ecma: 2020, compress: { passes: 2 }, mangle: true, format: { comments: false } })).code;
const pack = (bytes) => deflateRawSync(bytes, { level: constants.Z_BEST_COMPRESSION }).toString('base64');
const escapeValue = (value) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;');

const page = bundle(entry, { 'kelvaro-module': { file: loader, names: ['createKelvaro'] } });
const title = await prerender(dataAddress(emblem, 'image/png'));
const parts = {
  TITLE: title.title.replace(/&/g, '&amp;').replace(/</g, '&lt;'),
  ICON: dataAddress(icon, 'image/png'),
  STYLE: smallStyle(text(style)),
  ROOT: escapeValue(title.root),
  STAGE: escapeValue(title.stage),
  VIEW: title.view,
  WASM: pack(readFileSync(wasm)),
  SCRIPT: pack(Buffer.from(await small(`(() => {\n${page}\n})();`))),
  START: script(await small(text(path.resolve(path.dirname(entry), 'start.js')))),
};
const html = text(template).replace(/\{\{([A-Z]+)\}\}/g, (whole, name) => {
  if (!(name in parts))
    throw new Error(`${template}: no part called ${name}`);
  return parts[name];
});
writeFileSync(out, html);
