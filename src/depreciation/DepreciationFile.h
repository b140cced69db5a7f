#pragma once

#include <string>
#include <string_view>

#include "core/AnalysisFile.h"
#include "depreciation/Depreciation.h"

namespace tv {

// What a depreciation file holds: the method and the four input texts exactly
// as typed (8-bit text, never validated or reformatted).
struct DepreciationInputs {
    DepreciationMethod method = DepreciationMethod::SL;
    std::string factorText;
    std::string initialCostText;
    std::string salvageValueText;
    std::string periodsText;
    friend bool operator==(const DepreciationInputs&, const DepreciationInputs&) = default;
};

inline constexpr std::size_t kDepreciationFileLineCount = 6;

// The six lines: tag, method token, factor, initial cost, salvage value, life;
// each ended by CR LF.
std::string writeDepreciationFile(const DepreciationInputs& inputs);

using DepreciationFileRead = AnalysisFileRead<DepreciationInputs>;

// The method token is compared exactly; any other text selects SL. Lines after
// the sixth are ignored. NotThisKind unless the first line is the tag;
// Malformed when there are fewer than six lines; LineTooLong when one of the
// six is longer than a text box holds.
DepreciationFileRead readDepreciationFile(std::string_view bytes);

} // namespace tv
