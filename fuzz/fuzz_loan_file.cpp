// The loan file reader on arbitrary bytes. A file it reads, written again and
// read again, gives the same inputs and the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/AnalysisFile.h"
#include "loan/LoanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = tv::splitAnalysisLines(bytes);
    const tv::LoanFileRead read = tv::readLoanFile(bytes);
    if (read.status != tv::FileReadStatus::Read)
        FUZZ_CHECK(read.record == tv::LoanInputs()); // nothing of a refused file

    const bool tagged = !lines.empty() && lines.front() == tv::analysisTag(tv::AnalysisKind::Loan);
    if (!tagged) {
        FUZZ_CHECK(read.status == tv::FileReadStatus::NotThisKind);
        return 0;
    }
    if (lines.size() < tv::kLoanFileLineCount) {
        FUZZ_CHECK(read.status == tv::FileReadStatus::Malformed);
        return 0;
    }
    bool tooLong = false;
    // The extra payment's line, the fifth, is judged as the four are.
    for (std::size_t k = 0; k <= tv::kLoanFileLineCount && k < lines.size(); ++k)
        tooLong = tooLong || lines[k].size() > tv::kLongestAnalysisLine;
    if (tooLong) {
        FUZZ_CHECK(read.status == tv::FileReadStatus::LineTooLong);
        return 0;
    }
    FUZZ_CHECK(read.status == tv::FileReadStatus::Read);
    FUZZ_CHECK(read.record.loanText == lines[1]);
    FUZZ_CHECK(read.record.rateText == lines[2]);
    FUZZ_CHECK(read.record.yearsText == lines[3]);
    FUZZ_CHECK(read.record.extraText == (lines.size() > tv::kLoanFileLineCount ? lines[4] : std::string()));

    // Saved and opened again: the same inputs, and the same bytes once more.
    const std::string written = tv::writeLoanFile(read.record);
    const tv::LoanFileRead reread = tv::readLoanFile(written);
    FUZZ_CHECK(reread.status == tv::FileReadStatus::Read);
    FUZZ_CHECK(reread.record == read.record);
    FUZZ_CHECK(tv::writeLoanFile(reread.record) == written);
    return 0;
}
