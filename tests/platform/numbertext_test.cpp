#include "platform/numbertext.h"

#include "support/localecases.h"
#include "support/processlocale.h"

#include <gtest/gtest.h>

using platform::doubleText;
using platform::formatNumber;
using platform::integerText;
using platform::NumberMarks;
using testing_support::localeCases;
using testing_support::ScopedProcessLocale;

namespace {

const NumberMarks point{".", ","};
const NumberMarks comma{",", "."};

// Every case below must hold under each of these process locales: the text
// takes its marks from the arguments, never from LC_NUMERIC.
template <typename Check> void underEveryProcessLocale(Check check)
{
    for (const auto& locale : localeCases) {
        const ScopedProcessLocale pinned(locale.name);
        ASSERT_TRUE(pinned.active()) << locale.name;
        check(locale.name);
    }
}

TEST(NumberText, IntegersArePlainDecimal)
{
    const struct
    {
        int value;
        const char* expected;
    } cases[] = {{-100, "-100"}, {-5, "-5"}, {0, "0"}, {57, "57"}, {100, "100"}, {12345, "12345"}};
    underEveryProcessLocale([&](const char* locale) {
        for (const auto& c : cases)
            EXPECT_EQ(integerText(c.value), c.expected) << "under " << locale;
    });
}

TEST(NumberText, DoubleTextIsTheShortestTextOfTenths)
{
    const struct
    {
        const char* name;
        double value;
        const NumberMarks& marks;
        const char* expected;
    } cases[] = {
        {"low end of a velocity", -100 / 10.0, point, "-10"},
        {"one step above the low end", -99 / 10.0, point, "-9.9"},
        {"one tenth keeps its leading zero", 1 / 10.0, point, "0.1"},
        {"negative below one", -7 / 10.0, point, "-0.7"},
        {"zero", 0 / 10.0, point, "0"},
        {"whole value has no decimal mark", 100 / 10.0, point, "10"},
        {"one decimal", 25 / 10.0, point, "2.5"},
        {"comma marks", 25 / 10.0, comma, "2,5"},
        {"comma marks below one", -7 / 10.0, comma, "-0,7"},
        {"whole value has no grouping", 12345678, comma, "12345678"},
        {"no exponent for small values", 0.00001, point, "0.00001"},
        {"no exponent for large values", 1e20, point, "100000000000000000000"},
        {"rounded to fifteen significant digits", 0.1 + 0.2, point, "0.3"},
        {"fifteen digits are kept", 1.23456789012345, point, "1.23456789012345"},
        {"a sixteenth rounds the fifteenth", 2.0 / 3.0, point, "0.666666666666667"},
        {"rounding carries into a new digit", 9.999999999999998, point, "10"},
    };
    underEveryProcessLocale([&](const char* locale) {
        for (const auto& c : cases)
            EXPECT_EQ(doubleText(c.value, c.marks), c.expected) << c.name << ", under " << locale;
    });
}

TEST(NumberText, PatternsGiveFixedDecimalsAndGroups)
{
    const struct
    {
        const char* name;
        double value;
        int decimals;
        const NumberMarks& marks;
        const char* expected;
    } cases[] = {
        {"time after two ticks", 0.05, 2, point, "0.05"},
        {"time after four ticks", 0.025 + 0.025 + 0.025 + 0.025, 2, point, "0.10"},
        {"accumulated time just above ten", 10.000000000000075, 2, point, "10.00"},
        {"label of a negative extent", -12.8, 1, point, "-12.8"},
        {"label is rounded to tenths", 11.4000000001, 1, point, "11.4"},
        {"whole label keeps one decimal", -200, 1, point, "-200.0"},
        {"comma marks label", -12.8, 1, comma, "-12,8"},
        {"thousands are grouped", 1234567.25, 2, point, "1,234,567.25"},
        {"rounding up reaches a group", -999.95, 1, point, "-1,000.0"},
        {"grouping mark of the marks given", 1234.5, 1, comma, "1.234,5"},
        {"negative that rounds to zero shows no sign", -0.02, 1, point, "0.0"},
        {"... with two decimals", -0.004, 2, comma, "0,00"},
        {"negative zero shows no sign", -0.0, 1, point, "0.0"},
        {"negative that rounds away from zero keeps it", -0.05000001, 1, point, "-0.1"},
    };
    underEveryProcessLocale([&](const char* locale) {
        for (const auto& c : cases)
            EXPECT_EQ(formatNumber(c.value, c.decimals, c.marks), c.expected)
                << c.name << ", under " << locale;
    });
}

TEST(NumberText, EachLocaleWithItsOwnMarks)
{
    for (const auto& c : localeCases) {
        const ScopedProcessLocale pinned(c.name);
        ASSERT_TRUE(pinned.active()) << c.name;
        EXPECT_EQ(formatNumber(1.2, 2, c.marks), c.time1_2) << c.name << ": time box";
        EXPECT_EQ(formatNumber(100, 1, c.marks), c.label100) << c.name << ": label";
        EXPECT_EQ(formatNumber(-12.8, 1, c.marks), c.labelMinus12_8) << c.name << ": label";
        EXPECT_EQ(doubleText(2.5, c.marks), c.box2_5) << c.name << ": tenths box";
        EXPECT_EQ(formatNumber(1234567.25, 2, c.marks), c.grouped) << c.name << ": grouping";
        EXPECT_EQ(formatNumber(-0.02, 1, c.marks), c.roundsToZero) << c.name << ": rounds to zero";
    }
}

} // namespace
