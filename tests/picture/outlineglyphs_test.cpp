#include "picture/outlineglyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using picture::GlyphMask;
using picture::OutlineGlyph;
using picture::OutlineGlyphs;
using picture::OutlinePoint;
using picture::PixelRect;

// A font of squares and rings. 2048 units an em: at 32 px a unit is a 64th
// of a pixel, the baseline on row 24, a 1024-unit square 16 px a side.
constexpr OutlinePoint points[] = {
    // a: a square; its contours run clockwise, as TrueType's outer ones do.
    {0, 0, true},
    {0, 1024, true},
    {1024, 1024, true},
    {1024, 0, true},
    // o: a ring of four off-curve points, with on-curve points implied midway:
    // it reaches y = 128 at the bottom, where the square of its points reaches 0.
    {512, 0, false},
    {0, 512, false},
    {512, 1024, false},
    {1024, 512, false},
    // w: two squares overlapping in x 512..1024, both clockwise.
    {0, 0, true},
    {0, 1024, true},
    {1024, 1024, true},
    {1024, 0, true},
    {512, 0, true},
    {512, 1024, true},
    {1536, 1024, true},
    {1536, 0, true},
    // d: a square with a square counter, anticlockwise, 256..768.
    {0, 0, true},
    {0, 1024, true},
    {1024, 1024, true},
    {1024, 0, true},
    {256, 256, true},
    {768, 256, true},
    {768, 768, true},
    {256, 768, true},
    // i: a bar 4 px wide.
    {0, 0, true},
    {0, 1024, true},
    {256, 1024, true},
    {256, 0, true},
    // q: a square whose contour starts off the curve: a rounded top edge
    // through (512, 1024), its control point at (512, 1280).
    {512, 1280, false},
    {1024, 1024, true},
    {1024, 0, true},
    {0, 0, true},
    {0, 1024, true},
};
constexpr std::uint16_t contourEnds[] = {4, 8, 12, 16, 20, 24, 28, 33};
// Advances of 1000 units, 15.625 px at 32 px: a second character starts on
// column 16, the whole pixel nearest its place.
constexpr OutlineGlyph glyphs[] = {
    {U'a', 1000, 0, 1}, {U'o', 1000, 1, 2}, {U'w', 1600, 2, 4}, {U'd', 1000, 4, 6},
    {U'i', 1000, 6, 7}, {U' ', 1000, 7, 7}, {U'q', 1000, 7, 8},
    // For any other character: the bar of i, so that "a?a" draws as "aia".
    {picture::MissingCharacter, 1000, 6, 7},
};
constexpr picture::OutlineFont font{2048, 1536, 512, glyphs, contourEnds, points};
// The same without an entry for a missing character.
constexpr picture::OutlineFont lacking{2048, 1536, 512, std::span(glyphs).first(7), contourEnds, points};
constexpr double Size = 32;
constexpr int Baseline = 24;

bool inked(const GlyphMask& mask, int column, int row)
{
    return mask.coverage.at(static_cast<std::size_t>(row * mask.width + column)) >= 128;
}

// The smallest box holding every pixel the raster would ink, or an empty one.
PixelRect inkOf(const GlyphMask& mask)
{
    PixelRect box{mask.width, mask.height, 0, 0};
    for (int row = 0; row < mask.height; ++row)
        for (int column = 0; column < mask.width; ++column)
            if (inked(mask, column, row))
                box = {std::min(box.left, column), std::min(box.top, row), std::max(box.right, column + 1),
                       std::max(box.bottom, row + 1)};
    return box.empty() ? PixelRect{} : box;
}

std::set<int> inkedColumns(const GlyphMask& mask, int row)
{
    std::set<int> columns;
    for (int column = 0; column < mask.width; ++column)
        if (inked(mask, column, row))
            columns.insert(column);
    return columns;
}

struct Rig
{
    OutlineGlyphs glyphs{font};
};

// The mask is laid out as the page's canvas lays out text, so labels land
// where they did: the line's top on row 0, the baseline at the rounded
// ascent, the rounded descent below it, the advances' sum rounded up plus one.
TEST(OutlineGlyphs, LaysTheLineOutAsTheCanvasDoes)
{
    Rig rig;
    const GlyphMask a = rig.glyphs.render("a", Size);
    EXPECT_EQ(a.width, 17);
    EXPECT_EQ(a.height, 32);
    ASSERT_EQ(a.coverage.size(), 17u * 32u);
    // The square's 16 px from the baseline up, each stroke darkened by a
    // 48th of the size (2/3 px) to the right and upwards: more than half of
    // column 16 and of row 7, and nothing below the baseline.
    EXPECT_EQ(inkOf(a), (PixelRect{0, Baseline - 17, 17, Baseline}));
    EXPECT_EQ(a.coverage[static_cast<std::size_t>(12 * 17 + 8)], 255);
    EXPECT_EQ(a.coverage[static_cast<std::size_t>(Baseline * 17 + 8)], 0);

    // At another size the line scales: the ascent 20.25 rounds to 20, the
    // descent 6.75 to 7 at 27 px, and the advance 13.2 -> 14, plus one column.
    const GlyphMask other = rig.glyphs.render("a", 27);
    EXPECT_EQ(other.width, 15);
    EXPECT_EQ(other.height, 27);
    EXPECT_EQ(inkOf(other).bottom, 20);

    const GlyphMask none = rig.glyphs.render("", Size);
    EXPECT_EQ(none.width, 1);
    EXPECT_EQ(none.height, 32);
    EXPECT_EQ(inkOf(none), PixelRect{});
}

