#include "evaluation/PresentWorthProfiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "core/PresentWorth.h"
#include "evaluation/IncrementalEvaluation.h"

namespace tv {

namespace {

// The rates a reader looks for on the chart: where the choice changes, where
// an alternative's worth crosses zero, and the MARR.
std::vector<double> markedRates(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice,
                                std::optional<double> marrPercent)
{
    std::vector<double> rates;
    for (std::size_t k = 1; k < choice.ranges.size(); ++k)
        rates.push_back(choice.ranges[k].fromPercent);
    for (const Alternative& a : alternatives) {
        if (a.ratesKnown) {
            rates.insert(rates.end(), a.ratesPercent.begin(), a.ratesPercent.end());
            continue;
        }
        Alternative found = a;
        findRates(found);
        rates.insert(rates.end(), found.ratesPercent.begin(), found.ratesPercent.end());
    }
    if (marrPercent && *marrPercent > -100.0)
        rates.push_back(*marrPercent);
    return rates;
}

} // namespace

RateRange profileRange(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice,
                       std::optional<double> marrPercent)
{
    double low = 0.0;
    double high = 0.0;
    for (const double r : markedRates(alternatives, choice, marrPercent)) {
        if (!std::isfinite(r))
            continue;
        low = std::min(low, r);
        high = std::max(high, r);
    }
    const double margin = std::max(5.0, (high - low) / 10.0);
    RateRange range;
    // Halfway from the lowest rate to -100 % at most: the worth grows without
    // bound towards -100 %.
    range.fromPercent = std::max(low - margin, (low - 100.0) / 2.0);
    // A MARR near the top of the double range leaves no room above it.
    range.toPercent = high + std::min(margin, std::numeric_limits<double>::max() - high);
    return range;
}

PresentWorthProfiles presentWorthProfiles(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice,
                                          std::optional<double> marrPercent, RateRange range, int samples)
{
    PresentWorthProfiles out;
    out.fromPercent = range.fromPercent;
    out.toPercent = range.toPercent;
    out.studyPeriod = studyPeriod(alternatives);

    std::vector<double> rates;
    const int steps = std::max(samples, 2) - 1;
    for (int k = 0; k <= steps; ++k)
        // The fraction first: the span times k could leave the double range.
        // The last is the end itself, which the sum may miss by a rounding.
        rates.push_back(k == steps ? range.toPercent
                                   : range.fromPercent +
                                         (range.toPercent - range.fromPercent) * (static_cast<double>(k) / steps));
    for (const double r : markedRates(alternatives, choice, marrPercent))
        if (r >= range.fromPercent && r <= range.toPercent)
            rates.push_back(r);
    std::sort(rates.begin(), rates.end());
    rates.erase(std::unique(rates.begin(), rates.end()), rates.end());
    std::erase_if(rates, [](double r) { return !(r > -100.0); });

    std::vector<double> repeated(static_cast<std::size_t>(out.studyPeriod) + 1);
    for (const Alternative& a : alternatives) {
        for (int t = 0; t <= out.studyPeriod; ++t)
            repeated[static_cast<std::size_t>(t)] = repeatedFlow(a, t, out.studyPeriod);
        std::vector<WorthPoint> curve;
        curve.reserve(rates.size());
        for (const double r : rates)
            if (const auto worth = presentWorthAt(std::span<const double>(repeated), r / 100.0))
                curve.push_back({r, *worth});
        out.curves.push_back(std::move(curve));
    }
    return out;
}

} // namespace tv
