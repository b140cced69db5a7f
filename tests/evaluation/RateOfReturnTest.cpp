#include "core/RateOfReturn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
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
    for (std::size_t t = 0; t < v.size(); ++t)
        sum += v[t] / std::pow(1.0 + r, static_cast<double>(t));
    return sum;
}

double magnitude(const std::vector<double>& v, double r)
{
    double sum = 0.0;
    for (std::size_t t = 0; t < v.size(); ++t)
        sum += std::fabs(v[t]) / std::pow(1.0 + r, static_cast<double>(t));
    return sum;
}

struct RateCase {
    const char* what;
    std::vector<double> flows;
    double guess;
    const char* percent; // "0.00"
};

class RateTable : public ::testing::TestWithParam<RateCase> { };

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
    ::testing::Values(RateCase{"alternative A with its closing 0", {-1000, 300, 300, 300, 500, 0}, 0.1, "13.66"},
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
    const std::vector<std::vector<double>> cases = {{},           {0},           {0, 0, 0}, {-5}, {100, 200, 0},
                                                    {-1, -2, -3}, {0, -1, 0, -1}};
    for (const auto& flows : cases)
        EXPECT_FALSE(internalRateOfReturn(flows).has_value());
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
        for (const double v : flows)
            scaled = scaled * (1.0 + *rate) + v;
        EXPECT_LT(std::fabs(scaled), 1e-9 * 32768.0) << guess;
    }
}

// ---- Every rate of a flow ------------------------------------------------------

struct AllRatesCase {
    const char* what; // with where the rates come from
    std::vector<double> flows;
    std::vector<double> rates; // fractions, ascending
    bool single;
    double within; // how close each rate must come
};

class AllRatesTable : public ::testing::TestWithParam<AllRatesCase> { };

TEST_P(AllRatesTable, FindsEveryRateAndEachSatisfiesTheEquation)
{
    const AllRatesCase& c = GetParam();
    const RatesOfReturn found = allRatesOfReturn(c.flows);
    ASSERT_EQ(found.rates.size(), c.rates.size()) << c.what;
    EXPECT_EQ(found.single, c.single) << c.what;
    for (std::size_t k = 0; k < c.rates.size(); ++k) {
        EXPECT_NEAR(found.rates[k], c.rates[k], c.within) << c.what << " rate " << k;
        EXPECT_LE(std::fabs(presentWorth(c.flows, found.rates[k])), 1e-9 * magnitude(c.flows, found.rates[k]))
            << c.what << " rate " << k;
    }
}

// With d = 1 / (1 + r), a flow is the polynomial sum v[t] d^t; a product of
// factors (1 - (1 + r_k) d) has exactly the rates r_k. Each case writes its
// product out.
INSTANTIATE_TEST_SUITE_P(
    Rates, AllRatesTable,
    ::testing::Values(
        // -100 (1 - 1.1 d)(1 - 1.2 d) = -100 + 230 d - 132 d^2.
        AllRatesCase{"10 and 20 %", {-100, 230, -132}, {0.10, 0.20}, false, 1e-12},
        // -1000 (1 - 1.1 d)(1 - 1.2 d)(1 - 1.3 d): 3.6 = 1.1 + 1.2 + 1.3,
        // 4.31 = 1.32 + 1.43 + 1.56, 1.716 = 1.1 x 1.2 x 1.3.
        AllRatesCase{"10, 20 and 30 %", {-1000, 3600, -4310, 1716}, {0.10, 0.20, 0.30}, false, 1e-12},
        // -100 (1 - 1.1 d)^2 = -100 + 220 d - 121 d^2: the present worth only
        // touches zero at 10 %.
        AllRatesCase{"double root at 10 %", {-100, 220, -121}, {0.10}, false, 1e-7},
        // -100 (1 - 1.1 d)(1 - 1.10005 d): 2.20005 = 1.1 + 1.10005,
        // 1.210055 = 1.1 x 1.10005; the rates are 0.005 % apart.
        AllRatesCase{"10 and 10.005 %", {-100, 220.005, -121.0055}, {0.10, 0.10005}, false, 1e-9},
        // 250^2 < 4 x 100 x 170: the quadratic in d has no real root.
        AllRatesCase{"no rate, both signs", {-100, 250, -170}, {}, false, 0.0},
        // -(1 - 1.1 d)(1000 + 200 d + 300 d^2) = -1000 + 900 d - 80 d^2 + 330 d^3,
        // the quadratic without a real root (200^2 < 4 x 300 x 1000): three
        // sign changes, one rate; the cumulative flows -1000, -100, -180, 150
        // change sign once (Norstrom).
        AllRatesCase{"Norstrom: three sign changes, one rate", {-1000, 900, -80, 330}, {0.10}, true, 1e-12},
        // (1 + r)^2 = 1.21 for -100 + 121 d^2, and the closing zero changes nothing.
        AllRatesCase{"one sign change, closing zero", {-100, 0, 121, 0}, {0.10}, true, 1e-12}));

