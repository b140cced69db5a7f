/*
 * Checks how replacement projects are written to an analysis file and read back. The file is a
 * list of text lines: a tag, then a Challenger and a Defender section, each with its settings and
 * five lines for a row. The tests compare written files with fixed lines, send projects through
 * writing and reading, and feed the reader altered copies of one example to see which it takes and
 * what reason it gives for refusing. The cost of capital charge gets tests of its own, because it
 * is not in the file and has to be worked out from the amounts that are.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnalysisFile.h"
#include "replacement/ReplacementFile.h"

namespace tv {
namespace {

using Lines = std::vector<std::string>;

Money m(double value)
{
    return Money::fromDouble(value);
}

// At 10 % year 1 costs 2000 loss + 1000 charge + 1000 expenses = 4000, and year 2 costs 1500 + 800
// + 1500 = 3800, which gives an EUAC of 3905.
ReplacementProject exampleChallenger()
{
    ReplacementProject p;
    p.setCostOfCapital(10);
    p.appendMarketValueRow(m(10000), Money());
    p.appendMarketValueRow(m(8000), m(1000));
    p.appendMarketValueRow(m(6500), m(1500));
    return p;
}

// After the section name come the after-tax flag, the cost of capital as a fraction and the tax
// rate, then the rows from year 0. No row count is stored: Challenger's rows end at the Defender
// line and Defender's at the end of the file. Tests below alter lines by index, so moving one here
// changes what they test: index 3 is the rate, 8 the market value of year 0, and 19 the TMC of
// year 2.
const Lines kExampleLines = {
    "[Replacement]", "[Challenger]", "FALSE",  " 0.1 ",  " 0 ",        " 0 ",    " 0 ",    " 0 ",
    " 10000 ",       " 0 ",          " 1000 ", " 4000 ", " 2000 ",     " 8000 ", " 4000 ", " 1500 ",
    " 3905 ",        " 1500 ",       " 6500 ", " 3800 ", "[Defender]", "FALSE",  " 0 ",    " 0 ",
};

// Two projects without rows; the after-tax flags are at index 2 and 6.
const Lines kEmptyLines = {"[Replacement]", "[Challenger]", "FALSE", " 0 ", " 0 ", "[Defender]", "FALSE", " 0 ", " 0 "};

// Gives the named section that many equal rows and leaves the other empty, for tests of the row
// limit.
Lines withRows(const char* section, int rows)
{
    Lines lines = {"[Replacement]", "[Challenger]", "FALSE", " 0.1 ", " 0 "};
    auto addRows = [&lines](int n) {
        for (int k = 0; k < n; ++k)
            for (const char* v : {" 1 ", " 2 ", " 3 ", " 4 ", " 5 "})
                lines.emplace_back(v);
    };
    // Challenger's rows have to stand before the Defender line and Defender's after its settings,
    // hence the two separate places.
    if (std::string(section) == "Challenger")
        addRows(rows);
    for (const char* v : {"[Defender]", "FALSE", " 0 ", " 0 "})
        lines.emplace_back(v);
    if (std::string(section) == "Defender")
        addRows(rows);
    return lines;
}

// The example's Challenger, and Defender rows of five lines each (AE, EUAC,
// loss in MV, MV, TMC).
Lines withDefenderRows(const std::vector<std::vector<const char*>>& rows)
{
    // The example ends with Defender's settings, so lines added at its end are Defender rows.
    Lines lines = kExampleLines;
    for (const auto& row : rows)
        for (const char* v : row)
            lines.emplace_back(v);
    return lines;
}

// The record keeps the after-tax flags beside the projects, as optional values, because a file's
// line may be neither TRUE nor FALSE.
ReplacementRecord recordOf(const ReplacementProject& challenger, const ReplacementProject& defender)
{
    return {challenger, defender, challenger.afterTax, defender.afterTax};
}

std::string fileOf(const Lines& lines)
{
    return joinAnalysisLines(lines);
}

// The second expectation is spelled out as raw text instead of being joined by fileOf, so it also
// pins down the line ends: CR LF after each line, the last one included.
TEST(ReplacementFile, WritesTheExampleLineForLine)
{
    EXPECT_EQ(writeReplacementFile(recordOf(exampleChallenger(), ReplacementProject())), fileOf(kExampleLines));
    EXPECT_EQ(writeReplacementFile(recordOf(ReplacementProject(), ReplacementProject())),
              "[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0 \r\n 0 \r\n[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n");
}

// The cost of capital is set in percent and written as a fraction, -5 as -0.05, while the tax rate
// is a fraction in both places. A minus sign takes the place of the leading blank.
TEST(ReplacementFile, WritesNegativesSettingsAndFractionsInPrintedForm)
{
    ReplacementProject challenger;
    challenger.afterTax = true;
    challenger.taxRate = 0.35;
    challenger.setCostOfCapital(-5);
    challenger.appendMarketValueRow(m(1000), m(-250.5));
    challenger.appendMarketValueRow(m(1200), Money()); // value rises: negative loss
    const std::string bytes = writeReplacementFile(recordOf(challenger, ReplacementProject()));
    const Lines expected = {
        "[Replacement]",
        "[Challenger]",
        "TRUE",
        "-0.05 ",
        " 0.35 ",
        "-250.5 ",
        " 0 ",
        " 0 ",
        " 1000 ",
        "-250.5 ",
        // By hand at -5 %: year 1's TMC is -200 - 1000 x 0.05 = -250, its present
        // worth -250 / 0.95, and A/P(-5 %, 1) = 0.95 x -0.05 / (0.95 - 1) = 0.95,
        // so the EUAC is the TMC itself, -250 (with 1/n as A/P it read -263).
        " 0 ",
        "-250 ",
        "-200 ",
        " 1200 ",
        "-250 ",
        "[Defender]",
        "FALSE",
        " 0 ",
        " 0 ",
    };
    // Split before comparing, so a failure points to the differing line. The closing line end
    // gives no extra empty line.
    EXPECT_EQ(splitAnalysisLines(bytes), expected);
}

// Round trips: what was written reads back as the same projects, the cost of
// capital charges included, although the file does not hold them.
TEST(ReplacementFile, ReadsBackWhatItWrote)
{
    ReplacementProject defender;
    defender.afterTax = true;
    defender.taxRate = 0.4;
    defender.setCostOfCapital(7.25);
    defender.appendTotalMarginalCostRow(m(10));
    defender.appendTotalMarginalCostRow(m(-20.125));
    ReplacementProject rising;
    rising.setCostOfCapital(-5);
    rising.appendMarketValueRow(m(1000), m(-250.5));
    rising.appendMarketValueRow(m(1200), m(3.25));
    rising.appendMarketValueRow(Money(), m(1)); // no value left: the next year has no charge
    rising.appendMarketValueRow(m(500), m(2));
    // A TMC row after a year with market value, then market values again.
    ReplacementProject mixed;
    mixed.setCostOfCapital(10);
    mixed.appendMarketValueRow(m(10000), Money());
    mixed.appendTotalMarginalCostRow(m(4000));
    mixed.appendMarketValueRow(m(7000), m(500));
    // The charge is 10 % of the 7000 held before, so this year's TMC is 0 + 700 + 600 = 1300.
    mixed.appendMarketValueRow(m(7000), m(600)); // no loss, still charged
    mixed.appendMarketValueRow(Money(), m(100)); // all value lost
    ReplacementProject full;
    for (int k = 0; k < ReplacementRowCapacity; ++k)
        full.appendMarketValueRow(m(100000 - 1000 * k), m(k));
    // Set after the rows, unlike in the other projects, so the charges restored on reading have to
    // match those of a rate that came last.
    full.setCostOfCapital(12.5);
    // Expenses at the top of the range, the value rising: TMC minus the loss
    // alone would pass the range, though the charge is 50.
    ReplacementProject edge;
    edge.setCostOfCapital(10);
    edge.appendMarketValueRow(m(500), Money());
    // The loss is 500 - 3495 = -2995, so the TMC is the largest amount less 2945. Taking off the
    // loss first gives the largest amount plus 50, which does not fit; taking off the expenses
    // first gives -2945, and then the loss leaves 50.
    edge.appendMarketValueRow(m(3495), Money::fromCount(std::numeric_limits<std::int64_t>::max()));

    const std::pair<ReplacementProject, ReplacementProject> cases[] = {
        {exampleChallenger(), defender},
        {rising, ReplacementProject()},
        {mixed, exampleChallenger()},
        {full, full},
        {ReplacementProject(), ReplacementProject()},
        {edge, ReplacementProject()},
    };
    for (const auto& [challenger, defenderCase] : cases) {
        const ReplacementFileRead read = readReplacementFile(writeReplacementFile(recordOf(challenger, defenderCase)));
        // Fatal, because a refused file gives empty projects, and comparing those would only hide
        // the reason.
        ASSERT_EQ(read.status, FileReadStatus::Read) << read.reason;
        EXPECT_EQ(read.reason, "");
        EXPECT_TRUE(read.record.challenger.sameAs(challenger));
        EXPECT_TRUE(read.record.defender.sameAs(defenderCase));
        EXPECT_EQ(read.record.challengerAfterTax, challenger.afterTax);
        EXPECT_EQ(read.record.defenderAfterTax, defenderCase.afterTax);
    }
    const ReplacementFileRead example = readReplacementFile(fileOf(kExampleLines));
    // The service life is worked out from the rows read back, so the stored EUACs have to arrive
    // as well.
    EXPECT_EQ(example.record.challenger.economicServiceLife(), (EconomicServiceLife{2, m(3905)}));
}

// The charge is what the TMC holds beyond the loss and the expenses (the
// example at 10 %: 10 % of 10000 and of 8000), none after a year without
// market value, whatever the other amounts say.
TEST(ReplacementFile, RestoresTheCostOfCapitalChargeFromTheStoredAmounts)
{
    struct Case {
        const char* name;
        Lines lines;
        std::vector<double> challengerCharges;
        std::vector<double> defenderCharges;
    };
    // Defender's rate in these files is 0, so a charge such as 2.5 can come from the amounts
    // alone: the value fell from 100 to 60, which matches the loss of 40, and 47.5 - 40 - 5 = 2.5.
    // Where the rule does not apply the remainder is ignored: a TMC of 99 with loss 1 and expenses
    // 5 would leave 93, but the year before has no market value, so the charge is 0. Likewise 58 -
    // 50 - 1 = 7 counts in the last case, as the loss of 50 is the whole value before it.
    const std::vector<Case> cases = {
        {"the example", kExampleLines, {0, 1000, 800}, {}},
        // TMC 4000 - loss 2000 - AE 1000, and 3800 - 1500 - 1500.
        {"TMC rows have no market value",
         withDefenderRows({{" 0 ", " 0 ", " 0 ", " 0 ", " 10 "}, {" 5 ", " 0 ", " 1 ", " 0 ", " 99 "}}),
         {0, 1000, 800},
         {0, 0}},
        {"a year after market value 0",
         withDefenderRows({{" 0 ", " 0 ", " 0 ", " 0 ", " 10 "},
                           {" 5 ", " 0 ", "-100 ", " 100 ", " 99 "},
                           {" 5 ", " 0 ", " 40 ", " 60 ", " 47.5 "}}),
         {0, 1000, 800},
         {0, 0, 2.5}},
        // After market value 100: a TMC row (no value, no loss) has no charge;
        // a row whose loss is not what the value fell by was not entered from
        // it either.
        {"a TMC row after a year with market value",
         withDefenderRows({{" 0 ", " 0 ", " 0 ", " 100 ", " 0 "},
                           {" 0 ", " 0 ", " 0 ", " 0 ", " 70 "},
                           {" 0 ", " 0 ", " 0 ", " 50 ", " 9 "},
                           {" 1 ", " 0 ", " 50 ", " 0 ", " 58 "}}),
         {0, 1000, 800},
         {0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplacementFileRead read = readReplacementFile(fileOf(c.lines));
        ASSERT_EQ(read.status, FileReadStatus::Read) << read.reason;
        // Year 0 is included, so each expected list starts with 0, or is empty for a project
        // without rows.
        auto charges = [](const ReplacementProject& p) {
            std::vector<double> all;
            for (int k = 0; k < p.count; ++k)
                all.push_back(p.row(k).costOfCapitalCharge.toDouble());
            return all;
        };
        EXPECT_EQ(charges(read.record.challenger), c.challengerCharges);
        EXPECT_EQ(charges(read.record.defender), c.defenderCharges);
    }
}

// The words count only in capitals. Other text does not make the file unreadable; it leaves the
// flag without a value.
TEST(ReplacementFile, AfterTaxLineOtherThanTrueOrFalseIsNotTaken)
{
    Lines lines = kEmptyLines;
    lines[2] = "true";
    lines[6] = "False";
    const ReplacementFileRead read = readReplacementFile(fileOf(lines));
    ASSERT_EQ(read.status, FileReadStatus::Read);
    EXPECT_FALSE(read.record.challengerAfterTax.has_value());
    EXPECT_FALSE(read.record.defenderAfterTax.has_value());
    EXPECT_FALSE(read.record.afterTaxShown().has_value());

    // Defender's line is still unusable here, so the value shown is Challenger's.
    lines[2] = "TRUE";
    EXPECT_EQ(readReplacementFile(fileOf(lines)).record.afterTaxShown(), std::optional<bool>(true));
    // With both lines usable and different, Defender's FALSE is the one shown.
    lines[6] = "FALSE";
    EXPECT_EQ(readReplacementFile(fileOf(lines)).record.afterTaxShown(), std::optional<bool>(false));
}

// Every way a file reads or is refused; a refused file gives no rows at all.
TEST(ReplacementFile, ReadsOrRefusesEachFile)
{
    using S = FileReadStatus;
    auto replaced = [](Lines lines, std::size_t index, const std::string& text) {
        lines[index] = text;
        return lines;
    };
    auto cut = [](Lines lines, std::size_t size) {
        lines.resize(size);
        return lines;
    };
    auto appended = [](Lines lines, std::initializer_list<const char*> more) {
        for (const char* line : more)
            lines.emplace_back(line);
        return lines;
    };
    // With a blank on both sides this is exactly as long as a line may be. The case that is too
    // long puts an 8 before these zeros and three more after them, and so passes the limit by
    // four.
    const std::string longest(kLongestAnalysisLine - 2, '0');
    struct Case {
        const char* name;
        std::string bytes;
        S status;
        std::string reason;
        // Left at 0 by the refused cases, which makes the row check below prove that no part of
        // such a file is kept.
        int challengerRows = 0;
    };
    // Some limits behind these cases: a rate of 1E+307 is a valid double, but as a percent it
    // would be 1E+309, which is not. Only one empty line at the end is dropped; with two, the
    // first is read as the start of a Defender row. Cut to 13 lines the example stops three lines
    // into year 1, while 20 lines end on a full row and lack only the next section. In the charge
    // case both amounts fit by themselves, but -922337203685477 - 1500 - 922337203685477 is about
    // -1.8E+15.
    const std::vector<Case> cases = {
        {"the example", fileOf(kExampleLines), S::Read, "", 3},
        {"the second line only marks the Challenger", fileOf(replaced(kExampleLines, 1, "[challenger]")), S::Read, "",
         3},
        {"33 rows", fileOf(withRows("Challenger", 33)), S::Read, "", 33},
        // As many editors save it.
        {"one trailing empty line", fileOf(appended(kExampleLines, {""})), S::Read, "", 3},
        // As other programs write them.
        {"a byte-order mark", "\xEF\xBB\xBF" + fileOf(kExampleLines), S::Read, "", 3},
        {"a trailing empty line after an empty Defender", fileOf(kEmptyLines) + "\r\n", S::Read, "", 0},
        {"a number as long as a box holds", fileOf(replaced(kExampleLines, 5, " " + longest + " ")), S::Read, "", 3},
        {"two trailing empty lines", fileOf(appended(kExampleLines, {"", ""})), S::Malformed,
         "line 25 is not a number"},
        {"rate is text", fileOf(replaced(kExampleLines, 3, "ten")), S::Malformed, "line 4 is not a number"},
        {"tax rate with a comma", fileOf(replaced(kExampleLines, 4, " 0,5 ")), S::Malformed, "line 5 is not a number"},
        {"rate too large to show as percent", fileOf(replaced(kExampleLines, 3, " 1E+307 ")), S::Malformed,
         "line 4 holds a number out of range"},
        {"amount is empty", fileOf(replaced(kExampleLines, 12, "")), S::Malformed, "line 13 is not a number"},
        {"amount beyond Money", fileOf(replaced(kExampleLines, 8, " 1E+20 ")), S::Malformed,
         "line 9 holds a number out of range"},
        {"Defender rate is text", fileOf(replaced(kExampleLines, 22, "x")), S::Malformed, "line 23 is not a number"},
        {"only the tag", fileOf(cut(kExampleLines, 1)), S::Malformed, "the file ends inside the Challenger section"},
        {"ends in the Challenger settings", fileOf(cut(kExampleLines, 4)), S::Malformed,
         "the file ends inside the Challenger section"},
        {"ends inside a Challenger row", fileOf(cut(kExampleLines, 13)), S::Malformed,
         "the file ends inside a Challenger row"},
        {"no Defender section", fileOf(cut(kExampleLines, 20)), S::Malformed,
         "the file ends inside the Challenger section"},
        {"ends in the Defender settings", fileOf(cut(kExampleLines, 22)), S::Malformed,
         "the file ends inside the Defender section"},
        {"ends inside a Defender row", fileOf(appended(kExampleLines, {" 1 ", " 2 ", " 3 "})), S::Malformed,
         "the file ends inside a Defender row"},
        {"34 Challenger rows", fileOf(withRows("Challenger", 34)), S::Malformed,
         "the Challenger has more than 33 rows"},
        {"34 Defender rows", fileOf(withRows("Defender", 34)), S::Malformed, "the Defender has more than 33 rows"},
        // TMC - loss - AE leaves the amount range.
        {"a charge out of range",
         fileOf(replaced(replaced(kExampleLines, 19, "-922337203685477 "), 15, " 922337203685477 ")), S::Malformed,
         "the cost of capital charge of Challenger year 2 is out of range"},
        // Not cut where a box would cut it, nor taken.
        {"an amount longer than a box", fileOf(replaced(kExampleLines, 13, " 8" + longest + "000 ")), S::LineTooLong,
         "line 14 is longer than 32767 characters"},
        {"an empty line longer than a box", fileOf(kExampleLines) + std::string(40000, ' '), S::LineTooLong,
         "line 25 is longer than 32767 characters"},
        {"no lines", "", S::NotThisKind, ""},
        {"another kind", fileOf({"[Cash Flow]", "x"}), S::NotThisKind, ""},
        {"tag with a blank", fileOf({"[Replacement] "}), S::NotThisKind, ""},
        {"tag in small letters", fileOf({"[replacement]"}), S::NotThisKind, ""},
        {"two byte-order marks", fileOf({"\xEF\xBB\xBF\xEF\xBB\xBF[Replacement]"}), S::NotThisKind, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplacementFileRead read = readReplacementFile(c.bytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_EQ(read.record.challenger.count, c.challengerRows);
        // For files that are read, Defender's rows and the flags are left to the tests above.
        if (c.status != S::Read) {
            EXPECT_EQ(read.record.defender.count, 0);
            EXPECT_FALSE(read.record.afterTaxShown().has_value());
        }
    }
}

} // namespace
} // namespace tv
