/*
 * Checks the line format of analysis files: a bracketed tag first, then lines that end in CR LF.
 * Reading goes from bytes to lines with splitAnalysisLines, or to the tag line alone with
 * firstAnalysisLine, whose text analysisKindFromTag can match. Writing goes through
 * joinAnalysisLines, and the round trips show that splitting undoes it.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnalysisFile.h"

using namespace tv;

namespace {

TEST(AnalysisFile, TagsAndFilter)
{
    EXPECT_EQ(analysisTag(AnalysisKind::CashFlow), "[Cash Flow]");
    EXPECT_EQ(analysisTag(AnalysisKind::Replacement), "[Replacement]");
    EXPECT_EQ(analysisTag(AnalysisKind::Depreciation), "[Depreciation]");
    EXPECT_EQ(kAnalysisFileFilter, "TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");
}

TEST(AnalysisFile, KindFromTagIsAnExactComparison)
{
    EXPECT_EQ(analysisKindFromTag("[Cash Flow]"), AnalysisKind::CashFlow);
    EXPECT_EQ(analysisKindFromTag("[Replacement]"), AnalysisKind::Replacement);
    EXPECT_EQ(analysisKindFromTag("[Depreciation]"), AnalysisKind::Depreciation);
    // The tag [Replacement] has 13 characters; the explicit length 14 keeps the zero byte behind
    // it, which a plain literal would lose. A byte order mark or a blank is enough to refuse a tag
    // as well.
    const std::string notTags[] = {
        "", "[Cash Flow] ", " [Cash Flow]", "[cash flow]", "[CASH FLOW]", "\xEF\xBB\xBF[Cash Flow]",
        "[Cash Flow]\n", "Cash Flow", "[Cash  Flow]", "[Depreciation", std::string("[Replacement]\0", 14),
    };
    for (const auto& line : notTags)
        EXPECT_FALSE(analysisKindFromTag(line).has_value()) << '"' << line << '"';
}

TEST(AnalysisFile, SplitLinesOnCarriageReturns)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A carriage return ends a line and takes one line feed directly after it along. Any other
    // line feed is ordinary text, so "a\r\n\nb" gives "a" and "\nb". An end at the very end of the
    // bytes adds no empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a\nb\n"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r\r", {"", ""}},
        {"a\n\rb", {"a\n", "b"}},
        {"a\r\n\nb", {"a", "\nb"}},
        {"[Cash Flow]\r\n10\r\n-1000 \r\n", {"[Cash Flow]", "10", "-1000 "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitAnalysisLines(c.bytes), c.lines) << '"' << c.bytes << '"';
}

TEST(AnalysisFile, FirstLine)
{
    // No bytes means no first line, which differs from a first line that is empty, as in the last
    // check.
    EXPECT_EQ(firstAnalysisLine(""), std::nullopt);
    EXPECT_EQ(firstAnalysisLine("[Cash Flow]\r\n10\r\n"), "[Cash Flow]");
    EXPECT_EQ(firstAnalysisLine("[Replacement]\r5"), "[Replacement]");
    EXPECT_EQ(firstAnalysisLine("[Cash Flow]\n10\n"), "[Cash Flow]\n10\n");
    EXPECT_EQ(firstAnalysisLine("[Depreciation]"), "[Depreciation]");
    EXPECT_EQ(firstAnalysisLine("\r\n[Cash Flow]"), "");
}

TEST(AnalysisFile, JoinEndsEveryLineWithCrLf)
{
    EXPECT_EQ(joinAnalysisLines({}), "");
    EXPECT_EQ(joinAnalysisLines({""}), "\r\n");
    EXPECT_EQ(joinAnalysisLines({"[Cash Flow]", "10", "", " 5 "}), "[Cash Flow]\r\n10\r\n\r\n 5 \r\n");
    const std::vector<std::string> lines = {"[Depreciation]", "", "a b", "-0.25 "};
    EXPECT_EQ(splitAnalysisLines(joinAnalysisLines(lines)), lines);
}

TEST(AnalysisFile, JoinKeepsALineWithACarriageReturnOneLine)
{
    // A pasted text can hold a line break; ending the line there would shift
    // every later line of the file.
    EXPECT_EQ(joinAnalysisLines({"5\r\n-1000", "x\ry", "a\nb"}), "5 \n-1000\r\nx y\r\na\nb\r\n");
    EXPECT_EQ(splitAnalysisLines(joinAnalysisLines({"[Cash Flow]", "5\r\n-1000"})),
              (std::vector<std::string>{"[Cash Flow]", "5 \n-1000"}));
}

} // namespace
