/*
 * Checks how pasted text is cut into cells and how a cell written as an amount is told from other
 * text. splitNumberCells only cuts and trims, so words and currency signs come through as cells.
 * looksLikeWrittenAmount then judges one text: true for an amount dressed with signs or group
 * marks, false for a plain number and for anything else.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/NumberCells.h"

namespace tv {
namespace {

using Cells = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    Cells cells;
};

TEST(NumberCells, PastedTextSplitsIntoCells)
{
    // Empty cells vanish, so "3\t\t4" yields two cells and the column position is lost. An
    // unquoted comma separates cells; inside quotes it stays, and a doubled quote stands for one.
    const SplitCase cases[] = {
        {"lines", "-1000\n300\n400\n", {"-1000", "300", "400"}},
        {"CRLF lines with blanks", " 1 \r\n\r\n2\r\n  \r\n3", {"1", "2", "3"}},
        {"old Mac line ends", "1\r2\r3\r", {"1", "2", "3"}},
        {"spreadsheet block", "1\t2\t\n3\t\t4\r\n", {"1", "2", "3", "4"}},
        {"CSV rows", "-100,50\n60,70.5\n", {"-100", "50", "60", "70.5"}},
        {"semicolon CSV", "1;2;3", {"1", "2", "3"}},
        {"quoted CSV cell kept whole", "\"1,000\",\"2\"\n\"say \"\"hi\"\"\"", {"1,000", "2", "say \"hi\""}},
        {"a single number", "  42.5 ", {"42.5"}},
        {"words are cells too", "1\nabc\n$5", {"1", "abc", "$5"}},
        {"blanks inside a cell stay", "1 000\t2", {"1 000", "2"}},
        {"nothing", " \r\n\t,;", {}},
        {"unterminated quote runs to the end", "\"1\n2", {"1\n2"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(splitNumberCells(c.text), c.cells) << c.name;
}

TEST(NumberCells, WrittenAmountsAreToldFromOtherText)
{
    // The byte escapes are split from the digits after them because a hex escape takes in every
    // hex digit that follows, so "\xA0000" would be read as one oversized character.
    const struct {
        const char* text;
        bool written;
    } cases[] = {
        {"$100", true},
        {"1,000", true},
        {"-1,000.50", true},
        {"$ -1,234", true},
        {"1 000", true},
        {"1\xC2\xA0"
         "000",
         true}, // a no-break space as the group mark
        {"\xE2\x82\xAC"
         "250",
         true}, // euro sign
        {"12%", true},
        {"(250)", true},
        {"1'000'000", true},
        {"100", false}, // a number needs no hint
        {"-1000.50", false},
        {"", false},
        {"abc", false},
        {"$", false},
        {"1,2,x", false},
        {"(-5)", false},
        {"1.2.3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLikeWrittenAmount(c.text), c.written) << c.text;
}

} // namespace
} // namespace tv
