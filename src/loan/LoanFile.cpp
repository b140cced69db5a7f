/*
 * Converts a loan's typed texts to and from the lines of a saved file; fields are matched by
 * position alone, so writer and reader must keep the same order.
 */
#include "loan/LoanFile.h"

#include <optional>
#include <utility>
#include <vector>

namespace tv {

std::string writeLoanFile(const LoanInputs& inputs)
{
    std::string bytes = joinAnalysisLines({
        std::string(analysisTag(AnalysisKind::Loan)),
        inputs.loanText,
        inputs.rateText,
        inputs.yearsText,
    });
    if (!inputs.extraText.empty())
        appendAnalysisLine(bytes, inputs.extraText);
    return bytes;
}

LoanFileRead readLoanFile(std::string_view bytes)
{
    AnalysisLinesRead linesRead = readAnalysisLines(bytes, AnalysisKind::Loan, kLoanFileLineCount);
    // Fewer than four lines end here as Malformed, which is what makes the fixed indexes 1 to 3
    // below valid.
    if (linesRead.status != FileReadStatus::Read)
        return refusedAs<LoanInputs>(std::move(linesRead));
    std::vector<std::string>& lines = linesRead.record;
    if (std::optional<std::string> tooLong = tooLongLine(lines, kLoanFileLineCount, kLoanFileLineCount + 1))
        return {FileReadStatus::LineTooLong, std::move(*tooLong), LoanInputs{}};
    LoanFileRead read;
    read.status = FileReadStatus::Read;
    read.record.loanText = std::move(lines[1]);
    read.record.rateText = std::move(lines[2]);
    read.record.yearsText = std::move(lines[3]);
    // Index 4 exists only from five lines up; with exactly four, extraText keeps its empty
    // default, meaning no extra payment.
    if (lines.size() > kLoanFileLineCount)
        read.record.extraText = std::move(lines[kLoanFileLineCount]);
    return read;
}

} // namespace tv
