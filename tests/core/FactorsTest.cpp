#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/Factors.h"
#include "core/Formats.h"

using namespace tv;

namespace {

using Factor = std::optional<double> (*)(double, double);

struct Named {
    const char* name;
    Factor factor;
};

const Named kFactors[] = {
    {"F/P", factorFP}, {"P/F", factorPF}, {"P/A", factorPA}, {"A/P", factorAP},
    {"F/A", factorFA}, {"A/F", factorAF}, {"P/G", factorPG}, {"A/G", factorAG},
};

Factor byName(const std::string& name)
{
    for (const auto& f : kFactors)
        if (name == f.name)
            return f.factor;
    ADD_FAILURE() << "no factor " << name;
    return factorFP;
}

struct ValueCase {
    const char* name;
    double i;
    double n;
    double value;
};

// Expected values: the 10 % compound interest table of engineering-economy
// textbooks, to ten significant digits; the negative bases and the half
// period by hand ((-0.5)^2 = 0.25, (-0.5)^3 = -0.125, sqrt(1.01) = 1.0049875621).
TEST(Factors, ValuesAtTenPercent)
{
    const ValueCase cases[] = {
        {"F/P", 0.1, 10, 2.5937424601},
        {"P/F", 0.1, 10, 0.385543289},
        {"P/A", 0.1, 10, 6.144567106},
        {"A/P", 0.1, 10, 0.162745395},
        {"F/A", 0.1, 10, 15.937424601},
        {"A/F", 0.1, 10, 0.062745395},
        {"P/G", 0.1, 10, 22.891342114},
        {"A/G", 0.1, 10, 3.725460512},
        {"F/P", 0.1, 5, 1.61051},
        {"P/F", 0.1, 5, 0.620921323},
        // Whole exponents of a negative base are fine.
        {"F/P", -1.5, 2, 0.25},
        {"F/P", -1.5, 3, -0.125},
        // Fractional periods (the loan's months).
        {"F/P", 0.01, 0.5, 1.004987562},
    };
    for (const auto& c : cases) {
        const auto v = byName(c.name)(c.i, c.n);
        ASSERT_TRUE(v.has_value()) << c.name << " i=" << c.i << " n=" << c.n;
        EXPECT_NEAR(*v, c.value, 5e-10) << c.name << " i=" << c.i << " n=" << c.n;
    }
}

TEST(Factors, GrowthTermIsThePowerFunction)
{
    EXPECT_EQ(factorFP(0.1, 10), std::pow(1.1, 10.0));
    EXPECT_EQ(factorPF(0.1, 10), 1.0 / std::pow(1.1, 10.0));
}

TEST(Factors, CapitalRecoveryAtZeroRateIsOneOverN)
{
    EXPECT_EQ(factorAP(0.0, 12), 1.0 / 12.0);
    EXPECT_EQ(factorAP(-0.0, 4), 0.25);
}

// Uniform-series factors on both sides of zero, n = 3, checked against a
// hand calculation with b = 1 + i written out as exact decimals:
//   F/A = 1 + b + b^2,  P/A = (1 + b + b^2) / b^3,  A/F = 1 / (F/A),  A/P = 1 / (P/A).
//   -99 %:     b = 0.01      F/A = 1.0101          P/A = 100 + 10^4 + 10^6 = 1010100
//   -50 %:     b = 0.5       F/A = 1.75            P/A = 2 + 4 + 8 = 14
//   -10 %:     b = 0.9       F/A = 2.71            P/A = 2.71 / 0.729 = 3.717421124828532...
//   -0.0001 %: b = 0.999999  F/A = 2.999997000001  P/A = 2.999997000001 / 0.999997000002999999
//                                                      = 3.000006000010000015...
//   0.0001 %:  b = 1.000001  F/A = 3.000003000001  P/A = 3.000003000001 / 1.000003000003000001
//                                                      = 2.999994000009999985...
//   10 %:      b = 1.1       F/A = 3.31            P/A = 3.31 / 1.331 = 2.486851990984222...
// At 0 % only A/P has a value, its limit 1/3; the other three have none.
struct UniformSeriesCase {
    double percent;
    double fa;
    double pa;
};

TEST(Factors, UniformSeriesFactorsAreReciprocalAtEveryRate)
{
    const UniformSeriesCase cases[] = {
        {-99, 1.0101, 1010100.0},
        {-50, 1.75, 14.0},
        {-10, 2.71, 3.717421124828532236},
        {-0.0001, 2.999997000001, 3.000006000010000015},
        {0.0001, 3.000003000001, 2.999994000009999985},
        {10, 3.31, 2.486851990984222389},
    };
    const double n = 3;
    for (const auto& c : cases) {
        const double i = c.percent / 100.0;
        const auto fa = factorFA(i, n);
        const auto af = factorAF(i, n);
        const auto pa = factorPA(i, n);
        const auto ap = factorAP(i, n);
        ASSERT_TRUE(fa && af && pa && ap) << c.percent;
        EXPECT_NEAR(*fa, c.fa, 1e-13 * c.fa) << "F/A at " << c.percent;
        EXPECT_NEAR(*af, 1.0 / c.fa, 1e-13 / c.fa) << "A/F at " << c.percent;
        EXPECT_NEAR(*pa, c.pa, 1e-13 * c.pa) << "P/A at " << c.percent;
        EXPECT_NEAR(*ap, 1.0 / c.pa, 1e-13 / c.pa) << "A/P at " << c.percent;
        EXPECT_NEAR(*ap * *pa, 1.0, 4e-16) << c.percent;
        EXPECT_NEAR(*af * *fa, 1.0, 4e-16) << c.percent;
    }
    EXPECT_EQ(factorAP(0.0, n), 1.0 / 3.0);
    EXPECT_FALSE(factorFA(0.0, n));
    EXPECT_FALSE(factorAF(0.0, n));
    EXPECT_FALSE(factorPA(0.0, n));
}

// A/P was 1/n at every negative rate: (A/P, -10 %, 10) read 0.1 beside
// P/A = 18.6797. Hand sum: P/A = sum of 0.9^-k for k = 1..10
// = 18.679719907924413..., so A/P = 0.053533993278762950...
TEST(Factors, CapitalRecoveryAtNegativeRatesIsTheEquation)
{
    const auto pa = factorPA(-0.1, 10);
    const auto ap = factorAP(-0.1, 10);
    ASSERT_TRUE(pa && ap);
    EXPECT_NEAR(*pa, 18.679719907924413, 1e-12);
    EXPECT_NEAR(*ap, 0.05353399327876295, 1e-15);
    // At -100 % A/P reaches 0, the limit of the equation, where P/A has none.
    EXPECT_EQ(factorAP(-1.0, 4), 0.0);
    EXPECT_FALSE(factorPA(-1.0, 4));
}

TEST(Factors, ZeroRateAndZeroPeriods)
{
    for (double n : {1.0, 5.0, 30.0, 0.5, -3.0}) {
        EXPECT_EQ(factorFP(0.0, n), 1.0) << n;
        EXPECT_EQ(factorPF(0.0, n), 1.0) << n;
    }
    for (double i : {0.1, -0.5, 2.0}) {
        EXPECT_EQ(factorFP(i, 0), 1.0) << i;
        EXPECT_EQ(factorPF(i, 0), 1.0) << i;
        EXPECT_EQ(factorPA(i, 0), 0.0) << i;
        EXPECT_EQ(factorFA(i, 0), 0.0) << i;
        EXPECT_EQ(factorPG(i, 0), 0.0) << i;
    }
}

struct FailureCase {
    double i;
    double n;
    const char* failing; // names of the factors that must fail, the rest must give a value
};

TEST(Factors, FailuresAreReportedNeverInfinityOrNaN)
{
    const char* all = "F/P P/F P/A A/P F/A A/F P/G A/G";
    const FailureCase cases[] = {
        {0.0, 5, "P/A F/A A/F P/G A/G"},
        {0.0, 0, "P/A A/P F/A A/F P/G A/G"},
        {0.0, -3, "P/A F/A A/F P/G A/G"},
        {0.1, 0, "A/P A/F A/G"},
        {-0.5, 0, "A/P A/F A/G"},
        {-0.05, 0, "A/P A/F A/G"},
        {-1.0, 3, "P/F P/A P/G"},
        {1e-6, 0, "A/P A/F A/G"},
        {-1e-6, 0, "A/P A/F A/G"},
        {1e-5, 1e9, all},
        {-1e-5, -1e9, all},
        {1e-5, -1e9, "P/F P/A P/G"},
        {1e-5, std::numeric_limits<double>::infinity(), all},
        {-1.0, 2.5, "P/F P/A P/G"},
        {-1.0, -2, all},
        {-1.0, -0.5, all},
        {-1.5, 2.5, all},
        {-3.0, 0.1, all},
        {0.1, 10000, all},
        {0.5, 2000, all},
        {std::numeric_limits<double>::quiet_NaN(), 5, all},
        {0.1, std::numeric_limits<double>::infinity(), all},
    };
    for (const auto& c : cases) {
        const std::string failing = std::string(" ") + c.failing + " ";
        for (const auto& f : kFactors) {
            const bool mustFail = failing.find(std::string(" ") + f.name + " ") != std::string::npos;
            const auto v = f.factor(c.i, c.n);
            EXPECT_EQ(v.has_value(), !mustFail) << f.name << " i=" << c.i << " n=" << c.n;
            if (v) {
                EXPECT_TRUE(std::isfinite(*v)) << f.name << " i=" << c.i << " n=" << c.n;
            }
        }
    }
}

// P/G and A/G at tiny rates, to the four decimals the calculator shows. At
// i = 0 their limits are P/G = n(n - 1)/2 and A/G = (n - 1)/2; by hand, the
// first-order terms below them are i (n - 1) n (n + 1) / 3 for P/G and
// i (n^2 - 1) / 12 for A/G, so each row keeps that term under 0.00005 and the
// shown value is the limit's. (P/G at 0.0001 % over 2 periods showed 0.9999.)
struct LimitCase {
    const char* name;
    double percent;
    double n;
    const char* shown;
};

TEST(Factors, GradientFactorsAtTinyRatesShowTheirLimits)
{
    const LimitCase cases[] = {
        // 1e-6 %: i = 1e-8
        {"P/G", 1e-6, 2, "1.0000"}, // term 2e-8
        {"P/G", 1e-6, 10, "45.0000"}, // 3.3e-6
        {"P/G", 1e-6, 20, "190.0000"}, // 2.66e-5
        {"A/G", 1e-6, 2, "0.5000"}, // 2.5e-9
        {"A/G", 1e-6, 100, "49.5000"}, // 8.3e-6
        // 1e-4 %: i = 1e-6
        {"P/G", 1e-4, 2, "1.0000"}, // 2e-6
        {"P/G", 1e-4, 4, "6.0000"}, // 2e-5
        {"A/G", 1e-4, 10, "4.5000"}, // 8.25e-6
        {"A/G", 1e-4, 20, "9.5000"}, // 3.3e-5
        // 0.001 %: i = 1e-5
        {"P/G", 1e-3, 2, "1.0000"}, // 2e-5
        {"A/G", 1e-3, 2, "0.5000"}, // 2.5e-6
        {"A/G", 1e-3, 4, "1.5000"}, // 1.25e-5
        // The same just below zero, where the term adds instead.
        {"P/G", -1e-4, 2, "1.0000"},
        {"A/G", -1e-3, 4, "1.5000"},
        {"P/G", -1e-6, 20, "190.0000"},
        // One period has no gradient at all.
        {"P/G", 1e-4, 1, "0.0000"},
        {"A/G", 1e-3, 1, "0.0000"},
    };
    for (const auto& c : cases) {
        const auto v = byName(c.name)(c.percent / 100.0, c.n);
        ASSERT_TRUE(v.has_value()) << c.name << " " << c.percent << " % n=" << c.n;
        EXPECT_EQ(formatFixed(*v, 4), c.shown) << c.name << " " << c.percent << " % n=" << c.n;
    }
}

// Longer series at the same rates against an independent computation: the
// direct sums P/A = sum v^k and P/G = sum (k - 1) v^k, v = 1 / (1 + i), in
// long double. Their terms share one sign, so nothing cancels.
TEST(Factors, TinyRateFactorsAgreeWithDirectSums)
{
    for (double percent : {1e-6, 1e-4, 1e-3, 0.05, -1e-4, -1e-3}) {
        const double i = percent / 100.0;
        for (int n : {2, 3, 10, 12, 60, 120, 360, 1000}) {
            const long double v = 1.0L / (1.0L + static_cast<long double>(i));
            long double vk = 1.0L;
            long double pa = 0.0L;
            long double pg = 0.0L;
            for (int k = 1; k <= n; ++k) {
                vk *= v;
                pa += vk;
                pg += static_cast<long double>(k - 1) * vk;
            }
            const struct {
                const char* name;
                long double expected;
            } rows[] = {
                {"P/A", pa}, {"A/P", 1.0L / pa}, {"F/A", pa / vk}, {"A/F", vk / pa}, {"P/G", pg}, {"A/G", pg / pa},
            };
            for (const auto& r : rows) {
                const auto got = byName(r.name)(i, n);
                ASSERT_TRUE(got.has_value()) << r.name << " " << percent << " % n=" << n;
                const double expected = static_cast<double>(r.expected);
                EXPECT_NEAR(*got, expected, 1e-13 * std::fabs(expected) + 1e-300)
                    << r.name << " " << percent << " % n=" << n;
                EXPECT_EQ(formatFixed(*got, 4), formatFixed(expected, 4)) << r.name << " " << percent << " % n=" << n;
            }
        }
    }
}

// Below the smallest normal rate the uniform series and gradient factors are
// their limits at 0 %: n, 1 / n, (n - 1) / 2 and n (n - 1) / 2. A fractional
// number of periods times a subnormal rate keeps only a few bits, which put
// the small-rate forms a percent and more off.
TEST(Factors, SubnormalRatesGiveTheLimits)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (const double i : {tiny, 3 * tiny, -3 * tiny, 1e-310, -1e-315, std::numeric_limits<double>::min() / 2}) {
        for (const double n : {2.5, 7.25, 360.0, 0.4}) {
            const struct {
                const char* name;
                double limit;
            } rows[] = {
                {"P/A", n},       {"A/P", 1.0 / n},         {"F/A", n},
                {"A/F", 1.0 / n}, {"P/G", n * (n - 1) / 2}, {"A/G", (n - 1) / 2},
            };
            for (const auto& r : rows) {
                const auto got = byName(r.name)(i, n);
                ASSERT_TRUE(got.has_value()) << r.name << " " << i << " n=" << n;
                EXPECT_NEAR(*got, r.limit, 1e-15 * std::fabs(r.limit)) << r.name << " " << i << " n=" << n;
            }
        }
    }
}

