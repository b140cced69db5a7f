/*
 * Pins down how an analysis file's text becomes lines and back, and how its first line decides
 * what kind of analysis it holds. Tags are matched exactly, splitting accepts several line
 * endings, and joining writes one. The format table ties each kind to its tag, name and size
 * limit, and the reader preamble combines these steps into a status, a reason and the lines. The
 * tests share no state and can run in any order.
 */
#include <iterator>
#include <optional>
#include <string>
#include <utility>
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
    // Label and pattern alternate between the bars, so adding a file type means adding a pair.
    EXPECT_EQ(kAnalysisFileFilter, "TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");
}

TEST(AnalysisFile, KindFromTagIsAnExactComparison)
{
    EXPECT_EQ(analysisKindFromTag("[Cash Flow]"), AnalysisKind::CashFlow);
    EXPECT_EQ(analysisKindFromTag("[Replacement]"), AnalysisKind::Replacement);
    EXPECT_EQ(analysisKindFromTag("[Depreciation]"), AnalysisKind::Depreciation);
    // Each entry is a near miss of a real tag: a blank, another case, a byte order mark or a line
    // ending left on. The matcher does no trimming, so callers must strip the mark and the line
    // ending first, as the splitting functions do. The last entry passes its length because
    // "[Replacement]" has 13 characters; 14 takes in the zero byte, which a plain literal would
    // lose.
    const std::string notTags[] = {
        "",
        "[Cash Flow] ",
        " [Cash Flow]",
        "[cash flow]",
        "[CASH FLOW]",
        "\xEF\xBB\xBF[Cash Flow]",
        "[Cash Flow]\n",
        "Cash Flow",
        "[Cash  Flow]",
        "[Depreciation",
        std::string("[Replacement]\0", 14),
    };
    for (const auto& line : notTags)
        EXPECT_FALSE(analysisKindFromTag(line).has_value()) << '"' << line << '"';
}

