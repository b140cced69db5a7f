#pragma once

#include <string>

#include "core/ChartData.h"
#include "replacement/ReplacementProject.h"

namespace tv {

// What Result says of the decision, in its own words.
std::string replacementDecisionWords(ReplacementDecision decision);

// The EUAC of the Challenger and of the Defender against the years kept,
// each curve's economic service life marked with its minimum EUAC, and the
// decision Result gives told in the note with the two minima and their
// difference. A project without a year 1 has no curve; the note says what
// is missing.
ChartData euacChart(const ReplacementProject& challenger, const ReplacementProject& defender);

} // namespace tv
