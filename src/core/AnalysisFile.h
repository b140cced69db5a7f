#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

enum class AnalysisKind {
    CashFlow,
    Replacement,
    Depreciation,
    RateOfReturn,
    BenefitCost,
    Loan
};

// One kind of analysis file: what names it and how large one can be.
struct AnalysisFormat {
    AnalysisKind kind;
    std::string_view tag; // the whole first line of every file of the kind
    std::string_view name; // the tag without its brackets
    long long maxBytes; // a larger file is refused before it is read
};

// Every analysis file format, in the order a first line is matched against them.
inline constexpr AnalysisFormat kAnalysisFormats[] = {
    // Tens of bytes a period; anything near this size is not one, and
    // refusing it keeps Open from loading an arbitrary file.
    {AnalysisKind::CashFlow, "[Cash Flow]", "Cash Flow", 64 * 1024},
    // Far more than the longest file two full projects can make.
    {AnalysisKind::Replacement, "[Replacement]", "Replacement", 1 << 20},
    // Six short lines; anything far larger is not one.
    {AnalysisKind::Depreciation, "[Depreciation]", "Depreciation", 1 << 20},
    // 22 alternatives of 32767 flows, each as long as a flow's text gets
    // ("-1.23456789012346E+15"), fit; that is the most a window is meant to save.
    {AnalysisKind::RateOfReturn, "[Rate of Return]", "Rate of Return", 16LL << 20},
    // 32767 alternatives with names of about 2000 characters each.
    {AnalysisKind::BenefitCost, "[Benefit Cost]", "Benefit Cost", 64LL << 20},
    // Four short lines; anything far larger is not one.
    {AnalysisKind::Loan, "[Loan]", "Loan", 1 << 20},
};

const AnalysisFormat& analysisFormat(AnalysisKind kind);
// "[Cash Flow]", "[Replacement]", "[Depreciation]", ...
std::string_view analysisTag(AnalysisKind kind);
// Exact comparison, in the order of the table.
std::optional<AnalysisKind> analysisKindFromTag(std::string_view firstLine);

inline constexpr std::string_view kAnalysisFileFilter = "TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*";

// Splits file bytes into lines: a line ends at CR LF, CR or LF; the last line
// may end at the end of the bytes; a UTF-8 byte order mark at the start is
// skipped. Empty bytes give no lines.
std::vector<std::string> splitAnalysisLines(std::string_view bytes);
// The first line only, as splitAnalysisLines gives it (scans no further than its end).
std::optional<std::string> firstAnalysisLine(std::string_view bytes);
// Every line followed by CR LF; a CR or LF inside a line is written as a blank.
std::string joinAnalysisLines(const std::vector<std::string>& lines);
// One line and its CR LF at the end of `bytes`, as joinAnalysisLines writes it.
void appendAnalysisLine(std::string& bytes, std::string_view line);

// A window's text box holds at most this many characters; a longer line would
// be cut where it is put, and so change the value it holds.
inline constexpr std::size_t kLongestAnalysisLine = 32767;

// How reading an analysis file ended, the same for every kind.
enum class FileReadStatus {
    Read, // the record holds the file
    NotThisKind, // the first line is not the kind's tag, or there is none
    Malformed, // the body does not follow the kind's layout; `reason` says where
    LineTooLong, // a line is longer than kLongestAnalysisLine; `reason` names it
};

// What every file reader returns: nothing of a file that is not Read is in
// the record, so a window is never half filled from it.
template <class Record> struct AnalysisFileRead {
    FileReadStatus status = FileReadStatus::NotThisKind;
    std::string reason;
    Record record{};
};

// Checks the lines from index `first` to `last` (exclusive, clipped to the
// lines there are): the reason naming the first line too long (numbered from
// 1, as a person counts), or nothing.
std::optional<std::string> tooLongLine(const std::vector<std::string>& lines, std::size_t first = 0,
                                       std::size_t last = static_cast<std::size_t>(-1));

// The lines of a file of one kind, or why they are refused.
using AnalysisLinesRead = AnalysisFileRead<std::vector<std::string>>;

// How every reader starts: the bytes split into lines; NotThisKind unless the
// first line is exactly the kind's tag. A kind of `fixedLineCount` lines is
// Malformed when the file ends before its last one, and only those lines are
// judged; LineTooLong names the first line longer than a text box holds.
AnalysisLinesRead readAnalysisLines(std::string_view bytes, AnalysisKind kind,
                                    std::optional<std::size_t> fixedLineCount = std::nullopt);

// The refusal of the lines as the refusal of a reader of Record.
template <class Record> AnalysisFileRead<Record> refusedAs(AnalysisLinesRead&& lines)
{
    return {lines.status, std::move(lines.reason), Record{}};
}

} // namespace tv
