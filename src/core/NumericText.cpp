#include "core/NumericText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "core/ArithmeticError.h"

namespace tv {

namespace {

// Exponents are read with saturation: past this the value is out of every
// range we convert to (or rounds to zero), and the digits after it no longer
// matter. Keeps "1e99999999999999999999" from overflowing a counter.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

struct NumberParts {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    std::int64_t exponent = 0;
    std::size_t length = 0; // characters of the text the number takes
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The longest beginning of `s` that forms a number: optional sign, digits with
// at most one ".", at least one digit, then an exponent only when it is whole
// (E or e, optional sign, at least one digit). Empty when there is none.
std::optional<NumberParts> scanNumber(std::string_view s)
{
    NumberParts parts;
    std::size_t pos = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        parts.negative = s[pos] == '-';
        ++pos;
    }
    const std::size_t intStart = pos;
    while (pos < s.size() && isDigit(s[pos]))
        ++pos;
    parts.intDigits = s.substr(intStart, pos - intStart);
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        const std::size_t fracStart = pos;
        while (pos < s.size() && isDigit(s[pos]))
            ++pos;
        parts.fracDigits = s.substr(fracStart, pos - fracStart);
    }
    if (parts.intDigits.empty() && parts.fracDigits.empty())
        return std::nullopt;

    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e')) {
        std::size_t e = pos + 1;
        bool expNegative = false;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) {
            expNegative = s[e] == '-';
            ++e;
        }
        if (e < s.size() && isDigit(s[e])) {
            std::int64_t exponent = 0;
            while (e < s.size() && isDigit(s[e])) {
                if (exponent < kExponentLimit)
                    exponent = exponent * 10 + (s[e] - '0');
                ++e;
            }
            if (exponent > kExponentLimit)
                exponent = kExponentLimit;
            parts.exponent = expNegative ? -exponent : exponent;
            pos = e;
        }
    }
    parts.length = pos;
    return parts;
}

std::string_view trimBlanks(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::optional<NumberParts> scanStrict(std::string_view text)
{
    const std::string_view body = trimBlanks(text);
    auto parts = scanNumber(body);
    if (!parts || parts->length != body.size())
        return std::nullopt;
    return parts;
}

// Decimal exponent of the first non-zero digit (0 for the units digit);
// empty when every digit is zero.
std::optional<std::int64_t> leadingExponent(const NumberParts& p)
{
    for (std::size_t k = 0; k < p.intDigits.size(); ++k)
        if (p.intDigits[k] != '0')
            return static_cast<std::int64_t>(p.intDigits.size() - k - 1) + p.exponent;
    for (std::size_t k = 0; k < p.fracDigits.size(); ++k)
        if (p.fracDigits[k] != '0')
            return -static_cast<std::int64_t>(k + 1) + p.exponent;
    return std::nullopt;
}

// The double nearest to the number `numberText` (as scanned into `parts`).
// Beyond the double range: empty when `clamp` is false, else the largest
// finite double of its sign. Below it: zero of its sign.
std::optional<double> toNearestDouble(std::string_view numberText, const NumberParts& parts, bool clamp)
{
    const char* first = numberText.data();
    const char* last = first + parts.length;
    if (first != last && *first == '+')
        ++first; // from_chars takes no plus sign
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc{} && result.ptr == last)
        return value;
    if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
        const auto lead = leadingExponent(parts);
        if (lead && *lead >= 0) {
            if (!clamp)
                return std::nullopt;
            const double max = std::numeric_limits<double>::max();
            return parts.negative ? -max : max;
        }
        return parts.negative ? -0.0 : 0.0;
    }
    return std::nullopt;
}

