/*
 * Checks the sampled present worth curves against the evaluation itself. For each set of flows the
 * choice by MARR comes first, then the rate range that holds its boundaries, then the curves
 * sampled over that range; each step takes the results of the ones before. The points are then
 * compared with what evaluateAlternatives and findRates give for the same alternatives.
 */
#include "evaluation/PresentWorthProfiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluation/IncrementalEvaluation.h"

namespace tv {
namespace {

std::vector<Alternative> alternatives(const std::vector<std::vector<double>>& flows)
{
    std::vector<Alternative> out;
    for (const auto& f : flows) {
        std::vector<std::string> entries;
        for (const double v : f)
            entries.push_back(marrText(v));
        out.push_back(makeAlternative(std::string(1, static_cast<char>('A' + out.size())), entries, out.size()));
    }
    return out;
}

// Passes only if the rate itself was put in as a point, not when a sample merely lies close to it.
bool hasRate(const std::vector<WorthPoint>& curve, double rate)
{
    return std::any_of(curve.begin(), curve.end(), [rate](const WorthPoint& p) { return p.ratePercent == rate; });
}

TEST(PresentWorthProfiles, PointsAreEvaluatesWorthsAndMarkedRatesAreOnEveryCurve)
{
    // The second set mixes lives of 5, 3 and 3 periods, and its third flow has three rates: 10, 20
    // and 30 %.
    const std::vector<std::vector<std::vector<double>>> sets = {
        {{-1000, 300, 300, 300, 300, 300}, {-1500, 420, 420, 420, 420, 420}},
        {{-1000, 300, 300, 300, 300, 300}, {-800, 350, 350, 350}, {-1000, 3600, -4310, 1716}},
    };
    for (const auto& flows : sets) {
        const std::vector<Alternative> alts = alternatives(flows);
        const double marr = 8.0;
        const ChoiceByMarr choice = choiceByMarr(alts);
        const RateRange range = profileRange(alts, choice, marr);
        const PresentWorthProfiles profiles = presentWorthProfiles(alts, choice, marr, range, 50);
        ASSERT_EQ(profiles.curves.size(), alts.size());
        EXPECT_EQ(profiles.studyPeriod, studyPeriod(alts));
        EXPECT_GT(range.fromPercent, -100.0);
        // Starts at 1 because only a range with another before it begins at a boundary. The strict
        // comparisons keep each boundary off the ends of the axis.
        for (std::size_t k = 1; k < choice.ranges.size(); ++k) {
            EXPECT_GT(choice.ranges[k].fromPercent, range.fromPercent);
            EXPECT_LT(choice.ranges[k].fromPercent, range.toPercent);
        }
        for (std::size_t a = 0; a < alts.size(); ++a) {
            const std::vector<WorthPoint>& curve = profiles.curves[a];
            // A curve may hold more than the 50 points asked for, as the marked rates need points
            // of their own.
            ASSERT_GE(curve.size(), 50U);
            EXPECT_EQ(curve.front().ratePercent, range.fromPercent);
            EXPECT_EQ(curve.back().ratePercent, range.toPercent);
            EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end(), [](const WorthPoint& x, const WorthPoint& y) {
                return x.ratePercent < y.ratePercent;
            }));
            EXPECT_TRUE(hasRate(curve, marr));
            for (std::size_t k = 1; k < choice.ranges.size(); ++k)
                EXPECT_TRUE(hasRate(curve, choice.ranges[k].fromPercent));
            // The window's own worth at every fifth point.
            for (std::size_t p = 0; p < curve.size(); p += 5) {
                const Evaluation e = evaluateAlternatives(alts, marrText(curve[p].ratePercent));
                // The rate goes to text and back before this evaluation, yet the worths must be
                // equal, not just near.
                EXPECT_EQ(curve[p].presentWorth, *e.studyPresentWorth[a]) << curve[p].ratePercent;
            }
            // At each of its own rates the worth is zero but for rounding.
            Alternative found = alts[a];
            // Works on a copy because alts is const and findRates writes the rates into its
            // argument.
            findRates(found);
            for (const double rate : found.ratesPercent) {
                const auto at = std::find_if(curve.begin(), curve.end(),
                                             [rate](const WorthPoint& p) { return p.ratePercent == rate; });
                ASSERT_NE(at, curve.end()) << rate;
                EXPECT_NEAR(at->presentWorth, 0.0, 1e-6);
            }
        }
    }
}

} // namespace
} // namespace tv
