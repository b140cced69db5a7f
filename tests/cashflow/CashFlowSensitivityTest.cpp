#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/CashFlowSensitivity.h"
#include "core/NumericText.h"

namespace tv {
namespace {

CashFlowSeries seriesOf(const std::vector<double>& amounts)
{
    CashFlowSeries series;
    for (const double amount : amounts)
        EXPECT_TRUE(series.appendAmount(Money::fromDouble(amount)));
    return series;
}

Money money(const char* text)
{
    return parseMoney(text).value_or(Money::fromWhole(-1234567));
}

struct BreakEvenCase {
    std::vector<double> amounts;
    int period;
    double rate;
    const char* amount; // nullptr: refused
};

class BreakEven : public ::testing::TestWithParam<BreakEvenCase> { };

// With the break-even amount in its period the worth at the rate is zero, to
// the rounding of the amounts to ten-thousandths.
TEST_P(BreakEven, AmountMakesTheWorthZero)
{
    const BreakEvenCase& c = GetParam();
    CashFlowSeries series = seriesOf(c.amounts);
    const BreakEvenAmount found = breakEvenAmount(series, c.period, c.rate);
    if (!c.amount) {
        EXPECT_FALSE(found.amount.has_value());
        EXPECT_FALSE(found.reason.empty());
        return;
    }
    ASSERT_TRUE(found.amount.has_value()) << found.reason;
    EXPECT_EQ(*found.amount, money(c.amount));
    ASSERT_TRUE(series.setAmount(static_cast<std::int16_t>(c.period), *found.amount));
    EXPECT_LE(std::fabs(series.presentWorth(c.rate).toDouble()), 0.0002);
}

// At 10 % the others' worths are 454.5455, 413.2231 and 375.6574 (periods 1
// to 3) and -1000: period 0 needs -(1243.4260); period 3 needs
// (1000 - 867.7686) x 1.331 = 176.0000.
INSTANTIATE_TEST_SUITE_P(Flows, BreakEven,
                         ::testing::Values(BreakEvenCase{{-1000, 500, 500, 500}, 0, 10.0, "-1243.426"},
                                           BreakEvenCase{{-1000, 500, 500, 500}, 3, 10.0, "176"},
                                           BreakEvenCase{{-1000, 500, 500, 500}, 1, 0.0, "0"},
                                           BreakEvenCase{{-1000, 500, 500, 500}, 4, 10.0, nullptr},
                                           BreakEvenCase{{-1000, 500, 500, 500}, -1, 10.0, nullptr},
                                           BreakEvenCase{{-1000, 500, 500, 500}, 2, -100.0, nullptr},
                                           BreakEvenCase{{-1000, 500, 500, 500}, 2, -150.0, nullptr},
                                           BreakEvenCase{{-1000, 500, 500, 500}, 2, NAN, nullptr},
                                           // (1 + 10000)^32 is beyond the Money range.
                                           BreakEvenCase{std::vector<double>(33, -1000.0), 32, 1e6, nullptr}));

TEST(Sensitivity, TableByHand)
{
    const CashFlowSeries series = seriesOf({-1000, 500, 500, 500});
    const std::vector<SensitivityRow> rows = sensitivityTable(series, 10.0);
    ASSERT_EQ(rows.size(), 11U);
    // Rate 5 % and 15 %: terms rounded to ten-thousandths, summed.
    // First amount -500 and -1500; later amounts 250 and 750 each.
    const SensitivityRow down{-50, money("361.624"), money("743.426"), money("-378.287")};
    const SensitivityRow none{0, money("243.426"), money("243.426"), money("243.426")};
    const SensitivityRow up{50, money("141.6125"), money("-256.574"), money("865.139")};
    EXPECT_EQ(rows.front(), down);
    EXPECT_EQ(rows[5], none);
    EXPECT_EQ(rows.back(), up);
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].changePercent, -50 + 10 * static_cast<int>(k));

    const std::vector<SensitivityPoint> later = sensitivitySeries(rows, SensitivityQuantity::LaterAmounts);
    ASSERT_EQ(later.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(later[k], (SensitivityPoint{rows[k].changePercent, *rows[k].laterAmounts}));
}

// At no change every line is the worth at the rate, however large the
// amounts; steps that do not divide 50 give no table.
TEST(Sensitivity, StepsAndTheUnchangedRow)
{
    const CashFlowSeries series = seriesOf({-123456789012.3456, 98765432109.8765, 55555555555.5555});
    const Money base = series.presentWorth(7.5);
    struct Case {
        int step;
        std::size_t rows;
    };
    for (const Case& c : {Case{10, 11U}, Case{5, 21U}, Case{50, 3U}, Case{7, 0U}, Case{0, 0U}, Case{60, 0U}}) {
        const std::vector<SensitivityRow> rows = sensitivityTable(series, 7.5, c.step);
        ASSERT_EQ(rows.size(), c.rows) << c.step;
        for (const SensitivityRow& row : rows) {
            if (row.changePercent == 0) {
                EXPECT_EQ(row, (SensitivityRow{0, base, base, base}));
            }
        }
        for (const SensitivityQuantity q :
             {SensitivityQuantity::Rate, SensitivityQuantity::FirstAmount, SensitivityQuantity::LaterAmounts})
            EXPECT_EQ(sensitivitySeries(rows, q).size(), c.rows);
    }
}

// A rate of -100 % after the change has no worth: that row's rate is empty
// and the rate's line leaves it out.
TEST(Sensitivity, RowsWithoutAWorthAreLeftOutOfTheLine)
{
    const CashFlowSeries series = seriesOf({-1000, 500, 500, 500});
    const std::vector<SensitivityRow> rows = sensitivityTable(series, -200.0);
    ASSERT_EQ(rows.size(), 11U);
    EXPECT_EQ(rows.front().rate, std::nullopt); // -200 % x 0.5 = -100 %
    EXPECT_TRUE(rows.back().rate.has_value()); // -300 %: (-2)^t, a value
    EXPECT_EQ(sensitivitySeries(rows, SensitivityQuantity::Rate).size(), 10U);
}

} // namespace
} // namespace tv