TEST(AnalysisFile, SplitLinesOnCarriageReturnsAndLineFeeds)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // CR, LF and CR LF each end one line, but LF CR is two endings, so "a\n\rb" has an empty line
    // in the middle. An ending closes a line and does not open another: "a\r\n" is one line, while
    // "\r\n" is one empty line. One whole byte order mark is dropped at the very start; a second
    // one, a partial one or one further on stays as text. Blanks at a line's end are kept.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF", {"\xEF\xBB\xBF"}},
        {"\xEF\xBB\xBF[Cash Flow]\r\n", {"[Cash Flow]"}},
        {"\xEF\xBB\xBF[Cash Flow]\n10\n", {"[Cash Flow]", "10"}},
        {"\xEF\xBB[Cash Flow]", {"\xEF\xBB[Cash Flow]"}},
        {"a\r\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r\r", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\nb", {"a", "", "b"}},
        {"[Cash Flow]\r\n10\r\n-1000 \r\n", {"[Cash Flow]", "10", "-1000 "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitAnalysisLines(c.bytes), c.lines) << '"' << c.bytes << '"';
}

TEST(AnalysisFile, FirstLine)
{
    // No line at all gives nullopt, also when only a byte order mark is present, whereas a file
    // that starts with a line ending has an empty first line.
    EXPECT_EQ(firstAnalysisLine(""), std::nullopt);
    EXPECT_EQ(firstAnalysisLine("[Cash Flow]\r\n10\r\n"), "[Cash Flow]");
    EXPECT_EQ(firstAnalysisLine("[Replacement]\r5"), "[Replacement]");
    EXPECT_EQ(firstAnalysisLine("[Cash Flow]\n10\n"), "[Cash Flow]");
    EXPECT_EQ(firstAnalysisLine("\xEF\xBB\xBF[Loan]\r\n"), "[Loan]");
    EXPECT_EQ(firstAnalysisLine("\xEF\xBB\xBF[Loan]\n"), "[Loan]");
    EXPECT_EQ(firstAnalysisLine("\xEF\xBB\xBF"), std::nullopt);
    EXPECT_EQ(firstAnalysisLine("[Depreciation]"), "[Depreciation]");
    EXPECT_EQ(firstAnalysisLine("\r\n[Cash Flow]"), "");
}

TEST(AnalysisFile, JoinEndsEveryLineWithCrLf)
{
    EXPECT_EQ(joinAnalysisLines({}), "");
    // One empty line must differ from no lines, or the count would change on the way through a
    // file.
    EXPECT_EQ(joinAnalysisLines({""}), "\r\n");
    EXPECT_EQ(joinAnalysisLines({"[Cash Flow]", "10", "", " 5 "}), "[Cash Flow]\r\n10\r\n\r\n 5 \r\n");
    const std::vector<std::string> lines = {"[Depreciation]", "", "a b", "-0.25 "};
    // The round trip holds for empty lines and trailing blanks because the ending after the last
    // line adds no extra line when split.
    EXPECT_EQ(splitAnalysisLines(joinAnalysisLines(lines)), lines);
}

TEST(AnalysisFile, JoinKeepsALineWithALineBreakOneLine)
{
    // A pasted text can hold a line break; ending the line there would shift
    // every later line of the file.
    EXPECT_EQ(joinAnalysisLines({"5\r\n-1000", "x\ry", "a\nb"}), "5  -1000\r\nx y\r\na b\r\n");
    // Each CR and each LF turns into its own blank, so a CR LF inside a line leaves two blanks and
    // the count stays at two lines.
    EXPECT_EQ(splitAnalysisLines(joinAnalysisLines({"[Cash Flow]", "5\r\n-1000"})),
              (std::vector<std::string>{"[Cash Flow]", "5  -1000"}));
}

TEST(AnalysisFile, FormatTableHoldsEachKindOnce)
{
    struct Case {
        AnalysisKind kind;
        const char* tag;
        const char* name;
        long long maxBytes;
    };
    const Case cases[] = {
        {AnalysisKind::CashFlow, "[Cash Flow]", "Cash Flow", 64 * 1024},
        {AnalysisKind::Replacement, "[Replacement]", "Replacement", 1 << 20},
        {AnalysisKind::Depreciation, "[Depreciation]", "Depreciation", 1 << 20},
        {AnalysisKind::RateOfReturn, "[Rate of Return]", "Rate of Return", 16LL << 20},
        {AnalysisKind::BenefitCost, "[Benefit Cost]", "Benefit Cost", 64LL << 20},
        {AnalysisKind::Loan, "[Loan]", "Loan", 1 << 20},
    };
    // Must stop the test on a mismatch, since the loop below indexes the table by the position in
    // the cases.
    ASSERT_EQ(std::size(kAnalysisFormats), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const AnalysisFormat& format = analysisFormat(c.kind);
        // Comparing addresses shows that the lookup returns the table's own entry, not an equal
        // one elsewhere. With the sizes equal and six different kinds listed, each kind appears
        // exactly once.
        EXPECT_EQ(&format, &kAnalysisFormats[k]) << c.tag; // matched in this order
        EXPECT_EQ(format.tag, c.tag);
        EXPECT_EQ(format.name, c.name);
        EXPECT_EQ(format.maxBytes, c.maxBytes) << c.tag;
        EXPECT_EQ(analysisKindFromTag(c.tag), c.kind);
    }
}

TEST(AnalysisFile, ReaderPreambleRefusesBeforeAnyRecord)
{
    using Lines = std::vector<std::string>;
    // One character past the limit, beside a line exactly at the limit that must still be read.
    const std::string tooLong(kLongestAnalysisLine + 1, '1');
    const std::string longest(kLongestAnalysisLine, '1');
    // The empty third line counts towards the six.
    const std::string sixLines = "[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        AnalysisKind kind;
        // Without a value, the length limit covers the whole file. With 6, the file needs at least
        // six lines and only those six are measured; later ones are still returned, however long.
        std::optional<std::size_t> fixedLineCount;
        FileReadStatus status;
        std::string reason;
        Lines lines; // when Read
    };
    // The cases fix the order of the checks: tag, then line count, then line length. A first line
    // that is too long is therefore NotThisKind, and a two-line file with a long second line is
    // Malformed when six are required. Line numbers in the reasons start at 1, and NotThisKind
    // carries no reason.
    const Case cases[] = {
        {"empty", "", AnalysisKind::CashFlow, {}, FileReadStatus::NotThisKind, "", {}},
        {"another kind's tag", "[Replacement]\r\n", AnalysisKind::CashFlow, {}, FileReadStatus::NotThisKind, "", {}},
        {"tag with a blank", "[Cash Flow] \r\n10\r\n", AnalysisKind::CashFlow, {}, FileReadStatus::NotThisKind, "", {}},
        {"tag alone", "[Cash Flow]", AnalysisKind::CashFlow, {}, FileReadStatus::Read, "", {"[Cash Flow]"}},
        {"every line",
         "[Cash Flow]\r\n10\r\n" + longest + "\r\n",
         AnalysisKind::CashFlow,
         {},
         FileReadStatus::Read,
         "",
         {"[Cash Flow]", "10", longest}},
        {"a line too long",
         "[Cash Flow]\r\n10\r\n" + tooLong + "\r\n",
         AnalysisKind::CashFlow,
         {},
         FileReadStatus::LineTooLong,
         "line 3 is longer than 32767 characters",
         {}},
        {"a long tag is no tag", tooLong, AnalysisKind::CashFlow, {}, FileReadStatus::NotThisKind, "", {}},
        {"fixed count",
         sixLines,
         AnalysisKind::Depreciation,
         6,
         FileReadStatus::Read,
         "",
         {"[Depreciation]", "SL", "", "1000", "100", "3"}},
        {"ends early",
         "[Depreciation]\r\nSL\r\n",
         AnalysisKind::Depreciation,
         6,
         FileReadStatus::Malformed,
         "the file ends before its line 6",
         {}},
        {"ends early before a long line counts",
         "[Depreciation]\r\n" + tooLong + "\r\n",
         AnalysisKind::Depreciation,
         6,
         FileReadStatus::Malformed,
         "the file ends before its line 6",
         {}},
        {"long line within the count",
         "[Depreciation]\r\nSL\r\n\r\n" + tooLong + "\r\n100\r\n3\r\n",
         AnalysisKind::Depreciation,
         6,
         FileReadStatus::LineTooLong,
         "line 4 is longer than 32767 characters",
         {}},
        {"long line past the count",
         sixLines + tooLong,
         AnalysisKind::Depreciation,
         6,
         FileReadStatus::Read,
         "",
         {"[Depreciation]", "SL", "", "1000", "100", "3", tooLong}},
    };
    for (const Case& c : cases) {
        // Not const, because a refusal is moved from further down; after that the checks compare
        // with the case alone.
        AnalysisLinesRead read = readAnalysisLines(c.bytes, c.kind, c.fixedLineCount);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.reason, c.reason) << c.what;
        // A refused case lists no lines, so this also checks that no partial record is left
        // behind.
        EXPECT_EQ(read.record, c.lines) << c.what;
        if (read.status == FileReadStatus::Read)
            continue;
        // A refusal carries over to a reader of any record, with nothing in it.
        const AnalysisFileRead<int> refused = refusedAs<int>(std::move(read));
        EXPECT_EQ(refused.status, c.status) << c.what;
        EXPECT_EQ(refused.reason, c.reason) << c.what;
        EXPECT_EQ(refused.record, 0) << c.what;
    }
}

} // namespace
