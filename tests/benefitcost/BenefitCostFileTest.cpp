/*
 * Checks the text form of benefit/cost files in both directions: writing gives exact bytes,
 * reading gives a status, a reason and a record. Tables of cases run through
 * writeBenefitCostFile() and readBenefitCostFile(), and a separate test covers the largest number
 * of alternatives. A refused file must give an empty record, even when a complete alternative
 * stands before the line that is refused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "benefitcost/BenefitCostFile.h"
#include "core/AnalysisFile.h"
#include "core/NumericText.h"

namespace tv {
namespace {

// For literals known to parse: value() is taken without a check.
Money money(const char* text)
{
    return parseMoney(text).value();
}

// Ends the last line too, so the case without a last line end spells out its bytes.
std::string fileOf(const std::vector<std::string>& lines)
{
    return joinAnalysisLines(lines);
}

// What is written reads back as the same alternatives, in their order.
TEST(BenefitCostFile, BytesAreTheTagThenNameBenefitsCostsPerAlternative)
{
    struct Case {
        BenefitCostRecord record;
        std::string bytes;
    };
    // A record holds costs before benefits, a file the other way round: costs 100 and benefits 150
    // are written as 150, then 100. A positive amount takes a blank in the sign's place, and each
    // amount is followed by a blank.
    const Case cases[] = {
        {{}, "[Benefit Cost]\r\n"},
        {{{"Bridge A", money("100"), money("150")}}, "[Benefit Cost]\r\nBridge A\r\n 150 \r\n 100 \r\n"},
        // Names exactly as typed; amounts at the edges of the range and their
        // smallest step.
        {{{"  ", money("922337203685477.5807"), money("-922337203685477.5808")},
          {"B - A, \"x\"", money("0.0001"), money("-0.0001")}},
         "[Benefit Cost]\r\n  \r\n-922337203685477.5808 \r\n 922337203685477.5807 \r\n"
         "B - A, \"x\"\r\n-0.0001 \r\n 0.0001 \r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeBenefitCostFile(c.record), c.bytes);
        const BenefitCostFileRead read = readBenefitCostFile(c.bytes);
        EXPECT_EQ(read.status, FileReadStatus::Read);
        EXPECT_EQ(read.reason, "");
        EXPECT_EQ(read.record, c.record) << c.bytes;
    }
}

// Every way a file reads: what is read, each refusal, with the line it names.
TEST(BenefitCostFile, ReadsOrRefusesEachFile)
{
    using S = FileReadStatus;
    struct Case {
        const char* name;
        std::string bytes;
        S status;
        std::string reason;
        BenefitCostRecord record;
    };
    const std::string tag = "[Benefit Cost]";
    // One character over the limit: the 1 and 32767 zeros make 32768.
    const std::string tooLong = "1" + std::string(kLongestAnalysisLine, '0');
    const BenefitCostRecord ab{{"A", money("80"), money("100")}, {"B", money("120"), money("130")}};
    const Case cases[] = {
        {"two", fileOf({tag, "A", "100", "80", "B", "130", "120"}), S::Read, "", ab},
        {"plain numbers, one blank line at the end", fileOf({tag, "A", "100", "80", "B", "130", "120", ""}), S::Read,
         "", ab},
        {"none", fileOf({tag}), S::Read, "", {}},
        {"no last line end", tag + "\r\nA\r\n100\r\n80\r\nB\r\n130\r\n120", S::Read, "", ab},
        {"empty", "", S::NotThisKind, "", {}},
        {"another tag", fileOf({"[Loan]", "A", "100", "80"}), S::NotThisKind, "", {}},
        {"the tag in small letters", fileOf({"[benefit cost]"}), S::NotThisKind, "", {}},
        {"ends inside the second",
         fileOf({tag, "A", "100", "80", "B", "130"}),
         S::Malformed,
         "the file ends inside alternative 2",
         {}},
        {"benefits not a number",
         fileOf({tag, "A", "100", "80", "B", "lots", "120"}),
         S::Malformed,
         "line 6 is not a number",
         {}},
        {"costs not a number",
         fileOf({tag, "A", "100", "", "B", "130", "120"}),
         S::Malformed,
         "line 4 is not a number",
         {}},
        {"costs out of range",
         fileOf({tag, "A", "100", "1e15"}),
         S::Malformed,
         "line 4 holds a number out of range",
         {}},
        {"two blank lines at the end",
         fileOf({tag, "A", "100", "80", "", ""}),
         S::Malformed,
         "the file ends inside alternative 2",
         {}},
        {"a name longer than a box holds",
         fileOf({tag, tooLong, "100", "80"}),
         S::LineTooLong,
         "line 2 is longer than 32767 characters",
         {}},
    };
    for (const Case& c : cases) {
        const BenefitCostFileRead read = readBenefitCostFile(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.reason, c.reason) << c.name;
        EXPECT_EQ(read.record, c.record) << c.name;
    }
}

TEST(BenefitCostFile, RefusesMoreAlternativesThanAWindowTakes)
{
    BenefitCostRecord most(kMaxBenefitCostAlternatives, BCAlternative{"A", money("1"), money("2")});
    std::string bytes = writeBenefitCostFile(most);
    EXPECT_EQ(readBenefitCostFile(bytes).status, FileReadStatus::Read);
    // The written file ends with a line end, so these three lines form a well-made alternative and
    // only the count, now 32768, can be the reason to refuse it.
    bytes += "B\r\n2\r\n1\r\n";
    const BenefitCostFileRead read = readBenefitCostFile(bytes);
    EXPECT_EQ(read.status, FileReadStatus::Malformed);
    EXPECT_EQ(read.reason, "the file holds more than 32767 alternatives");
    EXPECT_TRUE(read.record.empty());
}

} // namespace
} // namespace tv
