#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashflow/CashFlowSeries.h"
#include "core/AnalysisFile.h"

namespace tv {

// A cash flow file as texts: the window applies it by replaying Clear and one
// Add per amount line, exactly as typed entries.
struct CashFlowRecord {
    std::optional<std::string> interest; // absent when the file ends after its tag
    std::vector<std::string> amountLines; // every line after the interest line
    friend bool operator==(const CashFlowRecord&, const CashFlowRecord&) = default;
};

// The record a window saves: its interest text as typed and each amount in the
// printed number form.
CashFlowRecord cashFlowRecord(std::string_view interestText, const CashFlowSeries& series);

// The tag line, the interest text, then the amount lines; every line ends in CR LF.
std::string writeCashFlowFile(const CashFlowRecord& record);

using CashFlowFileRead = AnalysisFileRead<CashFlowRecord>;

// NotThisKind unless the first line is exactly the cash flow tag; LineTooLong
// when any line is longer than a text box holds. Amount lines are not judged
// here: the replay does that as Add does.
CashFlowFileRead readCashFlowFile(std::string_view bytes);

} // namespace tv