TEST(AllRatesOfReturn, SimpleFlowsKeepTheirRateToTheLastBit)
{
    // One sign change: the rate of internalRateOfReturn, bit for bit.
    const std::vector<std::vector<double>> flows = {{-1000, 300, 300, 300, 500, 0},
                                                    {-2000, 700, 700, 700, 900, 0},
                                                    {-1000, 400, 400, 400, 400},
                                                    {1000, -400, -400, -400, -400},
                                                    {-1000, 1120},
                                                    {-100, 110},
                                                    {-100, 150},
                                                    {-0.001, 0, 0, 5e6}};
    for (const auto& f : flows) {
        for (const double guess : {0.1, -0.5}) {
            const auto expected = internalRateOfReturn(f, guess);
            ASSERT_TRUE(expected.has_value());
            const RatesOfReturn found = allRatesOfReturn(f, guess);
            ASSERT_EQ(found.rates.size(), 1u);
            EXPECT_TRUE(found.single);
            EXPECT_EQ(found.rates[0], *expected);
        }
    }
    // Several sign changes but one rate: the one Newton's method reaches.
    const std::vector<double> lives23{-100, 30, 120, -150, 120, 30, 40};
    const RatesOfReturn found = allRatesOfReturn(lives23);
    ASSERT_EQ(found.rates.size(), 1u);
    EXPECT_EQ(found.rates[0], internalRateOfReturn(lives23).value());
}

TEST(AllRatesOfReturn, OneSignOrNothingHasNoRate)
{
    for (const auto& f : std::vector<std::vector<double>>{{}, {0, 0}, {100, 200}, {-5, -1, 0}}) {
        const RatesOfReturn found = allRatesOfReturn(f);
        EXPECT_TRUE(found.rates.empty());
        EXPECT_FALSE(found.single);
    }
}

TEST(AllRatesOfReturn, SignChangeCounts)
{
    EXPECT_EQ(signChanges(std::vector<double>{-100, 230, -132}), 2);
    EXPECT_EQ(signChanges(std::vector<double>{-100, 0, 0, 230, 0, -132, 0}), 2);
    EXPECT_EQ(cumulativeSignChanges(std::vector<double>{-100, 230, -132}), 2); // -100, 130, -2
    EXPECT_EQ(cumulativeSignChanges(std::vector<double>{-1000, 900, -80, 330}), 1);
    EXPECT_EQ(cumulativeSignChanges(std::vector<double>{-1000, 1000, 5}), 1); // the 0 is skipped
}

TEST(AllRatesOfReturn, LongFlowsWithTwoKnownRates)
{
    // The sum of d^t for t = 0 to n - 3, times -1000 (1 - 1.1 d)(1 - 1.2 d):
    // the sum adds only roots on the unit circle, so 10 % and 20 % are the
    // only rates above -100 %.
    for (const std::size_t n : {std::size_t{400}, std::size_t{32768}}) {
        std::vector<double> flows(n, -1000.0 * 0.02);
        flows[0] = -1000.0;
        flows[1] = -1000.0 * -1.3;
        flows[n - 2] = -1000.0 * -0.98;
        flows[n - 1] = -1000.0 * 1.32;
        const RatesOfReturn found = allRatesOfReturn(flows);
        ASSERT_EQ(found.rates.size(), 2u) << n;
        EXPECT_NEAR(found.rates[0], 0.10, 1e-9) << n;
        EXPECT_NEAR(found.rates[1], 0.20, 1e-9) << n;
    }
}

