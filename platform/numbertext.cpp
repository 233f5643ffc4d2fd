#include "platform/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

std::string printed(const char* format, int precision, double value)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}

void dropTrailingZeros(std::string& text)
{
    if (text.find('.') == std::string::npos)
        return;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
}

std::string withDecimalMark(std::string text, const NumberMarks& marks)
{
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, marks.decimal);
    return text;
}

} // namespace

std::string integerText(int value)
{
    return std::to_string(value);
}

std::string doubleText(double value, const NumberMarks& marks)
{
    std::string text = printed("%.*g", 15, value);
    if (text.find('e') != std::string::npos) {
        // Spell small and large magnitudes out in full: the text never has an exponent.
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        text = printed("%.*f", std::max(0, 14 - exponent), value);
        dropTrailingZeros(text);
    }
    return withDecimalMark(text, marks);
}

std::string formatNumber(double value, int decimals, const NumberMarks& marks)
{
    std::string text = printed("%.*f", decimals, value);
    // A negative value that rounds to zero reads as zero, without a sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);

    const bool negative = text.front() == '-';
    const auto point = text.find('.');
    const std::string digits = text.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += marks.group;
        grouped += digits[i];
    }
    std::string result = negative ? "-" : "";
    result += grouped;
    if (point != std::string::npos)
        result += marks.decimal + text.substr(point + 1);
    return result;
}

} // namespace platform
