#include "evaluation/EvaluationFile.h"

#include <cstddef>
#include <utility>

#include "core/NumericText.h"

namespace tv {

namespace {

constexpr std::size_t kMostHeld = 32767; // alternatives, and flows of one alternative

struct Malformed {
    std::string problem;
};

std::string lineName(std::size_t index)
{
    return "line " + std::to_string(index + 1);
}

// The alternative whose section line is lines[start]; `next` is left on the
// line after its last flow.
EnteredAlternative readAlternative(const std::vector<std::string>& lines, std::size_t start, std::size_t& next)
{
    if (start + 1 >= lines.size())
        throw Malformed{"the file ends inside the alternative that starts on " + lineName(start)};
    EnteredAlternative alternative;
    alternative.name = lines[start + 1];
    // Add takes no other name: the names head the grids' columns.
    if (alternative.name.empty())
        throw Malformed{lineName(start + 1) + " holds no alternative name"};
    if (alternative.name.find('|') != std::string::npos)
        throw Malformed{lineName(start + 1) + " holds an alternative name with \"|\""};
    bool negative = false;
    bool positive = false;
    next = start + 2;
    while (next < lines.size() && lines[next] != kAlternativeLine) {
        if (alternative.entries.size() == kMostHeld)
            throw Malformed{"the alternative on " + lineName(start + 1) + " has more than 32767 cash flows"};
        const auto value = parseDouble(lines[next]);
        if (!value)
            throw Malformed{lineName(next) +
                            (isNumericText(lines[next]) ? " holds a number out of range" : " is not a number")};
        negative = negative || *value < 0.0;
        positive = positive || *value > 0.0;
        alternative.entries.push_back(lines[next]);
        ++next;
    }
    // Add refuses flows of one sign (as hasRateOfReturn judges them): they
    // have no rate of return to judge by.
    if (!negative || !positive)
        throw Malformed{"the alternative on " + lineName(start + 1) + " has no negative and positive cash flows"};
    return alternative;
}

} // namespace

std::string writeEvaluationFile(const EvaluationRecord& record)
{
    // Written straight into the bytes: the largest file has hundreds of
    // thousands of lines, and Save must not wait for a copy of each.
    std::size_t size = analysisTag(AnalysisKind::RateOfReturn).size() + record.marr.size() + 4;
    for (const EnteredAlternative& alternative : record.alternatives) {
        size += kAlternativeLine.size() + alternative.name.size() + 4;
        for (const std::string& entry : alternative.entries)
            size += entry.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    appendAnalysisLine(bytes, analysisTag(AnalysisKind::RateOfReturn));
    appendAnalysisLine(bytes, record.marr);
    for (const EnteredAlternative& alternative : record.alternatives) {
        appendAnalysisLine(bytes, kAlternativeLine);
        appendAnalysisLine(bytes, alternative.name);
        for (const std::string& entry : alternative.entries)
            appendAnalysisLine(bytes, entry);
    }
    return bytes;
}

EvaluationFileRead readEvaluationFile(std::string_view bytes)
{
    AnalysisLinesRead linesRead = readAnalysisLines(bytes, AnalysisKind::RateOfReturn);
    if (linesRead.status != FileReadStatus::Read)
        return refusedAs<EvaluationRecord>(std::move(linesRead));
    std::vector<std::string>& lines = linesRead.record;
    EvaluationFileRead read;
    read.status = FileReadStatus::Malformed;
    if (lines.size() < 2) {
        read.reason = "the file ends before its line 2";
        return read;
    }
    // Many editors end the last line with one more line end; the MARR line
    // itself may be empty.
    if (lines.size() > 2 && lines.back().empty())
        lines.pop_back();

    EvaluationRecord record;
    record.marr = lines[1];
    try {
        std::size_t next = 2;
        while (next < lines.size()) {
            if (lines[next] != kAlternativeLine)
                throw Malformed{lineName(next) + " is not " + std::string(kAlternativeLine)};
            if (record.alternatives.size() == kMostHeld)
                throw Malformed{lineName(next) + " starts more alternatives than the 32767 a window holds"};
            record.alternatives.push_back(readAlternative(lines, next, next));
        }
    } catch (const Malformed& fault) {
        read.reason = fault.problem;
        return read;
    }
    read.status = FileReadStatus::Read;
    read.record = std::move(record);
    return read;
}

} // namespace tv