// |number| * 10^scale rounded to a whole number, ties to even, done on the
// decimal digits. Empty when the result does not fit in 64 bits.
std::optional<std::uint64_t> roundedMagnitude(const NumberParts& p, int scale)
{
    // The integer and fraction digits read as one run, without allocating.
    const std::size_t intLen = p.intDigits.size();
    const std::size_t total = intLen + p.fracDigits.size();
    auto digitAt = [&](std::size_t k) { return k < intLen ? p.intDigits[k] : p.fracDigits[k - intLen]; };

    std::size_t start = 0;
    while (start < total && digitAt(start) == '0')
        ++start;
    if (start == total)
        return 0;
    const auto significant = static_cast<std::int64_t>(total - start);

    // Position of the point relative to the end of the digits.
    const std::int64_t pointShift = p.exponent - static_cast<std::int64_t>(p.fracDigits.size()) + scale;
    // Number of digits that stand before the point after the shift.
    const std::int64_t keep = significant + pointShift;
    if (keep > 20)
        return std::nullopt; // at least 10^20 > 2^64
    if (keep < 0)
        return 0; // below 0.1

    std::uint64_t value = 0;
    const std::int64_t fromDigits = keep < significant ? keep : significant;
    for (std::int64_t k = 0; k < fromDigits; ++k) {
        const auto d = static_cast<std::uint64_t>(digitAt(start + static_cast<std::size_t>(k)) - '0');
        if (__builtin_mul_overflow(value, std::uint64_t{10}, &value) || __builtin_add_overflow(value, d, &value))
            return std::nullopt;
    }
    for (std::int64_t k = significant; k < keep; ++k)
        if (__builtin_mul_overflow(value, std::uint64_t{10}, &value))
            return std::nullopt;

    if (keep < significant) {
        const char first = digitAt(start + static_cast<std::size_t>(keep));
        bool restNonZero = false;
        for (std::size_t k = start + static_cast<std::size_t>(keep) + 1; k < total && !restNonZero; ++k)
            restNonZero = digitAt(k) != '0';
        const bool up = first > '5' || (first == '5' && (restNonZero || (value & 1u) != 0));
        if (up && __builtin_add_overflow(value, std::uint64_t{1}, &value))
            return std::nullopt;
    }
    return value;
}

template <typename Int> std::optional<Int> signedFromMagnitude(bool negative, std::uint64_t magnitude)
{
    constexpr auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    if (!negative) {
        if (magnitude > maxPositive)
            return std::nullopt;
        return static_cast<Int>(magnitude);
    }
    if (magnitude > maxPositive + 1)
        return std::nullopt;
    if (magnitude == maxPositive + 1)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(-static_cast<Int>(magnitude));
}

template <typename Int> std::optional<Int> parseWhole(std::string_view text)
{
    const auto parts = scanStrict(text);
    if (!parts)
        return std::nullopt;
    const auto magnitude = roundedMagnitude(*parts, 0);
    if (!magnitude)
        return std::nullopt;
    return signedFromMagnitude<Int>(parts->negative, *magnitude);
}

// Nearest whole number, ties to even, without depending on the floating-point
// rounding mode: x - floor(x) is exact for every double.
template <typename Int> std::optional<Int> roundWhole(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < static_cast<double>(std::numeric_limits<Int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(whole);
}

} // namespace

bool isNumericText(std::string_view text)
{
    return scanStrict(text).has_value();
}

NumberRefusal refusalOf(std::string_view text)
{
    return isNumericText(text) ? NumberRefusal::OutOfRange : NumberRefusal::NotANumber;
}

std::optional<double> parseDouble(std::string_view text)
{
    const std::string_view body = trimBlanks(text);
    const auto parts = scanNumber(body);
    if (!parts || parts->length != body.size())
        return std::nullopt;
    return toNearestDouble(body, *parts, false);
}

std::optional<Money> parseMoney(std::string_view text)
{
    const auto parts = scanStrict(text);
    if (!parts)
        return std::nullopt;
    const auto magnitude = roundedMagnitude(*parts, 4);
    if (!magnitude)
        return std::nullopt;
    const auto count = signedFromMagnitude<std::int64_t>(parts->negative, *magnitude);
    if (!count)
        return std::nullopt;
    return Money::fromCount(*count);
}

std::optional<std::int16_t> parseInt16(std::string_view text)
{
    return parseWhole<std::int16_t>(text);
}

std::optional<std::int32_t> parseInt32(std::string_view text)
{
    return parseWhole<std::int32_t>(text);
}

std::optional<std::int16_t> roundToInt16(double value)
{
    return roundWhole<std::int16_t>(value);
}

std::optional<std::int32_t> roundToInt32(double value)
{
    return roundWhole<std::int32_t>(value);
}

std::int16_t toInt16(double value)
{
    if (auto v = roundToInt16(value))
        return *v;
    throw ArithmeticError("Number out of range");
}

std::int32_t toInt32(double value)
{
    if (auto v = roundToInt32(value))
        return *v;
    throw ArithmeticError("Number out of range");
}

double leadingNumber(std::string_view text)
{
    // Blanks, tabs and line feeds do not count, wherever they stand.
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            packed.push_back(c);
    const auto parts = scanNumber(packed);
    if (!parts)
        return 0.0;
    return toNearestDouble(packed, *parts, true).value_or(0.0);
}

} // namespace tv
