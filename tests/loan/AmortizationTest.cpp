#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "loan/Amortization.h"

namespace tv {
namespace {

std::vector<AmortizationRow> schedule(const LoanTerms& terms)
{
    std::vector<AmortizationRow> rows;
    computeAmortizationSchedule(terms, [&rows](const AmortizationRow& row) { rows.push_back(row); });
    return rows;
}

// The row as the grid shows it: the month, then the ten amounts to the cent.
std::vector<std::string> cents(const AmortizationRow& row)
{
    std::vector<std::string> texts{formatWhole(static_cast<std::int64_t>(row.month))};
    for (const Money amount :
         {row.unpaidBalance, row.payment, row.equityPortion, row.interestPortion, row.totalPaid, row.cumulativeInterest,
          row.cumulativeEquity, row.interestPercent, row.cumulativeInterestPercent, row.equityPercent})
        texts.push_back(formatFixed(amount, 2));
    return texts;
}

using Texts = std::vector<std::string>;

// The payment from the 1 % table of engineering-economy textbooks: A/P(1 %, 12)
// = 0.0888488, 100000 x 0.0888488 = 8884.88; month 1 by hand: interest 1000,
// equity 7884.88, balance 92115.12.
TEST(Amortization, OneYearLoanAtTwelvePercent)
{
    const auto rows = schedule({Money::fromWhole(100000), 12.0, 1.0});
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].payment, Money::fromCount(88848789)); // 8884.8789 in full
    EXPECT_EQ(cents(rows[0]), (Texts{"1", "92115.12", "8884.88", "7884.88", "1000.00", "8884.88", "1000.00", "7884.88",
                                     "11.26", "11.26", "88.74"}));
    EXPECT_EQ(cents(rows[1]), (Texts{"2", "84151.39", "8884.88", "7963.73", "921.15", "17769.76", "1921.15", "15848.61",
                                     "10.37", "10.81", "89.63"}));
    const Texts last = cents(rows[11]);
    EXPECT_EQ(last[0], "12");
    EXPECT_EQ(last[1], "0.00");
    EXPECT_EQ(last[5], "106618.55");
    EXPECT_EQ(last[6], "6618.55");
    EXPECT_EQ(last[7], "100000.00");
    // E and I are rounded apart, so their sum may miss A by a ten-thousandth.
    EXPECT_EQ((rows[11].equityPortion + rows[11].interestPortion).count(), 88848789);
    EXPECT_EQ(rows[11].cumulativeEquity, Money::fromCount(1000000004));
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].month, static_cast<double>(k + 1));
}

TEST(Amortization, RowCounts)
{
    struct Case {
        double years;
        std::size_t rows;
    };
    const Case cases[] = {{1.0, 12}, {2.5, 30}, {2.55, 31}, {1.0 / 24.0, 1}, {0.0, 0}, {-3.0, 0}};
    for (const Case& c : cases) {
        const LoanTerms terms{Money::fromWhole(50000), 6.0, c.years};
        EXPECT_EQ(schedule(terms).size(), c.rows) << c.years;
        EXPECT_EQ(scheduleRowCount(terms), static_cast<int>(c.rows)) << c.years;
    }
}

TEST(Amortization, FractionalLengthEndsBeyondTheLoan)
{
    const auto rows = schedule({Money::fromWhole(100000), 12.0, 2.55});
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[30].month, 31.0);
    EXPECT_TRUE(rows[30].unpaidBalance.isNegative());
    EXPECT_FALSE(rows[29].unpaidBalance.isNegative());
}

TEST(Amortization, NegativeRateRecoversTheLoanByTheCapitalRecoveryFactor)
{
    // By hand at -1 % a month over 12 months: 0.99^12 = 0.886384871..., so
    // A/P = 0.01 x 0.886384871 / (1 - 0.886384871) = 0.0780164..., a payment
    // of 9361.97; month 1: interest -1200.00, equity 9361.97 + 1200 =
    // 10561.97, balance 120000 - 10561.97 = 109438.03. The balance then
    // reaches 0 in month 12 (with 1/n as A/P it never did).
    const auto rows = schedule({Money::fromWhole(120000), -12.0, 1.0});
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(formatFixed(rows[0].payment, 2), "9361.97");
    EXPECT_EQ(cents(rows[0]), (Texts{"1", "109438.03", "9361.97", "10561.97", "-1200.00", "9361.97", "-1200.00",
                                     "10561.97", "-12.82", "-12.82", "112.82"}));
    EXPECT_EQ(formatFixed(rows[11].unpaidBalance, 2), "0.00");
}

TEST(Amortization, ZeroRateTakesTheLimitsOfTheFormulas)
{
    // U = A (n - m), E = A, I = 0. A rate too small to change 1 + i counts as 0.
    for (const double rate : {0.0, 1e-20, -1e-20}) {
        const auto rows = schedule({Money::fromWhole(120000), rate, 1.0});
        ASSERT_EQ(rows.size(), 12u) << rate;
        for (const AmortizationRow& row : rows) {
            const auto m = static_cast<std::int64_t>(row.month);
            EXPECT_EQ(row.payment, Money::fromWhole(10000));
            EXPECT_EQ(row.unpaidBalance, Money::fromWhole(10000 * (12 - m))) << m;
            EXPECT_EQ(row.equityPortion, Money::fromWhole(10000));
            EXPECT_EQ(row.interestPortion, Money());
            EXPECT_EQ(row.totalPaid, Money::fromWhole(10000 * m));
            EXPECT_EQ(row.cumulativeInterest, Money());
            EXPECT_EQ(row.cumulativeEquity, Money::fromWhole(10000 * m));
            EXPECT_EQ(row.interestPercent, Money());
            EXPECT_EQ(row.cumulativeInterestPercent, Money());
            EXPECT_EQ(row.equityPercent, Money::fromWhole(100));
        }
    }
    // A fractional length at 0 %: the month past the end owes a negative part.
    const auto rows = schedule({Money::fromWhole(900), 0.0, 0.375}); // n = 4.5
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].payment, Money::fromWhole(200));
    EXPECT_EQ(rows[0].unpaidBalance, Money::fromWhole(700));
    EXPECT_EQ(rows[4].unpaidBalance, Money::fromWhole(-100));
}