// At 0.1 % and above the factors are the equations in their written order,
// bit for bit, and P/G squares the rate by multiplication.
TEST(Factors, NormalRatesFollowTheEquations)
{
    for (double i : {0.001, -0.001, 0.0125, 0.1, -0.25, 1.5}) {
        for (double n : {1.0, 7.0, 30.0, 360.0}) {
            const double g = std::pow(1.0 + i, n);
            EXPECT_EQ(factorPA(i, n), (g - 1.0) / (g * i)) << i << " " << n;
            EXPECT_EQ(factorAP(i, n), (g * i) / (g - 1.0)) << i << " " << n;
            EXPECT_EQ(factorFA(i, n), (g - 1.0) / i) << i << " " << n;
            EXPECT_EQ(factorAF(i, n), i / (g - 1.0)) << i << " " << n;
            EXPECT_EQ(factorPG(i, n), (g - i * n - 1.0) / (i * i * g)) << i << " " << n;
            EXPECT_EQ(factorAG(i, n), 1.0 / i - n / (g - 1.0)) << i << " " << n;
        }
    }
}

TEST(Factors, MinusOneHundredPercentWhereTheTermIsUsable)
{
    EXPECT_EQ(factorFP(-1.0, 3), 0.0);
    EXPECT_EQ(factorFA(-1.0, 3), 1.0);
    EXPECT_EQ(factorAF(-1.0, 3), 1.0);
    EXPECT_EQ(factorAG(-1.0, 3), 2.0);
}

} // namespace
