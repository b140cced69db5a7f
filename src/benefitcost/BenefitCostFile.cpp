/*
 * Turns the list of alternatives into the lines of a benefit/cost file and back. Writing puts the
 * tag line first and then name, benefits and costs for each alternative. Reading lets
 * readAnalysisLines judge the tag and the line lengths, then checks the line count, and only then
 * parses the numbers. Reading stops at the first fault, with a reason and an empty record, so a
 * caller gets the whole list or nothing.
 */
#include "benefitcost/BenefitCostFile.h"

#include <optional>
#include <utility>

#include "core/Formats.h"
#include "core/NumericText.h"

namespace tv {

namespace {

constexpr std::size_t kLinesPerAlternative = 3;

// The reason naming a number line that cannot be read, counted from 1.
std::string badNumber(std::size_t index, const std::string& line)
{
    return "line " + std::to_string(index + 1) +
           (isNumericText(line) ? " holds a number out of range" : " is not a number");
}

} // namespace

std::string writeBenefitCostFile(const BenefitCostRecord& alternatives)
{
    std::vector<std::string> lines;
    lines.reserve(1 + kLinesPerAlternative * alternatives.size());
    lines.emplace_back(analysisTag(AnalysisKind::BenefitCost));
    for (const BCAlternative& a : alternatives) {
        lines.push_back(a.name);
        lines.push_back(printedNumber(a.benefits));
        lines.push_back(printedNumber(a.costs));
    }
    return joinAnalysisLines(lines);
}

BenefitCostFileRead readBenefitCostFile(std::string_view bytes)
{
    AnalysisLinesRead linesRead = readAnalysisLines(bytes, AnalysisKind::BenefitCost);
    if (linesRead.status != FileReadStatus::Read)
        return refusedAs<BenefitCostRecord>(std::move(linesRead));
    std::vector<std::string>& lines = linesRead.record;
    // Many editors end the last line with one more line end.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();

    BenefitCostFileRead read;
    const auto refuse = [&read](std::string reason) {
        read.record.clear();
        read.status = FileReadStatus::Malformed;
        read.reason = std::move(reason);
        return read;
    };
    const std::size_t body = lines.size() - 1;
    if (body / kLinesPerAlternative > kMaxBenefitCostAlternatives)
        return refuse("the file holds more than " + std::to_string(kMaxBenefitCostAlternatives) + " alternatives");
    // Five lines after the tag leave a remainder of 2 and are refused as ending inside alternative
    // 2. Past this check, at + 1 and at + 2 in the loop stay within lines.
    if (body % kLinesPerAlternative != 0)
        return refuse("the file ends inside alternative " + std::to_string(body / kLinesPerAlternative + 1));
    read.record.reserve(body / kLinesPerAlternative);
    for (std::size_t at = 1; at < lines.size(); at += kLinesPerAlternative) {
        const std::optional<Money> benefits = parseMoney(lines[at + 1]);
        if (!benefits)
            return refuse(badNumber(at + 1, lines[at + 1]));
        const std::optional<Money> costs = parseMoney(lines[at + 2]);
        if (!costs)
            return refuse(badNumber(at + 2, lines[at + 2]));
        // The file gives benefits before costs, but BCAlternative declares costs first.
        read.record.push_back({std::move(lines[at]), *costs, *benefits});
    }
    read.status = FileReadStatus::Read;
    return read;
}

} // namespace tv
