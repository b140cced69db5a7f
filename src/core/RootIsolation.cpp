#include "core/RootIsolation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// The polynomial is enclosed over [c - h, c + h] by its Taylor expansion at c
// to the third order, with the fourth-order remainder bounded by the same
// expansion over the coefficients' magnitudes at the upper end (every term
// of it grows with z >= 0). The rounding of Horner's rule is bounded by the
// classic g(2n) u times the magnitudes; where that leaves a sign open, the
// value is summed again in compensated arithmetic (twice the precision), so
// close pairs of roots separate down to about 1e-7 of each other.

namespace tv {

namespace {

constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2.0;
// Below this the rounding bounds are absolute, not relative: covers values
// that underflow.
constexpr double kTiny = 1e-300;
// A piece narrower than this (relative to z) that is still undecided is not
// split again: its roots cannot be told apart in double precision.
constexpr double kNarrowest = 0x1p-42;
constexpr int kOrder = 3;
constexpr double kLeastStep = 4096.0;

// a * b as the rounded product and its exact error, by Dekker's splitting
// (std::fma would do it in one step, but without a hardware fused
// multiply-add it is a slow library call).
struct Split {
    double hi;
    double lo;
};

Split split(double a)
{
    const double c = 134217729.0 * a; // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

double productError(double a, const Split& b, double product)
{
    const Split x = split(a);
    return x.lo * b.lo - (((product - x.hi * b.hi) - x.lo * b.hi) - x.hi * b.lo);
}

double rounding(std::size_t n, int order)
{
    return (4.0 * static_cast<double>(n) + 16.0) * (order + 1) * kUnit;
}

// Taylor coefficients Q^(j)(c) / j! for j <= kOrder, with bounds on their
// rounding, and the magnitude coefficients at b up to kOrder + 1.
struct Expansion {
    std::array<double, kOrder + 1> t{};
    std::array<double, kOrder + 1> error{};
    std::array<double, kOrder + 2> magnitudes{}; // sum C(k, j) |c[k]| b^(k - j), at least
    // The positive and the negative terms apart, at a and at b: each part
    // grows with z, so [lowest, highest] holds every value on [a, b]. Where
    // the large terms share a sign (long flows) this decides sooner.
    double lowest = 0.0;
    double highest = 0.0;
};

Expansion expand(std::span<const double> c, double a, double at, double b)
{
    std::array<double, kOrder + 1> t{};
    std::array<double, kOrder + 2> m{};
    double positiveA = 0.0;
    double negativeA = 0.0;
    double positiveB = 0.0;
    double negativeB = 0.0;
    for (std::size_t k = c.size(); k-- > 0;) {
        const double positive = c[k] > 0.0 ? c[k] : 0.0;
        const double negative = c[k] < 0.0 ? -c[k] : 0.0;
        positiveA = positiveA * a + positive;
        negativeA = negativeA * a + negative;
        positiveB = positiveB * b + positive;
        negativeB = negativeB * b + negative;
        for (int j = kOrder; j > 0; --j)
            t[j] = t[j] * at + t[j - 1];
        t[0] = t[0] * at + c[k];
        for (int j = kOrder + 1; j > 0; --j)
            m[j] = m[j] * b + m[j - 1];
        m[0] = m[0] * b + std::fabs(c[k]);
    }
    Expansion e;
    e.t = t;
    const double grow = 1.0 + rounding(c.size(), kOrder + 1);
    for (int j = 0; j <= kOrder + 1; ++j)
        e.magnitudes[j] = m[j] * grow;
    for (int j = 0; j <= kOrder; ++j)
        e.error[j] = rounding(c.size(), j) * e.magnitudes[j] + kTiny;
    const double shrink = 1.0 - rounding(c.size(), 0);
    e.lowest = positiveA * shrink - negativeB * grow - kTiny;
    e.highest = positiveB * grow - negativeA * shrink + kTiny;
    return e;
}

// The same Taylor coefficients summed with error-free transformations (each
// carries the rounding of its products and sums along): as if computed in
// twice the precision, then rounded.
void compensate(std::span<const double> c, double at, Expansion& e)
{
    std::array<double, kOrder + 1> t{};
    std::array<double, kOrder + 1> carry{};
    const Split atSplit = split(at);
    for (std::size_t k = c.size(); k-- > 0;) {
        for (int j = kOrder; j >= 0; --j) {
            const double addend = j > 0 ? t[j - 1] : c[k];
            const double product = t[j] * at;
            const double pError = productError(t[j], atSplit, product);
            const double sum = product + addend;
            const double back = sum - product;
            const double sumError = (product - (sum - back)) + (addend - back);
            carry[j] = carry[j] * at + (j > 0 ? carry[j - 1] : 0.0) + (pError + sumError);
            t[j] = sum;
        }
    }
    for (int j = 0; j <= kOrder; ++j) {
        e.t[j] = t[j] + carry[j];
        const double gamma = rounding(c.size(), j);
        e.error[j] = 2.0 * kUnit * std::fabs(e.t[j]) + 2.0 * gamma * gamma * e.magnitudes[j] + kTiny;
    }
}

enum class Verdict {
    NoRoot, // a certain sign all over the piece
    Monotone, // the slope has a certain sign: one root or none
    Flat, // every value is zero as far as compensated sums can tell (a
        // slope does not locate a root among values that are all noise)
    Open,
};

// Judges the piece [mid - h, mid + h] from the expansion at mid. With
// `withErrors` false the rounding is left out: whether a sharper evaluation
// could decide.
Verdict judge(const Expansion& e, std::size_t n, double h, bool withErrors, bool flatAllowed)
{
    auto error = [&](int j) { return withErrors ? e.error[j] : 0.0; };
    // |Q - Q(mid)| and |Q' - Q'(mid)| over the piece, at most.
    double spread = 0.0;
    double slopeSpread = 0.0;
    double power = 1.0;
    for (int j = 1; j <= kOrder; ++j) {
        const double coefficient = std::fabs(e.t[j]) + error(j);
        if (j >= 2)
            slopeSpread += j * coefficient * power;
        power *= h;
        spread += coefficient * power;
    }
    const double remainder = e.magnitudes[kOrder + 1];
    slopeSpread += (kOrder + 1) * remainder * power;
    spread += remainder * power * h;
    const double margin = 1.0 + 1e-12;
    if (std::fabs(e.t[0]) - error(0) > spread * margin)
        return Verdict::NoRoot;
    // The noise of a compensated sum: a few times the square of Horner's.
    const double gamma = rounding(n, 0);
    const double noise = 8.0 * gamma * gamma * e.magnitudes[0] + 4.0 * kTiny;
    if (flatAllowed && (std::fabs(e.t[0]) + error(0) + spread) * margin <= noise)
        return Verdict::Flat;
    if (std::fabs(e.t[1]) - error(1) > slopeSpread * margin)
        return Verdict::Monotone;
    return Verdict::Open;
}

// The value at z summed with error-free transformations: the result is as
// if computed in twice the precision, then rounded.
struct Compensated {
    double value;
    double error;
};

Compensated compensatedValue(std::span<const double> c, double z, double magnitude)
{
    const std::size_t n = c.size();
    double s = c[n - 1];
    double carry = 0.0;
    const Split zSplit = split(z);
    for (std::size_t k = n - 1; k-- > 0;) {
        const double p = s * z;
        const double pError = productError(s, zSplit, p);
        const double sum = p + c[k];
        const double back = sum - p;
        const double sError = (p - (sum - back)) + (c[k] - back);
        carry = carry * z + (pError + sError);
        s = sum;
    }
    const double value = s + carry;
    const double gamma = rounding(n, 0);
    return {value, 2.0 * kUnit * std::fabs(value) + 2.0 * gamma * gamma * magnitude + kTiny};
}

double plainMagnitude(std::span<const double> c, double z)
{
    double m = 0.0;
    for (std::size_t k = c.size(); k-- > 0;)
        m = m * z + std::fabs(c[k]);
    return m * (1.0 + rounding(c.size(), 1));
}

int signBeyond(double value, double error)
{
    if (std::fabs(value) <= error)
        return 0;
    return value < 0.0 ? -1 : 1;
}

struct Piece {
    double a;
    double b;
    int sa;
    int sb;
};

// The point that splits [a, b]: halfway on the log scale across a wide
// range, so roots near the ends are reached in few steps.
double splitPoint(double a, double b, double fraction)
{
    if (a > 0.0 && b > 4.0 * a)
        return a * std::pow(b / a, fraction);
    return a + (b - a) * fraction;
}

} // namespace

int certainSign(std::span<const double> coefficients, double z)
{
    if (coefficients.empty())
        return 0;
    const double magnitude = plainMagnitude(coefficients, z);
    double value = 0.0;
    for (std::size_t k = coefficients.size(); k-- > 0;)
        value = value * z + coefficients[k];
    if (const int s = signBeyond(value, rounding(coefficients.size(), 0) * magnitude + kTiny))
        return s;
    const Compensated exact = compensatedValue(coefficients, z, magnitude);
    return signBeyond(exact.value, exact.error);
}

std::vector<RootPiece> isolateRoots(std::span<const double> c, double lo, double hi, double& work)
{
    std::vector<RootPiece> out;
    if (c.empty() || !(lo < hi))
        return out;
    // Each evaluation costs its coefficients, and at least kLeastStep, so
    // short flows too have a bound on the pieces judged.
    const double n = std::max(static_cast<double>(c.size()), kLeastStep);
    std::vector<Piece> stack{{lo, hi, certainSign(c, lo), certainSign(c, hi)}};
    work -= 2.0 * n;
    auto undecided = [&](const Piece& p, double best, double residual) {
        out.push_back({p.a, p.b, false, 0, best, residual});
    };
    while (!stack.empty()) {
        const Piece p = stack.back();
        stack.pop_back();
        const double mid = splitPoint(p.a, p.b, 0.5);
        if (work <= 0.0) {
            undecided(p, mid, std::numeric_limits<double>::infinity());
            continue;
        }
        work -= n;
        Expansion e = expand(c, p.a, mid, p.b);
        if (e.lowest > 0.0 || e.highest < 0.0)
            continue; // no root: a certain sign all over
        const double h = std::max(mid - p.a, p.b - mid) * (1.0 + 8.0 * kUnit);
        Verdict verdict = judge(e, c.size(), h, true, false);
        const bool endsOpen = p.sa == 0 || p.sb == 0;
        if ((verdict == Verdict::Open || (verdict == Verdict::Monotone && endsOpen)) &&
            (std::fabs(e.t[0]) <= e.error[0] || judge(e, c.size(), h, false, false) != Verdict::Open)) {
            // Where the rounding of the plain sums leaves it open, the
            // compensated ones may decide, or show the piece flat.
            compensate(c, mid, e);
            work -= 4.0 * n;
            verdict = judge(e, c.size(), h, true, true);
        }
        const double t0 = e.t[0];
        const double e0 = e.error[0];
        if (verdict == Verdict::NoRoot)
            continue;
        const int sm = signBeyond(t0, e0);
        if (verdict == Verdict::Monotone) {
            // One root or none, told by the signs at the ends.
            if (p.sa != 0 && p.sb != 0) {
                if (p.sa != p.sb) {
                    // The midpoint's sign narrows the bracket when known.
                    if (sm == p.sa)
                        out.push_back({mid, p.b, true, sm, mid, 0.0});
                    else if (sm == p.sb)
                        out.push_back({p.a, mid, true, p.sa, mid, 0.0});
                    else
                        out.push_back({p.a, p.b, true, p.sa, mid, 0.0});
                }
                continue;
            }
        }
        if (verdict == Verdict::Flat) {
            undecided(p, mid, std::fabs(t0) / e.magnitudes[0]);
            continue;
        }
        if (h <= kNarrowest * p.b) {
            undecided(p, mid, std::fabs(t0) / e.magnitudes[0]);
            continue;
        }
        // Split where the sign is certain, if a point near the middle has one,
        // so each piece's ends keep known signs.
        double split = mid;
        int ss = sm;
        for (const double fraction : {0.4375, 0.5625, 0.375, 0.625}) {
            if (ss != 0)
                break;
            const double at = splitPoint(p.a, p.b, fraction);
            ss = certainSign(c, at);
            work -= 2.0 * n;
            if (ss != 0)
                split = at;
        }
        // Right first onto the stack, so the pieces come out ascending.
        stack.push_back({split, p.b, ss, p.sb});
        stack.push_back({p.a, split, p.sa, ss});
    }
    return out;
}

double refineRoot(std::span<const double> c, const RootPiece& piece)
{
    double a = piece.lo;
    double b = piece.hi;
    const int sa = piece.signLo;
    const double gamma = rounding(c.size(), 1);
    double z = splitPoint(a, b, 0.5);
    double lastStep = b - a;
    for (int step = 0; step < 400; ++step) {
        double value = 0.0;
        double slope = 0.0;
        double magnitude = 0.0;
        for (std::size_t k = c.size(); k-- > 0;) {
            slope = slope * z + value;
            value = value * z + c[k];
            magnitude = magnitude * z + std::fabs(c[k]);
        }
        int s = signBeyond(value, gamma * magnitude + kTiny);
        if (s == 0) {
            const Compensated exact = compensatedValue(c, z, magnitude * (1.0 + gamma));
            value = exact.value;
            s = signBeyond(exact.value, exact.error);
            if (s == 0)
                return z; // zero as far as double precision tells
        }
        if (s == sa)
            a = z;
        else
            b = z;
        // Newton's step while it stays inside and shrinks fast; halving the
        // bracket otherwise.
        const double newton = z - value / slope;
        const double next =
            (newton > a && newton < b && std::fabs(newton - z) <= 0.5 * lastStep) ? newton : splitPoint(a, b, 0.5);
        lastStep = std::fabs(next - z);
        if (lastStep <= 2.0 * kUnit * z || b - a <= 4.0 * kUnit * b)
            return next;
        z = next;
    }
    return z;
}

} // namespace tv
