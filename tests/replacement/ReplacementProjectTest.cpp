/*
 * Checks the year-by-year cost table a ReplacementProject builds, and the service life and
 * keep-or-replace decision drawn from it. Small helpers set a rate, append rows by one of two
 * entry paths, and read a field back as a plain list, so a test can compare a whole column at
 * once. The rate has to be in place before a row is appended, because the append itself works out
 * the charge and the EUAC. Later tests cover the limits: removal, a full table, amounts out of
 * range and unusable rates.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "replacement/ReplacementProject.h"

namespace tv {
namespace {

Money m(double value)
{
    return Money::fromDouble(value);
}

// Input for one row: market value, then annual expenses. The year is not stored; it follows from
// the position in the list, starting at 0.
struct MvAe {
    double mv;
    double ae;
};

// Sets the same rate again before each row, which leaves earlier rows alone. With an empty list
// the rate is never set and stays 0. A refused row is reported but does not stop the build.
ReplacementProject byMarketValue(double percent, const std::vector<MvAe>& rows)
{
    ReplacementProject p;
    for (const MvAe& r : rows) {
        p.setCostOfCapital(percent);
        EXPECT_TRUE(p.appendMarketValueRow(m(r.mv), m(r.ae)));
    }
    return p;
}

// Enters only the total marginal cost per year, starting with year 0, so market value, loss,
// charge and expenses play no part in these rows.
ReplacementProject byTmc(double percent, const std::vector<double>& tmcs)
{
    ReplacementProject p;
    p.setCostOfCapital(percent);
    for (double tmc : tmcs)
        EXPECT_TRUE(p.appendTotalMarginalCostRow(m(tmc)));
    return p;
}

// Takes a pointer to member, so one helper serves every Money field, including eoy, which holds
// the year as Money too. Only the first count rows are read.
std::vector<double> column(const ReplacementProject& p, Money ReplacementRow::*field)
{
    std::vector<double> values;
    for (int k = 0; k < p.count; ++k)
        values.push_back((p.row(k).*field).toDouble());
    return values;
}

TEST(ReplacementProject, NewProjectIsEmptyAtRateZero)
{
    // Year 0 with a zero amount is the answer when there is no service life, so callers can test
    // the year for 0.
    const ReplacementProject p;
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.costOfCapital, 0.0);
    EXPECT_EQ(p.taxRate, 0.0);
    EXPECT_FALSE(p.afterTax);
    EXPECT_EQ(p.economicServiceLife(), (EconomicServiceLife{0, Money()}));
}

// By hand at 10 %: TMC = loss + 10 % of last year's value + expenses; EUAC of
// year 2 = (4000 / 1.1 + 3800 / 1.21) x A/P(10 %, 2) = 6776.86 x 0.576190 =
// 3904.76, in whole units 3905 (A/P from the textbook 10 % table).
TEST(ReplacementProject, TenPercentExampleGivesEveryColumn)
{
    const ReplacementProject p =
        byMarketValue(10, {{10000, 0}, {8000, 1000}, {6500, 1500}, {5000, 2000}, {4000, 3500}, {3000, 5000}});
    ASSERT_EQ(p.count, 6);
    EXPECT_EQ(column(p, &ReplacementRow::eoy), (std::vector<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(column(p, &ReplacementRow::marketValue), (std::vector<double>{10000, 8000, 6500, 5000, 4000, 3000}));
    EXPECT_EQ(column(p, &ReplacementRow::lossInMarketValue), (std::vector<double>{0, 2000, 1500, 1500, 1000, 1000}));
    EXPECT_EQ(column(p, &ReplacementRow::costOfCapitalCharge), (std::vector<double>{0, 1000, 800, 650, 500, 400}));
    EXPECT_EQ(column(p, &ReplacementRow::annualExpenses), (std::vector<double>{0, 1000, 1500, 2000, 3500, 5000}));
    EXPECT_EQ(column(p, &ReplacementRow::totalMarginalCost), (std::vector<double>{0, 4000, 3800, 4150, 5000, 6400}));
    EXPECT_EQ(column(p, &ReplacementRow::euac), (std::vector<double>{0, 4000, 3905, 3979, 4199, 4559}));
    // Year 0 has the smallest EUAC in the column, 0, yet year 2 is the answer: the search has to
    // start at year 1.
    EXPECT_EQ(p.economicServiceLife(), (EconomicServiceLife{2, m(3905)}));
    // The rate is entered in percent and held as a fraction: 10 becomes 0.1.
    EXPECT_EQ(p.costOfCapital, 0.1);
}

TEST(ReplacementProject, YearZeroRowIgnoresTheRate)
{
    // Year 0 has no earlier year to lose value from or charge capital on, so its TMC is the
    // expenses alone, 777, whatever the rate. Negative rates are accepted too.
    for (double percent : {0.0, 10.0, -50.0, 250.0}) {
        ReplacementProject p;
        p.setCostOfCapital(percent);
        ASSERT_TRUE(p.appendMarketValueRow(m(12345.5), m(777)));
        const ReplacementRow& r = p.row(0);
        EXPECT_EQ(r.lossInMarketValue, Money()) << percent;
        EXPECT_EQ(r.costOfCapitalCharge, Money()) << percent;
        EXPECT_EQ(r.totalMarginalCost, m(777)) << percent;
        EXPECT_EQ(r.euac, Money()) << percent;
    }
}

// Both lists begin with year 0, so euacs has one entry per TMC and its first is 0.
struct EuacCase {
    const char* name;
    double percent;
    std::vector<double> tmcs; // years 0, 1, ...
    std::vector<double> euacs;
    EconomicServiceLife esl;
};

// By hand: "500 then 1500 at 10%": (500 / 1.1 + 1500 / 1.21) x 0.576190 =
// 976.2; at 0 % the EUAC is the plain mean of the TMCs.
TEST(ReplacementProject, EuacAndServiceLifeTable)
{
    // Halves go to the even unit: (2 + 3) / 2 = 2.5 gives 2, while (3 + 4) / 2 = 3.5 gives 4. The
    // -2.5 case also shows that service life compares rounded EUACs: year 2 is lower before
    // rounding, but both years show -2, so year 1 wins.
    const std::vector<EuacCase> cases = {
        {"constant 1000 at 10%", 10, {0, 1000, 1000, 1000, 1000}, {0, 1000, 1000, 1000, 1000}, {1, m(1000)}},
        {"500 then 1500 at 10%", 10, {0, 500, 1500}, {0, 500, 976}, {1, m(500)}},
        {"2.5 rounds to even 2", 0, {0, 2, 3}, {0, 2, 2}, {1, m(2)}},
        {"3.5 rounds to even 4", 0, {0, 3, 4}, {0, 3, 4}, {1, m(3)}},
        {"-2.5 rounds to even -2", 0, {0, -2, -3}, {0, -2, -2}, {1, m(-2)}},
        {"year 0 TMC never enters", 0, {99999, 10, 20}, {0, 10, 15}, {1, m(10)}},
        {"only year 0", 10, {500}, {0}, {0, Money()}},
    };
    for (const EuacCase& c : cases) {
        const ReplacementProject p = byTmc(c.percent, c.tmcs);
        EXPECT_EQ(column(p, &ReplacementRow::euac), c.euacs) << c.name;
        EXPECT_EQ(p.economicServiceLife(), c.esl) << c.name;
    }
}

TEST(ReplacementProject, RateZeroTieGoesToTheEarlierYear)
{
    const ReplacementProject p = byMarketValue(0, {{10000, 0}, {8000, 1000}, {6500, 1500}, {5000, 2000}});
    EXPECT_EQ(column(p, &ReplacementRow::totalMarginalCost), (std::vector<double>{0, 3000, 3000, 3500}));
    EXPECT_EQ(column(p, &ReplacementRow::euac), (std::vector<double>{0, 3000, 3000, 3167}));
    EXPECT_EQ(p.economicServiceLife(), (EconomicServiceLife{1, m(3000)}));
}

TEST(ReplacementProject, ServiceLifeIsTheYearOfTheLowestEuacOfAllYears)
{
    struct Case {
        const char* name;
        std::vector<double> euacs; // stored EUACs of years 1, 2, ..., as a file brings them
        EconomicServiceLife esl;
    };
    const std::vector<Case> cases = {
        // The example: a rise in year 2 (an overhaul) and a new low in
        // year 3; the lowest of 100, 120 and 50 is 50, in year 3.
        {"rise then a lower low", {100, 120, 50}, {3, m(50)}},
        // The 10 % market value example above: lowest 3905 in year 2.
        {"textbook shape", {4000, 3905, 3979, 4199, 4559}, {2, m(3905)}},
        {"steady fall", {100, 90, 50}, {3, m(50)}},
        {"tie after a rise goes to the earlier year", {50, 120, 50}, {1, m(50)}},
        {"tie at the start", {3000, 3000, 3167}, {1, m(3000)}},
        {"negative EUACs", {-5, -10, 3, -10}, {2, m(-10)}},
        {"year 1 only", {100}, {1, m(100)}},
        {"only year 0", {}, {0, Money()}},
    };
    for (const Case& c : cases) {
        ReplacementProject p;
        // Fills the rows directly instead of appending, so the EUACs can take any shape without
        // matching TMCs. The extra one counts year 0, which sits at index 0 ahead of the listed
        // years.
        p.count = static_cast<std::int16_t>(c.euacs.size() + 1);
        for (std::size_t k = 0; k < c.euacs.size(); ++k)
            p.rows[k + 1].euac = m(c.euacs[k]);
        EXPECT_EQ(p.economicServiceLife(), c.esl) << c.name;
    }
}

TEST(ReplacementProject, ServiceLifeOfAnOverhaulShapeEnteredByTmc)
{
    // At rate 0 the EUAC is the plain average of the TMCs of years 1 to n:
    // 100 / 1 = 100, (100 + 140) / 2 = 120, (100 + 140 - 90) / 3 = 50.
    const ReplacementProject p = byTmc(0, {0, 100, 140, -90});
    EXPECT_EQ(column(p, &ReplacementRow::euac), (std::vector<double>{0, 100, 120, 50}));
    EXPECT_EQ(p.economicServiceLife(), (EconomicServiceLife{3, m(50)}));
}

TEST(ReplacementProject, EuacRoundsToTenThousandthsFirstThenToWholeUnits)
{
    // Year 5 at rate 0: 17.4998 / 5 = 3.49996, which becomes 3.5000 and then 4;
    // rounded straight to whole units it would be 3.
    const ReplacementProject p = byTmc(0, {0, 3.4999, 3.4999, 3.5, 3.5, 3.5});
    EXPECT_EQ(p.row(5).euac, m(4));
    // fromCount takes ten-thousandths, so 34999 is 3.4999. Exactly 2.5 goes to the even 2, but
    // -25001, just past the half, goes to -3.
    EXPECT_EQ(roundToWholeUnits(Money::fromCount(34999)), m(3));
    EXPECT_EQ(roundToWholeUnits(Money::fromCount(35000)), m(4));
    EXPECT_EQ(roundToWholeUnits(Money::fromCount(25000)), m(2));
    EXPECT_EQ(roundToWholeUnits(Money::fromCount(-25000)), m(-2));
    EXPECT_EQ(roundToWholeUnits(Money::fromCount(-25001)), m(-3));
    // The largest count ends in .5807, so it would round up to a whole unit that no longer fits 64
    // bits; this throws instead of wrapping.
    EXPECT_THROW(roundToWholeUnits(Money::fromCount(std::numeric_limits<std::int64_t>::max())), ArithmeticError);
}

TEST(ReplacementProject, DecisionTable)
{
    EXPECT_EQ(replacementDecision(m(3905), m(3905)), ReplacementDecision::Indifferent);
    EXPECT_EQ(replacementDecision(m(3905), m(3906)), ReplacementDecision::ReplaceDefender);
    EXPECT_EQ(replacementDecision(m(3905), m(3904)), ReplacementDecision::KeepDefender);
    // The amounts are compared with their signs: -1 is lower than 0, so the second one wins.
    EXPECT_EQ(replacementDecision(Money(), m(-1)), ReplacementDecision::KeepDefender);
}

TEST(ReplacementProject, RemoveLastThenAppendReusesTheYear)
{
    ReplacementProject p = byMarketValue(10, {{10000, 0}, {8000, 1000}, {6500, 1500}});
    ASSERT_TRUE(p.removeLastRow());
    EXPECT_EQ(p.count, 2);
    ASSERT_TRUE(p.appendMarketValueRow(m(7000), m(100)));
    // The new row builds on year 1, not on the removed row: loss 8000 - 7000 = 1000, charge 10 %
    // of 8000 = 800, and with expenses of 100 the TMC is 1900.
    EXPECT_EQ(p.row(2).eoy, m(2));
    EXPECT_EQ(p.row(2).lossInMarketValue, m(1000));
    EXPECT_EQ(p.row(2).costOfCapitalCharge, m(800));
    EXPECT_EQ(p.row(2).totalMarginalCost, m(1900));
}

TEST(ReplacementProject, RowAfterATmcRowStartsFromMarketValueZero)
{
    ReplacementProject p = byTmc(10, {0, 500});
    ASSERT_TRUE(p.appendMarketValueRow(m(-100), m(50)));
    // The TMC row before it counts as market value 0, so falling to -100 is a loss of 100, and 10
    // % of 0 leaves no charge.
    EXPECT_EQ(p.row(2).lossInMarketValue, m(100));
    EXPECT_EQ(p.row(2).costOfCapitalCharge, Money());
    EXPECT_EQ(p.row(2).totalMarginalCost, m(150));
}

TEST(ReplacementProject, ClearAndRemoveKeepTheSettings)
{
    ReplacementProject p = byTmc(7, {1, 2});
    p.taxRate = 0.3;
    p.afterTax = true;
    p.clearRows();
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.costOfCapital, 0.07);
    EXPECT_EQ(p.taxRate, 0.3);
    EXPECT_TRUE(p.afterTax);
    // Removing from an empty project returns false and must not push count below 0.
    EXPECT_FALSE(p.removeLastRow());
    EXPECT_EQ(p.count, 0);
}

TEST(ReplacementProject, HoldsThirtyThreeRowsAndRefusesTheThirtyFourth)
{
    ReplacementProject p;
    p.setCostOfCapital(10);
    for (int k = 0; k < ReplacementRowCapacity; ++k)
        ASSERT_TRUE(p.appendTotalMarginalCostRow(m(1000)));
    // 33 rows are years 0 to 32, so the last year is one less than the count.
    EXPECT_EQ(p.count, 33);
    EXPECT_EQ(p.row(32).eoy, m(32));
    EXPECT_EQ(p.row(32).euac, m(1000));
    const ReplacementProject before = p;
    // A full table is refused with false, not an exception, and by both entry paths.
    EXPECT_FALSE(p.appendTotalMarginalCostRow(m(1)));
    EXPECT_FALSE(p.appendMarketValueRow(m(1), m(1)));
    EXPECT_TRUE(p.sameAs(before));
}

// A failure throws and leaves the project exactly as it was.
TEST(ReplacementProject, FailuresThrowAndChangeNothing)
{
    const Money top = Money::fromCount(std::numeric_limits<std::int64_t>::max());
    struct Case {
        const char* name;
        double percent;
        std::vector<MvAe> rows; // entered before
        bool byMarketValue;
        Money amount; // the MV or TMC of the failing row
    };
    // Money ends near 9.22e14. At -100 % the divisor 1 + rate is 0, which matters only from year
    // 1, so the year 0 row still goes in. The others overflow: 9e14 + 9e14 as a sum, -9e14 minus
    // the top as a loss, and 1000 % of 9e14 as a charge.
    const std::vector<Case> cases = {
        {"-100 % has no present worth factor", -100, {{0, 0}}, false, m(1000)},
        {"sum of present worths leaves the range", 0, {{0, 0}, {0, 9e14}}, false, m(9e14)},
        {"loss leaves the range", 0, {{-9e14, 0}}, true, top},
        {"charge leaves the range", 1000, {{9e14, 0}}, true, m(9e14)},
    };
    for (const Case& c : cases) {
        ReplacementProject p = byMarketValue(c.percent, c.rows);
        const ReplacementProject before = p;
        EXPECT_THROW(c.byMarketValue ? p.appendMarketValueRow(c.amount, Money())
                                     : p.appendTotalMarginalCostRow(c.amount),
                     ArithmeticError)
            << c.name;
        EXPECT_TRUE(p.sameAs(before)) << c.name;
    }
}

TEST(ReplacementProject, RateMustBeFinite)
{
    ReplacementProject p;
    // A valid rate goes in first, so the check for 0.125 shows that the rejected values did not
    // replace it.
    p.setCostOfCapital(12.5);
    EXPECT_THROW(p.setCostOfCapital(std::numeric_limits<double>::infinity()), ArithmeticError);
    EXPECT_THROW(p.setCostOfCapital(std::numeric_limits<double>::quiet_NaN()), ArithmeticError);
    EXPECT_EQ(p.costOfCapital, 0.125);
    p.setCostOfCapital(-0.0);
    // signbit is needed here because -0.0 == 0.0 holds, so an equality check would miss a stored
    // negative zero.
    EXPECT_FALSE(std::signbit(p.costOfCapital));
}

} // namespace
} // namespace tv
