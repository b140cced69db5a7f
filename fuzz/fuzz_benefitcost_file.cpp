// The benefit/cost file reader on arbitrary bytes. A file it reads, written
// again and read again, gives the same alternatives and the same bytes; the
// alternatives are then evaluated as Results evaluates them.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "benefitcost/BenefitCost.h"
#include "benefitcost/BenefitCostFile.h"
#include "core/AnalysisFile.h"
#include "core/ArithmeticError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = tv::splitAnalysisLines(bytes);
    const tv::BenefitCostFileRead read = tv::readBenefitCostFile(bytes);
    if (read.status != tv::FileReadStatus::Read) {
        FUZZ_CHECK(read.record.empty()); // nothing of a refused file
        const bool tagged = !lines.empty() && lines.front() == tv::analysisTag(tv::AnalysisKind::BenefitCost);
        if (!tagged)
            FUZZ_CHECK(read.status == tv::FileReadStatus::NotThisKind);
        return 0;
    }
    for (const std::string& line : lines)
        FUZZ_CHECK(line.size() <= tv::kLongestAnalysisLine);
    FUZZ_CHECK(read.record.size() <= tv::kMaxBenefitCostAlternatives);
    FUZZ_CHECK(read.record.size() == (lines.size() - 1) / 3);
    for (std::size_t k = 0; k < read.record.size(); ++k)
        FUZZ_CHECK(read.record[k].name == lines[1 + 3 * k]);

    // Saved and opened again: the same alternatives, and the same bytes once more.
    const std::string written = tv::writeBenefitCostFile(read.record);
    const tv::BenefitCostFileRead reread = tv::readBenefitCostFile(written);
    FUZZ_CHECK(reread.status == tv::FileReadStatus::Read);
    FUZZ_CHECK(reread.record == read.record);
    FUZZ_CHECK(tv::writeBenefitCostFile(reread.record) == written);

    try {
        const tv::BCEvaluation evaluation = tv::evaluateBenefitCost(read.record);
        FUZZ_CHECK(evaluation.rows.size() == 2 * read.record.size());
        FUZZ_CHECK(!evaluation.kept || *evaluation.kept < read.record.size());
    } catch (const tv::ArithmeticError&) {
        // Refused with a message in the window.
    }
    return 0;
}
