// The depreciation file reader on arbitrary bytes. A file it reads, written
// again and read again, gives the same inputs; the inputs are then computed
// the way Calculate converts them, and the schedule has the promised shape.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "FuzzCheck.h"
#include "core/AnalysisFile.h"
#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "depreciation/Depreciation.h"
#include "depreciation/DepreciationFile.h"

namespace {

// Mirrors Calculate: a value that does not convert stops before computing.
void compute(const tv::DepreciationInputs& inputs)
{
    const auto cost = tv::parseMoney(inputs.initialCostText);
    const auto life = tv::parseInt16(inputs.periodsText);
    if (!cost || !life || *life < 0)
        return;
    tv::Money salvage;
    double factor = 0.0;
    if (tv::usesSalvageValue(inputs.method)) {
        const auto value = tv::parseMoney(inputs.salvageValueText);
        if (!value)
            return;
        salvage = *value;
    } else if (tv::usesFactor(inputs.method)) {
        const auto value = tv::parseDouble(inputs.factorText);
        if (!value)
            return;
        factor = *value;
    }
    try {
        const tv::DepreciationResult result =
            tv::computeDepreciationSchedule(inputs.method, *cost, salvage, *life, factor);
        const auto* schedule = std::get_if<tv::DepreciationSchedule>(&result);
        if (!schedule)
            return;
        const std::size_t rows =
            static_cast<std::size_t>(*life) + 1 + (inputs.method == tv::DepreciationMethod::MACRS ? 1 : 0);
        FUZZ_CHECK(schedule->size() == rows);
        FUZZ_CHECK(schedule->front().depreciation == tv::Money());
        FUZZ_CHECK(schedule->front().bookValue == *cost);
        // Every cell the grid or the report shows is a plain number.
        for (const tv::DepreciationRow& row : *schedule) {
            FUZZ_CHECK(tv::isNumericText(tv::formatFixed(row.depreciation, 2)));
            FUZZ_CHECK(tv::isNumericText(tv::formatFixed(row.bookValue, 2)));
        }
    } catch (const tv::ArithmeticError&) {
        // Refused with a message in the window.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = tv::splitAnalysisLines(bytes);
    const tv::DepreciationFileRead read = tv::readDepreciationFile(bytes);
    if (read.status != tv::FileReadStatus::Read)
        FUZZ_CHECK(read.record == tv::DepreciationInputs()); // nothing of a refused file

    const bool tagged = !lines.empty() && lines.front() == tv::analysisTag(tv::AnalysisKind::Depreciation);
    if (!tagged) {
        FUZZ_CHECK(read.status == tv::FileReadStatus::NotThisKind);
        return 0;
    }
    if (lines.size() < tv::kDepreciationFileLineCount) {
        FUZZ_CHECK(read.status == tv::FileReadStatus::Malformed);
        return 0;
    }
    bool tooLong = false;
    for (std::size_t k = 0; k < tv::kDepreciationFileLineCount; ++k)
        tooLong = tooLong || lines[k].size() > tv::kLongestAnalysisLine;
    if (tooLong) {
        FUZZ_CHECK(read.status == tv::FileReadStatus::LineTooLong);
        return 0;
    }
    FUZZ_CHECK(read.status == tv::FileReadStatus::Read);

    const tv::DepreciationInputs& inputs = read.record;
    if (const auto named = tv::depreciationMethodFromToken(lines[1]))
        FUZZ_CHECK(inputs.method == *named);
    else
        FUZZ_CHECK(inputs.method == tv::DepreciationMethod::SL);
    FUZZ_CHECK(inputs.factorText == lines[2]);
    FUZZ_CHECK(inputs.initialCostText == lines[3]);
    FUZZ_CHECK(inputs.salvageValueText == lines[4]);
    FUZZ_CHECK(inputs.periodsText == lines[5]);

    // Saved and opened again: the same inputs, and the same bytes once more.
    const std::string written = tv::writeDepreciationFile(inputs);
    const tv::DepreciationFileRead reread = tv::readDepreciationFile(written);
    FUZZ_CHECK(reread.status == tv::FileReadStatus::Read);
    FUZZ_CHECK(reread.record == inputs);
    FUZZ_CHECK(tv::writeDepreciationFile(reread.record) == written);

    compute(inputs);
    return 0;
}
