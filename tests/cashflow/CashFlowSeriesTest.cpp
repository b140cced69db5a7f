/*
 * Checks the cash flow series: a table of 33 amount slots with a count of those in use, and the
 * present, future and annual worth computed from them. Expected measures are exact to the
 * ten-thousandth because each term is rounded before it is summed. The other tests cover how
 * appending, setting, removing and clearing change slots and count separately: a slot past the
 * count can hold an amount that no measure sees.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/CashFlowSeries.h"
#include "core/ArithmeticError.h"
#include "core/NumericText.h"

namespace tv {
namespace {

// A text that is no amount marks the test failed but lets it run on with zero, so the message
// names the bad text.
Money money(const char* text)
{
    const std::optional<Money> value = parseMoney(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Money());
}

// Each append is checked, so a case with more than 33 amounts fails here and not through odd
// measures later.
CashFlowSeries seriesOf(const std::vector<const char*>& amounts)
{
    CashFlowSeries series;
    for (const char* amount : amounts)
        EXPECT_TRUE(series.appendAmount(money(amount)));
    return series;
}

// Amounts run from period 0. The first three results are compared exactly as Money, the last three
// as shown with two decimals.
struct MeasureCase {
    std::vector<const char*> amounts;
    double rate;
    const char* pw;
    const char* fw;
    const char* aw; // nullptr: absent
    const char* pwText;
    const char* fwText;
    // Null together with aw. It is read only when aw is given, as comparing a string with a null
    // pointer is not allowed.
    const char* awText;
};

class Measures : public ::testing::TestWithParam<MeasureCase> { };

// In the last case, at 200 %, the present worths 0.0001 / 3 and 0.0001 / 9 round to zero, so PW
// stays 0.0001. Compounding loses nothing: 0.0009 + 0.0003 + 0.0001 = 0.0013. AW = 0.0001 x 2.25,
// rounded to 0.0002.
TEST_P(Measures, ExactPerTermRounding)
{
    const MeasureCase& c = GetParam();
    const CashFlowMeasures m = seriesOf(c.amounts).computeMeasures(c.rate);
    EXPECT_EQ(m.pw, money(c.pw));
    EXPECT_EQ(m.fw, money(c.fw));
    if (c.aw) {
        // Has to end the test when aw is missing, since the next lines dereference it.
        ASSERT_TRUE(m.aw.has_value());
        EXPECT_EQ(*m.aw, money(c.aw));
        EXPECT_EQ(formatMeasure(*m.aw), c.awText);
    } else {
        // Series of no or one amount have no period to spread the worth over, so AW must be absent
        // and not zero.
        EXPECT_FALSE(m.aw.has_value());
    }
    EXPECT_EQ(formatMeasure(m.pw), c.pwText);
    EXPECT_EQ(formatMeasure(m.fw), c.fwText);
}

// Expected values by hand, each term rounded to ten-thousandths before it is
// summed. At 10 %: 300 / 1.1 = 272.7273, 400 / 1.21 = 330.5785, 500 / 1.331 =
// 375.6574, PW = -21.0368; FW = -1331 + 363 + 440 + 500 = -28; AW = PW x A/P
// (10 %, 3) = -21.0368 x 0.402115 (textbook table) = -8.4592.
INSTANTIATE_TEST_SUITE_P(
    Series, Measures,
    ::testing::Values(
        MeasureCase{{}, 10, "0", "0", nullptr, "0.00", "0.00", nullptr},
        MeasureCase{{"1000"}, 10, "1000", "1000", nullptr, "1000.00", "1000.00", nullptr},
        MeasureCase{{"-1000", "300", "400", "500"}, 10, "-21.0368", "-28", "-8.4592", "-21.04", "-28.00", "-8.46"},
        MeasureCase{{"-1000", "300", "400", "500"}, 0, "200", "200", "66.6667", "200.00", "200.00", "66.67"},
        MeasureCase{{"-1000", "1100"}, 10, "0", "0", "0", "0.00", "0.00", "0.00"},
        // One period needs no factor beyond period 0, even at -100 %.
        MeasureCase{{"500"}, -100, "500", "500", nullptr, "500.00", "500.00", nullptr},
        // A uniform 100 from period 1 has AW 100 at negative rates too. At -10 %:
        // PW = 111.1111 + 123.4568 = 234.5679, A/P(-10 %, 2) = 0.081 / 0.19 =
        // 0.4263158, AW = 99.99999947 -> 100; at -50 %: PW = 200 + 400, A/P = 1/6.
        MeasureCase{{"0", "100", "100"}, -10, "234.5679", "190", "100", "234.57", "190.00", "100.00"},
        MeasureCase{{"0", "100", "100"}, -50, "600", "150", "100", "600.00", "150.00", "100.00"},
        // Each term is rounded to Money before it is summed: 1/3 of a ten-thousandth is lost per term.
        MeasureCase{{"0.0001", "0.0001", "0.0001"}, 200, "0.0001", "0.0013", "0.0002", "0.00", "0.00", "0.00"}));

// Amounts that are each valid Money but whose measures cannot be computed at the rate.
struct FailureCase {
    std::vector<const char*> amounts;
    double rate;
};

class MeasureFailure : public ::testing::TestWithParam<FailureCase> { };

TEST_P(MeasureFailure, ThrowsArithmeticError)
{
    const FailureCase& c = GetParam();
    const CashFlowSeries series = seriesOf(c.amounts);
    // The series is built outside the macro, so an exception while filling it cannot pass for the
    // expected one.
    EXPECT_THROW(series.computeMeasures(c.rate), ArithmeticError);
}

// Two amounts of 9 x 10^14 are valid alone, but their sum of 1.8 x 10^15 is past the limit of
// about 9.22 x 10^14, and likewise below zero. At 1e10 % the factor is about 10^8, so two periods
// of compounding turn 1 into about 10^16.
INSTANTIATE_TEST_SUITE_P(Series, MeasureFailure,
                         ::testing::Values(FailureCase{{"-1000", "300"}, -100}, // factor divides by zero
                                           FailureCase{{"900000000000000", "900000000000000"},
                                                       0}, // the sum leaves the range
                                           FailureCase{{"1", "1", "1"}, 1e10}, // a compounded term leaves the range
                                           FailureCase{{"-900000000000000", "-900000000000000"}, 0}));

// Periods 0 to 32 fill the table. The refused append must leave both the count and the last slot
// as they were.
TEST(CashFlowSeries, ThirtyThirdAppendSucceedsAndThirtyFourthIsRefused)
{
    CashFlowSeries series;
    for (int k = 0; k < 33; ++k)
        ASSERT_TRUE(series.appendAmount(Money::fromWhole(k + 1))) << k;
    EXPECT_EQ(series.count(), 33);
    EXPECT_TRUE(series.isFull());
    EXPECT_EQ(series.amount(32), Money::fromWhole(33));
    EXPECT_FALSE(series.appendAmount(Money::fromWhole(99)));
    EXPECT_EQ(series.count(), 33);
    EXPECT_EQ(series.amount(32), Money::fromWhole(33));
}

TEST(CashFlowSeries, ClearAllKeepsTheLastSlot)
{
    CashFlowSeries series;
    for (int k = 0; k < 33; ++k)
        series.appendAmount(Money::fromWhole(k + 1));
    // Clearing sets the count to 0 and zeroes slots 0 to 31 only; slot 32 keeps its 33. Code that
    // reads slots must therefore go by the count and not take a nonzero slot as in use.
    series.clearAll();
    EXPECT_EQ(series.count(), 0);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(series.amount(k), Money()) << k;
    EXPECT_EQ(series.amount(32), Money::fromWhole(33));
    EXPECT_TRUE(series.appendAmount(Money::fromWhole(7)));
    EXPECT_EQ(series.count(), 1);
}

TEST(CashFlowSeries, RemoveFromCutsTheSeriesAndZeroesTheRemovedSlots)
{
    CashFlowSeries series = seriesOf({"-1000", "1100", "5", "6", "7"});
    series.removeFrom(2);
    EXPECT_EQ(series.count(), 2);
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(series.amount(k), Money()) << k;
    // After the cut the measures must equal those of a series that never had the removed amounts,
    // so the period count behind AW has to shrink too.
    const CashFlowMeasures m = series.computeMeasures(10);
    const CashFlowMeasures expected = seriesOf({"-1000", "1100"}).computeMeasures(10);
    EXPECT_EQ(m.pw, expected.pw);
    EXPECT_EQ(m.fw, expected.fw);
    EXPECT_EQ(m.aw, expected.aw);
}

TEST(CashFlowSeries, RemoveFromAtOrPastTheEndChangesNothing)
{
    CashFlowSeries series = seriesOf({"1", "2"});
    series.setAmount(3, Money::fromWhole(9)); // a slot outside the series
    // With a count of 2, index 2 is just past the end and index 4 well past it. Neither call may
    // zero slot 3 or raise the count to the index given.
    series.removeFrom(2);
    EXPECT_EQ(series.count(), 2);
    series.removeFrom(4);
    EXPECT_EQ(series.count(), 2); // never grows over stale slots
    EXPECT_EQ(series.amount(3), Money::fromWhole(9));
    series.removeFrom(0);
    EXPECT_EQ(series.count(), 0);
    EXPECT_EQ(series.amount(0), Money());
}

TEST(CashFlowSeries, SetAmountBeyondCountChangesNoMeasureUntilAppendOverwritesIt)
{
    CashFlowSeries series = seriesOf({"-1000", "300"});
    const CashFlowMeasures before = series.computeMeasures(10);
    EXPECT_TRUE(series.setAmount(2, Money::fromWhole(5000)));
    // Index 32 is the last one setAmount accepts. Setting it leaves the count at 2, so no gap of
    // empty periods joins the series.
    EXPECT_TRUE(series.setAmount(32, Money::fromWhole(1)));
    EXPECT_EQ(series.count(), 2);
    const CashFlowMeasures after = series.computeMeasures(10);
    EXPECT_EQ(after.pw, before.pw);
    EXPECT_EQ(after.fw, before.fw);
    EXPECT_EQ(after.aw, before.aw);
    EXPECT_EQ(series.amount(2), Money::fromWhole(5000));
    // Appending writes at the index equal to the count, here 2, and so replaces the 5000 set
    // earlier.
    series.appendAmount(Money::fromWhole(400));
    EXPECT_EQ(series.amount(2), Money::fromWhole(400));
}

TEST(CashFlowSeries, SetAmountOutsideTheTableIsRefused)
{
    CashFlowSeries series;
    EXPECT_FALSE(series.setAmount(33, Money::fromWhole(1)));
    EXPECT_FALSE(series.setAmount(-1, Money::fromWhole(1)));
    // Reading outside the table gives zero and no error, so a caller cannot tell a bad index from
    // an amount of zero.
    EXPECT_EQ(series.amount(33), Money());
    EXPECT_EQ(series.amount(-1), Money());
}

TEST(FormatMeasure, TwoDecimalsHalvesAwayFromZero)
{
    // 0.005 lies exactly between two cents and goes to 0.01, its negative to -0.01. The last value
    // is the largest Money: adding half a cent to it before cutting would leave the range, yet it
    // must print as .58.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "0.00"},        {"-21.0368", "-21.04"},
        {"66.6667", "66.67"}, {"0.005", "0.01"},
        {"-0.005", "-0.01"},  {"1234567.125", "1234567.13"},
        {"-28", "-28.00"},    {"922337203685477.5807", "922337203685477.58"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatMeasure(money(value)), text) << value;
}

} // namespace
} // namespace tv
