#include "platform/numbertext.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

// Every text is first formatted by {fmt} without a locale, so it always has a
// point and no grouping whatever LC_NUMERIC says (Qt sets it from the
// environment); only then are the user's marks put in.

namespace platform {

std::string integerText(int value)
{
    return fmt::format("{}", value);
}

std::string doubleText(double value, const NumberMarks& marks)
{
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return fmt::format("{}", value);

    // Fifteen significant digits as d.dddddddddddddde±x, then written out in
    // full: the general text never shows an exponent.
    const std::string scientific = fmt::format("{:.14e}", value);
    const bool negative = scientific.front() == '-';
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(1, 1); // the point after the first digit
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text;
    if (exponent < 0) {
        text = "0" + marks.decimal + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
            text = digits + std::string(integerDigits - digits.size(), '0');
        else
            text = digits.substr(0, integerDigits) + marks.decimal + digits.substr(integerDigits);
    }
    return negative ? "-" + text : text;
}

std::string formatNumber(double value, int decimals, const NumberMarks& marks)
{
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // A negative value that rounds to zero reads as zero, without a sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);

    const bool negative = text.front() == '-';
    const auto point = text.find('.');
    const std::string digits = text.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    std::string result = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += marks.group;
        result += digits[i];
    }
    if (point != std::string::npos)
        result += marks.decimal + text.substr(point + 1);
    return result;
}

} // namespace platform
