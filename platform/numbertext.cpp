/// \file Number text from the double's exact decimal value, rounded half to even and written with
/// the marks handed in.

#include "platform/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Every text is built from the double's exact decimal value, never through the
// C library: its LC_NUMERIC follows the environment (Qt sets it), and in the
// browser edition printf or a general formatter would be most of the module.
// A double is m * 2^e, which is m * 5^-e / 10^-e when e < 0, so its exact
// decimal digits come from one small big-number product; rounding them is then
// plain digit work, and the same in both editions.

namespace platform {
namespace {

// A magnitude as `digits` (no leading zeros, empty for 0) divided by
// 10^fractionDigits, exactly.
struct ExactDecimal
{
    std::string digits;
    std::ptrdiff_t fractionDigits = 0;
};

// An unsigned big number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t LimbBase = 1'000'000'000;

void multiply(Limbs& number, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : number) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % LimbBase);
        carry = product / LimbBase;
    }
    for (; carry != 0; carry /= LimbBase)
        number.push_back(static_cast<std::uint32_t>(carry % LimbBase));
}

// Times base^count, in factors that still fit a limb's 32 bits.
void multiplyByPower(Limbs& number, std::uint32_t base, int count)
{
    while (count > 0) {
        std::uint32_t factor = 1;
        for (; count > 0 && factor <= std::numeric_limits<std::uint32_t>::max() / base; --count)
            factor *= base;
        multiply(number, factor);
    }
}

ExactDecimal exactDecimal(double magnitude)
{
    ExactDecimal exact;
    if (magnitude == 0)
        return exact;
    int exponent = 0;
    // The fraction of frexp has at most 53 significant bits: the product is a whole number.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(magnitude, &exponent), 53));
    exponent -= 53;
    for (; mantissa % 2 == 0; mantissa /= 2)
        ++exponent; // fewer factors of 5 to carry

    Limbs number;
    for (; mantissa != 0; mantissa /= LimbBase)
        number.push_back(static_cast<std::uint32_t>(mantissa % LimbBase));
    if (exponent >= 0) {
        multiplyByPower(number, 2, exponent);
    } else {
        multiplyByPower(number, 5, -exponent);
        exact.fractionDigits = -exponent;
    }

    for (auto limb = number.rbegin(); limb != number.rend(); ++limb) {
        char nine[9];
        std::uint32_t rest = *limb;
        for (int i = 8; i >= 0; --i, rest /= 10)
            nine[i] = static_cast<char>('0' + rest % 10);
        exact.digits.append(nine, sizeof nine);
    }
    exact.digits.erase(0, exact.digits.find_first_not_of('0'));
    return exact;
}

// The first `keep` digits of a whole number written in `digits`, rounded to
// nearest on what follows, an exact half to even. Zeros are appended when keep
// passes the end; a negative keep rounds everything off. A carry out of the
// first digit gives one digit more ("9996" kept to 3 is "1000").
std::string roundedDigits(const std::string& digits, std::ptrdiff_t keep)
{
    const auto size = static_cast<std::ptrdiff_t>(digits.size());
    if (keep >= size)
        return digits + std::string(static_cast<std::size_t>(keep - size), '0');
    if (keep < 0)
        return {};

    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    const char first = digits[static_cast<std::size_t>(keep)];
    const bool moreAfterFive =
        digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
    const bool oddKept = !kept.empty() && (kept.back() - '0') % 2 == 1;
    if (first > '5' || (first == '5' && (moreAfterFive || oddKept))) {
        std::size_t i = kept.size();
        for (; i > 0 && kept[i - 1] == '9'; --i)
            kept[i - 1] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    return kept;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

} // namespace

std::string integerText(int value)
{
    char text[std::numeric_limits<int>::digits10 + 3];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

std::string doubleText(double value, const NumberMarks& marks)
{
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return nonFiniteText(value);

    constexpr std::ptrdiff_t significant = 15;
    const ExactDecimal exact = exactDecimal(std::fabs(value));
    // The value is digits * 10^power.
    std::string digits = roundedDigits(exact.digits, significant);
    auto power = static_cast<std::ptrdiff_t>(exact.digits.size()) - significant - exact.fractionDigits;
    for (; digits.back() == '0'; ++power)
        digits.pop_back();

    // Written out in full: the general text never shows an exponent.
    std::string text;
    const auto integerDigits = static_cast<std::ptrdiff_t>(digits.size()) + power;
    if (power >= 0)
        text = digits + std::string(static_cast<std::size_t>(power), '0');
    else if (integerDigits > 0)
        text = digits.substr(0, static_cast<std::size_t>(integerDigits)) + marks.decimal +
               digits.substr(static_cast<std::size_t>(integerDigits));
    else
        text = "0" + marks.decimal + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    return value < 0 ? "-" + text : text;
}

std::string formatNumber(double value, int decimals, const NumberMarks& marks)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);

    // value * 10^decimals rounded to a whole number, at least one integer digit.
    const ExactDecimal exact = exactDecimal(std::fabs(value));
    std::string scaled = roundedDigits(exact.digits, static_cast<std::ptrdiff_t>(exact.digits.size()) -
                                                         exact.fractionDigits + decimals);
    const auto width = static_cast<std::size_t>(decimals) + 1;
    if (scaled.size() < width)
        scaled.insert(0, width - scaled.size(), '0');

    // A negative value that rounds to zero reads as zero, without a sign.
    std::string result = std::signbit(value) && scaled.find_first_not_of('0') != std::string::npos ? "-" : "";
    const std::size_t integerDigits = scaled.size() - static_cast<std::size_t>(decimals);
    for (std::size_t i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0)
            result += marks.group;
        result += scaled[i];
    }
    if (decimals > 0)
        result += marks.decimal + scaled.substr(integerDigits);
    return result;
}

} // namespace platform
