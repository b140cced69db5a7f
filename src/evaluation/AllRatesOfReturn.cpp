#include "evaluation/RateOfReturn.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "evaluation/PresentWorthPolynomial.h"

// The all-rates scan: a grid in ln(1 + r) within the Cauchy bounds, checked
// against the rules of Descartes and Norstrom.

namespace tv {

namespace {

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
    bool touching; // the present worth only touches zero there
};

// Scans the cells between consecutive points of one side (reversed: x <= 0)
// and appends the roots found. Stops once `limit` roots (a touching root
// counting twice) have been found on this side.
void scanSide(const ScaledFlows& flows, const std::vector<double>& xs, bool reversed, int limit,
              std::vector<Found>& found)
{
    int counted = 0;
    auto add = [&](double u, bool touching) {
        found.push_back({u, touching});
        counted += touching ? 2 : 1;
    };
    Slope a = flows.form(xs.front(), reversed);
    for (std::size_t k = 0; k + 1 < xs.size() && counted < limit; ++k) {
        const double xa = xs[k];
        const double xb = xs[k + 1];
        const Slope b = flows.form(xb, reversed);
        if (a.value == 0.0) {
            add(std::exp(xa), false);
        } else if (b.value != 0.0 && differInSign(a.value, b.value)) {
            add(refineSignChange(flows, std::exp(xa), a.value, std::exp(xb)), false);
        } else if (b.value != 0.0 && sign(a.slope) == -sign(a.value) && sign(b.slope) == sign(b.value)) {
            // Towards zero at one end and away at the other: the turning point
            // between them holds two close rates, a touching one, or none.
            double lo = xa;
            double hi = xb;
            for (int step = 0; step < 200 && hi - lo > 4e-16 * std::max({1.0, std::fabs(lo), std::fabs(hi)}); ++step) {
                const double mid = 0.5 * (lo + hi);
                if (sign(flows.form(mid, reversed).slope) == sign(a.slope))
                    lo = mid;
                else
                    hi = mid;
            }
            const double xe = 0.5 * (lo + hi);
            const Slope e = flows.form(xe, reversed);
            if (e.value == 0.0 ||
                (!differInSign(a.value, e.value) && std::fabs(e.value) <= kResidualTolerance * e.magnitude)) {
                add(std::exp(xe), true);
            } else if (differInSign(a.value, e.value)) {
                add(refineSignChange(flows, std::exp(xa), a.value, std::exp(xe)), false);
                add(refineSignChange(flows, std::exp(xe), e.value, std::exp(xb)), false);
            }
        }
        a = b;
    }
    if (counted < limit && a.value == 0.0)
        add(std::exp(xs.back()), false);
}

// Points from 0 to `end` (either side) in `cells` equal steps, ascending.
std::vector<double> gridTo(double end, int cells)
{
    std::vector<double> xs(static_cast<std::size_t>(cells) + 1);
    for (int k = 0; k <= cells; ++k)
        xs[static_cast<std::size_t>(k)] = end * (static_cast<double>(k) / cells);
    if (end < 0.0)
        std::reverse(xs.begin(), xs.end());
    return xs;
}

// Counts the changes of sign along a sequence of values; zeros carry no sign.
class SignChangeCount {
public:
    void add(double value)
    {
        const int s = sign(value);
        if (s == 0)
            return;
        if (last_ != 0 && s != last_)
            ++changes_;
        last_ = s;
    }
    int changes() const { return changes_; }

private:
    int last_ = 0;
    int changes_ = 0;
};

} // namespace

int signChanges(std::span<const double> values)
{
    SignChangeCount count;
    for (const double v : values)
        count.add(v);
    return count.changes();
}

int cumulativeSignChanges(std::span<const double> values)
{
    SignChangeCount count;
    double sum = 0.0;
    for (const double v : values) {
        sum += v;
        count.add(sum);
    }
    return count.changes();
}

RatesOfReturn allRatesOfReturn(std::span<const double> values, double guess)
{
    RatesOfReturn out;
    const ScaledFlows flows(values);
    if (!flows.changesSign())
        return out;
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
        if (t > 0)
            afterFirst = std::max(afterFirst, std::fabs(v[t]));
        if (t + 1 < v.size())
            beforeLast = std::max(beforeLast, std::fabs(v[t]));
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
            if (!satisfiesEquation(flows, f.u))
                continue;
            if (!distinct.empty() && f.u - distinct.back().u <= 1e-12 * f.u)
                continue;
            distinct.push_back(f);
        }
        found = std::move(distinct);
        int counted = 0;
        for (const Found& f : found)
            counted += f.touching ? 2 : 1;
        // Descartes: the count with multiplicity has the parity of the sign
        // changes. A missing root makes the grid finer, while it can be.
        const bool capped = cellsUp == mostCells || cellsDown == mostCells;
        if ((descartes - counted) % 2 == 0 || capped)
            break;
    }

    for (const Found& f : found)
        out.rates.push_back(f.u - 1.0);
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

} // namespace tv
