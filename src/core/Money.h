#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tv {

// Fixed-point amount: a signed 64-bit count of ten-thousandths.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromCount(std::int64_t count)
    {
        Money m;
        m.count_ = count;
        return m;
    }
    static constexpr Money fromWhole(std::int64_t whole) { return fromCount(whole * kScale); }

    // M(y): nearest ten-thousandth, ties to even. Empty for NaN, infinities
    // and values outside the range.
    static std::optional<Money> tryFromDouble(double value);
    // As tryFromDouble, but throws ArithmeticError where that is empty.
    static Money fromDouble(double value);

    // R(x)
    double toDouble() const { return static_cast<double>(count_) / static_cast<double>(kScale); }
    constexpr std::int64_t count() const { return count_; }

    // Exact; throw ArithmeticError on overflow.
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money abs() const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }

    constexpr bool isNegative() const { return count_ < 0; }
    constexpr bool isZero() const { return count_ == 0; }

    // NOLINTNEXTLINE(modernize-use-nullptr): a false finding on the defaulted comparison
    constexpr auto operator<=>(const Money&) const = default;

    // Default text: "1500", "1234.5", "-0.25" (exact, never through a double).
    std::string toString() const;

private:
    std::int64_t count_ = 0;
};

} // namespace tv
