#pragma once

#include <span>
#include <vector>

// The present worth as a polynomial in the discount factor, the one thing the
// rate searches evaluate: shared by the one-rate search and the all-rates scan.

namespace tv {

// Growth factors u = 1 + r searched; u stays far enough above 0 that u - 1
// is still a rate above -1 in double precision.
inline constexpr double kLowestGrowth = 1e-12;
inline constexpr double kHighestGrowth = 1e12;
// A rate is accepted when the present worth there is at most this fraction of
// the sum of the discounted flows' magnitudes (rounding alone stays below
// about 1e-12 even for 32768 flows).
inline constexpr double kResidualTolerance = 1e-9;
// Below this fraction a present worth counts as zero.
inline constexpr double kZeroTolerance = 1e-12;

// Horner's rule over the values in one pass: the polynomial, its derivative
// and the same polynomial over the values' magnitudes, all at z.
struct HornerSums {
    double value;
    double derivative;
    double magnitude;
};
enum class HornerOrder {
    LastFirst, // sum v[t] z^t
    FirstFirst, // sum v[t] z^(m - t)
};
HornerSums hornerSums(std::span<const double> values, double z, HornerOrder order);

struct Sample {
    double value; // present worth times a positive factor (see ScaledFlows::at)
    double step; // Newton's step on the present worth itself, in u
    double magnitude; // the same sum over the flows' absolute values
};

// The present worth and its slope in x = ln u.
struct Slope {
    double value;
    double slope;
    double magnitude;
};

// The flows without leading and trailing zeros (which change no rate), scaled
// by a power of two so the largest has magnitude in [1, 2): sums cannot
// overflow and the rates are the same.
class ScaledFlows {
public:
    explicit ScaledFlows(std::span<const double> values);

    bool finite() const { return finite_; }
    const std::vector<double>& values() const { return v_; }
    bool allZero() const { return v_.empty(); }
    bool changesSign() const { return finite_ && negative_ && positive_; }

    // For u >= 1 the present worth itself, P = sum v[t] d^t with d = 1/u;
    // below 1 the present worth times u^m, G = sum v[t] u^(m-t). So no power
    // exceeds 1 on either side, nothing overflows however long the flows are,
    // and the sign is the present worth's. The Newton step is the one on P in
    // both cases (G / (G' - m G / u) equals P / P').
    Sample at(double u) const;

    // In one of two forms that never overflow on their side of x = 0:
    // P = sum v[t] e^(-t x) for x >= 0, and G = e^(m x) P for x <= 0 (the
    // same sign).
    Slope form(double x, bool reversed) const;

private:
    // The sums at z; where they pass through subnormal numbers, again from
    // the unscaled amounts in long double, scaled back together.
    HornerSums reliableSums(double z, HornerOrder order) const;

    std::vector<double> v_;
    // The same amounts unscaled: scaling to the largest can flush a small
    // amount that still matters where the powers are tiny.
    std::vector<double> unscaled_;
    bool finite_ = true;
    bool negative_ = false;
    bool positive_ = false;
};

inline bool inRange(double u)
{
    return u >= kLowestGrowth && u <= kHighestGrowth;
}

inline bool differInSign(double a, double b)
{
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

// True when u is searched and the present worth there is zero to within
// kResidualTolerance of the discounted magnitudes.
bool satisfiesEquation(const ScaledFlows& flows, double u);

// The sign change inside [a, b] (0 < a < b, values of opposite signs at the
// ends, fa the value at a).
double refineSignChange(const ScaledFlows& flows, double a, double fa, double b);

} // namespace tv
