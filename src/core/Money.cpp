#include "core/Money.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ArithmeticError.h"

namespace tv {

namespace {

constexpr std::uint64_t kMaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t kMaxNegative = kMaxPositive + 1; // magnitude of INT64_MIN

std::int64_t signedFromMagnitude(bool negative, std::uint64_t magnitude)
{
    if (!negative)
        return static_cast<std::int64_t>(magnitude);
    if (magnitude == kMaxNegative)
        return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
}

} // namespace

// Exact conversion. A finite double is m * 2^e with m a whole number below
// 2^53, so y * 10000 = (m * 625) * 2^(e + 4) and m * 625 < 2^63 fits in 64
// bits. Scaling that way needs no rounded multiplication (y * 10000 in double
// can land exactly on a half that the true value is not), and the right shift
// is rounded half to even on the bits it drops.
std::optional<Money> Money::tryFromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return Money{};

    const bool negative = std::signbit(value);
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const std::uint64_t scaled = mantissa * 625u;
    const int shift = exponent - 53 + 4;

    std::uint64_t magnitude = 0;
    if (shift >= 0) {
        if (shift >= 63 || scaled > (kMaxNegative >> shift))
            return std::nullopt;
        magnitude = scaled << shift;
    } else {
        const int drop = -shift;
        if (drop >= 64)
            return Money{}; // below a quarter of a ten-thousandth: scaled < 2^63
        magnitude = scaled >> drop;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (rest > half || (rest == half && (magnitude & 1u) != 0))
            ++magnitude;
    }
    if (magnitude > (negative ? kMaxNegative : kMaxPositive))
        return std::nullopt;
    return fromCount(signedFromMagnitude(negative, magnitude));
}

Money Money::fromDouble(double value)
{
    if (auto m = tryFromDouble(value))
        return *m;
    throw ArithmeticError("Amount out of range");
}

Money Money::operator+(Money other) const
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(count_, other.count_, &sum))
        throw ArithmeticError("Amount out of range");
    return fromCount(sum);
}

Money Money::operator-(Money other) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(count_, other.count_, &difference))
        throw ArithmeticError("Amount out of range");
    return fromCount(difference);
}

Money Money::operator-() const
{
    return Money{} - *this;
}

Money Money::abs() const
{
    return count_ < 0 ? -*this : *this;
}

std::string Money::toString() const
{
    const bool negative = count_ < 0;
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(count_) : static_cast<std::uint64_t>(count_);
    const std::uint64_t whole = magnitude / kScale;
    std::uint64_t fraction = magnitude % kScale;

    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    if (fraction != 0) {
        int decimals = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --decimals;
        }
        for (int k = 0; k < decimals; ++k) {
            *--p = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--p = '.';
    }
    std::uint64_t w = whole;
    do {
        *--p = static_cast<char>('0' + w % 10);
        w /= 10;
    } while (w != 0);
    if (negative)
        *--p = '-';
    return std::string(p, end);
}

} // namespace tv
