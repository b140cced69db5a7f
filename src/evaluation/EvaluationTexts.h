#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "evaluation/Alternatives.h"
#include "evaluation/IncrementalEvaluation.h"
#include "evaluation/Screening.h"

// Every text the evaluation window's grids, result box and notes show, made
// from the screening's and the evaluation's numbers in this one place. Rows
// are TAB-terminated cells; headers are grid format strings. A long name is
// quoted by its beginning.

namespace tv {

inline constexpr std::string_view kRateNotAvailable = "N/A";

inline constexpr std::string_view kNoAlternativeEarnsMarr = "No alternative earns the MARR";

struct ScreeningTexts {
    std::string header; // format string of the cash flow and the screening grids
    std::string rateRow;
    std::string retainRow;
    std::string presentWorthRow;
    std::string annualWorthRow;
    std::vector<std::string> notes; // one line per alternative judged by its present worth
};

// Empty unless the screening is done.
ScreeningTexts screeningTexts(const std::vector<Alternative>& alternatives, const Screening& screening);

// The cash flow grid's cell: flow `period` of alternative `column`, empty
// past its last flow.
std::string flowCellText(const std::vector<Alternative>& alternatives, int period, int column);

struct EvaluationTexts {
    std::string header; // format string of both result grids
    std::string rateRow;
    std::string decisionRow;
    std::string result; // "Choose Alternative: " and the chosen name
    std::string presentWorthLine; // whether present worth agrees, and if not which choice to follow
};

// Empty unless the evaluation is done.
EvaluationTexts evaluationTexts(const std::vector<Alternative>& alternatives, const Evaluation& evaluation);

// The incremental grid's cell: increment `period` of comparison `column`.
std::string incrementCellText(const Evaluation& evaluation, int period, int column);
// Row `period` of the incremental grid as TAB-terminated cells.
std::string incrementRowText(const Evaluation& evaluation, int period);

} // namespace tv
