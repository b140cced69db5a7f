#include "depreciation/DepreciationFile.h"

#include "core/AnalysisFile.h"

namespace tv {

std::vector<std::string> depreciationFileLines(const DepreciationInputs& inputs) {
    return {
        std::string(analysisTag(AnalysisKind::Depreciation)),
        std::string(depreciationMethodToken(inputs.method)),
        inputs.factorText,
        inputs.initialCostText,
        inputs.salvageValueText,
        inputs.periodsText,
    };
}

std::string depreciationFileBytes(const DepreciationInputs& inputs) {
    return joinAnalysisLines(depreciationFileLines(inputs));
}

DepreciationFileContent readDepreciationFile(const std::vector<std::string>& lines) {
    DepreciationFileContent content;
    if (lines.empty() || lines[0] != analysisTag(AnalysisKind::Depreciation)) {
        content.status = DepreciationFileStatus::NotDepreciation;
        return content;
    }
    if (lines.size() < kDepreciationFileLineCount) {
        content.status = DepreciationFileStatus::Incomplete;
        return content;
    }
    content.status = DepreciationFileStatus::Read;
    content.inputs.method = depreciationMethodFromToken(lines[1]).value_or(DepreciationMethod::SL);
    content.inputs.factorText = lines[2];
    content.inputs.initialCostText = lines[3];
    content.inputs.salvageValueText = lines[4];
    content.inputs.periodsText = lines[5];
    return content;
}

} // namespace tv
