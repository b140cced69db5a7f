/*
 * Checks eight interest factors, each a function of the rate i per period and the number of
 * periods n. Values are compared with known figures, and special rates and period counts with
 * exact results. Where a factor has no usable value it must return an empty optional. The kFactors
 * table gives the functions names, so test rows can pick one by name or list those that must fail.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/Factors.h"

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

// An unknown name marks the test as failed, yet a callable factor is still returned, because the
// caller invokes the result at once.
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

TEST(Factors, ValuesAtTenPercent)
{
    // With i = -1.5 the growth base 1 + i is -0.5, so n = 2 gives 0.25 and n = 3 gives -0.125.
    const ValueCase cases[] = {
        {"F/P", 0.1, 10, 2.5937424601},  {"P/F", 0.1, 10, 0.385543289},
        {"P/A", 0.1, 10, 6.144567106},   {"A/P", 0.1, 10, 0.162745395},
        {"F/A", 0.1, 10, 15.937424601},  {"A/F", 0.1, 10, 0.062745395},
        {"P/G", 0.1, 10, 22.891342114},  {"A/G", 0.1, 10, 3.725460512},
        {"F/P", 0.1, 5, 1.61051},        {"P/F", 0.1, 5, 0.620921323},
        // Whole exponents of a negative base are fine.
        {"F/P", -1.5, 2, 0.25},          {"F/P", -1.5, 3, -0.125},
        // Fractional periods (the loan's months).
        {"F/P", 0.01, 0.5, 1.004987562},
    };
    for (const auto& c : cases) {
        const auto v = byName(c.name)(c.i, c.n);
        ASSERT_TRUE(v.has_value()) << c.name << " i=" << c.i << " n=" << c.n;
        // Most expected figures are cut to nine decimals, and half a unit of the ninth is the
        // tolerance.
        EXPECT_NEAR(*v, c.value, 5e-10) << c.name << " i=" << c.i << " n=" << c.n;
    }
}

TEST(Factors, GrowthTermIsThePowerFunction)
{
    // Exact equality ties the growth term to a single std::pow call; repeated multiplication could
    // differ in the last bit.
    EXPECT_EQ(factorFP(0.1, 10), std::pow(1.1, 10.0));
    EXPECT_EQ(factorPF(0.1, 10), 1.0 / std::pow(1.1, 10.0));
}

TEST(Factors, CapitalRecoveryAtZeroOrNegativeRateIsOneOverN)
{
    EXPECT_EQ(factorAP(0.0, 12), 1.0 / 12.0);
    EXPECT_EQ(factorAP(-0.05, 10), 0.1);
    EXPECT_EQ(factorAP(-1.0, 4), 0.25);
    EXPECT_EQ(factorAP(-3.0, 2.5), 0.4); // no growth term, so no fractional power
}

TEST(Factors, ZeroRateAndZeroPeriods)
{
    for (double n : {1.0, 5.0, 30.0, 0.5, -3.0}) {
        EXPECT_EQ(factorFP(0.0, n), 1.0) << n;
        EXPECT_EQ(factorPF(0.0, n), 1.0) << n;
    }
    // A/P, A/F and A/G are left out because at n = 0 they have no value for these rates.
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
    // A/P stays out of this list because at a zero or negative rate it is 1/n and needs no growth
    // term.
    const char* allButAP = "F/P P/F P/A F/A A/F P/G A/G";
    // At i = -1 the growth term is 0 for positive n, so the factors that divide by it fail.
    // 1.1^10000 is beyond a double, and then even P/F fails instead of sliding to 0.
    const FailureCase cases[] = {
        {0.0, 5, "P/A F/A A/F P/G A/G"},
        {0.0, 0, "P/A A/P F/A A/F P/G A/G"},
        {0.0, -3, "P/A F/A A/F P/G A/G"},
        {0.1, 0, "A/P A/F A/G"},
        {-0.5, 0, "A/P A/F A/G"},
        {-0.05, 0, "A/P A/F A/G"},
        {-1.0, 3, "P/F P/A P/G"},
        {-1.0, 2.5, "P/F P/A P/G"},
        {-1.0, -2, allButAP},
        {-1.0, -0.5, allButAP},
        {-1.5, 2.5, allButAP},
        {-3.0, 0.1, allButAP},
        {0.1, 10000, "F/P P/F P/A A/P F/A A/F P/G A/G"},
        {0.5, 2000, "F/P P/F P/A A/P F/A A/F P/G A/G"},
        {std::numeric_limits<double>::quiet_NaN(), 5, "F/P P/F P/A A/P F/A A/F P/G A/G"},
        {0.1, std::numeric_limits<double>::infinity(), "F/P P/F P/A A/P F/A A/F P/G A/G"},
    };
    for (const auto& c : cases) {
        // The blanks around the list and around each name make the search match whole names.
        const std::string failing = std::string(" ") + c.failing + " ";
        for (const auto& f : kFactors) {
            const bool mustFail = failing.find(std::string(" ") + f.name + " ") != std::string::npos;
            const auto v = f.factor(c.i, c.n);
            // This holds in both directions: a factor that gives a value where it must fail is an
            // error too.
            EXPECT_EQ(v.has_value(), !mustFail) << f.name << " i=" << c.i << " n=" << c.n;
            if (v) {
                EXPECT_TRUE(std::isfinite(*v)) << f.name << " i=" << c.i << " n=" << c.n;
            }
        }
    }
}

TEST(Factors, MinusOneHundredPercentWhereTheTermIsUsable)
{
    EXPECT_EQ(factorFP(-1.0, 3), 0.0);
    EXPECT_EQ(factorFA(-1.0, 3), 1.0);
    EXPECT_EQ(factorAF(-1.0, 3), 1.0);
    // With growth 0 and n = 3, 1/i - n/(growth - 1) is -1 + 3 = 2.
    EXPECT_EQ(factorAG(-1.0, 3), 2.0);
}

} // namespace
