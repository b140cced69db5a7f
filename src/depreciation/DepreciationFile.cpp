/*
 * Converts the depreciation inputs to the lines of a file and back. The writer's order and the
 * reader's line numbers must change together.
 */
#include "depreciation/DepreciationFile.h"

#include <utility>
#include <vector>

namespace tv {

std::string writeDepreciationFile(const DepreciationInputs& inputs)
{
    return joinAnalysisLines({
        std::string(analysisTag(AnalysisKind::Depreciation)),
        std::string(depreciationMethodToken(inputs.method)),
        inputs.factorText,
        inputs.initialCostText,
        inputs.salvageValueText,
        inputs.periodsText,
    });
}

DepreciationFileRead readDepreciationFile(std::string_view bytes)
{
    AnalysisLinesRead linesRead = readAnalysisLines(bytes, AnalysisKind::Depreciation, kDepreciationFileLineCount);
    // The lines are indexed only after this test, as a refused file may have fewer than six.
    if (linesRead.status != FileReadStatus::Read)
        return refusedAs<DepreciationInputs>(std::move(linesRead));
    const std::vector<std::string>& lines = linesRead.record;
    DepreciationFileRead read;
    read.status = FileReadStatus::Read;
    read.record.method = depreciationMethodFromToken(lines[1]).value_or(DepreciationMethod::SL);
    read.record.factorText = lines[2];
    read.record.initialCostText = lines[3];
    read.record.salvageValueText = lines[4];
    read.record.periodsText = lines[5];
    return read;
}

} // namespace tv
