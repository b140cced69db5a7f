#include "evaluation/RateOfReturn.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tv {

namespace {

// Growth factors u = 1 + r searched; u stays far enough above 0 that u - 1
// is still a rate above -1 in double precision.
constexpr double kLowestGrowth = 1e-12;
constexpr double kHighestGrowth = 1e12;
// A rate is accepted when the present worth there is at most this fraction of
// the sum of the discounted flows' magnitudes (rounding alone stays below
// about 1e-12 even for 32768 flows).
constexpr double kResidualTolerance = 1e-9;
// Below this fraction a present worth counts as zero.
constexpr double kZeroTolerance = 1e-12;
constexpr int kNewtonSteps = 40;
constexpr int kRefineSteps = 200;
constexpr double kFirstScanStep = 0.01;
constexpr double kScanGrowth = 1.2;

struct Sample {
    double value;      // present worth times a positive factor (see Flows::at)
    double step;       // Newton's step on the present worth itself, in u
    double magnitude;  // the same sum over the flows' absolute values
};

// The flows without leading and trailing zeros (which change no rate), scaled
// by a power of two so the largest has magnitude in [1, 2): sums cannot
// overflow and the rates are the same.
class Flows {
public:
    explicit Flows(std::span<const double> values)
    {
        std::size_t first = 0;
        std::size_t last = values.size();
        while (first < last && values[first] == 0.0) ++first;
        while (last > first && values[last - 1] == 0.0) --last;
        double largest = 0.0;
        for (std::size_t t = first; t < last; ++t) {
            if (!std::isfinite(values[t])) {
                finite_ = false;
                return;
            }
            largest = std::max(largest, std::fabs(values[t]));
            negative_ = negative_ || values[t] < 0.0;
            positive_ = positive_ || values[t] > 0.0;
        }
        if (first == last) return;
        const int exponent = std::ilogb(largest);
        v_.reserve(last - first);
        for (std::size_t t = first; t < last; ++t)
            v_.push_back(std::ldexp(values[t], -exponent));
    }

    bool finite() const { return finite_; }
    bool allZero() const { return v_.empty(); }
    bool changesSign() const { return finite_ && negative_ && positive_; }

    // One pass over the flows (Horner's rule, value and derivative
    // together). For u >= 1 the present worth itself, P = sum v[t] d^t with
    // d = 1/u; below 1 the present worth times u^m, G = sum v[t] u^(m-t).
    // So no power exceeds 1 on either side, nothing overflows however long
    // the flows are, and the sign is the present worth's. The Newton step is
    // the one on P in both cases (G / (G' - m G / u) equals P / P').
    Sample at(double u) const
    {
        double p = 0.0;
        double q = 0.0;
        double a = 0.0;
        const double* const first = v_.data();
        const double* const last = first + v_.size();
        if (u >= 1.0) {
            const double d = 1.0 / u;
            for (const double* x = last; x != first;) {
                const double v = *--x;
                q = q * d + p;
                p = p * d + v;
                a = a * d + (v < 0.0 ? -v : v);
            }
            return {p, p / (-q * d * d), a};
        }
        for (const double* x = first; x != last; ++x) {
            const double v = *x;
            q = q * u + p;
            p = p * u + v;
            a = a * u + (v < 0.0 ? -v : v);
        }
        const double degree = static_cast<double>(v_.size() - 1);
        return {p, p / (q - degree * p / u), a};
    }

private:
    std::vector<double> v_;
    bool finite_ = true;
    bool negative_ = false;
    bool positive_ = false;
};

bool inRange(double u)
{
    return u >= kLowestGrowth && u <= kHighestGrowth;
}

bool satisfiesEquation(const Flows& flows, double u)
{
    if (!inRange(u)) return false;
    const Sample s = flows.at(u);
    return std::fabs(s.value) <= kResidualTolerance * s.magnitude;
}

std::optional<double> newtonFrom(const Flows& flows, double u)
{
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Sample s = flows.at(u);
        if (s.value == 0.0) return u;
        double next = u - s.step;
        if (!std::isfinite(next)) return std::nullopt;
        // Far from any rate the steps of a long series can shrink to about
        // u / m and creep; the scan gets there sooner.
        if (std::fabs(s.step) <= 1e-4 * u && std::fabs(s.value) > 1e-2 * s.magnitude) return std::nullopt;
        // A step to -100 % or below goes halfway there instead.
        if (next <= 0.0) next = u / 2.0;
        if (next > kHighestGrowth || next < kLowestGrowth / 2.0) return std::nullopt;
        if (std::fabs(next - u) <= 1e-12 * u) return next;
        u = next;
    }
    return std::nullopt;
}

