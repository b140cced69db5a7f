/*
 * Checks the depreciation arithmetic directly, without a window: schedules, refusals, limits and
 * method tokens. A calculation ends in one of three ways: it returns a schedule, returns a failure
 * for inputs it refuses, or throws an ArithmeticError when a limit of size or range is passed.
 * Schedules have a row for period 0, which carries the cost and no charge, followed by one row per
 * charge. Amounts are compared as text, so the rounding to four decimals is part of what is
 * checked. The tables of cases name each entry through a trace, so a failing row can be found.
 */
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "depreciation/Depreciation.h"

namespace tv {
namespace {

// Reports a text that does not parse and goes on with a default amount. It uses EXPECT because the
// ASSERT macros return without a value and so cannot stand in a function that returns one.
Money money(const char* text)
{
    const std::optional<Money> value = parseMoney(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Money{});
}

// The expected texts are those of toString, so they drop trailing zeros, as in "102.9". Both lists
// start at period 0 and must have the same length, since the test checks the row count against the
// first and then indexes both.
struct MethodCase {
    const char* name;
    DepreciationMethod method;
    const char* cost;
    const char* salvage;
    std::int16_t life;
    // Read by DB alone: DDB takes 2 whatever stands here, and the other methods ignore it.
    double factor;
    std::vector<const char*> depreciation; // periods 0..N, default texts
    std::vector<const char*> bookValue;
};

// Expected schedules by hand from each method's rule; the MACRS rows are the
// cost times the half-year convention percentages of the published MACRS
// tables (3-year: 33.33, 44.45, 14.81, 7.41).
const std::vector<MethodCase>& methodCases()
{
    using M = DepreciationMethod;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. To check a row by hand: SOYD over 3 periods has the digit sum 1 + 2 + 3 = 6, and 900
    // times 3/6, 2/6 and 1/6 gives 450, 300 and 150. DB with factor 1.5 over 5 periods charges 1.5
    // / 5 = 0.3 of the remaining value: 300 of 1000, then 210 of 700. A life of 0 leaves the
    // single row of period 0.
    static const std::vector<MethodCase> cases = {
        {"SL with salvage", M::SL, "1000", "100", 3, 0, {"0", "300", "300", "300"}, {"1000", "700", "400", "100"}},
        // The book value comes from the unrounded charge times the period:
        // summing the rounded charges would leave 333.3334 and 0.0001.
        {"SL without salvage",
         M::SL,
         "1000",
         "0",
         3,
         0,
         {"0", "333.3333", "333.3333", "333.3333"},
         {"1000", "666.6667", "333.3333", "0"}},
        {"SOYD", M::SOYD, "1000", "100", 3, 0, {"0", "450", "300", "150"}, {"1000", "550", "250", "100"}},
        {"DB factor 1.5, salvage ignored",
         M::DB,
         "1000",
         "999",
         5,
         1.5,
         {"0", "300", "210", "147", "102.9", "72.03"},
         {"1000", "700", "490", "343", "240.1", "168.07"}},
        {"DB with factor equal to the life",
         M::DB,
         "1000",
         "0",
         4,
         4.0,
         {"0", "1000", "0", "0", "0"},
         {"1000", "0", "0", "0", "0"}},
        // q = 1 - 2/2 = 0: the whole cost goes in the first period.
        {"DDB with life 2", M::DDB, "1000", "0", 2, 0, {"0", "1000", "0"}, {"1000", "0", "0"}},
        {"DDB, salvage and factor ignored",
         M::DDB,
         "1000",
         "400",
         4,
         7.0,
         {"0", "500", "250", "125", "62.5"},
         {"1000", "500", "250", "125", "62.5"}},
        {"MACRS 3",
         M::MACRS,
         "1000",
         "0",
         3,
         0,
         {"0", "333.3", "444.5", "148.1", "74.1"},
         {"1000", "666.7", "222.2", "74.1", "0"}},
        {"MACRS 10 fully recovered",
         M::MACRS,
         "10000",
         "0",
         10,
         0,
         {"0", "1000", "1800", "1440", "1152", "922", "737", "655", "655", "656", "655", "328"},
         {"10000", "9000", "7200", "5760", "4608", "3686", "2949", "2294", "1639", "983", "328", "0"}},
        {"MACRS 20 fully recovered",
         M::MACRS,
         "10000",
         "0",
         20,
         0,
         {"0",     "375",   "721.9", "667.7", "617.7", "571.3", "528.5", "488.8", "452.2", "446.2", "446.1",
          "446.2", "446.1", "446.2", "446.1", "446.2", "446.1", "446.2", "446.1", "446.2", "446.1", "223.1"},
         {"10000",  "9625",   "8903.1", "8235.4", "7617.7", "7046.4", "6517.9", "6029.1", "5576.9", "5130.7", "4684.6",
          "4238.4", "3792.3", "3346.1", "2900",   "2453.8", "2007.7", "1561.5", "1115.4", "669.2",  "223.1",  "0"}},
        {"SL life 0", M::SL, "1000", "100", 0, 0, {"0"}, {"1000"}},
        {"SOYD life 0", M::SOYD, "1000", "100", 0, 0, {"0"}, {"1000"}},
        {"DB life 0", M::DB, "1000", "0", 0, 1.5, {"0"}, {"1000"}},
        {"DDB life 0", M::DDB, "1000", "0", 0, 0, {"0"}, {"1000"}},
        {"SL negative cost", M::SL, "-1000", "0", 2, 0, {"0", "-500", "-500"}, {"-1000", "-500", "0"}},
    };
    return cases;
}

TEST(DepreciationMethods, ScheduleOfEachMethod)
{
    for (const MethodCase& c : methodCases()) {
        SCOPED_TRACE(c.name);
        const DepreciationResult result =
            computeDepreciationSchedule(c.method, money(c.cost), money(c.salvage), c.life, c.factor);
        // Checked first, because std::get throws when the result holds a failure instead of a
        // schedule.
        ASSERT_TRUE(std::holds_alternative<DepreciationSchedule>(result));
        const DepreciationSchedule& rows = std::get<DepreciationSchedule>(result);
        // Stops the test on a mismatch, since the loop would otherwise index past the end of the
        // expected texts.
        ASSERT_EQ(rows.size(), c.depreciation.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].depreciation.toString(), c.depreciation[i]) << "period " << i;
            EXPECT_EQ(rows[i].bookValue.toString(), c.bookValue[i]) << "period " << i;
        }
    }
}