TEST(AllRatesOfReturn, RandomFlowsWithSeveralSignChanges)
{
    std::mt19937_64 rng(20261216);
    std::uniform_int_distribution<int> length(3, 12);
    std::uniform_int_distribution<int> value(-1000, 1000);
    int checked = 0;
    for (int round = 0; round < 500; ++round) {
        std::vector<double> flows(static_cast<std::size_t>(length(rng)));
        for (double& f : flows)
            f = value(rng);
        if (signChanges(flows) < 2)
            continue;
        ++checked;
        const RatesOfReturn found = allRatesOfReturn(flows);
        std::string shown;
        for (const double f : flows)
            shown += std::to_string(static_cast<int>(f)) + " ";
        for (const double r : found.rates) {
            EXPECT_GT(r, -1.0) << shown;
            EXPECT_LE(std::fabs(presentWorth(flows, r)), 1e-9 * magnitude(flows, r)) << shown << " at " << r;
        }
        for (std::size_t k = 1; k < found.rates.size(); ++k)
            EXPECT_LT(found.rates[k - 1], found.rates[k]) << shown;
        // No rate missed where the present worth changes sign between two
        // points of an independent grid from -90 % to 1000 %.
        const int points = 1500;
        const double low = std::log(0.1);
        const double high = std::log(11.0);
        double previousRate = std::exp(low) - 1.0;
        double previous = presentWorth(flows, previousRate);
        for (int k = 1; k <= points; ++k) {
            const double rate = std::exp(low + (high - low) * k / points) - 1.0;
            const double pw = presentWorth(flows, rate);
            if ((previous < 0.0 && pw > 0.0) || (previous > 0.0 && pw < 0.0)) {
                const bool reported = std::any_of(found.rates.begin(), found.rates.end(), [&](double r) {
                    return r >= previousRate - 1e-12 && r <= rate + 1e-12;
                });
                EXPECT_TRUE(reported) << shown << " between " << previousRate << " and " << rate;
            }
            previousRate = rate;
            previous = pw;
        }
        // Between consecutive rates the present worth changes sign, as it
        // must at a rate where it crosses zero.
        for (std::size_t k = 0; k + 2 < found.rates.size() + 1 && found.rates.size() >= 2; ++k) {
            if (k + 1 >= found.rates.size())
                break;
            const double before = k == 0 ? found.rates[0] - 0.5 * (1.0 + found.rates[0]) * 0.01
                                         : 0.5 * (found.rates[k - 1] + found.rates[k]);
            const double between = 0.5 * (found.rates[k] + found.rates[k + 1]);
            if (k > 0 || before > -1.0) {
                EXPECT_NE(presentWorth(flows, before) > 0.0, presentWorth(flows, between) > 0.0)
                    << shown << " around " << found.rates[k];
            }
        }
    }
    EXPECT_GT(checked, 250);
}

// With d = 1 / (1 + r) a flow is the polynomial sum v[t] d^t, and the
// product of (1 - g_k d) over growth factors g_k = 1 + r_k has exactly the
// rates r_k. Factors with few binary digits multiply out exactly, so the
// flows below have exactly the rates chosen.
std::vector<double> flowWithRates(const std::vector<double>& growth)
{
    std::vector<double> p{-1.0};
    for (const double g : growth) {
        std::vector<double> q(p.size() + 1, 0.0);
        for (std::size_t k = 0; k < p.size(); ++k) {
            q[k] += p[k];
            q[k + 1] -= g * p[k];
        }
        p = q;
    }
    return p;
}

void expectSortedDistinctRoots(const std::vector<double>& flows, const RatesOfReturn& found, const std::string& what)
{
    for (std::size_t k = 0; k < found.rates.size(); ++k) {
        const double r = found.rates[k];
        EXPECT_GT(r, -1.0) << what;
        EXPECT_LE(std::fabs(presentWorth(flows, r)), 1e-9 * magnitude(flows, r)) << what << " rate " << k;
        if (k > 0) {
            EXPECT_LT(found.rates[k - 1], r) << what;
        }
    }
}

