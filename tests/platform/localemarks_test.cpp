#include "platform/qt/localemarks.h"

#include "support/localecases.h"
#include "support/scopedlocale.h"

#include <gtest/gtest.h>
#include <QLocale>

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

} // namespace
