// The rate-of-return evaluation file reader on arbitrary bytes. A file it
// loads holds only what Add would take, and written again and read again
// gives the same record and the same bytes; a file it refuses gives nothing.
// What the window computes from a loaded file (the alternatives, their rates
// and the screening) is computed for the shorter ones.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/AnalysisFile.h"
#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "evaluation/Alternatives.h"
#include "evaluation/EvaluationFile.h"
#include "evaluation/Screening.h"

namespace {

// Rates of long flows take longer than a fuzzing run should.
constexpr std::size_t kLongestComputed = 64;

void checkLoaded(const tv::EvaluationRecord& record)
{
    FUZZ_CHECK(record.alternatives.size() <= 32767);
    std::vector<tv::Alternative> alternatives;
    std::size_t longest = 0;
    for (const tv::EnteredAlternative& entered : record.alternatives) {
        FUZZ_CHECK(!entered.name.empty() && entered.name.find('|') == std::string::npos);
        FUZZ_CHECK(entered.entries.size() >= 2 && entered.entries.size() <= 32767);
        FUZZ_CHECK(!tv::firstNonNumericEntry(entered.entries).has_value());
        // As the window puts it back: never refused.
        tv::Alternative alternative = tv::makeAlternative(entered.name, entered.entries, alternatives.size());
        FUZZ_CHECK(tv::hasRateOfReturn(alternative));
        longest = std::max(longest, entered.entries.size());
        alternatives.push_back(std::move(alternative));
    }
    if (longest > kLongestComputed || alternatives.size() > 8)
        return;
    for (tv::Alternative& alternative : alternatives)
        tv::findRates(alternative);
    try {
        const tv::Screening screening = tv::screenAlternatives(alternatives, record.marr);
        FUZZ_CHECK(screening.outcome != tv::Screening::Outcome::RateNotFound);
        FUZZ_CHECK((screening.outcome == tv::Screening::Outcome::MarrNotNumber) ==
                   !tv::parseDouble(record.marr).has_value());
    } catch (const tv::ArithmeticError&) {
        // A MARR of -100 % or below with an alternative judged by present worth.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = tv::splitAnalysisLines(bytes);
    const tv::EvaluationFileRead read = tv::readEvaluationFile(bytes);

    const bool tagged = !lines.empty() && lines.front() == tv::analysisTag(tv::AnalysisKind::RateOfReturn);
    bool tooLong = false;
    for (const std::string& line : lines)
        tooLong = tooLong || line.size() > tv::kLongestAnalysisLine;
    FUZZ_CHECK((read.status == tv::FileReadStatus::NotThisKind) == !tagged);
    FUZZ_CHECK((read.status == tv::FileReadStatus::LineTooLong) == (tagged && tooLong));
    if (read.status != tv::FileReadStatus::Read) {
        // Nothing of a refused file is applied.
        FUZZ_CHECK(read.record == tv::EvaluationRecord{});
        FUZZ_CHECK(read.status == tv::FileReadStatus::NotThisKind || !read.reason.empty());
        return 0;
    }
    checkLoaded(read.record);

    // Saved and opened again.
    const std::string written = tv::writeEvaluationFile(read.record);
    const tv::EvaluationFileRead again = tv::readEvaluationFile(written);
    FUZZ_CHECK(again.status == tv::FileReadStatus::Read);
    FUZZ_CHECK(again.record == read.record);
    FUZZ_CHECK(tv::writeEvaluationFile(again.record) == written);
    return 0;
}
