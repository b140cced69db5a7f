/*
 * The search works on the growth factor u = 1 + rate, and only the last step turns it back into a
 * rate. Flows without a sign change and guesses at or below -100 % are turned away first. Newton's
 * result is kept only if it passes satisfiesEquation; otherwise the scan starts afresh from the
 * original guess, and its result must pass the same test.
 */
#include "core/RateOfReturn.h"

#include <algorithm>
#include <cmath>

#include "core/PresentWorthPolynomial.h"

// The one-rate search: Newton's method from the guess, then the sign change
// nearest the guess.

namespace tv {

namespace {

constexpr int kNewtonSteps = 40;
constexpr double kFirstScanStep = 0.01;
constexpr double kScanGrowth = 1.2;

std::optional<double> newtonFrom(const ScaledFlows& flows, double u)
{
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Sample s = flows.at(u);
        if (s.value == 0.0)
            return u;
        double next = u - s.step;
        if (!std::isfinite(next))
            return std::nullopt;
        // Far from any rate the steps of a long series can shrink to about
        // u / m and creep; the scan gets there sooner.
        if (std::fabs(s.step) <= 1e-4 * u && std::fabs(s.value) > 1e-2 * s.magnitude)
            return std::nullopt;
        // A step to -100 % or below goes halfway there instead.
        if (next <= 0.0)
            next = u / 2.0;
        // Giving up here is not final: the caller falls back to the scan. An iterate may dip to
        // half the lowest growth factor and still recover.
        if (next > kHighestGrowth || next < kLowestGrowth / 2.0)
            return std::nullopt;
        if (std::fabs(next - u) <= 1e-12 * u)
            return next;
        u = next;
    }
    return std::nullopt;
}

std::optional<double> nearestSignChange(const ScaledFlows& flows, double u0)
{
    const double lowest = std::log(kLowestGrowth);
    const double highest = std::log(kHighestGrowth);
    // u0 arrives unclamped but already checked to be positive, which the logarithm needs.
    const double x0 = std::clamp(std::log(u0), lowest, highest);
    const double v0 = flows.at(std::exp(x0)).value;
    if (v0 == 0.0)
        return std::exp(x0);

    // Each side keeps its last sample, so a sign change is bracketed by the newest interval alone.
    double upX = x0, upV = v0, downX = x0, downV = v0;
    double offset = 0.0;
    double step = kFirstScanStep;
    while (upX < highest || downX > lowest) {
        // The offsets run 0.01, 0.022, 0.0364 and so on, the same on both sides.
        offset += step;
        step *= kScanGrowth;
        std::optional<double> up;
        std::optional<double> down;
        if (upX < highest) {
            const double x = std::min(x0 + offset, highest);
            const double v = flows.at(std::exp(x)).value;
            if (v == 0.0)
                up = std::exp(x);
            else if (differInSign(upV, v))
                up = refineSignChange(flows, std::exp(upX), upV, std::exp(x));
            upX = x;
            upV = v;
        }
        if (downX > lowest) {
            const double x = std::max(x0 - offset, lowest);
            const double v = flows.at(std::exp(x)).value;
            if (v == 0.0)
                down = std::exp(x);
            else if (differInSign(v, downV))
                down = refineSignChange(flows, std::exp(x), v, std::exp(downX));
            downX = x;
            downV = v;
        }
        // Both sides can hit in one round, so the refined roots decide: with x0 = 0, roots at 0.02
        // and -0.012 on the log scale give the lower one. A tie goes up.
        if (up && down)
            return std::fabs(std::log(*up) - x0) <= std::fabs(x0 - std::log(*down)) ? up : down;
        if (up)
            return up;
        if (down)
            return down;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> internalRateOfReturn(std::span<const double> values, double guess)
{
    const ScaledFlows flows(values);
    if (!flows.changesSign())
        return std::nullopt;
    const double u0 = 1.0 + guess;
    if (!std::isfinite(u0) || !(u0 > 0.0))
        return std::nullopt;

    std::optional<double> u = newtonFrom(flows, std::clamp(u0, kLowestGrowth, kHighestGrowth));
    if (!u || !satisfiesEquation(flows, *u))
        u = nearestSignChange(flows, u0);
    if (!u || !satisfiesEquation(flows, *u))
        return std::nullopt;
    const double rate = *u - 1.0;
    if (!(rate > -1.0))
        return std::nullopt;
    return rate;
}

} // namespace tv
