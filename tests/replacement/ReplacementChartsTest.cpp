/*
 * Checks euacChart, which turns a challenger and a defender project into chart data: a title, two
 * axes, two named series, a mark at each minimum and a note giving the decision or what is still
 * to be entered. The projects are built from TMCs, and a table holds the expected points, labels
 * and notes, including cases where one side has no curve. A second pass searches the plotted
 * points for their minimum and compares it with the mark and with the project's own service life,
 * so chart and project cannot drift apart.
 */
#include "replacement/ReplacementCharts.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tv {
namespace {

ReplacementProject byTmc(double percent, const std::vector<double>& tmcs)
{
    ReplacementProject p;
    p.setCostOfCapital(percent);
    for (const double tmc : tmcs)
        EXPECT_TRUE(p.appendTotalMarginalCostRow(Money::fromDouble(tmc)));
    return p;
}

// x starts at 1, because year 0 is a row of the project but not a point on the chart.
std::vector<ChartPoint> years(const std::vector<double>& euacs)
{
    std::vector<ChartPoint> points;
    for (const double euac : euacs)
        points.push_back({static_cast<double>(points.size() + 1), euac});
    return points;
}

struct ChartCase {
    const char* what;
    ReplacementProject challenger;
    ReplacementProject defender;
    std::vector<ChartPoint> challengerPoints;
    std::vector<ChartPoint> defenderPoints;
    // Challenger's mark comes first. A project without a year 1 leaves no mark, so this list can
    // be shorter than the two series.
    std::vector<ChartMark> marks;
    // With both curves present the brackets give the gap between the minima, 3905 - 3000 = 905 in
    // the first case. With one curve missing the note asks for that project's values instead.
    std::string note;
};

// The EUACs by hand, at 10 %: TMCs 3000, 3600, 4500 give 3000, 3286 and 3653;
// TMCs 4000, 3800, 4050, 4520 give 4000, 3905, 3949, 4072. At 8 %, the
// overhauled 5000, 2000, 2000, 9000, 1000, 1000 give 5000, 3558, 3078, 4392,
// 3814, 3430: lowest in year 3, though it falls again after the overhaul.
TEST(ReplacementCharts, CurvesTheirServiceLivesAndTheDecision)
{
    const ReplacementProject rising = byTmc(10.0, {0, 3000, 3600, 4500});
    const ReplacementProject uShaped = byTmc(10.0, {0, 4000, 3800, 4050, 4520});
    const ReplacementProject overhauled = byTmc(8.0, {0, 5000, 2000, 2000, 9000, 1000, 1000});
    const std::vector<ChartCase> cases = {
        {"keep",
         uShaped,
         rising,
         years({4000, 3905, 3949, 4072}),
         years({3000, 3286, 3653}),
         {{{2, 3905}, "Challenger ESL 2 years: 3905"}, {{1, 3000}, "Defender ESL 1 year: 3000"}},
         "Keep Defender for at least one year: minimum EUAC Defender 3000 < Challenger 3905 (905 less)"},
        {"replace",
         rising,
         overhauled,
         years({3000, 3286, 3653}),
         years({5000, 3558, 3078, 4392, 3814, 3430}),
         {{{1, 3000}, "Challenger ESL 1 year: 3000"}, {{3, 3078}, "Defender ESL 3 years: 3078"}},
         "Replace Defender with Challenger now: minimum EUAC Challenger 3000 < Defender 3078 (78 less)"},
        {"indifferent",
         rising,
         rising,
         years({3000, 3286, 3653}),
         years({3000, 3286, 3653}),
         {{{1, 3000}, "Challenger ESL 1 year: 3000"}, {{1, 3000}, "Defender ESL 1 year: 3000"}},
         "Defender Minimum EUAC equals Challenger EUAC.  Replace or Keep Defender (both 3000)"},
        {"no challenger year 1",
         byTmc(10.0, {0}),
         rising,
         {},
         years({3000, 3286, 3653}),
         {{{1, 3000}, "Defender ESL 1 year: 3000"}},
         "Enter values for Challenger up to at least year 1 to see its EUAC"},
        {"no defender",
         rising,
         ReplacementProject{},
         years({3000, 3286, 3653}),
         {},
         {{{1, 3000}, "Challenger ESL 1 year: 3000"}},
         "Enter values for Defender up to at least year 1 to see its EUAC"},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartData chart = euacChart(c.challenger, c.defender);
        EXPECT_EQ(chart.title, "EUAC against the year");
        EXPECT_EQ(chart.x, (ChartAxis{"Years kept", "", 0}));
        EXPECT_EQ(chart.y, (ChartAxis{"EUAC", "", 0}));
        // Fatal, because both series are indexed below. A project without points still has its
        // named, empty series.
        ASSERT_EQ(chart.series.size(), 2u);
        EXPECT_EQ(chart.series[0].name, "Challenger");
        EXPECT_EQ(chart.series[1].name, "Defender");
        EXPECT_EQ(chart.series[0].points, c.challengerPoints);
        EXPECT_EQ(chart.series[1].points, c.defenderPoints);
        EXPECT_EQ(chart.marks, c.marks);
        EXPECT_EQ(chart.note, c.note);
        // Each mark is its curve's lowest point, the earliest on a tie, and
        // the economic service life the window reports.
        std::size_t mark = 0;
        const ReplacementProject* projects[] = {&c.challenger, &c.defender};
        // The mark index moves on only after a series with points. Without a challenger year 1, k
        // = 0 is skipped and the defender's series, k = 1, is held against marks[0].
        for (std::size_t k = 0; k < 2; ++k) {
            const std::vector<ChartPoint>& points = chart.series[k].points;
            if (points.empty())
                continue;
            const auto lowest = std::min_element(points.begin(), points.end(),
                                                 [](const ChartPoint& a, const ChartPoint& b) { return a.y < b.y; });
            // Stops the test before a missing mark would be read past the end of the list.
            ASSERT_LT(mark, chart.marks.size());
            EXPECT_EQ(chart.marks[mark].at, *lowest);
            const EconomicServiceLife esl = projects[k]->economicServiceLife();
            // The chart holds both coordinates as double, so the year and the Money amount are
            // converted before comparing.
            EXPECT_EQ(chart.marks[mark].at, (ChartPoint{static_cast<double>(esl.year), esl.minimumEuac.toDouble()}));
            ++mark;
        }
    }
}

} // namespace
} // namespace tv
