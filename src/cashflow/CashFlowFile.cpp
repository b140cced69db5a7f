#include "cashflow/CashFlowFile.h"

#include "core/AnalysisFile.h"
#include "core/Formats.h"

namespace tv {

std::string writeCashFlowFile(std::string_view interestText, const CashFlowSeries& series)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(series.count()) + 2);
    lines.emplace_back(analysisTag(AnalysisKind::CashFlow));
    lines.emplace_back(interestText);
    for (int k = 0; k < series.count(); ++k)
        lines.push_back(printedNumber(series.amount(k)));
    return joinAnalysisLines(lines);
}

std::optional<CashFlowFileBody> readCashFlowFile(std::string_view bytes)
{
    std::vector<std::string> lines = splitAnalysisLines(bytes);
    if (lines.empty() || lines.front() != analysisTag(AnalysisKind::CashFlow))
        return std::nullopt;
    CashFlowFileBody body;
    if (lines.size() >= 2)
        body.interest = lines[1];
    for (std::size_t k = 2; k < lines.size(); ++k)
        body.amountLines.push_back(std::move(lines[k]));
    return body;
}

} // namespace tv
