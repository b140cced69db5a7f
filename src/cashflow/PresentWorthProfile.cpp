/*
 * Samples the present worth of a series over a range of interest rates, ready to be drawn as a
 * curve. The rates of return are found first, because they and the current rate are the marks from
 * which the automatic range is built when no valid range is asked for. Evenly spaced rates are
 * then merged with the marks inside the range, and each is valued through the series; a rate that
 * throws an ArithmeticError loses its point and the others remain.
 */
#include "cashflow/PresentWorthProfile.h"

#include <algorithm>
#include <cmath>

#include "core/ArithmeticError.h"
#include "core/RateOfReturn.h"

namespace tv {

namespace {

constexpr double kDefaultHighPercent = 20.0;
constexpr double kMarginShare = 0.1; // of the span of the marks, each side
constexpr double kRoundSteps = 10.0; // about this many round steps over the range

// 1, 2 or 5 times a power of ten, at least `raw`.
double roundStep(double raw)
{
    // `raw` must be above 0 for the logarithm. For 4.95 the power is 1, the multiples 1 and 2 are
    // too small and 5 is returned; for 7 the loop finds nothing and 10 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double multiple : {1.0, 2.0, 5.0}) {
        if (multiple * power >= raw)
            return multiple * power;
    }
    return 10.0 * power;
}

std::optional<Money> presentWorthOrNone(const CashFlowSeries& series, double ratePercent)
{
    try {
        return series.presentWorth(ratePercent);
    } catch (const ArithmeticError&) {
        return std::nullopt;
    }
}

} // namespace

bool isValidRateRange(const RateRange& range)
{
    return std::isfinite(range.fromPercent) && std::isfinite(range.toPercent) && range.fromPercent > -100.0 &&
           range.fromPercent < range.toPercent;
}

RateRange automaticRateRange(const std::vector<double>& ratesPercent, std::optional<double> currentRatePercent)
{
    std::vector<double> marks;
    for (const double rate : ratesPercent) {
        if (std::isfinite(rate) && rate > -100.0)
            marks.push_back(rate);
    }
    if (currentRatePercent && std::isfinite(*currentRatePercent) && *currentRatePercent > -100.0)
        marks.push_back(*currentRatePercent);

    // Starting both at 0 keeps 0 % inside the range even when all marks lie on one side of it.
    double lowest = 0.0;
    double highest = 0.0;
    for (const double mark : marks) {
        lowest = std::min(lowest, mark);
        highest = std::max(highest, mark);
    }
    const double span = highest > lowest ? highest - lowest : kDefaultHighPercent;
    double from = lowest < 0.0 ? lowest - kMarginShare * span : 0.0;
    double to = std::max(kDefaultHighPercent, highest + kMarginShare * span);

    // Here `from` is at most 0 and `to` at least 20, so the step is positive. A single mark of 45
    // gives to = 49.5, a raw step of 4.95, a step of 5 and a final `to` of 50.
    const double step = roundStep((to - from) / kRoundSteps);
    from = std::floor(from / step) * step;
    to = std::ceil(to / step) * step;
    // The present worth has no value at -100 % and grows without bound
    // towards it: stop short, still below every mark.
    if (from <= -100.0)
        from = (-100.0 + lowest) / 2.0;
    return {from, to};
}

std::vector<double> seriesValues(const CashFlowSeries& series)
{
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(series.count()));
    for (int k = 0; k < series.count(); ++k)
        values.push_back(series.amount(k).toDouble());
    return values;
}

PresentWorthProfile presentWorthProfile(const CashFlowSeries& series, std::optional<double> currentRatePercent,
                                        std::optional<RateRange> askedRange)
{
    PresentWorthProfile profile;
    const std::vector<double> values = seriesValues(series);
    for (const double rate : allRatesOfReturn(values).rates)
        profile.ratesOfReturnPercent.push_back(rate * 100.0);
    profile.noRate = profile.ratesOfReturnPercent.empty();

    if (currentRatePercent && std::isfinite(*currentRatePercent)) {
        profile.currentRatePercent = currentRatePercent;
        profile.currentPw = presentWorthOrNone(series, *currentRatePercent);
    }

    profile.userRange = askedRange && isValidRateRange(*askedRange);
    profile.range =
        profile.userRange ? *askedRange : automaticRateRange(profile.ratesOfReturnPercent, profile.currentRatePercent);
    const double from = profile.range.fromPercent;
    const double to = profile.range.toPercent;

    std::vector<double> rates;
    rates.reserve(kProfileSamples + profile.ratesOfReturnPercent.size() + 1);
    for (int k = 0; k < kProfileSamples - 1; ++k)
        rates.push_back(from + (to - from) * k / (kProfileSamples - 1));
    // The last rate is `to` itself: computed by the formula it could miss the end by a rounding
    // error.
    rates.push_back(to);
    const auto inRange = [&](double rate) { return rate >= from && rate <= to; };
    for (const double rate : profile.ratesOfReturnPercent) {
        if (inRange(rate))
            rates.push_back(rate);
    }
    if (profile.currentRatePercent && inRange(*profile.currentRatePercent))
        rates.push_back(*profile.currentRatePercent);
    std::sort(rates.begin(), rates.end());
    // unique drops only equal neighbours, so the sort must come first; a mark that equals a sample
    // then gives one point.
    rates.erase(std::unique(rates.begin(), rates.end()), rates.end());

    profile.points.reserve(rates.size());
    for (const double rate : rates) {
        if (const std::optional<Money> pw = presentWorthOrNone(series, rate))
            profile.points.push_back({rate, *pw});
    }
    return profile;
}

} // namespace tv
