#include "core/RateOfReturn.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "core/PresentWorthPolynomial.h"
#include "core/RootIsolation.h"

// Every rate, proven: the present worth is a polynomial in the discount
// factor, and its roots are isolated by enclosures over whole intervals (see
// RootIsolation), never by samples that a close pair or a touching root can
// slip between. The rates below a pivot near 0 % are the roots of
// G(u) = sum v[t] u^(m - t) with u = 1 + r, those above it the roots of
// P(d) = sum v[t] d^t with d = 1 / u: on either side no power exceeds about
// 1, so nothing overflows however long the flows are.

namespace tv {

namespace {

int sign(double value)
{
    return value < 0.0 ? -1 : (value > 0.0 ? 1 : 0);
}

// The work one search may take, in coefficient steps: ordinary flows of 32767 periods take a small
// part of it; only flows whose roots cannot be told apart run into it.
constexpr double kWork = 24.0 * 1048576.0;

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

// One root, or a run of pieces where the present worth cannot be told from
// zero, on the scale of u = 1 + r.
struct Candidate {
    double lo;
    double hi;
    double u;
    bool simple;
    double residual;
};

// Where the two sides meet: u = 1 unless the present worth's sign is
// uncertain there (a rate of 0 %), then a point just beside it.
double pivot(std::span<const double> p, std::span<const double> g)
{
    for (const double offset : {0.0, 0x1p-30, -0x1p-30, 0x1p-24, -0x1p-24, 0x1p-18, -0x1p-18}) {
        const double u = 1.0 + offset;
        const int below = certainSign(g, u);
        if (below != 0 && below == certainSign(p, 1.0 / u))
            return u;
    }
    return 1.0;
}

// Pieces on the scale of z (u itself, or d = 1 / u), as candidates in u,
// ascending; a simple root is refined there.
void addCandidates(std::span<const double> c, const std::vector<RootPiece>& pieces, bool inverse,
                   std::vector<Candidate>& out)
{
    std::vector<Candidate> side;
    for (const RootPiece& piece : pieces) {
        const double z = piece.simple ? refineRoot(c, piece) : piece.best;
        if (inverse)
            side.push_back({1.0 / piece.hi, 1.0 / piece.lo, 1.0 / z, piece.simple, piece.residual});
        else
            side.push_back({piece.lo, piece.hi, z, piece.simple, piece.residual});
    }
    if (inverse)
        std::reverse(side.begin(), side.end());
    out.insert(out.end(), side.begin(), side.end());
}

// Undecided pieces that touch are one cluster of rates that cannot be told
// apart: it is given once, at the point where the present worth came
// nearest zero.
std::vector<Candidate> mergeClusters(const std::vector<Candidate>& candidates)
{
    std::vector<Candidate> out;
    for (const Candidate& c : candidates) {
        if (!out.empty() && !c.simple && !out.back().simple &&
            c.lo <= out.back().hi * (1.0 + 8.0 * std::numeric_limits<double>::epsilon())) {
            Candidate& run = out.back();
            run.hi = c.hi;
            if (c.residual < run.residual) {
                run.u = c.u;
                run.residual = c.residual;
            }
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// The present worth at the rate r itself, as a fraction of the discounted
// magnitudes; infinite outside the rates searched. Near -100 % a growth
// factor u keeps few of its digits in the rate u - 1, so a root is a rate
// only when the rate itself satisfies the equation, with room to spare for
// the rounding of other ways of summing.
double residualAt(const ScaledFlows& flows, double r)
{
    if (!(r > -1.0) || !inRange(1.0 + r))
        return std::numeric_limits<double>::infinity();
    const Sample s = flows.at(1.0 + r);
    const double residual = std::fabs(s.value) / s.magnitude;
    return residual <= kResidualTolerance / 2.0 ? residual : std::numeric_limits<double>::infinity();
}

// Of u - 1 and its neighbours, the rate nearest a root; empty when none is
// near enough.
std::optional<double> representedRate(const ScaledFlows& flows, double u)
{
    const double rate = u - 1.0;
    std::optional<double> best;
    double least = std::numeric_limits<double>::infinity();
    for (const double r : {rate, std::nextafter(rate, -1.0), std::nextafter(rate, 1.0)}) {
        const double residual = residualAt(flows, r);
        if (residual < least) {
            best = r;
            least = residual;
        }
    }
    return best;
}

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
    // Descartes: one change of sign in the coefficients is one simple root.
    if (signChanges(v) == 1) {
        if (const auto rate = internalRateOfReturn(values, guess); rate && std::isfinite(residualAt(flows, *rate))) {
            out.rates.push_back(*rate);
            out.single = true;
            return out;
        }
    }

    const std::vector<double> g(v.rbegin(), v.rend());
    const double meet = pivot(v, g);
    double work = kWork;
    std::vector<Candidate> candidates;
    addCandidates(g, isolateRoots(g, kLowestGrowth, meet, work), false, candidates);
    addCandidates(v, isolateRoots(v, 1.0 / kHighestGrowth, 1.0 / meet, work), true, candidates);
    candidates = mergeClusters(candidates);
    // A cluster's rate: 0 % itself when it holds it and the present worth is
    // zero there as nearly as elsewhere (a multiple root on 0 %, common in
    // made-up flows), else its middle when nearer zero than the point seen.
    for (Candidate& c : candidates) {
        if (c.simple)
            continue;
        for (const double u : {0.5 * (c.lo + c.hi), 1.0}) {
            if (!(u >= c.lo && u <= c.hi))
                continue;
            const Sample s = flows.at(u);
            const double residual = std::fabs(s.value) / s.magnitude;
            if (residual <= c.residual) {
                c.u = u;
                c.residual = residual;
            }
        }
    }

    bool proven = true;
    std::vector<Candidate> roots;
    for (const Candidate& c : candidates) {
        proven = proven && c.simple;
        const auto represented = representedRate(flows, c.u);
        if (!represented)
            continue;
        const double rate = *represented;
        if (!out.rates.empty() && !(rate > out.rates.back()))
            continue;
        out.rates.push_back(rate);
        roots.push_back(c);
    }
    out.single = proven && candidates.size() == 1 && out.rates.size() == 1;
    if (out.single) {
        // The rate Newton's method reaches from the guess, when it is this one.
        if (const auto rate = internalRateOfReturn(values, guess); rate && 1.0 + *rate >= roots.front().lo &&
                                                                   1.0 + *rate <= roots.front().hi &&
                                                                   std::isfinite(residualAt(flows, *rate)))
            out.rates.front() = *rate;
    }
    return out;
}

} // namespace tv
