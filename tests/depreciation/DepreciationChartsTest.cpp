/*
 * Checks the book value chart as plain data, without a window. Each case gives the inputs as the
 * boxes would, some of them absent, to bookValueComparison, and hands its result to
 * bookValueChart. The chart's curves, bold mark and note are compared with values worked out by
 * hand, and then each curve with the schedule computeDepreciationSchedule gives for the same
 * inputs. The second check ties the chart to the calculation itself.
 */
#include "depreciation/DepreciationCharts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tv {
namespace {

using M = DepreciationMethod;

// The x of a point is the number of points before it, so 10000, 8200 becomes (0, 10000), (1,
// 8200): period 0 is the cost before any write-off.
std::vector<ChartPoint> byPeriod(const std::vector<double>& bookValues)
{
    std::vector<ChartPoint> points;
    for (const double value : bookValues)
        points.push_back({static_cast<double>(points.size()), value});
    return points;
}

// The name is also the method's token: the test turns it back into a method to compute the
// schedule.
struct Drawn {
    std::string name;
    bool bold;
    std::vector<double> bookValues;
};

// An empty series list means that no curve may be drawn, and the note must then say which input is
// wanted.
struct ChartCase {
    const char* what;
    BookValueChartInputs inputs;
    std::vector<Drawn> series;
    std::string note;
};

// Cost 10000, salvage 1000, life 5, factor 1.5, by hand: SL writes off 1800 a
// period; SOYD 9000 x 5/15, 4/15, ...; DB keeps 0.7 and DDB 0.6 of the book
// value each period; MACRS takes 20, 32, 19.2, 11.52, 11.52, 5.76 % of the
// cost. At a life of 4, SL writes off 2250, SOYD 9000 x 4/10, 3/10, ...; DB at a
// factor of 1 keeps 0.75, DDB 0.5, and MACRS has no such life.
TEST(DepreciationCharts, BookValueCurvesAreTheSchedulesTheChosenBold)
{
    const Money cost = Money::fromWhole(10000);
    const Money salvage = Money::fromWhole(1000);
    const std::vector<double> sl5 = {10000, 8200, 6400, 4600, 2800, 1000};
    const std::vector<double> soyd5 = {10000, 7000, 4600, 2800, 1600, 1000};
    const std::vector<double> db5 = {10000, 7000, 4900, 3430, 2401, 1680.7};
    // The last value is below the salvage value of 1000: DDB does not stop there, and DB above
    // ends over it at 1680.7.
    const std::vector<double> ddb5 = {10000, 6000, 3600, 2160, 1296, 777.6};
    // Seven values, one more than the other methods have, because MACRS spreads a life of 5 over
    // six periods.
    const std::vector<double> macrs5 = {10000, 8000, 4800, 2880, 1728, 576, 0};
    const std::vector<ChartCase> cases = {
        {"every method, DDB chosen",
         {M::DDB, cost, salvage, 5, 1.5},
         {{"SL", false, sl5},
          {"SOYD", false, soyd5},
          {"DB", false, db5},
          {"DDB", true, ddb5},
          {"MACRS", false, macrs5}},
         ""},
        {"no MACRS at a life of 4, SL chosen",
         {M::SL, cost, salvage, 4, 1.0},
         {{"SL", true, {10000, 7750, 5500, 3250, 1000}},
          {"SOYD", false, {10000, 6400, 3700, 1900, 1000}},
          {"DB", false, {10000, 7500, 5625, 4218.75, 3164.0625}},
          {"DDB", false, {10000, 5000, 2500, 1250, 625}}},
         "Left out:\nMACRS: only defined for a life of 3, 5, 7, 10, 15 or 20 periods."},
        {"no salvage value and no factor: the methods reading them are left out",
         {M::MACRS, cost, std::nullopt, 5, std::nullopt},
         {{"DDB", false, ddb5}, {"MACRS", true, macrs5}},
         "Left out:\nSL: enter a valid salvage value.\nSOYD: enter a valid salvage value.\n"
         "DB: enter a valid declining balance factor."},
        {"no cost", {M::SL, std::nullopt, salvage, 5, 1.5}, {}, "Enter a valid initial cost to see the chart"},
        {"no life", {M::SL, cost, salvage, std::nullopt, 1.5}, {}, "Enter a valid life to see the chart"},
        {"a negative life", {M::SL, cost, salvage, -3, 1.5}, {}, "Enter a valid life to see the chart"},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<DepreciationComparison> comparison = bookValueComparison(c.inputs);
        // Without a comparison the chart gets a null pointer and has to make its note from the
        // inputs alone.
        const ChartData chart = bookValueChart(c.inputs, comparison ? &*comparison : nullptr);
        EXPECT_EQ(chart.title, "Book value");
        EXPECT_EQ(chart.x, (ChartAxis{"Period", "", 0}));
        EXPECT_EQ(chart.y, (ChartAxis{"Book value", "", 2}));
        EXPECT_EQ(chart.note, c.note);
        // Must stop the test on a mismatch, since the loop below indexes both lists by k.
        ASSERT_EQ(chart.series.size(), c.series.size());
        for (std::size_t k = 0; k < c.series.size(); ++k) {
            SCOPED_TRACE(c.series[k].name);
            EXPECT_EQ(chart.series[k].name, c.series[k].name);
            EXPECT_EQ(chart.series[k].bold, c.series[k].bold);
            EXPECT_EQ(chart.series[k].kind, ChartSeriesKind::Line);
            EXPECT_EQ(chart.series[k].points, byPeriod(c.series[k].bookValues));
            // Each curve is the method's own schedule.
            const auto method = depreciationMethodFromToken(c.series[k].name);
            ASSERT_TRUE(method.has_value());
            const auto schedule = std::get<DepreciationSchedule>(
                computeDepreciationSchedule(*method, *c.inputs.initialCost, c.inputs.salvageValue.value_or(Money()),
                                            *c.inputs.life, c.inputs.factor.value_or(0.0)));
            ASSERT_EQ(schedule.size(), chart.series[k].points.size());
            // Exact equality is right here, as both sides come from the same Money amounts.
            for (std::size_t period = 0; period < schedule.size(); ++period)
                EXPECT_EQ(chart.series[k].points[period].y, schedule[period].bookValue.toDouble());
        }
    }
}

} // namespace
} // namespace tv
