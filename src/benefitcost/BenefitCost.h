#pragma once

#include <string>
#include <vector>

#include "core/Money.h"

namespace tv {

struct BCAlternative {
    std::string name;
    Money costs;
    Money benefits;
};

// One row of the results grid, as texts.
struct BCResultRow {
    std::string name;
    std::string benefits;
    std::string costs;
    std::string ratio;
    std::string result;
};

// Shown where a ratio has no value (costs of 0, or an incremental ratio
// beyond the Money range).
inline constexpr const char* kNoRatio = "n/a";

// Evaluates the alternatives in order of entry: each alternative's own ratio,
// then its incremental ratio against the alternative kept so far and which of
// the two to keep. The kept one is the dearer alternative when its extra cost
// buys more than it costs (incremental ratio above 1), else the cheaper; with
// equal costs, the one with larger benefits (the older on a tie).
// Throws ArithmeticError when a difference leaves the Money range.
std::vector<BCResultRow> evaluateBenefitCost(const std::vector<BCAlternative>& alternatives);

} // namespace tv
