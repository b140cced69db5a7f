/*
 * Pins down the exact text that amounts, doubles and whole numbers turn into. Three forms are
 * covered: the default text without trailing zeros, the printedNumber text with a sign place and a
 * closing blank, and the formatFixed text with a given number of decimals. Money rows start from a
 * count of ten-thousandths, so their digits are exact, while doubles go through 15 significant
 * digits and can lose their binary tail. The longer lists are tables walked by a loop that streams
 * the input, so a failure names its row.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "core/Formats.h"
#include "core/Money.h"

using namespace tv;

namespace {

// The ends of the 64-bit range are also the ends of the Money count. kMin has no positive
// counterpart, so a formatter that negated first and printed afterwards would overflow on it.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(Formats, MoneyDefaultText)
{
    // fromWhole takes units and fromCount takes ten-thousandths, so the arguments differ in scale:
    // 12'345'000 / 10000 is 1234.5.
    EXPECT_EQ(formatMoney(Money::fromWhole(1500)), "1500");
    EXPECT_EQ(formatMoney(Money::fromCount(12'345'000)), "1234.5");
    EXPECT_EQ(formatMoney(Money::fromCount(-2'500)), "-0.25");
}

// Expected texts by hand: the value rounded to 15 significant digits, trailing
// zeros and a bare point dropped.
TEST(Formats, DoubleDefaultTextHasFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    // Rounding can decide between plain and exponent form: 999999999999999.0 stays plain, but
    // 999999999999999.9 rounds up to 1E+15. At the small end 0.0001 is still plain and 0.00009
    // turns into 9E-05. An exponent carries its sign and at least two digits.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1500.0, "1500"},
        {1234.5, "1234.5"},
        {-0.25, "-0.25"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {2.5937424601000023, "2.5937424601"},
        {999999999999999.0, "999999999999999"},
        {123456789012345.6, "123456789012346"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {-2e20, "-2E+20"},
        {1.5e100, "1.5E+100"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.000099999999999999999, "0.0001"},
        {0.00009, "9E-05"},
        {1.5e-5, "1.5E-05"},
        {-1.23456789e-10, "-1.23456789E-10"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        // Never reaches a display; shown as zero rather than as "inf"/"nan".
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDouble(c.value), c.text) << c.value;
}

TEST(Formats, WholeNumberDefaultText)
{
    EXPECT_EQ(formatWhole(0), "0");
    EXPECT_EQ(formatWhole(-12), "-12");
    EXPECT_EQ(formatWhole(32767), "32767");
    EXPECT_EQ(formatWhole(kMin), "-9223372036854775808");
}

TEST(Formats, PrintedNumberHasSignPlaceAndTrailingBlank)
{
    // A number that is not negative gets a blank where the minus would stand, and zero counts as
    // not negative.
    EXPECT_EQ(printedNumber(Money::fromWhole(1000)), " 1000 ");
    EXPECT_EQ(printedNumber(Money::fromWhole(-250)), "-250 ");
    EXPECT_EQ(printedNumber(Money{}), " 0 ");
    EXPECT_EQ(printedNumber(Money::fromCount(-2'500)), "-0.25 ");
    EXPECT_EQ(printedNumber(Money::fromCount(kMin)), "-922337203685477.5808 ");

    EXPECT_EQ(printedNumber(0.1), " 0.1 ");
    EXPECT_EQ(printedNumber(-250.0), "-250 ");
    // Negative zero takes the blank too, so the sign bit alone can't decide the sign place.
    EXPECT_EQ(printedNumber(-0.0), " 0 ");
    EXPECT_EQ(printedNumber(1e20), " 1E+20 ");
    EXPECT_EQ(printedNumber(-1.5e-5), "-1.5E-05 ");

    // The braces make the argument a std::int64_t; a bare 7 is an int, which converts equally well
    // to double.
    EXPECT_EQ(printedNumber(std::int64_t{7}), " 7 ");
    EXPECT_EQ(printedNumber(std::int64_t{-250}), "-250 ");
    EXPECT_EQ(printedNumber(kMin), "-9223372036854775808 ");
}

// Expected texts by hand: the 15-digit decimal form of the double (1.005 is
// 1.00499999999999989... in binary, 1.00500000000000 to 15 digits), then halves
// away from zero at the pattern's last decimal.
TEST(Formats, FixedDoubleRoundsHalvesAwayFromZeroFromFifteenDigits)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding may carry into the whole part, as 9.995 does to give 10.00. A negative value that
    // rounds to nothing loses its minus: -0.001 gives 0.00, but -0.005 is a half and gives -0.01.
    const Case cases[] = {
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {0.005, 2, "0.01"},
        {-0.005, 2, "-0.01"},
        {-0.001, 2, "0.00"},
        {0.0049, 2, "0.00"},
        {0.0, 2, "0.00"},
        {-0.0, 4, "0.0000"},
        {1e-10, 5, "0.00000"},
        {9.995, 2, "10.00"},
        {0.99995, 4, "1.0000"},
        {-1234.5, 2, "-1234.50"},
        {1234567.891, 2, "1234567.89"},
        {1.6105100000000006, 4, "1.6105"},
        {0.16274539488251152, 5, "0.16275"},
        {0.06274539488251152, 5, "0.06275"},
        {6.144567105704685, 4, "6.1446"},
        {22.891342114093714, 4, "22.8913"},
        {0.5, 0, "1"},
        {-1.5, 0, "-2"},
        {123.456, 0, "123"},
        {0.4, 0, "0"},
        {1e20, 2, "100000000000000000000.00"},
        {-2e20, 2, "-200000000000000000000.00"},
        // Past 15 digits the shown digits are the double's own, not zeros.
        {123456789012345678.0, 2, "123456789012345680.00"},
        {1e15 + 0.25, 2, "1000000000000000.20"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
        {std::numeric_limits<double>::infinity(), 4, "0.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

// Expected texts by hand from the count of ten-thousandths (1250 is 0.125,
// a half, so 0.13).
TEST(Formats, FixedMoneyIsExactAndRoundsHalvesAwayFromZero)
{
    struct Case {
        std::int64_t count;
        int decimals;
        const char* text;
    };
    // A count of -49 is -0.0049 and shows as 0.00 without a minus, while -50 is exactly half a
    // hundredth and goes to -0.01. A count has four decimals, so a fifth is a padded zero. kMin at
    // 0 decimals drops .5808 and moves away from zero, from ...477 to ...478.
    const Case cases[] = {
        {12'345'000, 2, "1234.50"},
        {1'250, 2, "0.13"},
        {-1'250, 2, "-0.13"},
        {1'249, 2, "0.12"},
        {-49, 2, "0.00"},
        {-50, 2, "-0.01"},
        {5, 3, "0.001"},
        {-5, 3, "-0.001"},
        {16'105, 4, "1.6105"},
        {16'105, 5, "1.61050"},
        {0, 2, "0.00"},
        {0, 0, "0"},
        {12'345, 0, "1"},
        {15'000, 0, "2"},
        {-15'000, 0, "-2"},
        {99'995, 2, "10.00"},
        {kMax, 2, "922337203685477.58"},
        {kMax, 5, "922337203685477.58070"},
        {kMin, 0, "-922337203685478"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(Money::fromCount(c.count), c.decimals), c.text) << c.count << " with " << c.decimals;
}

} // namespace
