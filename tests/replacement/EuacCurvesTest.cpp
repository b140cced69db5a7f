/*
 * Checks euacCurves, which turns a challenger and a defender project into two curves of EUACs by
 * year, the lowest point of each, and a comparison of the two minima. The helpers build projects
 * from market values or straight from TMCs, and a table pairs them with curves and decisions
 * worked out beforehand. The results are then checked a second way: the lowest point found by
 * searching the curve has to equal both the service life kept with the curve and the one the
 * project works out itself.
 */
#include "replacement/EuacCurves.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace tv {
namespace {

struct MvAe {
    double mv;
    double ae;
};

ReplacementProject byMarketValue(double percent, const std::vector<MvAe>& rows)
{
    ReplacementProject p;
    p.setCostOfCapital(percent);
    for (const MvAe& r : rows)
        EXPECT_TRUE(p.appendMarketValueRow(Money::fromDouble(r.mv), Money::fromDouble(r.ae)));
    return p;
}

// The first TMC belongs to year 0, which has no point on the curve: {0, 3000, 3600, 4500} gives
// three points.
ReplacementProject byTmc(double percent, const std::vector<double>& tmcs)
{
    ReplacementProject p;
    p.setCostOfCapital(percent);
    for (const double tmc : tmcs)
        EXPECT_TRUE(p.appendTotalMarginalCostRow(Money::fromDouble(tmc)));
    return p;
}

std::vector<EuacPoint> points(const std::vector<double>& euacs)
{
    std::vector<EuacPoint> out;
    // The year is taken from the size before the push, so the first EUAC becomes year 1.
    for (const double e : euacs)
        out.push_back({static_cast<std::int16_t>(out.size() + 1), Money::fromDouble(e)});
    return out;
}

// TMCs 4000, 3800, 4050, 4520 at 10 %: a U with its bottom in year 2.
ReplacementProject challengerU()
{
    // A year's TMC is the loss in value, the charge on the value before it and the expenses: 2000
    // + 1000 + 1000 = 4000 in year 1, 1200 + 520 + 2800 = 4520 in year 4.
    return byMarketValue(10.0, {{10000, 0}, {8000, 1000}, {6500, 1500}, {5200, 2100}, {4000, 2800}});
}

struct CurvesCase {
    const char* what;
    ReplacementProject challenger;
    ReplacementProject defender;
    std::vector<EuacPoint> challengerPoints;
    std::vector<EuacPoint> defenderPoints;
    // Empty when a project has no year 1, as there is then no minimum to compare.
    std::optional<ReplacementComparison> comparison;
};

TEST(EuacCurves, CurvesAreTheRowsEuacsAndTheMinimaAreTheEconomicServiceLives)
{
    const ReplacementProject defender = byTmc(10.0, {0, 3000, 3600, 4500});
    const ReplacementProject overhauled = byTmc(8.0, {0, 5000, 2000, 2000, 9000, 1000, 1000});
    const ReplacementProject yearZeroOnly = byTmc(10.0, {0});
    const std::vector<CurvesCase> cases = {
        {"keep: the defender's minimum is lower", challengerU(), defender, points({4000, 3905, 3949, 4072}),
         points({3000, 3286, 3653}),
         ReplacementComparison{
             {2, Money::fromWhole(3905)}, {1, Money::fromWhole(3000)}, ReplacementDecision::KeepDefender}},
        {"replace: an overhaul makes the EUAC rise after its bottom", defender, overhauled, points({3000, 3286, 3653}),
         points({5000, 3558, 3078, 4392, 3814, 3430}),
         ReplacementComparison{
             {1, Money::fromWhole(3000)}, {3, Money::fromWhole(3078)}, ReplacementDecision::ReplaceDefender}},
        {"indifferent: the same minimum", defender, defender, points({3000, 3286, 3653}), points({3000, 3286, 3653}),
         ReplacementComparison{
             {1, Money::fromWhole(3000)}, {1, Money::fromWhole(3000)}, ReplacementDecision::Indifferent}},
        {"no year 1: no curve and no decision", yearZeroOnly, defender, {}, points({3000, 3286, 3653}), std::nullopt},
    };
    for (const CurvesCase& c : cases) {
        SCOPED_TRACE(c.what);
        const EuacCurves curves = euacCurves(c.challenger, c.defender);
        EXPECT_EQ(curves.challenger.points, c.challengerPoints);
        EXPECT_EQ(curves.defender.points, c.defenderPoints);
        // Checked apart from the values, so a comparison present on one side only fails here, and
        // the block below never reads an empty optional.
        EXPECT_EQ(curves.comparison.has_value(), c.comparison.has_value());
        if (curves.comparison && c.comparison) {
            EXPECT_EQ(curves.comparison->challenger, c.comparison->challenger);
            EXPECT_EQ(curves.comparison->defender, c.comparison->defender);
            EXPECT_EQ(curves.comparison->decision, c.comparison->decision);
        }
        // Each curve's lowest point, the earliest on a tie, is what the
        // window reports as the economic service life.
        const std::pair<const EuacCurve*, const ReplacementProject*> both[] = {{&curves.challenger, &c.challenger},
                                                                               {&curves.defender, &c.defender}};
        for (const auto& [curve, project] : both) {
            // Fatal, because the life is dereferenced below for a curve that has points.
            ASSERT_EQ(curve->serviceLife.has_value(), !curve->points.empty());
            if (curve->points.empty())
                continue;
            // For the overhauled project the search stops at 3078 in year 3, although the curve
            // climbs to 4392 and then falls again to 3430.
            const auto lowest =
                std::min_element(curve->points.begin(), curve->points.end(),
                                 [](const EuacPoint& a, const EuacPoint& b) { return a.euac < b.euac; });
            EXPECT_EQ(*curve->serviceLife, (EconomicServiceLife{lowest->year, lowest->euac}));
            EXPECT_EQ(*curve->serviceLife, project->economicServiceLife());
        }
    }
}

} // namespace
} // namespace tv