TEST(DepreciationMethods, MacrsTableRowsHaveLifePlusOnePeriodsAndSumToOneHundred)
{
    for (const int life : MacrsPercentTable::kLives) {
        SCOPED_TRACE(life);
        const std::span<const double> row = MacrsPercentTable::percentages(life);
        // The half-year convention gives the first and last years half a charge, so a life of 3
        // needs 4 percentages.
        ASSERT_EQ(row.size(), static_cast<std::size_t>(life + 1));
        // Compared with a tolerance, as percentages such as 33.33 have no exact double and their
        // sum may miss 100 by a rounding error.
        EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0.0), 100.0, 1e-9);

        // Every MACRS schedule ends fully recovered.
        const DepreciationResult result = computeDepreciationSchedule(DepreciationMethod::MACRS, money("10000"),
                                                                      Money{}, static_cast<std::int16_t>(life), 0);
        const auto& rows = std::get<DepreciationSchedule>(result);
        // Period 0 comes on top of the life + 1 charges: 5 rows for a life of 3, 12 for a life of
        // 10.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(life + 2));
        EXPECT_TRUE(rows.back().bookValue.isZero()) << rows.back().bookValue.toString();
    }
    // These lives have no table row, and the lookup gives an empty span instead of the nearest
    // life: 9 and 11 are not served by the row for 10.
    for (const int life : {0, 1, 2, 4, 6, 8, 9, 11, 12, 14, 16, 19, 21, 25, 100})
        EXPECT_TRUE(MacrsPercentTable::percentages(life).empty()) << life;
}

