#include "depreciation/DepreciationFile.h"

#include <vector>

namespace tv {

std::string writeDepreciationFile(const DepreciationInputs& inputs) {
    return joinAnalysisLines({
        std::string(analysisTag(AnalysisKind::Depreciation)),
        std::string(depreciationMethodToken(inputs.method)),
        inputs.factorText,
        inputs.initialCostText,
        inputs.salvageValueText,
        inputs.periodsText,
    });
}

DepreciationFileRead readDepreciationFile(std::string_view bytes) {
    DepreciationFileRead read;
    const std::vector<std::string> lines = splitAnalysisLines(bytes);
    if (lines.empty() || lines[0] != analysisTag(AnalysisKind::Depreciation)) {
        read.status = FileReadStatus::NotThisKind;
        return read;
    }
    if (lines.size() < kDepreciationFileLineCount) {
        read.status = FileReadStatus::Malformed;
        read.reason = "the file ends before its line " + std::to_string(kDepreciationFileLineCount);
        return read;
    }
    if (std::optional<std::string> tooLong = tooLongLine(lines, 0, kDepreciationFileLineCount)) {
        read.status = FileReadStatus::LineTooLong;
        read.reason = std::move(*tooLong);
        return read;
    }
    read.status = FileReadStatus::Read;
    read.record.method = depreciationMethodFromToken(lines[1]).value_or(DepreciationMethod::SL);
    read.record.factorText = lines[2];
    read.record.initialCostText = lines[3];
    read.record.salvageValueText = lines[4];
    read.record.periodsText = lines[5];
    return read;
}

} // namespace tv
