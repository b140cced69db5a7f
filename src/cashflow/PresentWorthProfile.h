#pragma once

#include <optional>
#include <vector>

#include "cashflow/CashFlowSeries.h"
#include "core/Money.h"

namespace tv {

// Rates in percent per period (10 means 10 %), as the Interest box holds them.
struct RateRange {
    double fromPercent = 0.0;
    double toPercent = 0.0;
};

struct ProfilePoint {
    double ratePercent = 0.0;
    Money pw; // CashFlowSeries::presentWorth at that rate
    friend bool operator==(const ProfilePoint&, const ProfilePoint&) = default;
};

inline constexpr int kProfileSamples = 200;

// The present worth of a series against the rate.
struct PresentWorthProfile {
    RateRange range;
    bool userRange = false; // the range asked for, not the automatic one
    // kProfileSamples rates evenly over the range, ends included, merged in
    // order with the rates of return and the current rate that lie in it, so
    // the curve passes through every mark. A rate at which the present worth
    // leaves the Money range (near -100 %) has no point.
    std::vector<ProfilePoint> points;
    // Every rate of return of the series (allRatesOfReturn), ascending.
    std::vector<double> ratesOfReturnPercent;
    bool noRate = false; // the series has no rate of return
    // The window's rate and its present worth; the worth is empty where it
    // cannot be computed (at -100 %, or beyond the Money range).
    std::optional<double> currentRatePercent;
    std::optional<Money> currentPw;
};

// A range that can be drawn: finite ends above -100 %, from below to.
bool isValidRateRange(const RateRange& range);

// The range that shows 0 % to 20 %, every rate of return and the current
// rate, with a tenth of the marks' span as room beyond the lowest and the
// highest mark and ends on round steps (1, 2 or 5 x 10^k, about ten of them).
// It never reaches -100 %: below a rate of return near it the range stops
// halfway between -100 % and that rate.
RateRange automaticRateRange(const std::vector<double>& ratesPercent, std::optional<double> currentRatePercent);

// The profile of the series. A valid asked range is used as given; otherwise
// (none, or one that isValidRateRange refuses) the automatic one.
PresentWorthProfile presentWorthProfile(const CashFlowSeries& series, std::optional<double> currentRatePercent,
                                        std::optional<RateRange> askedRange = std::nullopt);

// The series' amounts as doubles, period 0 first (the rates-of-return input).
std::vector<double> seriesValues(const CashFlowSeries& series);

} // namespace tv