TEST(DepreciationMethods, Failures)
{
    using M = DepreciationMethod;
    struct Case {
        M method;
        std::int16_t life;
        DepreciationFailure failure;
    };
    // The lives 32767 and -32768 are the ends of the 16-bit range. MACRS with -3 expects
    // NegativeLife, not MacrsLifeUnsupported, although -3 has no table row either: the sign
    // decides before the table is consulted.
    const Case cases[] = {
        {M::MACRS, 0, DepreciationFailure::MacrsLifeUnsupported},
        {M::MACRS, 4, DepreciationFailure::MacrsLifeUnsupported},
        {M::MACRS, 21, DepreciationFailure::MacrsLifeUnsupported},
        {M::MACRS, 32767, DepreciationFailure::MacrsLifeUnsupported},
        {M::MACRS, -3, DepreciationFailure::NegativeLife},
        {M::SL, -1, DepreciationFailure::NegativeLife},
        {M::SOYD, -2, DepreciationFailure::NegativeLife},
        {M::DB, -32768, DepreciationFailure::NegativeLife},
        {M::DDB, -1, DepreciationFailure::NegativeLife},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " life " << c.life);
        // The factor of 1.5 is above each negative life too, so the DB case also shows that the
        // life's sign is reported first.
        const DepreciationResult result = computeDepreciationSchedule(c.method, money("1000"), Money{}, c.life, 1.5);
        ASSERT_TRUE(std::holds_alternative<DepreciationFailure>(result));
        EXPECT_EQ(std::get<DepreciationFailure>(result), c.failure);
    }
}

// A factor f above the life n makes q = 1 - f/n negative: more than the whole
// book value goes each period. The first case is the one the book values used
// to show: n = 2, f = 3, q = -0.5, so 1000, -500, 250.
TEST(DepreciationMethods, FactorAboveTheLifeIsRefused)
{
    using M = DepreciationMethod;
    // The flag tells whether FactorAboveLife is expected; the other cases must give a schedule.
    struct Case {
        M method;
        std::int16_t life;
        double factor;
        bool refused;
    };
    // The limit itself is allowed: a factor equal to the life gives q = 0, and only a negative q
    // is refused. The DDB cases pass 0, but the method uses 2, so a life of 1 is refused and a
    // life of 2 is not.
    const Case cases[] = {
        {M::DB, 2, 3.0, true},    {M::DB, 5, 5.000001, true}, // q = -2e-7: just past the limit
        {M::DB, 1, 1e308, true},  {M::DDB, 1, 0, true}, // factor 2 over a life of 1: q = -1
        {M::DB, 5, 5.0, false}, // q = 0: all in the first period
        {M::DB, 2, 2.0, false},   {M::DDB, 2, 0, false}, // q = 0
        {M::DB, 0, 3.0, false}, // no period to depreciate: row 0 alone
        {M::DDB, 0, 0, false},    {M::SL, 1, 3.0, false}, // the factor is not read
        {M::SOYD, 1, 3.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " life " << c.life << " factor " << c.factor);
        const DepreciationResult result =
            computeDepreciationSchedule(c.method, money("1000"), Money{}, c.life, c.factor);
        // Settles which alternative the result holds, so the std::get below is reached only when
        // there is a failure to get.
        ASSERT_EQ(std::holds_alternative<DepreciationFailure>(result), c.refused);
        if (c.refused) {
            EXPECT_EQ(std::get<DepreciationFailure>(result), DepreciationFailure::FactorAboveLife);
        }
    }
}

