#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnalysisFile.h"
#include "replacement/ReplacementFile.h"

namespace tv {
namespace {

using Lines = std::vector<std::string>;

Money m(double value) { return Money::fromDouble(value); }

ReplacementProject exampleChallenger()
{
    ReplacementProject p;
    p.setCostOfCapital(10);
    p.appendMarketValueRow(m(10000), Money());
    p.appendMarketValueRow(m(8000), m(1000));
    p.appendMarketValueRow(m(6500), m(1500));
    return p;
}

const Lines kExampleLines = {
    "[Replacement]", "[Challenger]", "FALSE", " 0.1 ", " 0 ",
    " 0 ", " 0 ", " 0 ", " 10000 ", " 0 ",
    " 1000 ", " 4000 ", " 2000 ", " 8000 ", " 4000 ",
    " 1500 ", " 3905 ", " 1500 ", " 6500 ", " 3800 ",
    "[Defender]", "FALSE", " 0 ", " 0 ",
};

const Lines kEmptyLines = {"[Replacement]", "[Challenger]", "FALSE", " 0 ", " 0 ",
                           "[Defender]", "FALSE", " 0 ", " 0 "};

TEST(ReplacementFile, WritesTheExampleLineForLine)
{
    const Lines lines = writeReplacementFile(exampleChallenger(), ReplacementProject());
    EXPECT_EQ(lines, kExampleLines);
    EXPECT_EQ(writeReplacementFile(ReplacementProject(), ReplacementProject()), kEmptyLines);
}

TEST(ReplacementFile, WritesNegativesSettingsAndFractionsInPrintedForm)
{
    ReplacementProject challenger;
    challenger.afterTax = true;
    challenger.taxRate = 0.35;
    challenger.setCostOfCapital(-5);
    challenger.appendMarketValueRow(m(1000), m(-250.5));
    challenger.appendMarketValueRow(m(1200), Money());   // value rises: negative loss
    const Lines lines = writeReplacementFile(challenger, ReplacementProject());
    const Lines expected = {
        "[Replacement]", "[Challenger]", "TRUE", "-0.05 ", " 0.35 ",
        "-250.5 ", " 0 ", " 0 ", " 1000 ", "-250.5 ",
        // By hand at -5 %: year 1's TMC is -200 - 1000 x 0.05 = -250, its present
        // worth -250 / 0.95, and A/P(-5 %, 1) = 0.95 x -0.05 / (0.95 - 1) = 0.95,
        // so the EUAC is the TMC itself, -250 (with 1/n as A/P it read -263).
        " 0 ", "-250 ", "-200 ", " 1200 ", "-250 ",
        "[Defender]", "FALSE", " 0 ", " 0 ",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ReplacementFile, ReadsBackWhatItWrote)
{
    ReplacementProject defender;
    defender.afterTax = true;
    defender.taxRate = 0.4;
    defender.setCostOfCapital(7.25);
    defender.appendTotalMarginalCostRow(m(10));
    defender.appendTotalMarginalCostRow(m(-20.125));
    const ReplacementProject challenger = exampleChallenger();

    const ReplacementReadResult read =
        readReplacementFile(writeReplacementFile(challenger, defender), ReplacementProject(), ReplacementProject());
    ASSERT_EQ(read.status, ReplacementReadStatus::Loaded) << read.problem;
    // Rows come back as stored, without their cost of capital charge.
    ReplacementProject expected = challenger;
    for (int k = 0; k < expected.count; ++k) expected.rows[k].costOfCapitalCharge = Money();
    EXPECT_TRUE(read.challenger.sameAs(expected));
    EXPECT_TRUE(read.defender.sameAs(defender));
    EXPECT_EQ(read.challenger.economicServiceLife(), (EconomicServiceLife{2, m(3905)}));
    EXPECT_EQ(read.afterTaxShown, std::optional<bool>(true));
}

TEST(ReplacementFile, ReadsTheEmptyFileAsTwoEmptyProjects)
{
    ReplacementProject before;
    before.setCostOfCapital(12);
    before.appendTotalMarginalCostRow(m(5));
    const ReplacementReadResult read = readReplacementFile(kEmptyLines, before, before);
    ASSERT_EQ(read.status, ReplacementReadStatus::Loaded);
    EXPECT_TRUE(read.challenger.sameAs(ReplacementProject()));
    EXPECT_TRUE(read.defender.sameAs(ReplacementProject()));
    EXPECT_EQ(read.afterTaxShown, std::optional<bool>(false));
}

TEST(ReplacementFile, AfterTaxLineOtherThanTrueOrFalseChangesNothing)
{
    ReplacementProject before;
    before.afterTax = true;
    Lines lines = kEmptyLines;
    lines[2] = "true";
    lines[6] = "False";
    const ReplacementReadResult read = readReplacementFile(lines, ReplacementProject(), before);
    ASSERT_EQ(read.status, ReplacementReadStatus::Loaded);
    EXPECT_FALSE(read.challenger.afterTax);
    EXPECT_TRUE(read.defender.afterTax);
    EXPECT_FALSE(read.afterTaxShown.has_value());

    lines[2] = "TRUE";
    EXPECT_EQ(readReplacementFile(lines, ReplacementProject(), ReplacementProject()).afterTaxShown,
              std::optional<bool>(true));
}

TEST(ReplacementFile, SecondLineOnlyMarksTheChallenger)
{
    Lines lines = kExampleLines;
    lines[1] = "[challenger]";
    const ReplacementReadResult read = readReplacementFile(lines, ReplacementProject(), ReplacementProject());
    ASSERT_EQ(read.status, ReplacementReadStatus::Loaded);
    EXPECT_EQ(read.challenger.count, 3);
}

TEST(ReplacementFile, ReadsThirtyThreeRowsInEachSection)
{
    ReplacementProject full;
    for (int k = 0; k < ReplacementRowCapacity; ++k) full.appendTotalMarginalCostRow(m(k));
    const ReplacementReadResult read =
        readReplacementFile(writeReplacementFile(full, full), ReplacementProject(), ReplacementProject());
    ASSERT_EQ(read.status, ReplacementReadStatus::Loaded) << read.problem;
    EXPECT_TRUE(read.challenger.sameAs(full));
    EXPECT_TRUE(read.defender.sameAs(full));
}

Lines withRows(const char* section, int rows)
{
    Lines lines = {"[Replacement]", "[Challenger]", "FALSE", " 0.1 ", " 0 "};
    auto addRows = [&lines](int n) {
        for (int k = 0; k < n; ++k)
            for (const char* v : {" 1 ", " 2 ", " 3 ", " 4 ", " 5 "}) lines.emplace_back(v);
    };
    if (std::string(section) == "Challenger") addRows(rows);
    for (const char* v : {"[Defender]", "FALSE", " 0 ", " 0 "}) lines.emplace_back(v);
    if (std::string(section) == "Defender") addRows(rows);
    return lines;
}

// Every fault loads nothing: both projects keep their settings and lose their rows.
TEST(ReplacementFile, HostileFilesLoadNothing)
{
    auto replaced = [](Lines lines, std::size_t index, const std::string& text) {
        lines[index] = text;
        return lines;
    };
    auto cut = [](Lines lines, std::size_t size) {
        lines.resize(size);
        return lines;
    };
    auto appended = [](Lines lines, std::initializer_list<const char*> more) {
        for (const char* line : more) lines.emplace_back(line);
        return lines;
    };
    struct Case {
        const char* name;
        Lines lines;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"rate is text", replaced(kExampleLines, 3, "ten"), "line 4 is not a number"},
        {"tax rate with a comma", replaced(kExampleLines, 4, " 0,5 "), "line 5 is not a number"},
        {"rate too large to show as percent", replaced(kExampleLines, 3, " 1E+307 "), "line 4 holds a number out of range"},
        {"amount is empty", replaced(kExampleLines, 12, ""), "line 13 is not a number"},
        {"amount beyond Money", replaced(kExampleLines, 8, " 1E+20 "), "line 9 holds a number out of range"},
        {"Defender rate is text", replaced(kExampleLines, 22, "x"), "line 23 is not a number"},
        {"only the tag", cut(kExampleLines, 1), "the file ends inside the Challenger section"},
        {"ends in the Challenger settings", cut(kExampleLines, 4), "the file ends inside the Challenger section"},
        {"ends inside a Challenger row", cut(kExampleLines, 13), "the file ends inside a Challenger row"},
        {"no Defender section", cut(kExampleLines, 20), "the file ends inside the Challenger section"},
        {"ends in the Defender settings", cut(kExampleLines, 22), "the file ends inside the Defender section"},
        {"ends inside a Defender row", appended(kExampleLines, {" 1 ", " 2 ", " 3 "}),
         "the file ends inside a Defender row"},
        {"a trailing empty line", appended(kExampleLines, {""}), "line 25 is not a number"},
        {"34 Challenger rows", withRows("Challenger", 34), "the Challenger has more than 33 rows"},
        {"34 Defender rows", withRows("Defender", 34), "the Defender has more than 33 rows"},
    };
    ReplacementProject before;
    before.setCostOfCapital(3);
    before.taxRate = 0.2;
    before.afterTax = true;
    before.appendTotalMarginalCostRow(m(1));
    for (const Case& c : cases) {
        const ReplacementReadResult read = readReplacementFile(c.lines, before, before);
        EXPECT_EQ(read.status, ReplacementReadStatus::Malformed) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
        ReplacementProject expected = before;
        expected.clearRows();
        EXPECT_TRUE(read.challenger.sameAs(expected)) << c.name;
        EXPECT_TRUE(read.defender.sameAs(expected)) << c.name;
        EXPECT_FALSE(read.afterTaxShown.has_value()) << c.name;
    }
}

TEST(ReplacementFile, OtherFirstLinesAreNoReplacementFile)
{
    for (const Lines& lines : {Lines{}, Lines{"[Cash Flow]", "x"}, Lines{"[Replacement] "}, Lines{"[replacement]"},
                               Lines{"\xEF\xBB\xBF[Replacement]"}}) {
        const ReplacementReadResult read = readReplacementFile(lines, ReplacementProject(), ReplacementProject());
        EXPECT_EQ(read.status, ReplacementReadStatus::NotReplacementFile);
        EXPECT_EQ(read.challenger.count, 0);
    }
}

TEST(ReplacementFile, ExampleBytesEndEveryLineWithCrLf)
{
    const std::string bytes = joinAnalysisLines(writeReplacementFile(ReplacementProject(), ReplacementProject()));
    EXPECT_EQ(bytes,
              "[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0 \r\n 0 \r\n[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n");
}

} // namespace
} // namespace tv
