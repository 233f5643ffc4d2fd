// Writes the outlines of the characters the scale's labels use, read from a
// TrueType font, as a C++ table for picture::OutlineGlyphs: the page draws
// its labels from it, so every browser gives the same pixels.
//   node labelglyphs.mjs <font.ttf> <out.cpp>
// The font is Liberation Sans, under the SIL Open Font License 1.1, which permits embedding it.
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [fontFile, out] = process.argv.slice(2);

// Digits, signs and every decimal or group mark the number text may put
// between them; the spaces carry only an advance.
const characters = [
  ...'0123456789', '-', ',', '.', "'", '\u2019',
  ' ', '\u00a0', '\u2009', '\u202f',
];

const font = readFileSync(fontFile);
const fail = (message) => {
  throw new Error(`${fontFile}: ${message}`);
};

const tables = {};
for (let i = 0, count = font.readUInt16BE(4); i < count; ++i) {
  const entry = 12 + 16 * i;
  tables[font.toString('latin1', entry, entry + 4)] = { offset: font.readUInt32BE(entry + 8),
    length: font.readUInt32BE(entry + 12) };
}
const table = (tag) => tables[tag] || fail(`no ${tag} table`);

const head = table('head').offset;
const unitsPerEm = font.readUInt16BE(head + 18);
const longOffsets = font.readInt16BE(head + 50) === 1;
const hhea = table('hhea').offset;
const ascent = font.readInt16BE(hhea + 4);
const descent = -font.readInt16BE(hhea + 6);
const advanceCount = font.readUInt16BE(hhea + 34);

// A character's glyph through the Windows Unicode subtable, format 4; 0 when
// the font lacks it.
const glyphIndex = (() => {
  const cmap = table('cmap').offset;
  let sub = null;
  for (let i = 0, count = font.readUInt16BE(cmap + 2); i < count; ++i) {
    const record = cmap + 4 + 8 * i;
    const [platform, encoding] = [font.readUInt16BE(record), font.readUInt16BE(record + 2)];
    const at = cmap + font.readUInt32BE(record + 4);
    if (((platform === 3 && encoding === 1) || platform === 0) && font.readUInt16BE(at) === 4)
      sub = at;
  }
  if (sub === null)
    fail('no Unicode cmap subtable of format 4');
  const segments = font.readUInt16BE(sub + 6) / 2;
  const ends = sub + 14;
  const starts = ends + 2 * segments + 2;
  const deltas = starts + 2 * segments;
  const rangeOffsets = deltas + 2 * segments;
  return (code) => {
    for (let s = 0; s < segments; ++s) {
      if (code > font.readUInt16BE(ends + 2 * s))
        continue;
      const start = font.readUInt16BE(starts + 2 * s);
      if (code < start)
        return 0;
      const delta = font.readInt16BE(deltas + 2 * s);
      const rangeOffset = font.readUInt16BE(rangeOffsets + 2 * s);
      if (rangeOffset === 0)
        return (code + delta) & 0xffff;
      const glyph = font.readUInt16BE(rangeOffsets + 2 * s + rangeOffset + 2 * (code - start));
      return glyph === 0 ? 0 : (glyph + delta) & 0xffff;
    }
    return 0;
  };
})();

const advance = (glyph) => font.readUInt16BE(table('hmtx').offset + 4 * Math.min(glyph, advanceCount - 1));

