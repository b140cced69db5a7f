#include "cashflow/CashFlowFile.h"

#include <iterator>
#include <utility>

#include "core/Formats.h"

namespace tv {

CashFlowRecord cashFlowRecord(std::string_view interestText, const CashFlowSeries& series)
{
    CashFlowRecord record;
    record.interest = std::string(interestText);
    record.amountLines.reserve(static_cast<std::size_t>(series.count()));
    for (int k = 0; k < series.count(); ++k)
        record.amountLines.push_back(printedNumber(series.amount(k)));
    return record;
}

std::string writeCashFlowFile(const CashFlowRecord& record)
{
    std::vector<std::string> lines;
    lines.reserve(record.amountLines.size() + 2);
    lines.emplace_back(analysisTag(AnalysisKind::CashFlow));
    // An absent interest still takes its line; otherwise the first amount would be read as the
    // interest.
    lines.push_back(record.interest.value_or(std::string()));
    lines.insert(lines.end(), record.amountLines.begin(), record.amountLines.end());
    return joinAnalysisLines(lines);
}

CashFlowFileRead readCashFlowFile(std::string_view bytes)
{
    // Every line may reach a box (lines past the 33rd period are looked at too).
    AnalysisLinesRead linesRead = readAnalysisLines(bytes, AnalysisKind::CashFlow);
    if (linesRead.status != FileReadStatus::Read)
        return refusedAs<CashFlowRecord>(std::move(linesRead));
    std::vector<std::string>& lines = linesRead.record;
    CashFlowFileRead read;
    read.status = FileReadStatus::Read;
    // One line leaves the interest absent; two give an interest and no amounts.
    if (lines.size() >= 2)
        read.record.interest = std::move(lines[1]);
    if (lines.size() > 2)
        read.record.amountLines.assign(std::make_move_iterator(lines.begin() + 2),
                                       std::make_move_iterator(lines.end()));
    return read;
}

} // namespace tv
