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

// A window's text box holds at most this many characters; a longer line would
// be cut where it is put, and so change the value it holds.
inline constexpr std::size_t kLongestAnalysisLine = 32767;

// How reading an analysis file ended, the same for every kind.
enum class FileReadStatus {
    Read,         // the record holds the file
    NotThisKind,  // the first line is not the kind's tag, or there is none
    Malformed,    // the body does not follow the kind's layout; `reason` says where
    LineTooLong,  // a line is longer than kLongestAnalysisLine; `reason` names it
};

// What every file reader returns: nothing of a file that is not Read is in
// the record, so a window is never half filled from it.
template <class Record>
struct AnalysisFileRead {
    FileReadStatus status = FileReadStatus::NotThisKind;
    std::string reason;
    Record record{};
};

// Checks the lines from index `first` to `last` (exclusive, clipped to the
// lines there are): the reason naming the first line too long (numbered from
// 1, as a person counts), or nothing.
std::optional<std::string> tooLongLine(const std::vector<std::string>& lines, std::size_t first = 0,
                                       std::size_t last = static_cast<std::size_t>(-1));

} // namespace tv