// The largest amount, 922337203685477.5807, is accepted as a cost. Its double
// is 922337203685477.625, beyond the range, so a charge or book value that is
// the whole cost must come from the amount itself. Hand calculation for life
// 3: R(C)/3 = 307445734561825.875 exactly in doubles; M of it and of twice it
// (614891469123651.75) are taken from C: 614891469123651.7057 and
// 307445734561825.8307; three times it is R(C) itself, so the last book value
// is 0.
TEST(DepreciationMethods, LargestAmountsAreAccepted)
{
    using M = DepreciationMethod;
    struct Case {
        const char* name;
        M method;
        const char* cost;
        const char* salvage;
        std::int16_t life;
        double factor;
        std::vector<const char*> depreciation;
        std::vector<const char*> bookValue;
    };
    // Near this size doubles lie 0.125 apart, so .5807 can only become .625, and any amount that
    // is the whole cost would come back changed if it passed through a double. With cost 0 and the
    // largest negative salvage, cost minus salvage is exactly the largest amount, so it still
    // fits. DB with factor 0 has q = 1, and each book value must return the cost to its last
    // digit.
    const Case cases[] = {
        {"SL, salvage 0, life 1",
         M::SL,
         "922337203685477.5807",
         "0",
         1,
         0,
         {"0", "922337203685477.5807"},
         {"922337203685477.5807", "0"}},
        {"SL, salvage 0, life 3",
         M::SL,
         "922337203685477.5807",
         "0",
         3,
         0,
         {"0", "307445734561825.875", "307445734561825.875", "307445734561825.875"},
         {"922337203685477.5807", "614891469123651.7057", "307445734561825.8307", "0"}},
        {"SL, negative",
         M::SL,
         "-922337203685477.5807",
         "0",
         1,
         0,
         {"0", "-922337203685477.5807"},
         {"-922337203685477.5807", "0"}},
        {"SL, salvage written up to the largest",
         M::SL,
         "0",
         "-922337203685477.5807",
         1,
         0,
         {"0", "922337203685477.5807"},
         {"0", "-922337203685477.5807"}},
        {"SOYD, life 1",
         M::SOYD,
         "922337203685477.5807",
         "0",
         1,
         0,
         {"0", "922337203685477.5807"},
         {"922337203685477.5807", "0"}},
        {"DB, factor 0 keeps the cost",
         M::DB,
         "922337203685477.5807",
         "0",
         2,
         0,
         {"0", "0", "0"},
         {"922337203685477.5807", "922337203685477.5807", "922337203685477.5807"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DepreciationResult result =
            computeDepreciationSchedule(c.method, money(c.cost), money(c.salvage), c.life, c.factor);
        ASSERT_TRUE(std::holds_alternative<DepreciationSchedule>(result));
        const DepreciationSchedule& rows = std::get<DepreciationSchedule>(result);
        // A row is expected for each text in the case, period 0 included, and the loop relies on
        // it.
        ASSERT_EQ(rows.size(), c.depreciation.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].depreciation.toString(), c.depreciation[i]) << "period " << i;
            EXPECT_EQ(rows[i].bookValue.toString(), c.bookValue[i]) << "period " << i;
        }
    }
}

TEST(DepreciationMethods, RefusalsComeBeforeTheArithmetic)
{
    // A negative life is told before the factor is looked at.
    const DepreciationResult negative =
        computeDepreciationSchedule(DepreciationMethod::DB, money("1000"), Money{}, -2, 3.0);
    // The factor 3 is above the life of -2 as well, so both refusals apply and the order of the
    // checks decides.
    ASSERT_TRUE(std::holds_alternative<DepreciationFailure>(negative));
    EXPECT_EQ(std::get<DepreciationFailure>(negative), DepreciationFailure::NegativeLife);
    // A factor above the life is told before the row count is.
    const DepreciationResult longest =
        computeDepreciationSchedule(DepreciationMethod::DB, money("1000"), Money{}, 32767, 40000.0);
    // A life of 32767 with an acceptable factor throws for its row count; 40000 is above that
    // life, so a returned failure is expected here and no exception.
    ASSERT_TRUE(std::holds_alternative<DepreciationFailure>(longest));
    EXPECT_EQ(std::get<DepreciationFailure>(longest), DepreciationFailure::FactorAboveLife);
}

// Runs a calculation for its exception alone and gives its reason as a copy, which outlives the
// caught object. A schedule and a returned failure both yield "no failure", so neither can match
// an expected reason, and an exception of another type passes through and fails the test.
std::string failureReason(DepreciationMethod method, Money cost, Money salvage, std::int16_t life, double factor)
{
    try {
        computeDepreciationSchedule(method, cost, salvage, life, factor);
    } catch (const ArithmeticError& e) {
        return e.what();
    }
    return "no failure";
}

