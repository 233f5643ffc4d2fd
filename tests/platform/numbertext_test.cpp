/*
 * Checks the conversions of integers and doubles to text. Tables of expected texts run under each
 * process locale in localeCases, which shows that the result follows from the arguments alone. A
 * sweep over the slider's tenths builds its expected texts from integers, and where floating-point
 * to_chars exists, large sets of generated doubles are compared with it. The last test pairs each
 * locale with its own marks.
 */
#include "platform/numbertext.h"

#include "support/localecases.h"
#include "support/processlocale.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <version>

using platform::doubleText;
using platform::formatNumber;
using platform::integerText;
using platform::NumberMarks;
using testing_support::localeCases;
using testing_support::ScopedProcessLocale;

namespace {

// The decimal mark comes first, then the group mark; the two sets swap them, so a mix-up of the
// fields shows in the text.
const NumberMarks point{".", ","};
const NumberMarks comma{",", "."};

// Every case below must hold under each of these process locales: the text
// takes its marks from the arguments, never from LC_NUMERIC.
template <typename Check> void underEveryProcessLocale(Check check)
{
    // ASSERT_TRUE returns from this function only, so a locale that can't be set fails the test
    // and ends the loop instead of running the check under another locale. The pin lives for one
    // iteration and must outlast the check.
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
    // Texts keep at most fifteen significant digits and drop trailing zeros. For instance 0.1 +
    // 0.2 is stored as about 0.30000000000000004, which rounds to 0.300000000000000 and is shown
    // as 0.3. Group marks are left out whatever set is passed, and very small or large values are
    // still written without an exponent.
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

// A pattern's text of a value: "#,##0.0" is one decimal, "#,##0.00" two.
struct PatternCase
{
    const char* name;
    double value;
    int decimals;
    const NumberMarks& marks;
    const char* expected;
};

TEST(NumberText, PatternsGiveFixedDecimalsAndGroups)
{
    // Unlike doubleText, the pattern keeps its trailing zeros, so -200 with one decimal is -200.0.
    // The sign is decided after rounding: -0.02 becomes 0.0 without a sign, while -0.05000001
    // becomes -0.1 and keeps it.
    const PatternCase cases[] = {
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

// The pattern rounds the double's exact value: a decimal that is stored a
// little below or above its half goes the way the stored value lies, and only
// a true half (a binary fraction) goes to the even digit.
TEST(NumberText, PatternsRoundTheStoredValue)
{
    // 0.125 and 0.375 are exact binary fractions, so with two decimals they tie and go to the even
    // digits 0.12 and 0.38. 2.675 has no exact double; the stored value lies slightly lower and
    // gives 2.67. Multiplying by a power of ten before rounding could turn such a value into a
    // false tie.
    const PatternCase cases[] = {
        {"an exact half rounds to even, down", 0.125, 2, point, "0.12"},
        {"an exact half rounds to even, up", 0.375, 2, point, "0.38"},
        {"an exact half of a tenth, down", 0.25, 1, point, "0.2"},
        {"an exact half of a tenth, up", 0.75, 1, comma, "0,8"},
        {"2.675 is stored below its half", 2.675, 2, point, "2.67"},
        {"1.005 is stored below its half", 1.005, 2, comma, "1,00"},
        {"0.05 is stored above its half", 0.05, 1, point, "0.1"},
        {"0.15 is stored below its half", 0.15, 1, point, "0.1"},
        {"the time at the fifth tick is exactly 0.125", 0.025 + 0.025 + 0.025 + 0.025 + 0.025, 2, point,
         "0.12"},
        {"a label that rounds to zero has no sign", -0.04, 1, comma, "0,0"},
        {"grouping with two decimals", 1234.5, 2, point, "1,234.50"},
        {"a carry runs through every nine", 99999.996, 2, point, "100,000.00"},
        {"the smallest double", 5e-324, 2, point, "0.00"},
        {"a whole number past 64 bits keeps every digit", 0x1p100, 1, point,
         "1,267,650,600,228,229,401,496,703,205,376.0"},
    };
    underEveryProcessLocale([&](const char* locale) {
        for (const auto& c : cases)
            EXPECT_EQ(formatNumber(c.value, c.decimals, c.marks), c.expected)
                << c.name << ", under " << locale;
    });
}

// Every box text a tenths slider can show: one decimal, left out when it is 0.
TEST(NumberText, EveryTenthOfTheSliderRange)
{
    for (int v = -100; v <= 100; ++v) {
        // The sign is handled apart from the digits because integer division drops it: -7 / 10 is
        // 0, yet the text must be -0,7. With magnitude 7 the steps give "-", "0" and ",7"; with
        // 100 the remainder is 0 and the decimal part is left out.
        const int magnitude = v < 0 ? -v : v;
        std::string expected = v < 0 ? "-" : "";
        expected += std::to_string(magnitude / 10);
        if (magnitude % 10 != 0)
            expected += {',', static_cast<char>('0' + magnitude % 10)};
        EXPECT_EQ(doubleText(v / 10.0, comma), expected) << "v = " << v;
    }
}

#if defined(__cpp_lib_to_chars)
// The standard library's conversion rounds the exact value too, so both must
// give the same digits for any double. (The browser edition's C++ library has
// no floating-point to_chars; the tables above run there as well.)
std::string standardFixed(double value, int decimals)
{
    // The largest double has 309 digits before the point, so with a sign, the point and two
    // decimals 400 characters are enough. The resize then cuts the text to what to_chars wrote.
    std::string text(400, '\0');
    text.resize(static_cast<std::size_t>(
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr -
        text.data()));
    // to_chars keeps the sign of a negative that rounds to zero, while formatNumber drops it.
    // "-0.00" holds nothing but those characters and loses its sign; "-0.04" contains a 4 and
    // keeps it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string standardGeneral15(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return {text, end};
}

TEST(NumberText, AgreesWithTheStandardConversionOnAnyDouble)
{
    const NumberMarks ungrouped{".", ""};
    std::mt19937_64 bits(20240611);
    std::vector<double> anyDouble, moderate, tickTimes;
    // Random bit patterns reach subnormal and huge values alike. Those with all exponent bits set
    // are infinities or NaN and are skipped, so the loop runs until 20000 finite values are
    // collected.
    while (anyDouble.size() < 20000) {
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value))
            anyDouble.push_back(value);
    }
    // Between 2^-13 and 2^49 the general text is the fifteen-digit fixed text.
    for (int i = 0; i < 20000; ++i) {
        // The double is put together from its fields: 52 fraction bits, a biased exponent from
        // 1010 to 1071 and the top bit as sign. That keeps magnitudes from 2^-13, about 0.00012,
        // to just below 2^49, about 5.6e14. The general format would switch to an exponent below
        // 0.0001 or from 1e15 up.
        const std::uint64_t fraction = bits() >> 12;
        const std::uint64_t exponent = 1023 - 13 + bits() % 62;
        const std::uint64_t sign = bits() & (std::uint64_t{1} << 63);
        moderate.push_back(std::bit_cast<double>(sign | exponent << 52 | fraction));
    }
    double Tiempo = 0;
    // The time is summed step by step rather than computed as tick * 0.025, so the values carry
    // the accumulated rounding error that the fixed decimals must cope with.
    for (int tick = 0; tick <= 400; ++tick, Tiempo += 0.025)
        tickTimes.push_back(Tiempo);

    for (const auto* values : {&anyDouble, &moderate, &tickTimes})
        for (const double value : *values)
            for (const int decimals : {1, 2})
                ASSERT_EQ(formatNumber(value, decimals, ungrouped), standardFixed(value, decimals))
                    << std::hexfloat << value << " with " << decimals << " decimals";
    // Only the moderate values are compared here: for others the general format may write an
    // exponent, which doubleText does not use.
    for (const double value : moderate)
        ASSERT_EQ(doubleText(value, point), standardGeneral15(value)) << std::hexfloat << value;
}
#endif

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
