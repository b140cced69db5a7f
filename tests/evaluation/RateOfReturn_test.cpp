#include "evaluation/RateOfReturn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Formats.h"

namespace tv {
namespace {

// The present worth at rate r, term by term, as a check independent of the
// solver's own evaluation.
double presentWorth(const std::vector<double>& v, double r)
{
    double sum = 0.0;
    for (std::size_t t = 0; t < v.size(); ++t) sum += v[t] / std::pow(1.0 + r, static_cast<double>(t));
    return sum;
}

double magnitude(const std::vector<double>& v, double r)
{
    double sum = 0.0;
    for (std::size_t t = 0; t < v.size(); ++t) sum += std::fabs(v[t]) / std::pow(1.0 + r, static_cast<double>(t));
    return sum;
}

struct RateCase {
    const char* what;
    std::vector<double> flows;
    double guess;
    const char* percent;  // "0.00"
};

class RateTable : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTable, FindsThePublishedRateAndItSatisfiesTheEquation)
{
    const RateCase& c = GetParam();
    const auto rate = internalRateOfReturn(c.flows, c.guess);
    ASSERT_TRUE(rate.has_value()) << c.what;
    EXPECT_EQ(formatFixed(*rate * 100.0, 2), c.percent) << c.what;
    EXPECT_GT(*rate, -1.0);
    EXPECT_LE(std::fabs(presentWorth(c.flows, *rate)), 1e-9 * magnitude(c.flows, *rate)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RateTable,
    ::testing::Values(
        RateCase{"alternative A with its closing 0", {-1000, 300, 300, 300, 500, 0}, 0.1, "13.66"},
        RateCase{"alternative B", {-2000, 700, 700, 700, 900, 0}, 0.1, "17.66"},
        RateCase{"increment B - A", {-1000, 400, 400, 400, 400}, 0.1, "21.86"},
        RateCase{"borrowing increment from guess -0.5", {1000, -400, -400, -400, -400}, -0.5, "21.86"},
        RateCase{"lives 2 and 3 over six periods", {-100, 30, 120, -150, 120, 30, 40}, 0.1, "22.00"},
        RateCase{"one period", {-100, 150}, 0.1, "50.00"},
        RateCase{"negative rate", {-100, 50, 40}, 0.1, "-6.99"},
        RateCase{"negative rate from guess -0.5", {-100, 50, 40}, -0.5, "-6.99"},
        RateCase{"rate near -100 %", {-100, 0.001}, 0.1, "-100.00"},
        RateCase{"very high rate", {-1, 1000}, 0.1, "99900.00"},
        RateCase{"leading and trailing zeros", {0, 0, -1000, 400, 400, 400, 400, 0, 0}, 0.1, "21.86"},
        RateCase{"tiny amounts", {-1e-300, 4e-301, 4e-301, 4e-301, 4e-301}, 0.1, "21.86"},
        RateCase{"huge amounts", {-1e307, 4e306, 4e306, 4e306, 4e306}, 0.1, "21.86"},
        RateCase{"two rates, Newton from 0.1 finds 10 %", {-100, 230, -132}, 0.1, "10.00"},
        RateCase{"two rates, Newton from 0.25 finds 20 %", {-100, 230, -132}, 0.25, "20.00"},
        RateCase{"present worth only touching zero at 15 %", {-100, 230, -132.25}, 0.1, "15.00"}));

TEST(InternalRateOfReturn, FailsWithoutBothSigns)
{
    const std::vector<std::vector<double>> cases = {
        {}, {0}, {0, 0, 0}, {-5}, {100, 200, 0}, {-1, -2, -3}, {0, -1, 0, -1}};
    for (const auto& flows : cases) EXPECT_FALSE(internalRateOfReturn(flows).has_value());
}

TEST(InternalRateOfReturn, FailsWhereNoRateSatisfiesTheEquation)
{
    // Both signs, yet the present worth never reaches zero for any r > -1.
    EXPECT_FALSE(internalRateOfReturn(std::vector<double>{-1, 1, -1}).has_value());
    EXPECT_FALSE(internalRateOfReturn(std::vector<double>{-1, 1, -1}, -0.5).has_value());
    EXPECT_FALSE(internalRateOfReturn(std::vector<double>{100, -200, 100.01}).has_value());
    // A positive flow right at the start, with later costs far greater: the
    // rate would have to be below -100 %.
    EXPECT_FALSE(internalRateOfReturn(std::vector<double>{1e-20, -1}).has_value());
}

TEST(InternalRateOfReturn, RefusesGuessesAtOrBelowMinusOneAndFlowsThatAreNoNumbers)
{
    const std::vector<double> flows{-1000, 400, 400, 400, 400};
    EXPECT_FALSE(internalRateOfReturn(flows, -1.0).has_value());
    EXPECT_FALSE(internalRateOfReturn(flows, -2.0).has_value());
    EXPECT_FALSE(internalRateOfReturn(flows, std::numeric_limits<double>::quiet_NaN()).has_value());
    const std::vector<double> withNaN{-1000, std::numeric_limits<double>::quiet_NaN(), 400};
    EXPECT_FALSE(internalRateOfReturn(withNaN).has_value());
    const std::vector<double> withInfinity{-1000, std::numeric_limits<double>::infinity(), 400};
    EXPECT_FALSE(internalRateOfReturn(withInfinity).has_value());
}

TEST(InternalRateOfReturn, ExactRatesComeOutExactly)
{
    // Ties with a MARR depend on it.
    EXPECT_EQ(internalRateOfReturn(std::vector<double>{-100, 150}).value(), 0.5);
    EXPECT_EQ(internalRateOfReturn(std::vector<double>{-100, 125}).value(), 0.25);
    EXPECT_EQ(internalRateOfReturn(std::vector<double>{-100, 150}, -0.5).value(), 0.5);
}

TEST(InternalRateOfReturn, ScanFindsTheRateNearestTheGuessWhereNewtonCannotStart)
{
    // -0.99 + 2 d - d^2 with d = 1 / (1 + r) is flat at r = 0, so Newton
    // cannot take a step from there. Its rates are -9.09 % and 11.11 %;
    // ln(1 + r) puts them at -0.0953 and 0.1054 from the guess, so the scan
    // finds -9.09 %.
    const auto rate = internalRateOfReturn(std::vector<double>{-0.99, 2, -1}, 0.0);
    ASSERT_TRUE(rate.has_value());
    EXPECT_NEAR(*rate, 1.0 / 1.1 - 1.0, 1e-12);
}

TEST(InternalRateOfReturn, LongFlowsAreFoundFromBothGuesses)
{
    // 32768 flows: -1000 and then 60 every period; the rate is 6 %.
    std::vector<double> flows(32768, 60.0);
    flows[0] = -1000.0;
    for (const double guess : {0.1, -0.5}) {
        const std::optional<double> rate = internalRateOfReturn(flows, guess);
        ASSERT_TRUE(rate.has_value()) << guess;
        EXPECT_NEAR(*rate, 0.06, 1e-12) << guess;
    }
}

TEST(InternalRateOfReturn, LongFlowsWithTheSignChangeAtTheEnd)
{
    // Costs every period, one receipt at the very end that is smaller than
    // their sum: the rate is a little below 0, where (1 + r)^-32767 would
    // overflow if the present worth were summed term by term.
    std::vector<double> flows(32768, -1.0);
    flows.back() = 30000.0;
    for (const double guess : {0.1, -0.5}) {
        const auto rate = internalRateOfReturn(flows, guess);
        ASSERT_TRUE(rate.has_value()) << guess;
        EXPECT_LT(*rate, 0.0);
        EXPECT_GT(*rate, -0.001);
        // The equation in its overflow-free form: the sum of v[t] (1 + r)^(m - t).
        double scaled = 0.0;
        for (const double v : flows) scaled = scaled * (1.0 + *rate) + v;
        EXPECT_LT(std::fabs(scaled), 1e-9 * 32768.0) << guess;
    }
}

TEST(PresentWorthSign, SignAtTheRate)
{
    const std::vector<double> flows{-1000, 400, 400, 400, 400};
    EXPECT_EQ(presentWorthSign(flows, 0.10), 1);
    EXPECT_EQ(presentWorthSign(flows, 0.25), -1);
    EXPECT_EQ(presentWorthSign(std::vector<double>{-100, 150}, 0.5), 0);
    EXPECT_EQ(presentWorthSign(std::vector<double>{0, 0, 0}, 0.1), 0);
    EXPECT_EQ(presentWorthSign(std::vector<double>{50, 50}, -0.9), 1);
    EXPECT_FALSE(presentWorthSign(flows, -1.0).has_value());
    EXPECT_FALSE(presentWorthSign(flows, -1.5).has_value());
}

} // namespace
} // namespace tv
