#pragma once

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

// General text of a double: at most 15 significant digits, no trailing zeros,
// no decimal mark for whole values, a leading 0 below 1, no exponent and no
// grouping ("2.5", "-10", "0.1").
std::string doubleText(double value, const NumberMarks& marks);

// The patterns "#,##0.0" (decimals 1) and "#,##0.00" (decimals 2): at least
// one integer digit, exactly `decimals` decimals rounded to nearest, groups of
// three integer digits.
std::string formatNumber(double value, int decimals, const NumberMarks& marks);

} // namespace platform
