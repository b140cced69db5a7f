/*
 * Checks the chart of present worth against MARR and the lines of text that say which alternative
 * is chosen in which MARR range. Flows given as numbers become entered text and then alternatives
 * with their rates found, before worthAgainstMarrChart gets them together with the MARR as text.
 * One hand-worked pair pins down the curves, marks, rule and band; a table covers inputs that
 * leave a note; the last test pushes the MARR to extreme doubles.
 */
#include "evaluation/EvaluationCharts.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluation/ChoiceByMarr.h"

namespace tv {
namespace {

// Names follow the position in the list: the first flow becomes "A", the second "B". out.size() is
// read before push_back, so the name and the last argument both count from zero.
std::vector<Alternative> alternatives(const std::vector<std::vector<double>>& flows)
{
    std::vector<Alternative> out;
    for (const auto& f : flows) {
        std::vector<std::string> entries;
        for (const double v : f)
            entries.push_back(marrText(v));
        Alternative a = makeAlternative(std::string(1, static_cast<char>('A' + out.size())), entries, out.size());
        findRates(a); // as Add leaves it
        out.push_back(std::move(a));
    }
    return out;
}

// A: -1000 then 300 a year for 5 years; B: -1500 then 420. The increment
// B - A earns 6.40 %, A itself 15.24 %.
std::vector<Alternative> textbookPair()
{
    return alternatives({{-1000, 300, 300, 300, 300, 300}, {-1500, 420, 420, 420, 420, 420}});
}

// Looks for x by exact equality, so it finds only rates the chart holds as points of their own,
// such as the MARR and the boundaries; nothing is interpolated.
double yAt(const ChartSeries& series, double x)
{
    for (const ChartPoint& p : series.points)
        if (p.x == x)
            return p.y;
    ADD_FAILURE() << series.name << " has no point at " << x;
    return NAN;
}

TEST(EvaluationCharts, WorthAgainstMarrOfTheTextbookPair)
{
    const ChartData chart = worthAgainstMarrChart(textbookPair(), "10");
    EXPECT_EQ(chart.title, "Present worth against MARR");
    EXPECT_EQ(chart.x, (ChartAxis{"MARR", "%", 2}));
    EXPECT_EQ(chart.y, (ChartAxis{"Present worth over 5 periods", "", 2}));
    EXPECT_TRUE(chart.note.empty());
    ASSERT_EQ(chart.series.size(), 2U);
    EXPECT_EQ(chart.series[0].name, "A");
    EXPECT_EQ(chart.series[1].name, "B");
    // A is chosen at 10 %: its curve is the bold one.
    EXPECT_TRUE(chart.series[0].bold);
    EXPECT_FALSE(chart.series[1].bold);
    // By hand: (P/A, 10 %, 5) = 3.790787; 300 x 3.790787 - 1000 and 420 x 3.790787 - 1500.
    EXPECT_NEAR(yAt(chart.series[0], 10.0), 137.24, 0.005);
    EXPECT_NEAR(yAt(chart.series[1], 10.0), 92.13, 0.005);
    // At -5 %, the first point: (P/A, -5 %, 5) = (1 - 0.95^-5) / -0.05 = 5.847109.
    EXPECT_NEAR(yAt(chart.series[0], -5.0), 754.13, 0.005);
    // B is ahead here, 955.79 to 754.13, but behind at 10 %, so the curves must cross in between.
    EXPECT_NEAR(yAt(chart.series[1], -5.0), 955.79, 0.005);
    // From 5 points under 0 % to 5 over the highest boundary, 15.24 %.
    EXPECT_EQ(chart.series[0].points.front().x, -5.0);
    EXPECT_NEAR(chart.series[0].points.back().x, 20.2382, 1e-4);
    ASSERT_EQ(chart.rules.size(), 1U);
    EXPECT_EQ(chart.rules[0], (ChartRule{ChartRule::Direction::Vertical, 10.0, "MARR 10.00 %"}));

    // The boundaries, exact: where the curves of B and A cross, and where A's worth is zero.
    ASSERT_EQ(chart.marks.size(), 2U);
    EXPECT_EQ(chart.marks[0].label, "6.40 %");
    EXPECT_NEAR(chart.marks[0].at.x, 6.402240764310095, 1e-12);
    // Both curves need a point at exactly the boundary rate, or yAt fails; equal worths there make
    // it a crossing.
    EXPECT_NEAR(chart.marks[0].at.y, yAt(chart.series[0], chart.marks[0].at.x), 1e-9);
    EXPECT_NEAR(chart.marks[0].at.y, yAt(chart.series[1], chart.marks[0].at.x), 1e-9);
    EXPECT_EQ(chart.marks[1].label, "15.24 %");
    EXPECT_NEAR(chart.marks[1].at.x, 15.238237116630648, 1e-12);
    EXPECT_NEAR(chart.marks[1].at.y, 0.0, 1e-9);

    ASSERT_EQ(chart.band.size(), 3U);
    const double low = chart.series[0].points.front().x;
    const double high = chart.series[0].points.back().x;
    EXPECT_EQ(chart.band[0], (ChartRange{low, chart.marks[0].at.x, "B"}));
    EXPECT_EQ(chart.band[1], (ChartRange{chart.marks[0].at.x, chart.marks[1].at.x, "A"}));
    // From A's own rate upwards neither alternative pays, since B's rate is lower still: at 15.24
    // % the factor is 1000 / 300 = 3.3333, and 420 x 3.3333 - 1500 = -100.
    EXPECT_EQ(chart.band[2], (ChartRange{chart.marks[1].at.x, high, "Do nothing"}));

    EXPECT_EQ(choiceLines(textbookPair()),
              (std::vector<std::string>{"B for a MARR below 6.40 %", "A for a MARR from 6.40 % to 15.24 %",
                                        "Do nothing for a MARR above 15.24 %"}));
}

// -1000, then 300 a year for `life` years.
std::vector<double> level(int life)
{
    // One element more than the life, as the first cost sits at time 0: level(181) has 182 flows.
    std::vector<double> flows(static_cast<std::size_t>(life) + 1, 300.0);
    flows[0] = -1000.0;
    return flows;
}

struct NoteCase {
    const char* what;
    std::vector<Alternative> alts;
    std::string marr;
    std::string note;
    bool curves; // drawn all the same
};

TEST(EvaluationCharts, WhatCannotBeDrawnIsSaidInTheNote)
{
    // "1O" ends in the letter O, not a zero. The lives 181, 182 and 183 share no factor, and 181 x
    // 182 = 32942 already passes 32767.
    const std::vector<NoteCase> cases = {
        {"no alternative", {}, "10", "Add an alternative to see the chart", false},
        {"no MARR", textbookPair(), "", "Enter a valid MARR to mark it on the chart", true},
        {"a MARR that is no number", textbookPair(), "1O", "Enter a valid MARR to mark it on the chart", true},
        {"a MARR of -100 %", textbookPair(), "-100", "Enter a MARR above -100 % to mark it on the chart", true},
        {"a study period too long", alternatives({level(181), level(182), level(183)}), "10",
         "The chart cannot be drawn: the study period, the least common multiple of the lives, would be longer than "
         "32767 periods",
         false},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartData chart = worthAgainstMarrChart(c.alts, c.marr);
        EXPECT_EQ(chart.note, c.note);
        EXPECT_TRUE(chart.rules.empty());
        EXPECT_EQ(chart.series.size(), c.curves ? c.alts.size() : 0U);
        for (const ChartSeries& series : chart.series)
            EXPECT_FALSE(series.bold);
        // The band depends on the alternatives alone, so it stays when the MARR is missing or
        // unusable.
        EXPECT_EQ(chart.band.empty(), !c.curves);
    }
    EXPECT_TRUE(choiceLines({}).empty());
}

TEST(EvaluationCharts, AMarrAtTheEndsOfTheDoubleRangeGivesFiniteValuesOnly)
{
    // The second value is the largest finite double, so a sum or product that goes past it would
    // become infinite. At -99.9999999 % the growth factor is 1e-9, and five periods of discounting
    // multiply a flow by 1e45.
    for (const char* marr : {"1e308", "1.7976931348623157e308", "-99.9999999", "1e-300"}) {
        SCOPED_TRACE(marr);
        const ChartData chart = worthAgainstMarrChart(textbookPair(), marr);
        EXPECT_TRUE(chart.note.empty());
        ASSERT_EQ(chart.rules.size(), 1U);
        for (const ChartSeries& series : chart.series) {
            EXPECT_GE(series.points.size(), 200U);
            for (const ChartPoint& p : series.points)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << " " << p.y;
        }
        for (const ChartRange& range : chart.band)
            EXPECT_TRUE(std::isfinite(range.from) && std::isfinite(range.to) && range.from < range.to);
    }
}

} // namespace
} // namespace tv