struct ChosenRatesCase {
    const char* what;
    std::vector<double> growth; // 1 + r of each rate, ascending
    std::vector<double> flows; // instead of the product, when given
    std::vector<double> rates; // as found once each
    bool single;
    double within = 4e-16; // of 1 + r: a multiple rate is known less closely
};

class ChosenRates : public ::testing::TestWithParam<ChosenRatesCase> { };

TEST_P(ChosenRates, EachRateIsFoundOnceAndExactly)
{
    const ChosenRatesCase& c = GetParam();
    const std::vector<double> flows = c.flows.empty() ? flowWithRates(c.growth) : c.flows;
    std::vector<double> rates = c.rates;
    if (rates.empty()) {
        for (const double g : c.growth)
            rates.push_back(g - 1.0);
    }
    const RatesOfReturn found = allRatesOfReturn(flows);
    ASSERT_EQ(found.rates.size(), rates.size()) << c.what;
    EXPECT_EQ(found.single, c.single) << c.what;
    for (std::size_t k = 0; k < rates.size(); ++k)
        EXPECT_NEAR(found.rates[k], rates[k], c.within * (1.0 + rates[k]) + 1e-15) << c.what << " rate " << k;
    expectSortedDistinctRoots(flows, found, c.what);
}

constexpr double kG = 1.0625; // 6.25 %

INSTANTIATE_TEST_SUITE_P(
    Rates, ChosenRates,
    ::testing::Values(
        ChosenRatesCase{"a cluster just below 0 %", {1 - 0x1p-6, 1 - 0x1p-7, 1 - 0x1p-10, 1 - 0x1p-13}, {}, {}, false},
        ChosenRatesCase{"-0.01 % and 0 %", {1 - 0x1p-13, 1.0}, {}, {}, false},
        ChosenRatesCase{"a pair 1.2e-7 apart", {kG, kG + 0x1p-23}, {}, {}, false},
        ChosenRatesCase{"a pair 9.5e-7 apart", {kG, kG + 0x1p-20}, {}, {}, false},
        ChosenRatesCase{"a pair 7.6e-6 apart", {kG, kG + 0x1p-17}, {}, {}, false},
        ChosenRatesCase{"a pair 1.2e-4 apart", {kG, kG + 0x1p-13}, {}, {}, false},
        ChosenRatesCase{"a pair 9.8e-4 apart", {kG, kG + 0x1p-10}, {}, {}, false},
        ChosenRatesCase{"a pair 1.2e-7 apart on 0 %", {1.0, 1.0 + 0x1p-23}, {}, {}, false},
        ChosenRatesCase{"a pair and a third far off", {1 - 0x1p-20, 1.0, 2.5}, {}, {}, false},
        // (1 - d)^2 and (1 - d)^3: one rate, 0 %, where the present worth
        // does not change sign or cannot be told to.
        ChosenRatesCase{"a double rate on 0 %", {}, {-100, 200, -100}, {0.0}, false},
        ChosenRatesCase{"a triple rate on 0 %", {}, {-1, 3, -3, 1}, {0.0}, false},
        ChosenRatesCase{"a double rate on 6.25 % beside 0 %", {1.0, kG, kG}, {}, {0.0, kG - 1.0}, false, 1e-12},
        // An amount below the smallest normal double counts as zero.
        ChosenRatesCase{"a subnormal amount at the end", {}, {-100, 230, -132, 1e-310}, {0.1, 0.2}, false},
        ChosenRatesCase{"a subnormal amount first", {}, {5e-324, -100, 230, -132}, {0.1, 0.2}, false},
        // -(1 - d^2)(1 - 1.5625 d^2): d = -1 and -0.8 are no rates.
        ChosenRatesCase{
            "a subnormal amount among others", {}, {-1, 1e-310, 2.5625, -5e-324, -1.5625}, {0.0, 0.25}, false},
        ChosenRatesCase{"a double rate on 10 %", {}, {-100, 220, -121}, {0.1}, false, 1e-12},
        // Three sign changes, one simple rate: proven single.
        ChosenRatesCase{"one of three possible rates", {}, {-1000, 900, -80, 330}, {0.1}, true}));