// Each character starts on the whole pixel nearest its place along the line:
// the second bar on column 16 (15.625 rounded), not 15 (cut) nor 15.625
// (which would ink columns 16..19 only).
TEST(OutlineGlyphs, CharactersStartOnTheNearestWholePixel)
{
    Rig rig;
    const GlyphMask bars = rig.glyphs.render("ii", Size);
    EXPECT_EQ(bars.width, 33);
    EXPECT_EQ(inkedColumns(bars, 16), (std::set<int>{0, 1, 2, 3, 4, 16, 17, 18, 19, 20}));
    // A space only moves the pen.
    const GlyphMask spaced = rig.glyphs.render("i i", Size);
    EXPECT_EQ(spaced.width, 48);
    EXPECT_EQ(inkedColumns(spaced, 16), (std::set<int>{0, 1, 2, 3, 4, 31, 32, 33, 34, 35}));
}

TEST(OutlineGlyphs, FillsByNonZeroWindingAlongCurves)
{
    Rig rig;
    struct Case
    {
        const char* text;
        int column;
        int row;
        bool ink;
        const char* why;
    } cases[] = {
        {"o", 8, 16, true, "the ring's middle"},
        {"o", 7, 22, false,
         "under the curve's bottom (2 px up), where straight lines between its points would reach"},
        {"o", 8, 22, false, "the same, the other side of the middle"},
        {"w", 12, 16, true, "where two squares of the same direction overlap: winding 2"},
        {"w", 20, 16, true, "the second square alone"},
        {"d", 8, 16, false, "inside the counter, which winds the other way"},
        {"d", 2, 16, true, "the ring about the counter"},
        {"q", 8, 7, true, "the rounded top, above the square, in reach of its control point"},
        {"q", 8, 4, false, "above the rounded top: the curve reaches half way to its control point"},
        {"q", 8, 16, true, "the square under it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + ": " + c.why);
        EXPECT_EQ(inked(rig.glyphs.render(c.text, Size), c.column, c.row), c.ink);
    }
}

TEST(OutlineGlyphs, TheSameTextGivesTheSameMaskAndALargerSizeAWiderOne)
{
    Rig rig;
    const GlyphMask first = rig.glyphs.render("oaw", Size);
    rig.glyphs.render("d", 47);
    const GlyphMask again = rig.glyphs.render("oaw", Size);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.coverage, first.coverage);

    int width = 0;
    for (const double size : {11.0, 16.5, 20.0, 32.0, 48.0}) {
        SCOPED_TRACE(size);
        const GlyphMask mask = rig.glyphs.render("oaw", size);
        EXPECT_GT(mask.width, width);
        width = mask.width;
    }
}

// A character the table lacks, and each byte of text that is no UTF-8, is
// drawn as the table's entry for a missing character, in its place on the
// line; a table with no such entry leaves the character out. No font of the
// machine is asked.
TEST(OutlineGlyphs, ACharacterTheTableLacksIsDrawnAsItsMissingCharacter)
{
    struct Case
    {
        std::string text;
        const char* drawnAs;        // with the missing character's entry
        const char* drawnAsLacking; // with none
    } cases[] = {
        {"a\xd9\xab"
         "a",
         "aia", "aa"}, // an Arabic decimal mark
        {"a\xe2\x80\xaf"
         "a",
         "aia", "aa"}, // a narrow no-break space, which this table lacks
        {"b", "i", ""},
        {"a\xff", "ai", "a"},        // no UTF-8
        {"a\xe2\x80", "aii", "a"},  // cut short: the lead byte, then the stray one
        {"aoa w", "aoa w", "aoa w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OutlineGlyphs glyphs{font};
        const GlyphMask mask = glyphs.render(c.text, 21.5);
        const GlyphMask expected = glyphs.render(c.drawnAs, 21.5);
        EXPECT_EQ(mask.width, expected.width);
        EXPECT_EQ(mask.coverage, expected.coverage);
        OutlineGlyphs without{lacking};
        const GlyphMask left = without.render(c.text, 21.5);
        const GlyphMask leftExpected = without.render(c.drawnAsLacking, 21.5);
        EXPECT_EQ(left.width, leftExpected.width);
        EXPECT_EQ(left.coverage, leftExpected.coverage);
    }
}

} // namespace
