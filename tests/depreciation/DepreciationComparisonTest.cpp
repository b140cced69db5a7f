/*
 * Checks the comparison that runs all depreciation methods on the same inputs, apart from any
 * chart or window. A method either yields a schedule or is left out with a note, and both lists
 * keep the order SL, SOYD, DB, DDB, MACRS. The first test covers the schedules and their CSV text,
 * the parameterised one the lives and factors at which methods drop out, and the last an amount
 * too large for Money.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "depreciation/DepreciationComparison.h"

namespace tv {
namespace {

using M = DepreciationMethod;

// Entry 0 is the book value before any write-off, so the list is as long as the schedule.
std::vector<double> bookValues(const DepreciationSchedule& schedule)
{
    std::vector<double> values;
    for (const DepreciationRow& row : schedule)
        values.push_back(row.bookValue.toDouble());
    return values;
}

// Cost 10000, salvage 1000, life 5, DB factor 1.5, by hand: SL writes off 1800
// a period; SOYD 9000 x 5/15, 4/15, ...; DB keeps 0.7 and DDB 0.6 of the book
// value each period; MACRS takes 20, 32, 19.2, 11.52, 11.52 and 5.76 % of the cost.
TEST(DepreciationComparison, CurvesAreTheSchedules)
{
    const Money cost = Money::fromWhole(10000);
    const Money salvage = Money::fromWhole(1000);
    const DepreciationComparison c = compareDepreciationMethods(cost, salvage, 5, 1.5);
    EXPECT_TRUE(c.leftOut.empty());
    const std::vector<std::pair<M, std::vector<double>>> expected = {
        {M::SL, {10000, 8200, 6400, 4600, 2800, 1000}},      {M::SOYD, {10000, 7000, 4600, 2800, 1600, 1000}},
        {M::DB, {10000, 7000, 4900, 3430, 2401, 1680.7}},    {M::DDB, {10000, 6000, 3600, 2160, 1296, 777.6}},
        {M::MACRS, {10000, 8000, 4800, 2880, 1728, 576, 0}},
    };
    // Stops on a mismatch, since the loop indexes both lists by k.
    ASSERT_EQ(c.schedules.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const MethodSchedule& m = c.schedules[k];
        EXPECT_EQ(m.method, expected[k].first);
        EXPECT_EQ(bookValues(m.schedule), expected[k].second) << depreciationMethodToken(m.method);
        // Compares whole rows, not just book values, with a direct calculation. std::get throws if
        // that calculation gave no schedule.
        EXPECT_EQ(m.schedule,
                  std::get<DepreciationSchedule>(computeDepreciationSchedule(m.method, cost, salvage, 5, 1.5)));
    }

    // The table is as long as its longest schedule. At a life of 5 MACRS has a period 6, so the
    // other four columns are empty in the last row. Amounts have two decimals and lines end in CR
    // LF.
    EXPECT_EQ(depreciationComparisonCsv(c), "Period,SL,SOYD,DB,DDB,MACRS\r\n"
                                            "0,10000.00,10000.00,10000.00,10000.00,10000.00\r\n"
                                            "1,8200.00,7000.00,7000.00,6000.00,8000.00\r\n"
                                            "2,6400.00,4600.00,4900.00,3600.00,4800.00\r\n"
                                            "3,4600.00,2800.00,3430.00,2160.00,2880.00\r\n"
                                            "4,2800.00,1600.00,2401.00,1296.00,1728.00\r\n"
                                            "5,1000.00,1000.00,1680.70,777.60,576.00\r\n"
                                            "6,,,,,0.00\r\n");
}

// The drawn methods and the notes are both listed in method order, and together they account for
// all five methods in each case below.
struct LeftOutCase {
    std::int16_t life;
    double factor;
    std::vector<M> drawn;
    std::vector<std::string> notes;
};

class DepreciationLeftOut : public ::testing::TestWithParam<LeftOutCase> { };

TEST_P(DepreciationLeftOut, MethodsThatDoNotApplyAreNamedWithWhy)
{
    const LeftOutCase& c = GetParam();
    const Money cost = Money::fromWhole(5000);
    // Cost 5000 and salvage 500 are the same in all cases, so the life and the factor alone decide
    // which methods drop out.
    const DepreciationComparison comparison = compareDepreciationMethods(cost, Money::fromWhole(500), c.life, c.factor);
    std::vector<M> drawn;
    for (const MethodSchedule& m : comparison.schedules) {
        drawn.push_back(m.method);
        // One row for period 0 and one for each period of the life. This holds because no case
        // here draws MACRS, which has one row more. A life of 0 gives the single row of period 0,
        // and at -1 there is no schedule to check.
        EXPECT_EQ(m.schedule.size(), static_cast<std::size_t>(c.life) + 1U);
        EXPECT_EQ(m.schedule.front().bookValue, cost);
    }
    EXPECT_EQ(drawn, c.drawn);
    std::vector<std::string> notes;
    for (const MethodLeftOut& m : comparison.leftOut)
        notes.push_back(m.note);
    EXPECT_EQ(notes, c.notes);
}

// Ends the notes of every case but the negative life, where the life itself is the reason given
// for all methods.
const std::string kMacrs = "MACRS: only defined for a life of 3, 5, 7, 10, 15 or 20 periods.";

// At a life of 4 the factor 2.5 is still allowed, but at a life of 1 the factor 1.5 is larger than
// the life and DB drops out. A life of 0 does not set off that rule. 300 is past the 255 periods
// of SOYD, and 32766 gives 32767 rows, the largest signed 16-bit number.
INSTANTIATE_TEST_SUITE_P(
    Lives, DepreciationLeftOut,
    ::testing::Values(LeftOutCase{4, 2.5, {M::SL, M::SOYD, M::DB, M::DDB}, {kMacrs}},
                      LeftOutCase{300,
                                  1.5,
                                  {M::SL, M::DB, M::DDB},
                                  {"SOYD: Sum of Years Digits allows a life of at most 255 periods.", kMacrs}},
                      LeftOutCase{1,
                                  1.5,
                                  {M::SL, M::SOYD},
                                  {"DB: the factor 1.5 is larger than the life of 1 periods.",
                                   "DDB: needs a life of at least 2 periods.", kMacrs}},
                      LeftOutCase{0, 1.5, {M::SL, M::SOYD, M::DB, M::DDB}, {kMacrs}},
                      LeftOutCase{32766,
                                  1.5,
                                  {M::SL, M::DB, M::DDB},
                                  {"SOYD: Sum of Years Digits allows a life of at most 255 periods.", kMacrs}},
                      LeftOutCase{-1,
                                  1.5,
                                  {},
                                  {"SL: the life is negative.", "SOYD: the life is negative.",
                                   "DB: the life is negative.", "DDB: the life is negative.",
                                   "MACRS: the life is negative."}}));

// An amount beyond the Money range leaves that method out with the reason.
TEST(DepreciationComparison, AmountOutOfRangeIsANote)
{
    // The cost is the largest amount and the salvage value its negative, so cost less salvage is
    // twice what Money can hold, although each input fits by itself.
    const Money most = Money::fromCount(INT64_MAX);
    const DepreciationComparison c = compareDepreciationMethods(most, -most, 3, 1.5);
    // front() needs an entry, so an empty list must end the test here. SL is the first method
    // tried, and its note is therefore the first.
    ASSERT_FALSE(c.leftOut.empty());
    EXPECT_EQ(c.leftOut.front().method, M::SL);
    EXPECT_EQ(c.leftOut.front().note, "SL: an amount of the schedule is too large.");
}

} // namespace
} // namespace tv
