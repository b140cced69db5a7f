/*
 * Evaluates a series of flows as a polynomial in the discount factor, with its derivative and the
 * sum of its absolute terms. Horner's rule runs on trimmed, scaled flows, and a long double pass
 * takes over when the sums get too small. Each sample pairs a value with its own magnitude, so
 * zero tests are relative and do not depend on scale. The root refinement and the sign test are
 * built on these samples, while the plain present worth uses the raw flows.
 */
#include "core/PresentWorthPolynomial.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/PresentWorth.h"

namespace tv {

namespace {

constexpr int kRefineSteps = 200;

} // namespace

// The derivative must be updated before the value, since it needs the value from the previous
// step. Flows 1, 2, 3 at z = 2, last first: p runs 3, 8, 17 and q runs 0, 3, 14, matching 1 + 2z +
// 3z² and 2 + 6z.
HornerSums hornerSums(std::span<const double> values, double z, HornerOrder order)
{
    double p = 0.0;
    double q = 0.0;
    double a = 0.0;
    const double* const first = values.data();
    const double* const last = first + values.size();
    if (order == HornerOrder::LastFirst) {
        for (const double* x = last; x != first;) {
            const double v = *--x;
            q = q * z + p;
            p = p * z + v;
            a = a * z + (v < 0.0 ? -v : v);
        }
    } else {
        for (const double* x = first; x != last; ++x) {
            const double v = *x;
            q = q * z + p;
            p = p * z + v;
            a = a * z + (v < 0.0 ? -v : v);
        }
    }
    return {p, q, a};
}

ScaledFlows::ScaledFlows(std::span<const double> values)
{
    // An amount below the smallest normal double holds too few bits to be
    // an amount; it would only put rates where the present worth is not zero.
    auto amount = [&](std::size_t t) {
        const double v = values[t];
        return std::fabs(v) < std::numeric_limits<double>::min() ? 0.0 : v;
    };
    std::size_t first = 0;
    std::size_t last = values.size();
    while (first < last && amount(first) == 0.0)
        ++first;
    while (last > first && amount(last - 1) == 0.0)
        --last;
    double largest = 0.0;
    for (std::size_t t = first; t < last; ++t) {
        const double v = amount(t);
        if (!std::isfinite(v)) {
            // Leaves the flows empty, so allZero() is true here as well; callers must test
            // finite() first.
            finite_ = false;
            return;
        }
        largest = std::max(largest, std::fabs(v));
        negative_ = negative_ || v < 0.0;
        positive_ = positive_ || v > 0.0;
    }
    if (first == last)
        return;
    // For a largest amount of 1000 the exponent is 9, and it is stored as 1000 / 512 = 1.953125.
    const int exponent = std::ilogb(largest);
    v_.reserve(last - first);
    unscaled_.reserve(last - first);
    for (std::size_t t = first; t < last; ++t) {
        v_.push_back(std::ldexp(amount(t), -exponent));
        unscaled_.push_back(amount(t));
    }
}

namespace {

// Below this the sums pass through subnormal numbers, which hold too few bits
// to tell a root from a near miss.
constexpr double kLeastReliableMagnitude = 0x1p-960;

// The sums again in long double, whose exponents reach far lower, brought
// back scaled together so that the magnitude is near 1.
HornerSums hornerSumsWide(std::span<const double> values, double z, HornerOrder order)
{
    long double p = 0.0L;
    long double q = 0.0L;
    long double a = 0.0L;
    const long double x = z;
    auto add = [&](long double v) {
        q = q * x + p;
        p = p * x + v;
        a = a * x + (v < 0.0L ? -v : v);
    };
    if (order == HornerOrder::LastFirst) {
        for (std::size_t t = values.size(); t-- > 0;)
            add(values[t]);
    } else {
        for (const double v : values)
            add(v);
    }
    if (a == 0.0L)
        return {0.0, 0.0, 0.0};
    // One shift for all three sums keeps their ratios and signs, which is all the callers may rely
    // on; the absolute size is lost.
    const int shift = -std::ilogb(a);
    return {static_cast<double>(std::scalbn(p, shift)), static_cast<double>(std::scalbn(q, shift)),
            static_cast<double>(std::scalbn(a, shift))};
}

} // namespace

HornerSums ScaledFlows::reliableSums(double z, HornerOrder order) const
{
    const HornerSums s = hornerSums(v_, z, order);
    return s.magnitude >= kLeastReliableMagnitude ? s : hornerSumsWide(unscaled_, z, order);
}

Sample ScaledFlows::at(double u) const
{
    if (u >= 1.0) {
        const double d = 1.0 / u;
        const HornerSums s = reliableSums(d, HornerOrder::LastFirst);
        // Since d = 1/u, the slope in u is the derivative in d times -d². Flows -100 and 110 at u
        // = 1 give 10 / -110, so u - step is about 1.091, on the way to the root 1.1.
        return {s.value, s.value / (-s.derivative * d * d), s.magnitude};
    }
    const HornerSums s = reliableSums(u, HornerOrder::FirstFirst);
    // Needs at least one flow, because the degree is the count less one.
    const double degree = static_cast<double>(v_.size() - 1);
    return {s.value, s.value / (s.derivative - degree * s.value / u), s.magnitude};
}

// The slope follows from the chain rule: d changes by -d and u by u per unit of x. In the reversed
// form it is the slope of G, not of P.
Slope ScaledFlows::form(double x, bool reversed) const
{
    if (!reversed) {
        const double d = std::exp(-x);
        const HornerSums s = hornerSums(v_, d, HornerOrder::LastFirst);
        return {s.value, -d * s.derivative, s.magnitude};
    }
    const double u = std::exp(x);
    const HornerSums s = hornerSums(v_, u, HornerOrder::FirstFirst);
    return {s.value, u * s.derivative, s.magnitude};
}

bool satisfiesEquation(const ScaledFlows& flows, double u)
{
    if (!inRange(u))
        return false;
    const Sample s = flows.at(u);
    return std::fabs(s.value) <= kResidualTolerance * s.magnitude;
}

// Newton steps while they stay inside the bracket and at least halve from one
// step to the one before the last, otherwise halving the bracket on the log
// scale.
double refineSignChange(const ScaledFlows& flows, double a, double fa, double b)
{
    // The geometric mean halves the bracket on the log scale: 0.01 and 4 give 0.2.
    double u = std::sqrt(a * b);
    double lastStep = b - a;
    double stepBefore = lastStep;
    for (int step = 0; step < kRefineSteps; ++step) {
        const Sample s = flows.at(u);
        if (s.value == 0.0)
            return u;
        if (differInSign(fa, s.value)) {
            b = u;
        } else {
            a = u;
            // Only the sign of fa is used, so samples scaled differently on either side of u = 1
            // can be mixed.
            fa = s.value;
        }
        double next = u - s.step;
        // Written as a negation so that a NaN step also falls back to halving.
        if (!(next > a && next < b) || std::fabs(s.step) > 0.5 * stepBefore)
            next = std::sqrt(a * b);
        stepBefore = lastStep;
        lastStep = std::fabs(next - u);
        if (lastStep <= 1e-15 * u || b - a <= 4.0 * 2.220446049250313e-16 * b)
            return next;
        u = next;
    }
    return u;
}

std::optional<double> presentWorthAt(std::span<const double> values, double rate)
{
    // The negated test also refuses a NaN rate.
    if (!(rate > -1.0))
        return std::nullopt;
    const double p = hornerSums(values, 1.0 / (1.0 + rate), HornerOrder::LastFirst).value;
    if (!std::isfinite(p))
        return std::nullopt;
    return p;
}

std::optional<int> presentWorthSign(std::span<const double> values, double rate)
{
    const double u = 1.0 + rate;
    if (!std::isfinite(u) || !(u > 0.0))
        return std::nullopt;
    const ScaledFlows flows(values);
    if (!flows.finite())
        return std::nullopt;
    if (flows.allZero())
        return 0;
    const Sample s = flows.at(u);
    // Flows -100 and 110 at rate 0.1 have magnitude 200, so a residue up to 2e-10 in their own
    // units counts as zero.
    if (std::fabs(s.value) <= kZeroTolerance * s.magnitude)
        return 0;
    return s.value > 0.0 ? 1 : -1;
}

} // namespace tv
