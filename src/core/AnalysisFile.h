#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class AnalysisKind { CashFlow, Replacement, Depreciation };

// "[Cash Flow]", "[Replacement]", "[Depreciation]"
std::string_view analysisTag(AnalysisKind kind);
// Exact comparison, in the order cash flow, replacement, depreciation.
std::optional<AnalysisKind> analysisKindFromTag(std::string_view firstLine);

inline constexpr std::string_view kAnalysisFileFilter =
    "TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*";

// Splits file bytes into lines: a line ends at CR (an LF right after it
// belongs to the same line end); a lone LF does not end a line; the last line
// may end at the end of the bytes. Empty bytes give no lines.
std::vector<std::string> splitAnalysisLines(std::string_view bytes);
// The first line only (scans no further than its end).
std::optional<std::string> firstAnalysisLine(std::string_view bytes);
// Every line followed by CR LF.
std::string joinAnalysisLines(const std::vector<std::string>& lines);

} // namespace tv
