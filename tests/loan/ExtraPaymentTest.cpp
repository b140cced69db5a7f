#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "loan/Amortization.h"

namespace tv {
namespace {

std::vector<AmortizationRow> schedule(const LoanTerms& terms, Money extra)
{
    std::vector<AmortizationRow> rows;
    computeAmortizationSchedule(
        terms, [&rows](const AmortizationRow& row) { rows.push_back(row); }, extra);
    return rows;
}

std::vector<AmortizationRow> todays(const LoanTerms& terms)
{
    std::vector<AmortizationRow> rows;
    computeAmortizationSchedule(terms, [&rows](const AmortizationRow& row) { rows.push_back(row); });
    return rows;
}

// 100000 at 1 % a month for 12 months pays 8884.8789; 1115.1211 more makes
// 10000 a month. By hand: interest 1000, 910, 819.10, ...; month 11 pays the
// 5840.0869 left and its interest 58.4009, and the interest over the 11 months
// is 5898.4878.
TEST(ExtraPayment, HandWorkedTenThousandAMonth)
{
    const LoanTerms terms{Money::fromWhole(100000), 12.0, 1.0};
    const Money extra = Money::fromCount(11151211);
    const std::vector<AmortizationRow> rows = schedule(terms, extra);
    ASSERT_EQ(rows.size(), 11U);
    const Money tenThousand = Money::fromWhole(10000);
    const std::vector<std::int64_t> interest = {10000000, 9100000, 8191000, 7272910};
    const std::vector<std::int64_t> balance = {910000000, 819100000, 727291000, 634563910};
    for (std::size_t k = 0; k < interest.size(); ++k) {
        EXPECT_EQ(rows[k].payment, tenThousand);
        EXPECT_EQ(rows[k].interestPortion, Money::fromCount(interest[k]));
        EXPECT_EQ(rows[k].unpaidBalance, Money::fromCount(balance[k]));
    }
    EXPECT_EQ(rows.back().payment, Money::fromCount(58984878));
    EXPECT_EQ(rows.back().interestPortion, Money::fromCount(584009));
    EXPECT_TRUE(rows.back().unpaidBalance.isZero());
    EXPECT_EQ(rows.back().cumulativeInterest, Money::fromCount(58984878));

    const ExtraPaymentEffect effect = extraPaymentEffect(terms, extra);
    EXPECT_EQ(effect.months, 11);
    EXPECT_EQ(effect.monthsSaved, 1);
    EXPECT_EQ(effect.interest, Money::fromCount(58984878));
    EXPECT_EQ(effect.interestSaved, todays(terms).back().cumulativeInterest - Money::fromCount(58984878));
}

struct ExtraCase {
    double loan;
    double rate;
    double years;
    double extra;
    int months; // by hand
};

class ExtraPaymentLoop : public ::testing::TestWithParam<ExtraCase> { };

// Against a plain loop on ten-thousandths: the interest of the balance, the
// raised payment until what is left is smaller; every field follows from
// the sums of the months so far.
TEST_P(ExtraPaymentLoop, AgreesWithAPlainLoop)
{
    const ExtraCase& c = GetParam();
    const LoanTerms terms{Money::fromDouble(c.loan), c.rate, c.years};
    const std::vector<AmortizationRow> rows = schedule(terms, Money::fromDouble(c.extra));
    const std::vector<AmortizationRow> base = todays(terms);

    const double i = c.rate / 1200.0;
    const std::int64_t raised = base.front().payment.count() + Money::fromDouble(c.extra).count();
    std::int64_t balance = Money::fromDouble(c.loan).count();
    std::int64_t paid = 0;
    std::int64_t interestSum = 0;
    std::size_t month = 0;
    while (balance > 0 && month < base.size()) {
        const auto interest = static_cast<std::int64_t>(std::llround(static_cast<double>(balance) / 1e4 * i * 1e4));
        const std::int64_t payment =
            (month + 1 == base.size() || raised >= balance + interest) ? balance + interest : raised;
        balance = balance + interest - payment;
        paid += payment;
        interestSum += interest;
        ASSERT_LT(month, rows.size());
        const AmortizationRow& row = rows[month];
        ++month;
        EXPECT_EQ(row.month, static_cast<double>(month));
        EXPECT_EQ(row.interestPortion.count(), interest) << month;
        EXPECT_EQ(row.payment.count(), payment) << month;
        EXPECT_EQ(row.equityPortion.count(), payment - interest) << month;
        EXPECT_EQ(row.unpaidBalance.count(), balance) << month;
        EXPECT_EQ(row.totalPaid.count(), paid) << month;
        EXPECT_EQ(row.cumulativeInterest.count(), interestSum) << month;
        EXPECT_EQ(row.cumulativeEquity.count(), paid - interestSum) << month;
        EXPECT_EQ((row.interestPercent + row.equityPercent), Money::fromWhole(100));
    }
    EXPECT_EQ(rows.size(), month);
    EXPECT_EQ(static_cast<int>(month), c.months);
    EXPECT_EQ(balance, 0);
    EXPECT_EQ(rows.back().cumulativeEquity, terms.loan); // the whole loan, paid back

    const ExtraPaymentEffect effect = extraPaymentEffect(terms, Money::fromDouble(c.extra));
    EXPECT_EQ(effect.months, c.months);
    EXPECT_EQ(effect.monthsSaved, static_cast<int>(base.size()) - c.months);
    EXPECT_EQ(effect.interest.count(), interestSum);
    EXPECT_EQ(effect.interestSaved, base.back().cumulativeInterest - effect.interest);
    EXPECT_EQ(effect.interestSaved > Money(), c.rate > 0.0); // nothing to save without interest
}

INSTANTIATE_TEST_SUITE_P(Loans, ExtraPaymentLoop,
                         ::testing::Values(ExtraCase{100000, 12.0, 1.0, 1115.1211, 11},
                                           // 1580.17 a month for 30 years; with 200 more, n solves
                                           // (1 - 1.0054167^-n) = 250000 x 0.0054167 / 1780.17:
                                           // n = 264.7, so 265 months.
                                           ExtraCase{250000, 6.5, 30.0, 200, 265},
                                           // No interest: 50000 / (833.3333 + 166.6667) = 50 months.
                                           ExtraCase{50000, 0.0, 5.0, 166.6667, 50},
                                           // An extra payment above the loan pays it all in month 1.
                                           ExtraCase{1000, 12.0, 1.0, 5000, 1},
                                           // A tiny extra payment saves no month, only interest.
                                           ExtraCase{100000, 12.0, 1.0, 0.01, 12}));

// The schedule without an extra payment comes from the formulas, the one with
// it from the running balance; for a ten-thousandth more a month their
// roundings alone would make the interest saved -0.0001. It saves nothing.
TEST(ExtraPayment, ATinyExtraPaymentSavesNoLessThanNothing)
{
    const LoanTerms terms{Money::fromDouble(123456.78), 3.0, 1.0};
    for (const std::int64_t extra : {1, 2}) {
        const std::vector<AmortizationRow> rows = schedule(terms, Money::fromCount(extra));
        ASSERT_GT(rows.back().cumulativeInterest, todays(terms).back().cumulativeInterest); // the roundings
        const ExtraPaymentEffect effect = extraPaymentEffect(terms, Money::fromCount(extra));
        EXPECT_EQ(effect.monthsSaved, 0);
        EXPECT_TRUE(effect.interestSaved.isZero());
        EXPECT_EQ(effect.interest, rows.back().cumulativeInterest);
    }
}

// With no extra payment, or a loan with nothing to pay early, the schedule is
// today's, row for row; a negative extra payment is refused.
TEST(ExtraPayment, ZeroGivesTodaysSchedule)
{
    for (const LoanTerms& terms : {LoanTerms{Money::fromWhole(100000), 12.0, 1.0},
                                   LoanTerms{Money::fromWhole(123456), 7.25, 2.55}, // a part month
                                   LoanTerms{Money::fromWhole(50000), 0.0, 30.0}}) {
        EXPECT_EQ(schedule(terms, Money()), todays(terms));
        const ExtraPaymentEffect effect = extraPaymentEffect(terms, Money());
        EXPECT_EQ(effect.months, static_cast<int>(todays(terms).size()));
        EXPECT_EQ(effect.monthsSaved, 0);
        EXPECT_TRUE(effect.interestSaved.isZero());
    }
    for (const Money loan : {Money(), Money::fromWhole(-5000)}) {
        const LoanTerms terms{loan, 12.0, 1.0};
        EXPECT_EQ(schedule(terms, Money::fromWhole(100)), todays(terms));
    }
    EXPECT_THROW(schedule({Money::fromWhole(1000), 12.0, 1.0}, Money::fromWhole(-1)), ArithmeticError);
}

} // namespace
} // namespace tv
