/*
 * Pins down the text form of a depreciation file in both directions. A file is a tag line, a
 * method token and the four input texts in the order factor, cost, salvage, life. Writing ends
 * each line with CR LF, while reading also takes other line ends and reports a status, a reason
 * and a record. Each test runs a table of cases through one loop, and a refused file is expected
 * to give a default record.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnalysisFile.h"
#include "depreciation/DepreciationFile.h"

namespace tv {
namespace {

using M = DepreciationMethod;

// A round trip: what is written reads back as the same record.
TEST(DepreciationFile, BytesAreSixLinesEndedByCrLf)
{
    // One pair serves both directions: the inputs must write exactly these bytes, and these bytes
    // must read back as the same inputs.
    struct Case {
        DepreciationInputs inputs;
        std::string bytes;
    };
    // The empty record in the second case writes SL, so SL is the default method, and its four
    // empty texts still take a line each.
    const Case cases[] = {
        {{M::SL, "", "1000", "100", "3"}, "[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n"},
        {{}, "[Depreciation]\r\nSL\r\n\r\n\r\n\r\n\r\n"},
        // Texts exactly as typed: blanks, odd texts and disabled boxes included.
        {{M::DB, " 1.5", "1e3 ", "abc", "-2"}, "[Depreciation]\r\nDB\r\n 1.5\r\n1e3 \r\nabc\r\n-2\r\n"},
        {{M::SOYD, "x", "1", "2", "3"}, "[Depreciation]\r\nSOYD\r\nx\r\n1\r\n2\r\n3\r\n"},
        {{M::DDB, "", "5", "", "4"}, "[Depreciation]\r\nDDB\r\n\r\n5\r\n\r\n4\r\n"},
        {{M::MACRS, "", "10000", "", "10"}, "[Depreciation]\r\nMACRS\r\n\r\n10000\r\n\r\n10\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeDepreciationFile(c.inputs), c.bytes);
        const DepreciationFileRead read = readDepreciationFile(c.bytes);
        EXPECT_EQ(read.status, FileReadStatus::Read);
        EXPECT_EQ(read.reason, "");
        EXPECT_EQ(read.record, c.inputs) << c.bytes;
    }
}

// Lets a case list its lines without their ends; the cases about line ends spell out their bytes
// instead.
std::string fileOf(const std::vector<std::string>& lines)
{
    return joinAnalysisLines(lines);
}

// Every way a file reads: what is read, each refusal, with its reason.
TEST(DepreciationFile, ReadsOrRefusesEachFile)
{
    using S = FileReadStatus;
    // The inputs are the record expected from the read, left at the default where the file is
    // refused.
    struct Case {
        const char* name;
        std::string bytes;
        S status;
        std::string reason;
        DepreciationInputs inputs;
    };
    const std::string tag = "[Depreciation]";
    // The longest text still accepted, 32767 zeros; putting "100" before it gives 32770
    // characters, past the limit.
    const std::string longest(kLongestAnalysisLine, '0');
    const std::string tooLong = "100" + longest;
    // An unknown token does not refuse the file: "db" and "DB " fall back to SL and the other
    // texts are kept. Length counts only within the six lines read, so an overlong eighth line
    // does no harm. One leading byte-order mark is dropped; a second stays in front of the tag,
    // which then no longer matches.
    const Case cases[] = {
        {"each token", fileOf({tag, "SOYD", "f", "c", "s", "n"}), S::Read, "", {M::SOYD, "f", "c", "s", "n"}},
        {"DB", fileOf({tag, "DB", "1.5", "1000", "77", "5"}), S::Read, "", {M::DB, "1.5", "1000", "77", "5"}},
        {"DDB", fileOf({tag, "DDB", "", "1000", "", "4"}), S::Read, "", {M::DDB, "", "1000", "", "4"}},
        {"MACRS", fileOf({tag, "MACRS", "", "1000", "", "3"}), S::Read, "", {M::MACRS, "", "1000", "", "3"}},
        {"small letters select SL",
         fileOf({tag, "db", "1.5", "1000", "", "5"}),
         S::Read,
         "",
         {M::SL, "1.5", "1000", "", "5"}},
        {"trailing blank selects SL", fileOf({tag, "DB ", "", "1", "2", "3"}), S::Read, "", {M::SL, "", "1", "2", "3"}},
        {"empty token selects SL", fileOf({tag, "", "", "", "", ""}), S::Read, "", {}},
        {"lines after the sixth ignored",
         fileOf({tag, "DDB", "", "9", "", "2", "extra", tooLong}),
         S::Read,
         "",
         {M::DDB, "", "9", "", "2"}},
        {"lone CRs, no last line end", "[Depreciation]\rDB\r2\r100\r\r7", S::Read, "", {M::DB, "2", "100", "", "7"}},
        {"a cost as long as a box holds",
         fileOf({tag, "SL", "", longest, "", "3"}),
         S::Read,
         "",
         {M::SL, "", longest, "", "3"}},
        {"five lines", fileOf({tag, "SL", "", "1000", "100"}), S::Malformed, "the file ends before its line 6", {}},
        {"tag only", fileOf({tag}), S::Malformed, "the file ends before its line 6", {}},
        // A box would cut it: a cost of 100 followed by zeros would open as 1.
        {"cost longer than a box",
         fileOf({tag, "SL", "", tooLong, "10", "3"}),
         S::LineTooLong,
         "line 4 is longer than 32767 characters",
         {}},
        {"life longer than a box",
         fileOf({tag, "SL", "", "1000", "10", tooLong}),
         S::LineTooLong,
         "line 6 is longer than 32767 characters",
         {}},
        {"no lines", "", S::NotThisKind, "", {}},
        {"tag in small letters", fileOf({"[depreciation]", "SL", "", "1", "2", "3"}), S::NotThisKind, "", {}},
        {"tag with a blank", fileOf({"[Depreciation] ", "SL", "", "1", "2", "3"}), S::NotThisKind, "", {}},
        {"another kind", fileOf({"[Cash Flow]", "SL", "", "1", "2", "3"}), S::NotThisKind, "", {}},
        // As other programs write them.
        {"LF line ends", "[Depreciation]\nSL\n\n1\n2\n3\n", S::Read, "", {M::SL, "", "1", "2", "3"}},
        {"byte-order mark and LF",
         "\xEF\xBB\xBF[Depreciation]\nSL\n\n1\n2\n3\n",
         S::Read,
         "",
         {M::SL, "", "1", "2", "3"}},
        {"two byte-order marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF" + fileOf({tag, "SL", "", "1", "2", "3"}),
         S::NotThisKind,
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DepreciationFileRead read = readDepreciationFile(c.bytes);
        EXPECT_EQ(read.status, c.status);
        // An empty reason does not mean success, since a file of another kind has none either;
        // only the status tells them apart.
        EXPECT_EQ(read.reason, c.reason);
        // Also covers refusals found late: with five lines the cost and salvage are present, yet
        // the record must hold none of them.
        EXPECT_EQ(read.record, c.inputs);
    }
}

} // namespace
} // namespace tv
