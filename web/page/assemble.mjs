// Puts the page together as one file: the template with its style, the
// module's WebAssembly bytes as base64 text, the page's scripts bundled from
// their entry module with the module's loader as one script, and the two
// pictures as data addresses.
//   node assemble.mjs <out.html> <template> <style> <loader.js> <module.wasm> <emblem.gif> <icon.png> <entry.js>
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [out, template, style, loader, wasm, emblem, icon, entry] = process.argv.slice(2);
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

const parts = {
  STYLE: text(style),
  WASM: readFileSync(wasm).toString('base64'),
  PAGE: script(bundle(entry, { 'kelvaro-module': { file: loader, names: ['createKelvaro'] } })),
  EMBLEM: dataAddress(emblem, 'image/gif'),
  ICON: dataAddress(icon, 'image/png'),
};
const html = text(template).replace(/\{\{([A-Z]+)\}\}/g, (whole, name) => {
  if (!(name in parts))
    throw new Error(`${template}: no part called ${name}`);
  return parts[name];
});
writeFileSync(out, html);
