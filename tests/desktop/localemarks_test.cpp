#include "desktop/localemarks.h"

#include "picture/labelglyphs.h"

#include "support/localecases.h"
#include "support/scopedlocale.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <algorithm>

namespace {

using testing_support::localeCases;
using testing_support::ScopedLocale;

// The desktop takes its marks from the default QLocale; under each locale they
// must be the ones the number texts are checked with.
TEST(LocaleMarks, MarksOfEachLocale)
{
    for (const auto& c : localeCases) {
        const ScopedLocale pinned(c.name);
        ASSERT_TRUE(pinned.active()) << c.name;
        const platform::NumberMarks marks = platform::marksOf(QLocale());
        EXPECT_EQ(marks.decimal, c.marks.decimal) << c.name << ": decimal mark";
        EXPECT_EQ(marks.group, c.marks.group) << c.name << ": group mark";

        EXPECT_EQ(platform::formatNumber(1.2, 2, marks), c.time1_2) << c.name;
        EXPECT_EQ(platform::formatNumber(-12.8, 1, marks), c.labelMinus12_8) << c.name;
        EXPECT_EQ(platform::doubleText(2.5, marks), c.box2_5) << c.name;
        EXPECT_EQ(platform::formatNumber(1234567.25, 2, marks), c.grouped) << c.name;
    }
}

// The scale's labels show a locale's decimal mark (never its group mark: no
// label reaches a thousand). Every one that Qt's locale data holds is in the
// labels' outlines, so that no label is drawn with a missing character.
TEST(LocaleMarks, EveryLocalesDecimalMarkIsInTheLabelsOutlines)
{
    const auto& glyphs = picture::labelGlyphs.glyphs;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        for (const char32_t c : locale.decimalPoint().toUcs4())
            EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(),
                                    [c](const picture::OutlineGlyph& g) { return g.code == c; }))
                << locale.name().toStdString() << ": U+" << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
