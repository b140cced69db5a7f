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
    const std::vector<double>& values() const { return v_; }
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

    // The present worth and its slope in x = ln u, in one of two forms that
    // never overflow on their side of x = 0: P = sum v[t] e^(-t x) for
    // x >= 0, and G = e^(m x) P for x <= 0 (the same sign).
    struct Slope {
        double value;
        double slope;
        double magnitude;
    };
    Slope form(double x, bool reversed) const
    {
        double p = 0.0;
        double q = 0.0;
        double a = 0.0;
        const double* const first = v_.data();
        const double* const last = first + v_.size();
        if (!reversed) {
            const double d = std::exp(-x);
            for (const double* t = last; t != first;) {
                const double v = *--t;
                q = q * d + p;
                p = p * d + v;
                a = a * d + (v < 0.0 ? -v : v);
            }
            return {p, -d * q, a};
        }
        const double u = std::exp(x);
        for (const double* t = first; t != last; ++t) {
            const double v = *t;
            q = q * u + p;
            p = p * u + v;
            a = a * u + (v < 0.0 ? -v : v);
        }
        return {p, u * q, a};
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

int sign(double value)
{
    return value < 0.0 ? -1 : (value > 0.0 ? 1 : 0);
}

// Grid spacing in ln(1 + r) on the first pass, and a cap on the work per
// side of r = 0 (cells times flows), so long flows stay fast.
constexpr double kGridStep = 0.002;
constexpr double kWorkPerSide = 1048576.0;
constexpr int kFewestCells = 64;
constexpr int kPasses = 3;

struct Found {
    double u;
    bool touching;  // the present worth only touches zero there
};

// Scans the cells between consecutive points of one side (reversed: x <= 0)
// and appends the roots found. Stops once `limit` roots (a touching root
// counting twice) have been found on this side.
void scanSide(const Flows& flows, const std::vector<double>& xs, bool reversed, int limit, std::vector<Found>& found)
{
    int counted = 0;
    auto add = [&](double u, bool touching) {
        found.push_back({u, touching});
        counted += touching ? 2 : 1;
    };
    Flows::Slope a = flows.form(xs.front(), reversed);
    for (std::size_t k = 0; k + 1 < xs.size() && counted < limit; ++k) {
        const double xa = xs[k];
        const double xb = xs[k + 1];
        const Flows::Slope b = flows.form(xb, reversed);
        if (a.value == 0.0) {
            add(std::exp(xa), false);
        } else if (b.value != 0.0 && differInSign(a.value, b.value)) {
            add(refine(flows, std::exp(xa), a.value, std::exp(xb)), false);
        } else if (b.value != 0.0 && sign(a.slope) == -sign(a.value) && sign(b.slope) == sign(b.value)) {
            // Towards zero at one end and away at the other: the turning point
            // between them holds two close rates, a touching one, or none.
            double lo = xa;
            double hi = xb;
            for (int step = 0; step < 200 && hi - lo > 4e-16 * std::max({1.0, std::fabs(lo), std::fabs(hi)}); ++step) {
                const double mid = 0.5 * (lo + hi);
                if (sign(flows.form(mid, reversed).slope) == sign(a.slope)) lo = mid;
                else hi = mid;
            }
            const double xe = 0.5 * (lo + hi);
            const Flows::Slope e = flows.form(xe, reversed);
            if (e.value == 0.0 || (differInSign(a.value, e.value) == false &&
                                   std::fabs(e.value) <= kResidualTolerance * e.magnitude)) {
                add(std::exp(xe), true);
            } else if (differInSign(a.value, e.value)) {
                add(refine(flows, std::exp(xa), a.value, std::exp(xe)), false);
                add(refine(flows, std::exp(xe), e.value, std::exp(xb)), false);
            }
        }
        a = b;
    }
    if (counted < limit && a.value == 0.0) add(std::exp(xs.back()), false);
}

// Points from 0 to `end` (either side) in `cells` equal steps, ascending.
std::vector<double> gridTo(double end, int cells)
{
    std::vector<double> xs(static_cast<std::size_t>(cells) + 1);
    for (int k = 0; k <= cells; ++k) xs[static_cast<std::size_t>(k)] = end * (static_cast<double>(k) / cells);
    if (end < 0.0) std::reverse(xs.begin(), xs.end());
    return xs;
}

} // namespace

