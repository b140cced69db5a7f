#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "benefitcost/BenefitCost.h"
#include "core/AnalysisFile.h"

namespace tv {

// What a benefit/cost file holds: every alternative, in the order it was
// entered (the comparison goes in that order).
using BenefitCostRecord = std::vector<BCAlternative>;

// The tag line, then three lines per alternative: its name as typed (8-bit
// text, as the other files keep theirs), its annual benefits and its annual
// costs as numbers printed the way the other files print them. Every line
// ends in CR LF. A file for "Bridge A" 150 / 100:
//
//     [Benefit Cost]
//     Bridge A
//      150
//      100
std::string writeBenefitCostFile(const BenefitCostRecord& alternatives);

using BenefitCostFileRead = AnalysisFileRead<BenefitCostRecord>;

// One empty line at the end (as editors add) is allowed. Malformed when the
// file ends inside an alternative, when a benefits or costs line is not a
// number or out of the amount range, or when it holds more alternatives than
// a window takes; LineTooLong when a line is longer than a text box holds.
BenefitCostFileRead readBenefitCostFile(std::string_view bytes);

// The most alternatives a file may hold: the window's limit.
inline constexpr std::size_t kMaxBenefitCostAlternatives = 32767;

} // namespace tv
