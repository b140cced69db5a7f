#pragma once

#include <string>
#include <vector>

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

// The six lines: tag, method token, factor, initial cost, salvage value, life.
std::vector<std::string> depreciationFileLines(const DepreciationInputs& inputs);
// The same lines, each ended by CR LF.
std::string depreciationFileBytes(const DepreciationInputs& inputs);

enum class DepreciationFileStatus {
    Read,             // tag and all five body lines present
    NotDepreciation,  // the first line is not the tag (or there is none)
    Incomplete,       // the tag, but fewer than six lines
};

struct DepreciationFileContent {
    DepreciationFileStatus status = DepreciationFileStatus::NotDepreciation;
    DepreciationInputs inputs;  // meaningful only when status is Read
};

// Reads the lines of a file. The method token is compared exactly; any other
// text selects SL. Lines after the sixth are ignored. An incomplete file gives
// no inputs at all, so a window is never half filled from it.
DepreciationFileContent readDepreciationFile(const std::vector<std::string>& lines);

} // namespace tv