// Five rates about 1 % apart, alone (6 periods) and times the sum of d^t
// for t = 0 to N, which adds only roots on the unit circle, never a rate:
// every coefficient of the long flows is non-zero, so all of them count.
TEST(AllRatesOfReturn, FiveCloseRatesAtEveryLength)
{
    const std::vector<double> chosen{0.10, 0.111, 0.1221, 0.1333, 0.1446};
    std::vector<double> growth;
    for (const double r : chosen)
        growth.push_back(1.0 + r);
    const std::vector<double> five = flowWithRates(growth);
    for (const std::size_t periods : {std::size_t{6}, std::size_t{5006}, std::size_t{10006}, std::size_t{32767}}) {
        std::vector<double> flows(periods, 0.0);
        double sum = 0.0;
        for (std::size_t t = 0; t < periods; ++t) {
            if (t < five.size())
                sum += five[t];
            if (t >= periods - five.size() + 1 && periods > five.size())
                sum -= five[t - (periods - five.size() + 1)];
            flows[t] = sum;
        }
        if (periods == five.size())
            flows = five;
        ASSERT_NE(flows[periods / 2], 0.0);
        ASSERT_NE(flows.back(), 0.0);
        const std::string what = std::to_string(periods) + " periods";
        const RatesOfReturn found = allRatesOfReturn(flows);
        ASSERT_EQ(found.rates.size(), 5u) << what;
        EXPECT_FALSE(found.single) << what;
        // The flows' own rates lie within about 1e-8 of those chosen: their
        // amounts are the products rounded.
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(found.rates[k], chosen[k], 1e-7) << what << " rate " << k;
        expectSortedDistinctRoots(flows, found, what);
        if (periods == five.size()) {
            // Beside its close neighbours each rate is the flows' own: a
            // Newton step in long double moves it by its own rounding alone.
            for (const double r : found.rates) {
                const long double d = 1.0L / (1.0L + static_cast<long double>(r));
                long double p = 0.0L;
                long double slope = 0.0L;
                for (std::size_t t = flows.size(); t-- > 0;) {
                    slope = slope * d + p;
                    p = p * d + static_cast<long double>(flows[t]);
                }
                EXPECT_LT(std::fabs(static_cast<double>(p / slope / d)), 1e-10) << r;
            }
        }
    }
}

TEST(AllRatesOfReturn, SmallAmountsBesideHugeOnesStillCount)
{
    // Scaled to their largest amount, the small ones and the sums at these
    // rates fall into subnormal numbers; the rate must still be a root of
    // all the amounts, judged in long double (double powers overflow here).
    auto withAmounts = [](std::size_t periods, std::vector<std::pair<std::size_t, double>> amounts) {
        std::vector<double> flows(periods, 0.0);
        for (const auto& [t, v] : amounts)
            flows[t] = v;
        return flows;
    };
    std::vector<double> beside = withAmounts(44, {{0, 2.6428184378997883e-308},
                                                  {15, -3.0},
                                                  {16, 91.0},
                                                  {18, 2.0},
                                                  {23, 7.2314908095791033e-307},
                                                  {36, 1.9037977430025993e+185}});
    std::fill(beside.begin() + 37, beside.end(), 102.0);
    std::vector<double> flushed = withAmounts(48, {{0, 6.5458984792133701e-135},
                                                   {11, 1.0},
                                                   {14, 1.0},
                                                   {19, 86.0},
                                                   {34, 38.0},
                                                   {35, 46.0},
                                                   {36, 49.0},
                                                   {37, -1.0946273925619963e+300},
                                                   {40, -11.0}});
    for (std::size_t t = 38; t < flushed.size(); ++t) {
        if (t != 40)
            flushed[t] = -2.0;
    }
    for (const auto& flows : {beside, flushed}) {
        const RatesOfReturn found = allRatesOfReturn(flows);
        ASSERT_FALSE(found.rates.empty());
        for (const double r : found.rates) {
            const long double d = 1.0L / (1.0L + static_cast<long double>(r));
            long double p = 0.0L;
            long double size = 0.0L;
            for (std::size_t t = flows.size(); t-- > 0;) {
                p = p * d + static_cast<long double>(flows[t]);
                size = size * d + std::fabs(static_cast<long double>(flows[t]));
            }
            EXPECT_LE(std::fabs(p), 1e-9L * size) << r;
        }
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