bool differInSign(double a, double b)
{
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

// The sign change inside [a, b] (0 < a < b, values of opposite signs at the
// ends): Newton steps while they stay inside the bracket and at least halve
// from one step to the one before the last, otherwise halving the bracket on
// the log scale.
double refine(const Flows& flows, double a, double fa, double b)
{
    double u = std::sqrt(a * b);
    double lastStep = b - a;
    double stepBefore = lastStep;
    for (int step = 0; step < kRefineSteps; ++step) {
        const Sample s = flows.at(u);
        if (s.value == 0.0) return u;
        if (differInSign(fa, s.value)) {
            b = u;
        } else {
            a = u;
            fa = s.value;
        }
        double next = u - s.step;
        if (!(next > a && next < b) || std::fabs(s.step) > 0.5 * stepBefore) next = std::sqrt(a * b);
        stepBefore = lastStep;
        lastStep = std::fabs(next - u);
        if (lastStep <= 1e-15 * u || b - a <= 4.0 * 2.220446049250313e-16 * b) return next;
        u = next;
    }
    return u;
}

std::optional<double> nearestSignChange(const Flows& flows, double u0)
{
    const double lowest = std::log(kLowestGrowth);
    const double highest = std::log(kHighestGrowth);
    const double x0 = std::clamp(std::log(u0), lowest, highest);
    const double v0 = flows.at(std::exp(x0)).value;
    if (v0 == 0.0) return std::exp(x0);

    double upX = x0, upV = v0, downX = x0, downV = v0;
    double offset = 0.0;
    double step = kFirstScanStep;
    while (upX < highest || downX > lowest) {
        offset += step;
        step *= kScanGrowth;
        std::optional<double> up;
        std::optional<double> down;
        if (upX < highest) {
            const double x = std::min(x0 + offset, highest);
            const double v = flows.at(std::exp(x)).value;
            if (v == 0.0) up = std::exp(x);
            else if (differInSign(upV, v)) up = refine(flows, std::exp(upX), upV, std::exp(x));
            upX = x;
            upV = v;
        }
        if (downX > lowest) {
            const double x = std::max(x0 - offset, lowest);
            const double v = flows.at(std::exp(x)).value;
            if (v == 0.0) down = std::exp(x);
            else if (differInSign(v, downV)) down = refine(flows, std::exp(x), v, std::exp(downX));
            downX = x;
            downV = v;
        }
        if (up && down)
            return std::fabs(std::log(*up) - x0) <= std::fabs(x0 - std::log(*down)) ? up : down;
        if (up) return up;
        if (down) return down;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> internalRateOfReturn(std::span<const double> values, double guess)
{
    const Flows flows(values);
    if (!flows.changesSign()) return std::nullopt;
    const double u0 = 1.0 + guess;
    if (!std::isfinite(u0) || !(u0 > 0.0)) return std::nullopt;

    std::optional<double> u = newtonFrom(flows, std::clamp(u0, kLowestGrowth, kHighestGrowth));
    if (!u || !satisfiesEquation(flows, *u)) u = nearestSignChange(flows, u0);
    if (!u || !satisfiesEquation(flows, *u)) return std::nullopt;
    const double rate = *u - 1.0;
    if (!(rate > -1.0)) return std::nullopt;
    return rate;
}

std::optional<int> presentWorthSign(std::span<const double> values, double rate)
{
    const double u = 1.0 + rate;
    if (!std::isfinite(u) || !(u > 0.0)) return std::nullopt;
    const Flows flows(values);
    if (!flows.finite()) return std::nullopt;
    if (flows.allZero()) return 0;
    const Sample s = flows.at(u);
    if (std::fabs(s.value) <= kZeroTolerance * s.magnitude) return 0;
    return s.value > 0.0 ? 1 : -1;
}

} // namespace tv
