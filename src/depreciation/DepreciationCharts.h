#pragma once

#include <cstdint>
#include <optional>

#include "core/ChartData.h"
#include "core/Money.h"
#include "depreciation/DepreciationComparison.h"

namespace tv {

// The window's boxes as read now: empty where a box holds no valid value.
struct BookValueChartInputs {
    DepreciationMethod chosen = DepreciationMethod::SL;
    std::optional<Money> initialCost;
    std::optional<Money> salvageValue; // read by SL and SOYD
    std::optional<std::int16_t> life;
    std::optional<double> factor; // read by DB
    bool operator==(const BookValueChartInputs&) const = default;
};

// The five methods on the inputs: as compareDepreciationMethods, with the
// methods whose own input is missing (the salvage value of SL and SOYD, the
// factor of DB) left out with a note saying which. Empty without a valid
// cost and life.
std::optional<DepreciationComparison> bookValueComparison(const BookValueChartInputs& inputs);

// Book value against the period, a line per method that applies, the chosen
// method bold; the note names the methods left out and why, or, without a
// valid cost or life, which box to fill in.
// A null comparison is one without a valid cost or life.
ChartData bookValueChart(const BookValueChartInputs& inputs, const DepreciationComparison* comparison);

} // namespace tv
