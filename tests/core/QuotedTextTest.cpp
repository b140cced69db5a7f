/*
 * Checks how long entries and paths are shortened for display. quotedEntry keeps the beginning and
 * closes with an ellipsis, while shownPath cuts out the middle so that the file name survives.
 * Both limits count characters, not bytes, and include the ellipsis.
 */
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "core/QuotedText.h"

namespace tv {
namespace {

// Repeats a piece, which may be a character of several bytes, so count is a number of characters
// and not of bytes.
std::string times(std::size_t count, std::string_view piece)
{
    std::string out;
    for (std::size_t k = 0; k < count; ++k)
        out += piece;
    return out;
}

struct QuoteCase {
    const char* name;
    std::string entry;
    std::string quoted;
};

TEST(QuotedText, EntriesBeyondTheLimitEndInAnEllipsis)
{
    const std::string e = "\u00e9"; // two bytes
    const std::string euro = "\u20ac"; // three bytes
    const std::string clef = "\U0001d11e"; // four bytes
    const std::string ellipsis(kEllipsis);
    // With the limit of 60, 61 characters become 59 and the ellipsis, while 60 two-byte
    // characters, 120 bytes, stay whole.
    const QuoteCase cases[] = {
        {"empty", "", ""},
        {"short", "3OO", "3OO"},
        {"exactly 60", times(60, "x"), times(60, "x")},
        {"61", times(61, "x"), times(59, "x") + ellipsis},
        {"32767", times(32767, "7"), times(59, "7") + ellipsis},
        {"60 two-byte characters stay whole", times(60, e), times(60, e)},
        {"two-byte character at the cut", times(58, "x") + e + e + "y", times(58, "x") + e + ellipsis},
        {"three-byte character at the cut", times(59, "x") + euro + "yy", times(59, "x") + ellipsis},
        {"four-byte characters throughout", times(70, clef), times(59, clef) + ellipsis},
    };
    for (const QuoteCase& c : cases)
        EXPECT_EQ(quotedEntry(c.entry), c.quoted) << c.name;
    // The second argument replaces the limit: 4 leaves three letters and the ellipsis.
    EXPECT_EQ(quotedEntry("abcdef", 4), "abc" + ellipsis);
}

TEST(QuotedText, LongPathsKeepTheirStartAndTheirFileName)
{
    const std::string ellipsis(kEllipsis);
    const std::string shortPath = "/home/ana/Documents/loan.lon";
    EXPECT_EQ(shownPath(shortPath), shortPath);
    const std::string exact = "/" + times(kShownPathLimit - 1, "d");
    EXPECT_EQ(shownPath(exact), exact);

    const std::string folders = "/" + times(400, "\u00e9/");
    const std::string longPath = folders + "mortgage.lon";
    const std::string shown = shownPath(longPath);
    // 39 characters of the start, the ellipsis and the last 120.
    EXPECT_EQ(shown, "/" + times(19, "\u00e9/") + ellipsis + times(54, "\u00e9/") + "mortgage.lon");
    // quotedEntry serves as a ruler here: it returns a text unchanged if it is within the limit,
    // so passing at the limit and being cut at one less proves the length in characters.
    EXPECT_EQ(quotedEntry(shown, kShownPathLimit), shown) << "at most the limit long";
    EXPECT_NE(quotedEntry(shown, kShownPathLimit - 1), shown) << "the limit long exactly";
}

} // namespace
} // namespace tv
