#include "platform/numbertext.h"

#include <gtest/gtest.h>

using platform::doubleText;
using platform::formatNumber;
using platform::integerText;
using platform::NumberMarks;

namespace {

const NumberMarks point{".", ","};
const NumberMarks comma{",", "."};

struct TextCase
{
    const char* name;
    double value;
    const NumberMarks* marks;
    const char* expected;
};

TEST(NumberText, IntegersArePlainDecimal)
{
    EXPECT_EQ(integerText(-100), "-100");
    EXPECT_EQ(integerText(-5), "-5");
    EXPECT_EQ(integerText(0), "0");
    EXPECT_EQ(integerText(100), "100");
}

TEST(NumberText, DoubleTextIsTheShortestTextOfTenths)
{
    const TextCase cases[] = {
        {"low end of a velocity", -100 / 10.0, &point, "-10"},
        {"one step above the low end", -99 / 10.0, &point, "-9.9"},
        {"one tenth keeps its leading zero", 1 / 10.0, &point, "0.1"},
        {"negative below one", -7 / 10.0, &point, "-0.7"},
        {"zero", 0 / 10.0, &point, "0"},
        {"whole value has no decimal mark", 100 / 10.0, &point, "10"},
        {"one decimal", 25 / 10.0, &point, "2.5"},
        {"comma locale", 25 / 10.0, &comma, "2,5"},
        {"no exponent for small values", 0.00001, &point, "0.00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doubleText(c.value, *c.marks), c.expected) << c.name;
}

TEST(NumberText, PatternsGiveFixedDecimalsAndGroups)
{
    const struct
    {
        const char* name;
        double value;
        int decimals;
        const NumberMarks* marks;
        const char* expected;
    } cases[] = {
        {"time after two ticks", 0.05, 2, &point, "0.05"},
        {"time after four ticks", 0.025 + 0.025 + 0.025 + 0.025, 2, &point, "0.10"},
        {"accumulated time just above ten", 10.000000000000075, 2, &point, "10.00"},
        {"label of a negative extent", -12.8, 1, &point, "-12.8"},
        {"label is rounded to tenths", 11.4000000001, 1, &point, "11.4"},
        {"whole label keeps one decimal", -200, 1, &point, "-200.0"},
        {"comma locale label", -12.8, 1, &comma, "-12,8"},
        {"thousands are grouped", 1234567.25, 2, &point, "1,234,567.25"},
        {"grouping mark of the locale", 1234.5, 1, &comma, "1.234,5"},
        {"negative that rounds to zero shows no sign", -0.02, 1, &point, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.decimals, *c.marks), c.expected) << c.name;
}

} // namespace