TEST(DepreciationMethods, ArithmeticLimitsThrowWithAReason)
{
    using M = DepreciationMethod;
    // An amount is a 64-bit count of ten-thousandths, so this is 922337203685477.5807.
    const Money largest = Money::fromCount(std::numeric_limits<std::int64_t>::max());
    struct Case {
        const char* name;
        M method;
        Money cost;
        Money salvage;
        std::int16_t life;
        double factor;
        std::string_view reason;
    };
    // Life 32767 would need 32768 rows with period 0. SOYD at that life gives the row reason,
    // although its digit sum is too large as well, so the row count is checked first. At life 256
    // the sum is 256 * 257 / 2 = 32896, past 32767. The largest amount minus its negative is twice
    // the range. With q = 101 a cost of 1e14 grows to 1.01e16, beyond about 9.2e14. The factor
    // -1e308 over 2 periods gives q of about 5e307, whose square no double can hold.
    const Case cases[] = {
        {"SL 32767 rows+1", M::SL, money("1000"), Money{}, 32767, 0, kScheduleTooLongReason},
        {"SOYD 32767", M::SOYD, money("1000"), Money{}, 32767, 0, kScheduleTooLongReason},
        {"DB 32767", M::DB, money("1000"), Money{}, 32767, 1.5, kScheduleTooLongReason},
        {"DDB 32767", M::DDB, money("1000"), Money{}, 32767, 0, kScheduleTooLongReason},
        {"SOYD digit sum past 16 bits", M::SOYD, money("1000"), Money{}, 256, 0, kSoydLifeTooLongReason},
        {"SOYD long life", M::SOYD, money("1000"), Money{}, 10000, 0, kSoydLifeTooLongReason},
        {"cost minus salvage overflows", M::SL, largest, -largest, 3, 0, kAmountOutOfRangeReason},
        // A negative factor makes the book values grow: q = 1 + 100 = 101.
        {"book values grow past the range", M::DB, money("100000000000000"), Money{}, 1, -100.0,
         kAmountOutOfRangeReason},
        {"factor beyond any power", M::DB, money("1000"), Money{}, 2, -1e308, kAmountOutOfRangeReason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureReason(c.method, c.cost, c.salvage, c.life, c.factor), c.reason);
    }
}

TEST(DepreciationMethods, LongestLivesAtTheLimits)
{
    const DepreciationResult sl =
        computeDepreciationSchedule(DepreciationMethod::SL, money("32766"), Money{}, 32766, 0);
    const auto& rows = std::get<DepreciationSchedule>(sl);
    // With period 0, a life of 32766 fills exactly 32767 rows, the most allowed; one period more
    // throws in the test above.
    ASSERT_EQ(rows.size(), 32767u);
    // The cost equals the life, so each period charges 1 and the last row reaches 0 without any
    // rounding.
    EXPECT_EQ(rows[1].depreciation.toString(), "1");
    EXPECT_EQ(rows.back().bookValue.toString(), "0");

    // 0 + 1 + ... + 255 = 32640 still fits the 16-bit digit sum.
    const DepreciationResult soyd =
        computeDepreciationSchedule(DepreciationMethod::SOYD, money("32640"), Money{}, 255, 0);
    const auto& soydRows = std::get<DepreciationSchedule>(soyd);
    ASSERT_EQ(soydRows.size(), 256u);
    // The cost equals the digit sum, so each charge is its own digit: 255 in the first period,
    // falling to 1 in the last.
    EXPECT_EQ(soydRows[1].depreciation.toString(), "255");
    EXPECT_EQ(soydRows.back().depreciation.toString(), "1");
    EXPECT_TRUE(soydRows.back().bookValue.isZero());
}

TEST(DepreciationMethods, TokensAreExact)
{
    using M = DepreciationMethod;
    const std::pair<M, const char*> tokens[] = {
        {M::SL, "SL"}, {M::SOYD, "SOYD"}, {M::DB, "DB"}, {M::DDB, "DDB"}, {M::MACRS, "MACRS"}};
    // Each pair is checked both ways, so a method's token must lead back to that same method.
    for (const auto& [method, token] : tokens) {
        EXPECT_EQ(depreciationMethodToken(method), token);
        EXPECT_EQ(depreciationMethodFromToken(token), method);
    }
    // The lookup gives no method for a wrong case or a stray blank; choosing SL for such texts is
    // left to the reading of files.
    for (const char* other : {"", "sl", "db", "SL ", " SL", "Macrs", "D B"})
        EXPECT_FALSE(depreciationMethodFromToken(other).has_value()) << '"' << other << '"';
}

} // namespace
} // namespace tv
