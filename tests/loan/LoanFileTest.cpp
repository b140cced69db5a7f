#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnalysisFile.h"
#include "loan/LoanFile.h"

namespace tv {
namespace {

std::string fileOf(const std::vector<std::string>& lines)
{
    return joinAnalysisLines(lines);
}

// What is written reads back as the same texts; an extra payment is a fifth
// line, and only when there is one.
TEST(LoanFile, BytesAreFourLinesEndedByCrLf)
{
    struct Case {
        LoanInputs inputs;
        std::string bytes;
    };
    const Case cases[] = {
        {{"100000", "6", "30", ""}, "[Loan]\r\n100000\r\n6\r\n30\r\n"},
        {{}, "[Loan]\r\n\r\n\r\n\r\n"},
        // Texts exactly as typed, unfinished ones included.
        {{" 1e3 ", "x", "2730.5", ""}, "[Loan]\r\n 1e3 \r\nx\r\n2730.5\r\n"},
        {{"100000", "6", "30", "200"}, "[Loan]\r\n100000\r\n6\r\n30\r\n200\r\n"},
        {{"100000", "6", "30", " 0"}, "[Loan]\r\n100000\r\n6\r\n30\r\n 0\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeLoanFile(c.inputs), c.bytes);
        const LoanFileRead read = readLoanFile(c.bytes);
        EXPECT_EQ(read.status, FileReadStatus::Read);
        EXPECT_EQ(read.reason, "");
        EXPECT_EQ(read.record, c.inputs) << c.bytes;
    }
}

// Every way a file reads: what is read, each refusal, with the line it names.
TEST(LoanFile, ReadsOrRefusesEachFile)
{
    using S = FileReadStatus;
    struct Case {
        const char* name;
        std::string bytes;
        S status;
        std::string reason;
        LoanInputs inputs;
    };
    const std::string tag = "[Loan]";
    const std::string longest(kLongestAnalysisLine, '0');
    const std::string tooLong = "1" + longest;
    const Case cases[] = {
        {"three", fileOf({tag, "1000", "6", "1"}), S::Read, "", {"1000", "6", "1", ""}},
        // The fifth line is the extra payment, as typed; after it nothing is read.
        {"lines after the fifth ignored",
         fileOf({tag, "1000", "6", "1", "extra", tooLong}),
         S::Read,
         "",
         {"1000", "6", "1", "extra"}},
        {"an empty fifth line", fileOf({tag, "1000", "6", "1", ""}), S::Read, "", {"1000", "6", "1", ""}},
        {"lone CRs, no last line end", "[Loan]\r5\r\r7", S::Read, "", {"5", "", "7", ""}},
        {"an amount as long as a box holds", fileOf({tag, longest, "6", "1"}), S::Read, "", {longest, "6", "1", ""}},
        {"an extra payment longer than a box holds",
         fileOf({tag, "1000", "6", "1", tooLong}),
         S::LineTooLong,
         "line 5 is longer than 32767 characters",
         {}},
        {"empty", "", S::NotThisKind, "", {}},
        {"another tag", fileOf({"[Depreciation]", "1000", "6", "1"}), S::NotThisKind, "", {}},
        {"the tag with a blank", fileOf({"[Loan] ", "1000", "6", "1"}), S::NotThisKind, "", {}},
        {"ends before the length", fileOf({tag, "1000", "6"}), S::Malformed, "the file ends before its line 4", {}},
        {"a rate longer than a box holds",
         fileOf({tag, "1000", tooLong, "1"}),
         S::LineTooLong,
         "line 3 is longer than 32767 characters",
         {}},
    };
    for (const Case& c : cases) {
        const LoanFileRead read = readLoanFile(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.reason, c.reason) << c.name;
        EXPECT_EQ(read.record, c.inputs) << c.name;
    }
}

} // namespace
} // namespace tv
