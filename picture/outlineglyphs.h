#pragma once

/// \file Text drawn from a table of TrueType outlines by plain arithmetic, so that the scale's
/// labels are the same pixels on every machine and in every engine.

#include "picture/raster.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace picture {

// A point of a TrueType outline, in font units with y up. Two off-curve
// points in a row have an on-curve point midway between them.
struct OutlinePoint
{
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool onCurve = true;
};

// The code of the entry drawn for a character the table lacks, or for text
// that is not well-formed UTF-8.
inline constexpr char32_t MissingCharacter = 0;

// One character: its contours are [firstContour, endContour) of the font's
// contourEnds, and contour c holds the points from contourEnds[c - 1] (0 for
// the first) up to contourEnds[c].
struct OutlineGlyph
{
    char32_t code = 0;
    std::uint16_t advance = 0; // font units
    std::uint16_t firstContour = 0;
    std::uint16_t endContour = 0;
};

// The outlines of a few characters of a font, with the metrics of its lines.
struct OutlineFont
{
    int unitsPerEm = 2048;
    int ascent = 0;  // above the baseline, font units
    int descent = 0; // below it, positive
    std::span<const OutlineGlyph> glyphs;
    std::span<const std::uint16_t> contourEnds;
    std::span<const OutlinePoint> points;
};

// Text drawn from a table of outlines by plain arithmetic, so that every
// machine and every browser engine gives the same masks, with no font of the
// machine's in the way. A character the table lacks is drawn as its entry for
// MissingCharacter, or left out if it has none.
//
// The mask is laid out as the page's canvas lays out text: the line's top at
// row 0, the baseline at the ascent rounded to whole pixels, the descent below
// it rounded too, the width the advances' sum rounded up plus one pixel. Each
// character starts on the whole pixel nearest its place along the line, so a
// digit shows the same shape wherever it stands, while the sum of the
// advances stays unrounded.
class OutlineGlyphs final : public GlyphSource
{
public:
    explicit OutlineGlyphs(const OutlineFont& font) : font_(font) {}

    GlyphMask render(std::string_view utf8, double pixelSize) override;

    // Samples a pixel side, across and down: each pixel's coverage is the
    // share of its Samples x Samples points inside the outline.
    static constexpr int Samples = 5;

private:
    const OutlineGlyph* find(char32_t code) const;

    const OutlineFont& font_;
};

} // namespace picture