int signChanges(std::span<const double> values)
{
    int changes = 0;
    int last = 0;
    for (const double v : values) {
        const int s = sign(v);
        if (s == 0) continue;
        if (last != 0 && s != last) ++changes;
        last = s;
    }
    return changes;
}

int cumulativeSignChanges(std::span<const double> values)
{
    int changes = 0;
    int last = 0;
    double sum = 0.0;
    for (const double v : values) {
        sum += v;
        const int s = sign(sum);
        if (s == 0) continue;
        if (last != 0 && s != last) ++changes;
        last = s;
    }
    return changes;
}

RatesOfReturn allRatesOfReturn(std::span<const double> values, double guess)
{
    RatesOfReturn out;
    const Flows flows(values);
    if (!flows.changesSign()) return out;
    const std::vector<double>& v = flows.values();
    const int descartes = signChanges(v);
    if (descartes == 1) {
        if (const auto rate = internalRateOfReturn(values, guess)) {
            out.rates.push_back(*rate);
            out.single = true;
            return out;
        }
    }

    // No root of sum v[t] d^t lies beyond the Cauchy bounds, in d = 1 / u or
    // in u: u < 1 + max |v[t > first]| / |v[first]|, 1 / u < 1 + max |v[t < last]| / |v[last]|.
    double afterFirst = 0.0;
    double beforeLast = 0.0;
    for (std::size_t t = 0; t < v.size(); ++t) {
        if (t > 0) afterFirst = std::max(afterFirst, std::fabs(v[t]));
        if (t + 1 < v.size()) beforeLast = std::max(beforeLast, std::fabs(v[t]));
    }
    const double highest = std::min(kHighestGrowth, (1.0 + afterFirst / std::fabs(v.front())) * 1.01);
    const double lowest = std::max(kLowestGrowth, 1.0 / ((1.0 + beforeLast / std::fabs(v.back())) * 1.01));
    const double xHigh = std::log(highest);
    const double xLow = std::log(lowest);
    // Norstrom: the rates above 0 are at most the sign changes of the
    // cumulative flows.
    const int norstrom = cumulativeSignChanges(v);
    const double m = static_cast<double>(v.size());
    const int mostCells = std::max(kFewestCells, static_cast<int>(kWorkPerSide / m));

    std::vector<Found> found;
    double step = kGridStep;
    for (int pass = 0; pass < kPasses; ++pass, step /= 4.0) {
        const int cellsUp = std::clamp(static_cast<int>(std::ceil(xHigh / step)), 1, mostCells);
        const int cellsDown = std::clamp(static_cast<int>(std::ceil(-xLow / step)), 1, mostCells);
        found.clear();
        scanSide(flows, gridTo(xLow, cellsDown), true, descartes, found);
        scanSide(flows, gridTo(xHigh, cellsUp), false, std::min(descartes, norstrom + 1), found);

        std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.u < b.u; });
        // r = 0 may be found from both sides.
        std::vector<Found> distinct;
        for (const Found& f : found) {
            if (!satisfiesEquation(flows, f.u)) continue;
            if (!distinct.empty() && f.u - distinct.back().u <= 1e-12 * f.u) continue;
            distinct.push_back(f);
        }
        found = std::move(distinct);
        int counted = 0;
        for (const Found& f : found) counted += f.touching ? 2 : 1;
        // Descartes: the count with multiplicity has the parity of the sign
        // changes. A missing root makes the grid finer, while it can be.
        const bool capped = cellsUp == mostCells || cellsDown == mostCells;
        if ((descartes - counted) % 2 == 0 || capped) break;
    }

    for (const Found& f : found) out.rates.push_back(f.u - 1.0);
    out.rates.erase(std::remove_if(out.rates.begin(), out.rates.end(), [](double r) { return !(r > -1.0); }),
                    out.rates.end());
    out.single = out.rates.size() == 1 && !found.front().touching;
    if (out.single) {
        // The rate Newton's method reaches from the guess, when it is this one.
        if (const auto rate = internalRateOfReturn(values, guess);
            rate && std::fabs(*rate - out.rates.front()) <= 1e-9 * (1.0 + std::fabs(*rate)))
            out.rates.front() = *rate;
    }
    return out;
}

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
