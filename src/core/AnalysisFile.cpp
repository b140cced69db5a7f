#include "core/AnalysisFile.h"

#include <algorithm>

namespace tv {

const AnalysisFormat& analysisFormat(AnalysisKind kind)
{
    for (const AnalysisFormat& format : kAnalysisFormats)
        if (format.kind == kind)
            return format;
    // Every kind has its row; an enum value outside them is a programming error.
    return kAnalysisFormats[0];
}

std::string_view analysisTag(AnalysisKind kind)
{
    return analysisFormat(kind).tag;
}

std::optional<AnalysisKind> analysisKindFromTag(std::string_view firstLine)
{
    for (const AnalysisFormat& format : kAnalysisFormats)
        if (firstLine == format.tag)
            return format.kind;
    return std::nullopt;
}

namespace {

// Other programs write files with LF line ends, or start them with a UTF-8
// byte order mark; both read as the CR LF file without the mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

} // namespace

std::vector<std::string> splitAnalysisLines(std::string_view bytes)
{
    bytes = withoutByteOrderMark(bytes);
    std::vector<std::string> lines;
    // A hostile file may be tens of thousands of empty lines.
    lines.reserve(static_cast<std::size_t>(
                      std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; })) +
                  1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::optional<std::string> firstAnalysisLine(std::string_view bytes)
{
    bytes = withoutByteOrderMark(bytes);
    if (bytes.empty())
        return std::nullopt;
    return std::string(bytes.substr(0, bytes.find_first_of("\r\n")));
}

std::string joinAnalysisLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines)
        appendAnalysisLine(bytes, line);
    return bytes;
}

void appendAnalysisLine(std::string& bytes, std::string_view line)
{
    // A carriage return or a line feed would end the line early and shift
    // every later line (a pasted text can hold one): it is written as a blank.
    const std::size_t start = bytes.size();
    bytes += line;
    std::replace_if(
        bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), [](char c) { return c == '\r' || c == '\n'; },
        ' ');
    bytes += "\r\n";
}

std::optional<std::string> tooLongLine(const std::vector<std::string>& lines, std::size_t first, std::size_t last)
{
    last = std::min(last, lines.size());
    for (std::size_t k = first; k < last; ++k)
        if (lines[k].size() > kLongestAnalysisLine)
            return "line " + std::to_string(k + 1) + " is longer than " + std::to_string(kLongestAnalysisLine) +
                   " characters";
    return std::nullopt;
}

AnalysisLinesRead readAnalysisLines(std::string_view bytes, AnalysisKind kind,
                                    std::optional<std::size_t> fixedLineCount)
{
    AnalysisLinesRead read;
    read.record = splitAnalysisLines(bytes);
    const std::vector<std::string>& lines = read.record;
    if (lines.empty() || lines.front() != analysisTag(kind)) {
        read.status = FileReadStatus::NotThisKind;
    } else if (fixedLineCount && lines.size() < *fixedLineCount) {
        read.status = FileReadStatus::Malformed;
        read.reason = "the file ends before its line " + std::to_string(*fixedLineCount);
    } else if (std::optional<std::string> tooLong =
                   tooLongLine(lines, 0, fixedLineCount.value_or(static_cast<std::size_t>(-1)))) {
        read.status = FileReadStatus::LineTooLong;
        read.reason = std::move(*tooLong);
    } else {
        read.status = FileReadStatus::Read;
        return read;
    }
    // Nothing of a refused file is handed on.
    read.record.clear();
    return read;
}

} // namespace tv
