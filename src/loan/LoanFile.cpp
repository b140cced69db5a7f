#include "loan/LoanFile.h"

#include <utility>
#include <vector>

namespace tv {

std::string writeLoanFile(const LoanInputs& inputs)
{
    return joinAnalysisLines({
        std::string(analysisTag(AnalysisKind::Loan)),
        inputs.loanText,
        inputs.rateText,
        inputs.yearsText,
    });
}

LoanFileRead readLoanFile(std::string_view bytes)
{
    AnalysisLinesRead linesRead = readAnalysisLines(bytes, AnalysisKind::Loan, kLoanFileLineCount);
    if (linesRead.status != FileReadStatus::Read)
        return refusedAs<LoanInputs>(std::move(linesRead));
    std::vector<std::string>& lines = linesRead.record;
    LoanFileRead read;
    read.status = FileReadStatus::Read;
    read.record.loanText = std::move(lines[1]);
    read.record.rateText = std::move(lines[2]);
    read.record.yearsText = std::move(lines[3]);
    return read;
}

} // namespace tv
