#include "core/Formats.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace tv {

namespace {

// A positive decimal number: digits d0 d1 ... (no trailing zeros, d0 != 0
// unless the value is zero) times 10^(exp10 - k) for digit k.
struct Decimal {
    char digits[24] = {};
    int count = 0;
    int exp10 = 0;
};

// Parses the output of to_chars in scientific form: "d.ddde+XX" or "de-XX".
Decimal fromScientific(const char* first, const char* last)
{
    Decimal d;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.count++] = *p;
    if (p != last) {
        ++p; // 'e'
        const bool negative = *p == '-';
        ++p; // sign, always written
        int exponent = 0;
        std::from_chars(p, last, exponent);
        d.exp10 = negative ? -exponent : exponent;
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// |value| rounded to 15 significant digits. The value must be finite.
Decimal significant15(double value)
{
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    return fromScientific(buffer, r.ptr);
}

// |value| in the fewest digits that still read back as the same double.
Decimal shortestExact(double value)
{
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return fromScientific(buffer, r.ptr);
}

char digitAt(const Decimal& d, int k)
{
    return k >= 0 && k < d.count ? d.digits[k] : '0';
}

// Plain digits of a non-zero Decimal without exponent: "1500", "0.0025".
void appendPlain(std::string& out, const Decimal& d)
{
    if (d.exp10 >= 0) {
        for (int k = 0; k <= d.exp10; ++k)
            out.push_back(digitAt(d, k));
        if (d.count > d.exp10 + 1) {
            out.push_back('.');
            out.append(d.digits + d.exp10 + 1, d.digits + d.count);
        }
    } else {
        out.append("0.");
        out.append(static_cast<std::size_t>(-d.exp10 - 1), '0');
        out.append(d.digits, d.digits + d.count);
    }
}

// Default text of |value| (no sign).
void appendDefaultMagnitude(std::string& out, double value)
{
    // Infinities and NaN never reach a display: callers refuse them first.
    // Should one slip through, it shows as 0 rather than as "inf" or "nan".
    if (!std::isfinite(value) || value == 0.0) {
        out.push_back('0');
        return;
    }
    const Decimal d = significant15(value);
    if (d.exp10 >= -4 && d.exp10 < 15) {
        appendPlain(out, d);
        return;
    }
    out.push_back(d.digits[0]);
    if (d.count > 1) {
        out.push_back('.');
        out.append(d.digits + 1, d.digits + d.count);
    }
    out.push_back('E');
    out.push_back(d.exp10 < 0 ? '-' : '+');
    const int exponent = d.exp10 < 0 ? -d.exp10 : d.exp10;
    if (exponent < 10)
        out.push_back('0');
    char buffer[8];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, exponent);
    out.append(buffer, r.ptr);
}

void appendWholeMagnitude(std::string& out, std::uint64_t magnitude)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    out.append(buffer, r.ptr);
}

std::uint64_t magnitudeOf(std::int64_t value)
{
    return value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// "0.00" and friends for a value that rounds to zero.
std::string zeroFixed(int decimals)
{
    std::string out = "0";
    if (decimals > 0) {
        out.push_back('.');
        out.append(static_cast<std::size_t>(decimals), '0');
    }
    return out;
}

} // namespace

std::string formatMoney(Money value)
{
    return value.toString();
}

std::string formatDouble(double value)
{
    std::string out;
    if (std::isfinite(value) && value < 0.0)
        out.push_back('-');
    appendDefaultMagnitude(out, value);
    return out;
}

std::string formatWhole(std::int64_t value)
{
    std::string out;
    if (value < 0)
        out.push_back('-');
    appendWholeMagnitude(out, magnitudeOf(value));
    return out;
}

std::string printedNumber(Money value)
{
    std::string text = value.toString();
    if (value.isNegative())
        text.erase(0, 1);
    return (value.isNegative() ? "-" : " ") + text + " ";
}

std::string printedNumber(double value)
{
    std::string out;
    out.push_back(std::isfinite(value) && value < 0.0 ? '-' : ' ');
    appendDefaultMagnitude(out, value);
    out.push_back(' ');
    return out;
}

std::string printedNumber(std::int64_t value)
{
    std::string out;
    out.push_back(value < 0 ? '-' : ' ');
    appendWholeMagnitude(out, magnitudeOf(value));
    out.push_back(' ');
    return out;
}

std::string formatFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // As in the default text, a value that is no number shows as zero.
    if (!std::isfinite(value) || value == 0.0)
        return zeroFixed(decimals);

    Decimal d = significant15(value);
    // The 15-digit form hides the last bits of a double, which is what makes
    // 1.005 show as 1.01; where the pattern shows more than 15 digits, the
    // digits it shows come from the exact shortest form instead of zeros.
    if (d.exp10 + 1 + decimals > 15)
        d = shortestExact(value);

    // Keep the digits down to the last decimal, halves away from zero.
    const int keep = d.exp10 + 1 + decimals;
    if (keep < 0)
        return zeroFixed(decimals);
    if (keep < d.count) {
        const bool up = d.digits[keep] >= '5';
        d.count = keep;
        if (up) {
            int k = keep - 1;
            while (k >= 0 && d.digits[k] == '9') {
                d.digits[k] = '0';
                --k;
            }
            if (k >= 0) {
                ++d.digits[k];
            } else {
                // All nines (or no digit kept): the value becomes 10^(exp10 + 1).
                d.digits[0] = '1';
                d.count = 1;
                ++d.exp10;
            }
        }
        while (d.count > 0 && d.digits[d.count - 1] == '0')
            --d.count;
        if (d.count == 0)
            return zeroFixed(decimals);
    }

    std::string out;
    if (value < 0.0)
        out.push_back('-');
    if (d.exp10 >= 0) {
        for (int k = 0; k <= d.exp10; ++k)
            out.push_back(digitAt(d, k));
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int j = 1; j <= decimals; ++j)
            out.push_back(digitAt(d, d.exp10 + j));
    }
    return out;
}

std::string formatFixed(Money value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    std::uint64_t magnitude = magnitudeOf(value.count());
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    int fractionDigits = 0;
    if (decimals >= 4) {
        whole = magnitude / Money::kScale;
        fraction = magnitude % Money::kScale;
        fractionDigits = 4;
    } else {
        std::uint64_t divisor = 1;
        for (int k = decimals; k < 4; ++k)
            divisor *= 10;
        std::uint64_t units = magnitude / divisor;
        if ((magnitude % divisor) * 2 >= divisor)
            ++units; // halves away from zero
        std::uint64_t unit = 1;
        for (int k = 0; k < decimals; ++k)
            unit *= 10;
        whole = units / unit;
        fraction = units % unit;
        fractionDigits = decimals;
    }

    std::string out;
    if (value.isNegative() && (whole != 0 || fraction != 0))
        out.push_back('-');
    appendWholeMagnitude(out, whole);
    if (decimals > 0) {
        out.push_back('.');
        char buffer[4] = {'0', '0', '0', '0'};
        for (int k = fractionDigits - 1; k >= 0; --k) {
            buffer[k] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out.append(buffer, buffer + fractionDigits);
        out.append(static_cast<std::size_t>(decimals - fractionDigits), '0');
    }
    return out;
}

} // namespace tv
