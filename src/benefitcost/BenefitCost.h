#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Money.h"

namespace tv {

struct BCAlternative {
    std::string name;
    Money costs;
    Money benefits;
    friend bool operator==(const BCAlternative&, const BCAlternative&) = default;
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

// The baseline before any alternative has earned its keep: no benefits, no
// costs. Also the Result of a comparison it wins.
inline constexpr const char* kDoNothing = "Do nothing";
// How a ratio of exactly 1 is decided, as the window and the report state it.
inline constexpr const char* kTieRule = "A ratio of exactly 1.00 does not pay for the extra cost: the alternative "
                                        "with the lower costs is kept, against Do nothing too.";

struct BCEvaluation {
    std::vector<BCResultRow> rows;
    // The index of the alternative kept at the end; empty for "Do nothing".
    std::optional<std::size_t> kept;
};

// Evaluates the alternatives in order of entry. Each gets its own row (its
// benefit/cost ratio) and then a row comparing it with the alternative kept
// so far, whose Result names the one kept after it: "Keep <name>", or
// "Do nothing" while nothing has been kept.
//
// The kept one starts as "Do nothing", so an alternative is first compared by
// its own benefits and costs ("A - Do nothing") and is kept only when its own
// ratio is at least 1. Against a kept alternative the dearer one wins when its
// extra cost buys more than it costs (incremental ratio above 1), else the
// cheaper; with equal costs, the one with larger benefits (the older on a
// tie). Ratios are compared as rounded to four decimals, so 1.00004 counts as
// 1. The last row therefore always names the choice.
// Throws ArithmeticError when a difference leaves the Money range.
BCEvaluation evaluateBenefitCost(const std::vector<BCAlternative>& alternatives);

// The last row's Result for an evaluation: "Keep <name>" or "Do nothing".
std::string benefitCostChoiceText(const std::vector<BCAlternative>& alternatives, const BCEvaluation& evaluation);

} // namespace tv
