#include "replacement/ReplacementFile.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "core/AnalysisFile.h"
#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/NumericText.h"

namespace tv {

namespace {

constexpr const char* kChallengerLine = "[Challenger]";
constexpr const char* kDefenderLine = "[Defender]";

void writeProject(std::vector<std::string>& lines, const char* sectionLine, const ReplacementProject& project)
{
    lines.emplace_back(sectionLine);
    lines.emplace_back(project.afterTax ? "TRUE" : "FALSE");
    lines.push_back(printedNumber(project.costOfCapital));
    lines.push_back(printedNumber(project.taxRate));
    for (int k = 0; k < project.count; ++k) {
        const ReplacementRow& row = project.rows[static_cast<std::size_t>(k)];
        lines.push_back(printedNumber(row.annualExpenses));
        lines.push_back(printedNumber(row.euac));
        lines.push_back(printedNumber(row.lossInMarketValue));
        lines.push_back(printedNumber(row.marketValue));
        lines.push_back(printedNumber(row.totalMarginalCost));
    }
}

struct Malformed {
    std::string problem;
};

// Walks the lines, with line numbers counted from 1 as a person reads them.
class LineReader {
public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) { }

    bool atEnd() const { return next_ >= lines_.size(); }
    const std::string& peek() const { return lines_[next_]; }
    std::size_t lineNumber() const { return next_ + 1; } // of the next line

    const std::string& take(const char* whereEnded)
    {
        if (atEnd())
            throw Malformed{std::string("the file ends ") + whereEnded};
        return lines_[next_++];
    }

    double takeRate(const char* whereEnded)
    {
        const std::size_t number = lineNumber();
        const std::string& line = take(whereEnded);
        const auto value = parseDouble(line);
        // Only a rate that this file could be saved with again is taken.
        if (!value || !isKeepableRate(*value))
            throw badNumber(number, line);
        return *value == 0.0 ? 0.0 : *value;
    }

    Money takeAmount(const char* whereEnded)
    {
        const std::size_t number = lineNumber();
        const std::string& line = take(whereEnded);
        const auto value = parseMoney(line);
        if (!value)
            throw badNumber(number, line);
        return *value;
    }

private:
    static Malformed badNumber(std::size_t number, const std::string& line)
    {
        return Malformed{"line " + std::to_string(number) +
                         (isNumericText(line) ? " holds a number out of range" : " is not a number")};
    }

    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

void readSettings(LineReader& reader, ReplacementProject& project, std::optional<bool>& afterTaxRead,
                  const char* whereEnded)
{
    const std::string& flag = reader.take(whereEnded);
    if (flag == "TRUE" || flag == "FALSE") {
        project.afterTax = flag == "TRUE";
        afterTaxRead = project.afterTax;
    }
    project.costOfCapital = reader.takeRate(whereEnded);
    project.taxRate = reader.takeRate(whereEnded);
}

// Five lines: AE, EUAC, loss in MV, MV, TMC.
void readRow(LineReader& reader, ReplacementProject& project, const char* sectionName, const char* whereEnded)
{
    if (project.isFull())
        throw Malformed{std::string("the ") + sectionName + " has more than 33 rows"};
    ReplacementRow row;
    row.eoy = Money::fromWhole(project.count);
    row.annualExpenses = reader.takeAmount(whereEnded);
    row.euac = reader.takeAmount(whereEnded);
    row.lossInMarketValue = reader.takeAmount(whereEnded);
    row.marketValue = reader.takeAmount(whereEnded);
    row.totalMarginalCost = reader.takeAmount(whereEnded);
    // The charge is not stored: it is what the TMC holds beyond the loss and
    // the expenses of a row entered from its market value, and nothing where
    // there was no capital to charge for. A row entered as a TMC (no market
    // value, no loss) after a year with market value has no charge either: a
    // market value row there would have lost that market value.
    if (project.count > 0) {
        const Money before = project.row(project.count - 1).marketValue;
        try {
            // Undone in the reverse order of the sum that made the TMC, so no
            // step of a row the program computed leaves the range.
            if (!before.isZero() && row.lossInMarketValue == before - row.marketValue)
                row.costOfCapitalCharge = (row.totalMarginalCost - row.annualExpenses) - row.lossInMarketValue;
        } catch (const ArithmeticError&) {
            throw Malformed{std::string("the cost of capital charge of ") + sectionName + " year " +
                            std::to_string(project.count) + " is out of range"};
        }
    }
    project.rows[static_cast<std::size_t>(project.count)] = row;
    ++project.count;
}

} // namespace

std::string writeReplacementFile(const ReplacementRecord& record)
{
    const ReplacementProject& challenger = record.challenger;
    const ReplacementProject& defender = record.defender;
    std::vector<std::string> lines;
    lines.reserve(9 + 5 * static_cast<std::size_t>(challenger.count + defender.count));
    lines.emplace_back(analysisTag(AnalysisKind::Replacement));
    writeProject(lines, kChallengerLine, challenger);
    writeProject(lines, kDefenderLine, defender);
    return joinAnalysisLines(lines);
}

ReplacementFileRead readReplacementFile(std::string_view bytes)
{
    AnalysisLinesRead linesRead = readAnalysisLines(bytes, AnalysisKind::Replacement);
    if (linesRead.status != FileReadStatus::Read)
        return refusedAs<ReplacementRecord>(std::move(linesRead));
    std::vector<std::string>& lines = linesRead.record;
    ReplacementFileRead read;
    // Many editors end the last line with one more line end.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();

    ReplacementRecord& record = read.record;
    LineReader reader(lines);
    reader.take(""); // the tag
    try {
        constexpr const char* inChallenger = "inside the Challenger section";
        constexpr const char* inChallengerRow = "inside a Challenger row";
        constexpr const char* inDefender = "inside the Defender section";
        constexpr const char* inDefenderRow = "inside a Defender row";

        // The section line only marks where the Challenger starts; its place
        // is taken whatever it reads.
        reader.take(inChallenger);
        readSettings(reader, record.challenger, record.challengerAfterTax, inChallenger);
        // Only the Defender's section line ends the Challenger's rows.
        for (;;) {
            if (reader.atEnd())
                throw Malformed{std::string("the file ends ") + inChallenger};
            if (reader.peek() == kDefenderLine)
                break;
            readRow(reader, record.challenger, "Challenger", inChallengerRow);
        }
        reader.take(inChallenger);
        readSettings(reader, record.defender, record.defenderAfterTax, inDefender);
        while (!reader.atEnd())
            readRow(reader, record.defender, "Defender", inDefenderRow);
    } catch (const Malformed& fault) {
        read.record = ReplacementRecord();
        read.status = FileReadStatus::Malformed;
        read.reason = fault.problem;
        return read;
    }
    read.status = FileReadStatus::Read;
    return read;
}

} // namespace tv
