#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashflow/CashFlowSeries.h"

namespace tv {

// A cash flow analysis file is tens of bytes a period; anything near this size
// is not one, and refusing it keeps Open from loading an arbitrary file.
inline constexpr long long kCashFlowFileMaxBytes = 64 * 1024;

// The file bytes: the tag line, the interest text as typed, then one line per
// period with the amount in the printed number form; every line ends in CR LF.
std::string writeCashFlowFile(std::string_view interestText, const CashFlowSeries& series);

// The body of a cash flow file as texts; the window applies it by replaying
// Clear and one Add per amount line, exactly as typed entries.
struct CashFlowFileBody {
    std::optional<std::string> interest;   // absent when the file ends after its tag
    std::vector<std::string> amountLines;  // every line after the interest line
};

// Empty when the first line is not exactly the cash flow tag.
std::optional<CashFlowFileBody> readCashFlowFile(std::string_view bytes);

} // namespace tv
