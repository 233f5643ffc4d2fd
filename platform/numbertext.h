#pragma once

/// \file Number text with the marks it is given, never through the C library's locale: the
/// integers, general doubles and fixed-decimal patterns the boxes and labels show.

#include <string>

namespace platform {

// The locale's decimal and grouping marks; the Qt side reads them from QLocale.
struct NumberMarks
{
    std::string decimal = ".";
    std::string group = ",";
};

// Plain decimal text of an integer: "-100", "0", "57".
std::string integerText(int value);

// General text of a double: rounded to at most 15 significant digits, no
// trailing zeros, no decimal mark for whole values, a leading 0 below 1, no
// exponent and no grouping ("2.5", "-10", "0.1").
std::string doubleText(double value, const NumberMarks& marks);

// The patterns "#,##0.0" (decimals 1) and "#,##0.00" (decimals 2): at least
// one integer digit, exactly `decimals` decimals, groups of three integer
// digits, no sign on a value that rounds to zero.
//
// Both round the double's exact value to nearest, an exact half to even: 0.125
// gives "0.12", and 2.675, stored just below its half, "2.67".
std::string formatNumber(double value, int decimals, const NumberMarks& marks);

} // namespace platform
