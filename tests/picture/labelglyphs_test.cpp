// The labels' outlines, as read from Liberation Sans when the program is built.
#include "picture/labelglyphs.h"

#include "platform/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using picture::GlyphMask;

// The table without its entry for a missing character, which the reader
// writes first: a text drawn alike from both holds no character the table lacks.
picture::OutlineFont withoutMissing()
{
    picture::OutlineFont font = picture::labelGlyphs;
    font.glyphs = font.glyphs.subspan(1);
    return font;
}

struct Ink
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
};

Ink inkOf(const GlyphMask& mask)
{
    Ink ink{mask.width, mask.height, 0, 0};
    for (int row = 0; row < mask.height; ++row)
        for (int column = 0; column < mask.width; ++column)
            if (mask.coverage[static_cast<std::size_t>(row * mask.width + column)] >= 128)
                ink = {std::min(ink.left, column), std::min(ink.top, row), std::max(ink.right, column + 1),
                       std::max(ink.bottom, row + 1), true};
    return ink;
}

// The size of the labels at a screen ratio of 1: 15 points.
constexpr double LabelSize = 20;
// Liberation Sans: ascent 1854 of 2048 units (18.1 px at 20 px), digits 1409 tall (13.8 px).
constexpr int Baseline = 18;

TEST(LabelGlyphs, EachCharacterInksInsideItsAdvanceAndDigitsStandOnTheBaseline)
{
    picture::OutlineGlyphs glyphs(picture::labelGlyphs);
    const double perUnit = LabelSize / picture::labelGlyphs.unitsPerEm;
    for (const picture::OutlineGlyph& glyph : picture::labelGlyphs.glyphs) {
        std::string text;
        const char32_t c = glyph.code;
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xc0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            text += static_cast<char>(0xe0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (c & 0x3f));
        }
        SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(c)));
        const GlyphMask mask = glyphs.render(text, LabelSize);
        const double advance = glyph.advance * perUnit;
        EXPECT_EQ(mask.width, static_cast<int>(std::ceil(advance)) + 1);
        EXPECT_EQ(mask.height, 22); // 18.1 + 4.2, each rounded
        const Ink ink = inkOf(mask);
        const bool space = glyph.firstContour == glyph.endContour;
        EXPECT_EQ(ink.any, !space);
        if (space)
            continue;
        EXPECT_LE(ink.right, static_cast<int>(std::ceil(advance)));
        if (c >= U'0' && c <= U'9') {
            EXPECT_EQ(ink.bottom, Baseline);
            EXPECT_EQ(ink.top, Baseline - 14);
            EXPECT_GE(ink.right - ink.left, 8); // about 0.5 em wide
        } else if (c == U'-' || c == U'.') {
            EXPECT_LE(ink.bottom, Baseline);
        } else if (c == U',') {
            EXPECT_GT(ink.bottom, Baseline); // its tail
        }
    }
}

// Whatever marks the language gives, the desktop's locale or the browser's,
// every character of the labels is in the table: none is drawn as a missing one.
TEST(LabelGlyphs, LabelsInEveryLanguageTheNumberMarksCoverAreDrawnFromTheTable)
{
    ASSERT_EQ(picture::labelGlyphs.glyphs.front().code, picture::MissingCharacter);
    const picture::OutlineFont lacking = withoutMissing();
    const platform::NumberMarks marks[] = {
        {",", "."},      // Spanish
        {".", ","},      // English
        {",", "\u202f"}, // French
        {",", "\u00a0"}, // Polish, Russian
        {".", "\u2019"}, // Swiss German
        {".", "'"},      {",", " "}, {".", "\u2009"},
        {"\u066b", "\u066c"}, // Arabic, Persian, Urdu
    };
    for (const platform::NumberMarks& m : marks) {
        const std::string label = platform::formatNumber(-12345.5, 1, m);
        SCOPED_TRACE(label);
        picture::OutlineGlyphs glyphs(picture::labelGlyphs);
        const GlyphMask first = glyphs.render(label, LabelSize);
        EXPECT_EQ(picture::OutlineGlyphs(lacking).render(label, LabelSize).coverage, first.coverage);
        EXPECT_TRUE(inkOf(first).any);
        const GlyphMask again = glyphs.render(label, LabelSize);
        EXPECT_EQ(again.coverage, first.coverage);
        EXPECT_LT(first.width, glyphs.render(label, 1.5 * LabelSize).width);
    }
}

} // namespace
