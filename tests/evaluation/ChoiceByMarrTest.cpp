#include "evaluation/ChoiceByMarr.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "core/RateOfReturn.h"
#include "evaluation/IncrementalEvaluation.h"

namespace tv {
namespace {

Alternative alternative(const std::string& name, const std::vector<double>& flows, std::size_t count)
{
    std::vector<std::string> entries;
    for (const double v : flows)
        entries.push_back(marrText(v));
    return makeAlternative(name, entries, count);
}

std::vector<Alternative> alternatives(const std::vector<std::vector<double>>& flows)
{
    std::vector<Alternative> out;
    for (const auto& f : flows)
        out.push_back(alternative(std::string(1, static_cast<char>('A' + out.size())), f, out.size()));
    return out;
}

std::vector<double> level(double initial, double each, int life)
{
    std::vector<double> flows(static_cast<std::size_t>(life) + 1, each);
    flows[0] = initial;
    return flows;
}

const MarrRange& rangeAt(const ChoiceByMarr& choice, double rate)
{
    for (const MarrRange& range : choice.ranges)
        if (rate > range.fromPercent && rate < range.toPercent)
            return range;
    ADD_FAILURE() << "no range holds " << rate;
    return choice.ranges.front();
}

// What Evaluate itself decides at the rate, on alternatives as the window
// holds them before Evaluate (no rates found yet), against the range there.
void expectEvaluateAgrees(const std::vector<Alternative>& alts, const ChoiceByMarr& choice, double rate)
{
    const MarrRange& range = rangeAt(choice, rate);
    if (!range.decided) {
        EXPECT_THROW(chosenAt(alts, rate), ArithmeticError) << rate;
        return;
    }
    EXPECT_EQ(evaluateAlternatives(alts, marrText(rate)).chosen, range.chosen) << "at a MARR of " << rate;
}

// Competing investments of unequal lives (a study period of up to 60), some
// with an overhaul that gives their flow several changes of sign.
std::vector<Alternative> randomSet(unsigned seed, int count)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> life(3, 6);
    std::uniform_real_distribution<double> initial(500.0, 3000.0);
    std::uniform_real_distribution<double> share(0.2, 0.5);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<std::vector<double>> flows;
    for (int k = 0; k < count; ++k) {
        const double cost = std::round(initial(generator));
        std::vector<double> f{-cost};
        for (int t = 1, n = life(generator); t <= n; ++t)
            f.push_back(std::round(cost * share(generator)));
        if (chance(generator) < 0.3)
            f[2] = -std::round(cost * 0.6);
        flows.push_back(f);
    }
    return alternatives(flows);
}

// Eight investments of 30 periods, each 1000 more than the one before and
// earning 3 points less on the difference (27 %, 24 %, ... 6 %): every
// increment's rate is a boundary.
std::vector<Alternative> ladder()
{
    std::vector<std::vector<double>> flows;
    double annual = 0.0;
    for (int k = 0; k < 8; ++k) {
        const double rate = 0.30 - 0.03 * (k + 1);
        annual += 1000.0 * rate / (1.0 - std::pow(1.0 + rate, -30.0));
        flows.push_back(level(-1000.0 * (k + 1), std::round(annual * 100.0) / 100.0, 30));
    }
    return alternatives(flows);
}

// step: the relative distance from a boundary that leaves Evaluate's tie
// with it. A single rate ties within 1e-9 of the MARR; a flow judged by its
// present worth ties where that worth is within 1e-9 of its largest amount,
// which on a slope of 15 per unit of rate around 10 % spans some 3e-6.
struct ChoiceCase {
    const char* what;
    std::vector<Alternative> alts;
    double step = 1e-7;
};

std::vector<ChoiceCase> choiceCases()
{
    return {
        {"two of equal lives", alternatives({level(-1000, 300, 5), level(-1500, 420, 5)})},
        {"three, unequal lives", alternatives({level(-1000, 300, 5), level(-1500, 420, 5), level(-800, 350, 3)})},
        {"several rates (10, 20 and 30 %)", alternatives({{-1000, 3600, -4310, 1716}, level(-500, 200, 3)}), 1e-4},
        {"a borrowing flow", alternatives({level(1000, -260, 5), level(-1000, 300, 5)})},
        {"ties: a copy and a double",
         alternatives({level(-1000, 300, 5), level(-1000, 300, 5), level(-2000, 600, 5), level(-1500, 420, 5)})},
        {"random, seeded 28", randomSet(28, 4)},
        {"random, seeded 29", randomSet(29, 5)},
        {"random, seeded 30", randomSet(30, 3)},
        {"random, seeded 31", randomSet(31, 8)},
        {"a ladder of eight", ladder()},
    };
}

TEST(ChoiceByMarr, EvaluateAgreesOnBothSidesOfEveryBoundaryAndAtRandomRates)
{
    for (const ChoiceCase& c : choiceCases()) {
        SCOPED_TRACE(c.what);
        const ChoiceByMarr choice = choiceByMarr(c.alts);
        ASSERT_FALSE(choice.ranges.empty());
        EXPECT_EQ(choice.ranges.front().fromPercent, -100.0);
        EXPECT_TRUE(std::isinf(choice.ranges.back().toPercent));
        for (std::size_t k = 1; k < choice.ranges.size(); ++k) {
            const MarrRange& below = choice.ranges[k - 1];
            const MarrRange& above = choice.ranges[k];
            EXPECT_EQ(below.toPercent, above.fromPercent);
            EXPECT_TRUE(below.chosen != above.chosen || below.decided != above.decided);
            // Every boundary is a candidate rate, exactly.
            EXPECT_NE(std::find(choice.candidatesPercent.begin(), choice.candidatesPercent.end(), above.fromPercent),
                      choice.candidatesPercent.end());
            const double step = std::max(std::fabs(above.fromPercent), 1.0) * c.step;
            expectEvaluateAgrees(c.alts, choice, above.fromPercent - step);
            expectEvaluateAgrees(c.alts, choice, above.fromPercent + step);
        }
        std::mt19937 generator(2028);
        std::uniform_real_distribution<double> rate(-95.0, 250.0);
        for (int k = 0; k < 60; ++k)
            expectEvaluateAgrees(c.alts, choice, rate(generator));
    }
}

TEST(ChoiceByMarr, TextbookPairChangesAtTheRatesOfTheIncrementAndOfTheCheaperOne)
{
    const std::vector<Alternative> alts = alternatives({level(-1000, 300, 5), level(-1500, 420, 5)});
    const ChoiceByMarr choice = choiceByMarr(alts);
    ASSERT_EQ(choice.ranges.size(), 3U);

    // B - A: -500, then 120 a year; guessed from below as Evaluate guesses
    // for an increment whose sum is negative.
    const double incremental = allRatesOfReturn(std::vector<double>{-500, 120, 120, 120, 120, 120}, -0.5).rates[0];
    const double ofA = allRatesOfReturn(std::vector<double>{-1000, 300, 300, 300, 300, 300, 0}).rates[0];
    EXPECT_EQ(choice.ranges[0], (MarrRange{-100.0, incremental * 100.0, 1, true}));
    EXPECT_EQ(choice.ranges[1], (MarrRange{incremental * 100.0, ofA * 100.0, 0, true}));
    EXPECT_EQ(choice.ranges[2], (MarrRange{ofA * 100.0, INFINITY, std::nullopt, true}));
    EXPECT_NEAR(choice.ranges[1].fromPercent, 6.402240764310095, 1e-9);
    EXPECT_NEAR(choice.ranges[2].fromPercent, 15.238237116630648, 1e-9);
    // B's own rate, 12.38 %, is a candidate where nothing changes.
    EXPECT_EQ(choice.candidatesPercent.size(), 3U);
}

struct LinesCase {
    const char* what;
    std::vector<Alternative> alts;
    double from;
    double to;
    std::vector<std::string> lines;
};

TEST(ChoiceByMarr, LinesReadFromTheLowestMarrToTheHighest)
{
    const auto pair = alternatives({level(-1000, 300, 5), level(-1500, 420, 5)});
    const std::vector<LinesCase> cases = {
        {"whole range",
         pair,
         -100.0,
         INFINITY,
         {"B for a MARR below 6.40 %", "A for a MARR from 6.40 % to 15.24 %", "Do nothing for a MARR above 15.24 %"}},
        {"chosen ends", pair, 0.0, 10.0, {"B for a MARR from 0.00 % to 6.40 %", "A for a MARR from 6.40 % to 10.00 %"}},
        {"one alternative",
         alternatives({level(-1000, 300, 5)}),
         -100.0,
         INFINITY,
         {"A for a MARR below 15.24 %", "Do nothing for a MARR above 15.24 %"}},
        {"none", {}, -100.0, INFINITY, {"Do nothing for every MARR"}},
        {"study period too long",
         alternatives({level(-1000, 300, 181), level(-1000, 300, 182), level(-1000, 300, 183)}),
         -100.0,
         INFINITY,
         {"No choice for every MARR"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(choiceByMarrLines(c.alts, choiceByMarr(c.alts, c.from, c.to)), c.lines);
    }
}

TEST(ChoiceByMarr, MarrTextReadsBackAsTheSameRate)
{
    for (const double rate : {8.1, 0.1 + 0.2, -99.99999999999, 6.402240764310095, 1e-300, 1e300, 0.0, -0.0}) {
        const auto read = parseDouble(marrText(rate));
        ASSERT_TRUE(read.has_value()) << marrText(rate);
        EXPECT_EQ(*read, rate);
    }
}

} // namespace
} // namespace tv