// A glyph's contours as lists of [x, y, onCurve], in font units, y up. A
// composite glyph takes its parts' contours, each moved by its offset.
function outline(glyph) {
  const loca = table('loca').offset;
  const [start, end] = longOffsets
    ? [font.readUInt32BE(loca + 4 * glyph), font.readUInt32BE(loca + 4 * glyph + 4)]
    : [2 * font.readUInt16BE(loca + 2 * glyph), 2 * font.readUInt16BE(loca + 2 * glyph + 2)];
  if (start === end)
    return []; // a space
  const at = table('glyf').offset + start;
  const contourCount = font.readInt16BE(at);
  if (contourCount < 0)
    return composite(glyph, at + 10);
  const ends = [];
  for (let c = 0; c < contourCount; ++c)
    ends.push(font.readUInt16BE(at + 10 + 2 * c));
  const pointCount = contourCount ? ends[contourCount - 1] + 1 : 0;
  let p = at + 10 + 2 * contourCount;
  p += 2 + font.readUInt16BE(p); // the hinting instructions, unused
  const flags = [];
  while (flags.length < pointCount) {
    const flag = font[p++];
    flags.push(flag);
    if (flag & 8)
      for (let repeat = font[p++]; repeat > 0; --repeat)
        flags.push(flag);
  }
  // x then y, each a delta: a byte with its sign in a flag, or a word, or
  // the same as the last.
  const coordinates = (shortBit, sameBit) => {
    let value = 0;
    return flags.map((flag) => {
      if (flag & shortBit)
        value += (flag & sameBit ? 1 : -1) * font[p++];
      else if (!(flag & sameBit)) {
        value += font.readInt16BE(p);
        p += 2;
      }
      return value;
    });
  };
  const xs = coordinates(2, 16);
  const ys = coordinates(4, 32);
  const contours = [];
  let first = 0;
  for (const last of ends) {
    const contour = [];
    for (let i = first; i <= last; ++i)
      contour.push([xs[i], ys[i], (flags[i] & 1) === 1]);
    contours.push(contour);
    first = last + 1;
  }
  return contours;
}

function composite(glyph, at) {
  const contours = [];
  for (let more = true; more;) {
    const flags = font.readUInt16BE(at);
    const part = font.readUInt16BE(at + 2);
    const words = flags & 1;
    const [dx, dy] = words ? [font.readInt16BE(at + 4), font.readInt16BE(at + 6)]
      : [font.readInt8(at + 4), font.readInt8(at + 5)];
    if (!(flags & 2) || flags & (8 | 0x40 | 0x80))
      fail(`glyph ${glyph} places a part by points or scales it, which this reader does not take`);
    for (const contour of outline(part))
      contours.push(contour.map(([x, y, on]) => [x + dx, y + dy, on]));
    at += words ? 8 : 6;
    more = (flags & 0x20) !== 0;
  }
  return contours;
}

const glyphs = [];
const points = [];
const contourEnds = [];
for (const character of characters) {
  const code = character.codePointAt(0);
  const glyph = glyphIndex(code);
  if (glyph === 0)
    continue; // not in this font: the page's canvas draws texts that hold it
  const firstContour = contourEnds.length;
  for (const contour of outline(glyph)) {
    points.push(...contour);
    contourEnds.push(points.length);
  }
  glyphs.push({ code, advance: advance(glyph), firstContour, endContour: contourEnds.length });
}
for (const digit of '0123456789-.,')
  if (!glyphs.some((g) => g.code === digit.codePointAt(0)))
    fail(`no glyph for ${JSON.stringify(digit)}`);

const rows = (items, perRow) => {
  const lines = [];
  for (let i = 0; i < items.length; i += perRow)
    lines.push(`    ${items.slice(i, i + perRow).join(', ')},`);
  return lines.join('\n');
};
const source = `// Written by web/page/labelglyphs.mjs from ${path.basename(fontFile)}; not to be edited.
// The font is Liberation Sans, under the SIL Open Font License 1.1, which permits embedding it.
#include "web/page/labelglyphs.h"

namespace web {
namespace {

constexpr picture::OutlinePoint points[] = {
${rows(points.map(([x, y, on]) => `{${x}, ${y}, ${on}}`), 6)}
};
constexpr std::uint16_t contourEnds[] = {
${rows(contourEnds, 16)}
};
constexpr picture::OutlineGlyph glyphs[] = {
${rows(glyphs.map((g) => `{0x${g.code.toString(16)}, ${g.advance}, ${g.firstContour}, ${g.endContour}}`), 3)}
};

} // namespace

constinit const picture::OutlineFont labelGlyphs{${unitsPerEm}, ${ascent}, ${descent}, glyphs, contourEnds, points};

} // namespace web
`;
writeFileSync(out, source);