TEST(Amortization, ZeroLoanHasNoPercentages)
{
    const auto rows = schedule({Money(), 12.0, 1.0});
    ASSERT_EQ(rows.size(), 12u);
    for (const AmortizationRow& row : rows) {
        EXPECT_EQ(cents(row), (Texts{formatWhole(static_cast<std::int64_t>(row.month)), "0.00", "0.00", "0.00", "0.00",
                                     "0.00", "0.00", "0.00", "0.00", "0.00", "100.00"}));
    }
}

TEST(Amortization, LongestScheduleIsTheSixteenBitCounter)
{
    EXPECT_EQ(scheduleRowCount({Money::fromWhole(1000), 1.0, 32767.0 / 12.0}), 32767);
    EXPECT_EQ(scheduleRowCount({Money::fromWhole(1000), 1.0, 2731.0}), std::nullopt);
    EXPECT_EQ(scheduleRowCount({Money::fromWhole(1000), 1.0, 1e308}), std::nullopt);

    int handed = 0;
    const auto count = [&handed](const AmortizationRow&) { ++handed; };
    EXPECT_THROW(computeAmortizationSchedule({Money::fromWhole(1000), 1.0, 2731.0}, count), ArithmeticError);
    EXPECT_EQ(handed, 0);

    const LoanTerms longest{Money::fromWhole(1000), 1.0, 32767.0 / 12.0};
    AmortizationRow last;
    computeAmortizationSchedule(longest, [&](const AmortizationRow& row) {
        ++handed;
        last = row;
    });
    EXPECT_EQ(handed, 32767);
    EXPECT_EQ(last.month, 32767.0);
    EXPECT_EQ(last.unpaidBalance, Money());
}

// Which terms give a schedule that pays the loan back. The first rows are the
// issue's examples: -3 % a year, and 2.55 years = 30.6 months.
TEST(Amortization, TermsThatDoNotRepayTheLoan)
{
    struct Case {
        double rate;
        double years;
        LoanTermsProblem problem;
        double months;
    };
    const Case cases[] = {
        {-3.0, 1.0, LoanTermsProblem::NegativeRate, 12.0},
        {12.0, 2.55, LoanTermsProblem::PartMonth, 2.55 * 12.0},
        {-1e-300, 1.0, LoanTermsProblem::NegativeRate, 12.0},
        {12.0, 0.05, LoanTermsProblem::PartMonth, 0.05 * 12.0},
        {12.0, 2.5833, LoanTermsProblem::PartMonth, 2.5833 * 12.0},
        // 31 / 12 to 15 digits, times 12, is 30.99999999999996: 31 months.
        {12.0, 2.58333333333333, LoanTermsProblem::None, 31.0},
        {12.0, 1.0 / 12.0, LoanTermsProblem::None, 1.0},
        {12.0, 2730.58333333333, LoanTermsProblem::None, 32767.0},
        {0.0, 2.5, LoanTermsProblem::None, 30.0},
        {-0.0, 1.0, LoanTermsProblem::None, 12.0},
        // No month at all: nothing is owed past an end.
        {12.0, 0.0, LoanTermsProblem::None, 0.0},
        {12.0, -2.55, LoanTermsProblem::None, -2.55 * 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " % over " << c.years << " years");
        const LoanTerms terms{Money::fromWhole(1000), c.rate, c.years};
        EXPECT_EQ(checkLoanTerms(terms), c.problem);
        EXPECT_EQ(monthCount(terms), c.months);
    }
    // A whole number of months reached through years ends with nothing owed.
    const auto rows = schedule({Money::fromWhole(1000), 6.0, 2.58333333333333});
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows.back().unpaidBalance, Money());
}

TEST(Amortization, FailuresAreArithmeticErrors)
{
    struct Case {
        LoanTerms terms;
        std::string reason;
    };
    const Case cases[] = {
        // (1.025)^32760 is beyond the double range: the payment factor fails.
        {{Money::fromWhole(100000), 30.0, 2730.0}, "the interest over this length is beyond the range of numbers"},
        // The total paid passes the Money range in month 72.
        {{Money::fromWhole(900000000000000), 12.0, 10.0}, "the amounts of month 72 are beyond the range of amounts"},
        // -1200 %: zero raised to a negative power.
        {{Money::fromWhole(1000), -1200.0, 1.0}, "the interest of month 1 is beyond the range of numbers"},
    };
    for (const Case& c : cases) {
        try {
            computeAmortizationSchedule(c.terms, [](const AmortizationRow&) {});
            ADD_FAILURE() << c.reason;
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
    }
}

} // namespace
} // namespace tv
