/*
 * Checks the readers that turn typed text into doubles, Money and 16- or 32-bit whole numbers. The
 * strict ones share one grammar, shown by isNumericText, and answer with an empty optional when
 * the text is malformed or its value doesn't fit. leadingNumber is the lenient counterpart: it
 * takes what it can from the beginning and falls back to 0. When a strict reader refuses,
 * refusalOf tells a malformed text from one whose value is out of range.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"

using namespace tv;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(NumericText, AcceptsExactlyTheNumberGrammar)
{
    // Digits may be missing on one side of the point but not on both, and an exponent needs at
    // least one digit. Blanks and tabs are allowed at the ends.
    const char* accepted[] = {
        "0",   "12",   "-12",  "+12",   "007",  "1.5",   ".5",     "5.",    "-.5",           "+5.",    "1e5",
        "1E5", "1e+5", "1E-5", "1.5e3", ".5e1", "5.e-1", "  12  ", "\t3\t", " \t-4.25e2\t ", "1e0005",
    };
    for (const char* text : accepted)
        EXPECT_TRUE(isNumericText(text)) << '"' << text << '"';

    // Line breaks are not accepted as blanks, nor is a blank within the number. Group marks,
    // currency signs, hex and the names inf and nan are refused as well.
    const char* refused[] = {
        "",    " ",   "\t",    "-",     "+",     ".",   "-.",  "1.2.3", "1e",   "1e+",      "1E-",
        "e5",  ".e5", "1,000", "$5",    "5$",    "1 2", "- 5", "--5",   "+-5",  "0x10",     "inf",
        "nan", "12a", "1.5.",  "1e5.5", "1e5e5", "5\n", "\n5", "5\r",   "1e 5", "\xd9\xa1",
    };
    for (const char* text : refused)
        EXPECT_FALSE(isNumericText(text)) << '"' << text << '"';
}

// Expected values: the decimal value of each text, as a C++ literal.
TEST(NumericText, ParseDouble)
{
    struct Case {
        const char* text;
        double value;
    };
    // A value too small for a double is accepted as 0, unlike one that is too large. The
    // comparison treats -0.0 and 0.0 as equal, so the "-0" row says nothing about the sign of the
    // result.
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2e3 ", -2000.0},
        {"+.5", 0.5},
        {"0.1", 0.1},
        {"1e-400", 0.0},
        {"-0", 0.0},
        {"1e308", 1e308},
        {"12", 12.0},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) {
        const auto v = parseDouble(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    // 1e400 fits the grammar but not a double, so it is refused rather than turned into infinity.
    for (const char* text : {"", "abc", "1e", "1,5", "1e400", "-1e400", "1e99999999999999999999", "inf"})
        EXPECT_FALSE(parseDouble(text).has_value()) << text;
}

// Expected counts by hand: the text's decimal value times 10000, a half
// ten-thousandth going to the even count.
TEST(NumericText, ParseMoneyIsExactDecimalWithTiesToEven)
{
    struct Case {
        const char* text;
        std::int64_t count;
    };
    // Ties are judged on the decimal text, not on a double: "0.00015" is exactly 1.5 counts and
    // goes to 2, whereas Money::fromDouble(0.00015) gives 1 because that double lies below the
    // tie. Rounding comes before the range check, so 922337203685477.58074 is 0.4 of a count above
    // kMax and still fits.
    const Case cases[] = {
        {"1234.5", 12'345'000},
        {"-0.25", -2'500},
        {"   7  ", 70'000},
        {"0.00005", 0}, // half, to the even 0
        {"0.00015", 2}, // half, to the even 2
        {"0.00025", 2},
        {"0.000250001", 3},
        {"-0.00015", -2},
        {"1.23456789", 12'346},
        {"10.123456", 101'235},
        {"1.5e2", 1'500'000},
        {"12345e-4", 12'345},
        {"0.000000000000000000000000000001e30", 10'000},
        {"1e14", 1'000'000'000'000'000'000},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"0e999999999999", 0},
        {"922337203685477.5807", kMax},
        {"922337203685477.58074", kMax},
        {"-922337203685477.5808", kMin},
        {"-922337203685477.58084999", kMin},
        {"0000000000000000000000000012", 120'000},
    };
    for (const auto& c : cases) {
        const auto m = parseMoney(c.text);
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->count(), c.count) << c.text;
    }
    // 922337203685477.58075 is half a count above kMax, and the even neighbour is kMax + 1, so it
    // is refused. 1e15 would need 10^19 counts, more than the 9.2 * 10^18 available.
    const char* refused[] = {
        "",
        "abc",
        "1,000",
        "1e",
        "1e15",
        "-1e15",
        "1e400",
        "1e999999999999999999999999",
        "922337203685477.5808",
        "922337203685477.58075",
        "-922337203685477.5809",
        "99999999999999999999999",
    };
    for (const char* text : refused)
        EXPECT_FALSE(parseMoney(text).has_value()) << text;
}

// Expected values by hand: nearest whole number, ties to even, within
// -32768..32767 and -2147483648..2147483647.
TEST(NumericText, ParseWholeNumbersRoundTiesToEvenWithinRange)
{
    // An empty optional means that the reader for that width must refuse the text.
    struct Case {
        const char* text;
        std::optional<std::int16_t> value16;
        std::optional<std::int32_t> value32;
    };
    // The range is applied to the rounded number. 32767.5 goes to the even 32768 and is lost to 16
    // bits, while -32768.5 goes to the even -32768 and fits. The same happens at the 32-bit ends.
    const Case cases[] = {
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"-2.5", -2, -2},
        {"0.5", 0, 0},
        {"1.5", 2, 2},
        {"2.5000001", 3, 3},
        {"-0.4", 0, 0},
        {"1e4", 10'000, 10'000},
        {" 12 ", 12, 12},
        {"32767.4", 32'767, 32'767},
        {"32767.5", std::nullopt, 32'768},
        {"-32768.5", -32'768, -32'768},
        {"-32768.6", std::nullopt, -32'769},
        {"1e5", std::nullopt, 100'000},
        {"2147483646.5", std::nullopt, 2'147'483'646},
        {"2147483647.5", std::nullopt, std::nullopt},
        {"-2147483648.5", std::nullopt, std::numeric_limits<std::int32_t>::min()},
        {"3e9", std::nullopt, std::nullopt},
        {"1e99999999999999999999", std::nullopt, std::nullopt},
        {"1e-99999999999999999999", 0, 0},
        {"", std::nullopt, std::nullopt},
        {"x", std::nullopt, std::nullopt},
        {"2,5", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInt16(c.text), c.value16) << c.text;
        EXPECT_EQ(parseInt32(c.text), c.value32) << c.text;
    }
}

// Expected values by hand, by the same rule as for texts.
TEST(NumericText, RoundDoublesToWholeNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::optional<std::int16_t> value16;
        std::optional<std::int32_t> value32;
    };
    // 0.49999999999999994 catches rounding by adding 0.5 and cutting off: that sum is already 1.0
    // in double. 4503599627370497 is 2^52 + 1, a size at which doubles have no fraction left; here
    // it must simply be out of range.
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.49999999999999994, 0, 0},
        {-0.0, 0, 0},
        {32767.49, 32'767, 32'767},
        {32767.5, std::nullopt, 32'768},
        {-32768.5, -32'768, -32'768},
        {2147483647.4, std::nullopt, 2'147'483'647},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, std::nullopt, std::numeric_limits<std::int32_t>::min()},
        {-2147483649.0, std::nullopt, std::nullopt},
        {4503599627370497.0, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {nan, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundToInt16(c.value), c.value16) << c.value;
        EXPECT_EQ(roundToInt32(c.value), c.value32) << c.value;
    }
    // The toInt forms round in the same way, -7.5 to the even -8, but throw where the roundTo
    // forms return an empty optional.
    EXPECT_EQ(toInt16(-7.5), -8);
    EXPECT_EQ(toInt32(100000.5), 100000);
    EXPECT_THROW(toInt16(40000.0), ArithmeticError);
    EXPECT_THROW(toInt32(nan), ArithmeticError);
    EXPECT_THROW(toInt32(3e9), ArithmeticError);
}

// Expected values by hand: the longest beginning that reads as a number.
TEST(NumericText, LeadingNumberReadsTheLongestBeginningAndNeverFails)
{
    const double max = std::numeric_limits<double>::max();
    // text is a std::string because one row is built at run time; a pointer into that temporary
    // would dangle.
    struct Case {
        std::string text;
        double value;
    };
    // Blanks, tabs and line feeds are skipped even between digits, so "1 2" is 12, but a carriage
    // return stops the reading and "\r5" is 0. An exponent without digits is dropped, which leaves
    // 1 for "1e+". Values too large stop at the largest double with their sign kept, instead of
    // becoming infinite.
    const Case cases[] = {
        {"100,000", 100.0},
        {"1.2.3", 1.2},
        {"abc", 0.0},
        {"", 0.0},
        {" - 5", -5.0},
        {"1 2", 12.0},
        {"\t1\n2", 12.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1e3x", 1000.0},
        {"1E-2", 0.01},
        {"1 e 2", 100.0},
        {"--5", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"-.", 0.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"+7", 7.0},
        {"10%", 10.0},
        {"12abc", 12.0},
        {"$5", 0.0},
        {"\r5", 0.0},
        {"10.123456", 10.123456},
        {"1e400", max},
        {"-1e400", -max},
        {"1e99999999999999999999", max},
        {"1e-400", 0.0},
        {std::string(500, '9'), max},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

} // namespace

TEST(NumericText, ARefusedNumberIsOutOfRangeOnlyWhenWellFormed)
{
    // A 1 with 32766 zeros is 32767 characters long and worth 10^32766, far above the largest
    // double of about 1.8 * 10^308, yet it is well formed.
    const std::string huge = "1" + std::string(32766, '0');
    struct Case {
        std::string text;
        bool isDouble; // parseDouble takes it
        bool isMoney; // parseMoney takes it
        NumberRefusal refusal; // why a refusing conversion refuses it
    };
    // refusalOf looks at the form of the text, not at whether a conversion took it:
    // "922337203685477.5807" suits both readers and still gives OutOfRange. Its answer therefore
    // has meaning only after a conversion has refused. "1e300" shows why the target matters, as it
    // fits a double but not Money.
    const Case cases[] = {
        {huge, false, false, NumberRefusal::OutOfRange},
        {"-" + huge, false, false, NumberRefusal::OutOfRange},
        {" 1e400 ", false, false, NumberRefusal::OutOfRange},
        {"-1e309", false, false, NumberRefusal::OutOfRange},
        {"1e99999999999999999999", false, false, NumberRefusal::OutOfRange},
        {"1e300", true, false, NumberRefusal::OutOfRange},
        {"922337203685477.5808", true, false, NumberRefusal::OutOfRange},
        {"922337203685477.5807", true, true, NumberRefusal::OutOfRange},
        {"1e-400", true, true, NumberRefusal::OutOfRange},
        {huge + "x", false, false, NumberRefusal::NotANumber},
        {"1e", false, false, NumberRefusal::NotANumber},
        {"1,000", false, false, NumberRefusal::NotANumber},
        {"inf", false, false, NumberRefusal::NotANumber},
        {"nan", false, false, NumberRefusal::NotANumber},
        {"", false, false, NumberRefusal::NotANumber},
        {"--1", false, false, NumberRefusal::NotANumber},
    };
    for (const Case& c : cases) {
        // Cut to 30 characters so that a failing row with huge doesn't flood the test output.
        const std::string shown = c.text.substr(0, 30);
        EXPECT_EQ(parseDouble(c.text).has_value(), c.isDouble) << shown;
        EXPECT_EQ(parseMoney(c.text).has_value(), c.isMoney) << shown;
        EXPECT_EQ(refusalOf(c.text), c.refusal) << shown;
    }
}
