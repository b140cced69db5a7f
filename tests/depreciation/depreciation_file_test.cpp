/*
 * Checks the text form of a depreciation record in both directions. Inputs are turned into bytes,
 * the bytes are split into lines by the container's splitAnalysisLines, and readDepreciationFile
 * turns those lines back into a status and inputs. Separate tables feed the reader lines directly,
 * so its rules are tested apart from the splitting, and a last test covers which line ends count.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnalysisFile.h"
#include "depreciation/DepreciationFile.h"

namespace tv {
namespace {

using M = DepreciationMethod;

// An empty text still takes up its line, since the reader finds texts by position: the default
// record gives the tag, SL and four bare line ends.
TEST(DepreciationFile, BytesAreSixLinesEndedByCrLf) {
    struct Case { DepreciationInputs inputs; std::string bytes; };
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
        EXPECT_EQ(depreciationFileBytes(c.inputs), c.bytes);
        // What was written reads back as the same record.
        const DepreciationFileContent read = readDepreciationFile(splitAnalysisLines(c.bytes));
        EXPECT_EQ(read.status, DepreciationFileStatus::Read);
        // Rows here have no name, so the bytes identify the failing one.
        EXPECT_EQ(read.inputs, c.inputs) << c.bytes;
    }
}

TEST(DepreciationFile, Reader) {
    using S = DepreciationFileStatus;
    struct Case { const char* name; std::vector<std::string> lines; S status; DepreciationInputs inputs; };
    const std::string tag = "[Depreciation]";
    // The first line is matched exactly before the lines are counted: no lines at all is
    // NotDepreciation, while the tag alone is Incomplete. An unknown method token is no error; it
    // reads as SL and the four texts are kept.
    const Case cases[] = {
        {"each token", {tag, "SOYD", "f", "c", "s", "n"}, S::Read, {M::SOYD, "f", "c", "s", "n"}},
        {"DB", {tag, "DB", "1.5", "1000", "77", "5"}, S::Read, {M::DB, "1.5", "1000", "77", "5"}},
        {"DDB", {tag, "DDB", "", "1000", "", "4"}, S::Read, {M::DDB, "", "1000", "", "4"}},
        {"MACRS", {tag, "MACRS", "", "1000", "", "3"}, S::Read, {M::MACRS, "", "1000", "", "3"}},
        {"small letters select SL", {tag, "db", "1.5", "1000", "", "5"}, S::Read, {M::SL, "1.5", "1000", "", "5"}},
        {"trailing blank selects SL", {tag, "DB ", "", "1", "2", "3"}, S::Read, {M::SL, "", "1", "2", "3"}},
        {"empty token selects SL", {tag, "", "", "", "", ""}, S::Read, {}},
        {"lines after the sixth ignored", {tag, "DDB", "", "9", "", "2", "extra", "more"}, S::Read, {M::DDB, "", "9", "", "2"}},
        {"five lines", {tag, "SL", "", "1000", "100"}, S::Incomplete, {}},
        {"tag only", {tag}, S::Incomplete, {}},
        {"no lines", {}, S::NotDepreciation, {}},
        {"tag in small letters", {"[depreciation]", "SL", "", "1", "2", "3"}, S::NotDepreciation, {}},
        {"tag with a blank", {"[Depreciation] ", "SL", "", "1", "2", "3"}, S::NotDepreciation, {}},
        {"another kind", {"[Cash Flow]", "SL", "", "1", "2", "3"}, S::NotDepreciation, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DepreciationFileContent read = readDepreciationFile(c.lines);
        EXPECT_EQ(read.status, c.status);
        // Compared for failures too: a record cut short must give default inputs, so "five lines"
        // may not leave its 1000 and 100 behind.
        EXPECT_EQ(read.inputs, c.inputs);
    }
}

TEST(DepreciationFile, LineEndsAsTheContainerReadsThem) {
    // Carriage returns alone end lines; the last line may lack its line end.
    const DepreciationFileContent cr = readDepreciationFile(splitAnalysisLines("[Depreciation]\rDB\r2\r100\r\r7"));
    EXPECT_EQ(cr.status, DepreciationFileStatus::Read);
    // The two carriage returns after 100 enclose an empty fifth line, and 7 is the sixth. The
    // extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(cr.inputs, (DepreciationInputs{M::DB, "2", "100", "", "7"}));

    // Line feeds alone do not end lines: one long first line.
    const DepreciationFileContent lf = readDepreciationFile(splitAnalysisLines("[Depreciation]\nSL\n\n1\n2\n3\n"));
    // The single line starts with the tag but goes on after it, so the exact match fails before
    // any count could report Incomplete.
    EXPECT_EQ(lf.status, DepreciationFileStatus::NotDepreciation);
}

} // namespace
} // namespace tv
