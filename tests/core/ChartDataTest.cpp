#include <gtest/gtest.h>

#include <limits>

#include "core/ChartData.h"

namespace tv {
namespace {

TEST(ChartData, AxisTitlesAndValuesCarryTheirUnits)
{
    struct Case {
        ChartAxis axis;
        double value;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {{"Interest rate", "%", 2}, 17.6648, "Interest rate (%)", "17.66 %"},
        {{"Present worth", "", 2}, -1234.565, "Present worth", "-1234.57"},
        {{"Year", "years", 0}, 7.0, "Year (years)", "7 years"},
        {{"EUAC", "", 4}, 0.00005, "EUAC", "0.0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chartAxisTitle(c.axis), c.title);
        EXPECT_EQ(chartValueText(c.axis, c.value), c.text);
    }
}

TEST(ChartData, TicksAreWholeStepsOfOneTwoOrFiveAroundTheValues)
{
    struct Case {
        double low, high;
        ChartTicks ticks;
    };
    // Each by hand: the span over six, up to the next 1, 2, 2.5 or 5 times a
    // power of ten, then the bounds out to whole steps.
    const Case cases[] = {
        {0.0, 30.0, {0.0, 30.0, 5.0, 0}}, // 5 a step: on the bounds already
        {-153.85, 100.0, {-200.0, 100.0, 50.0, 0}}, // 42.3 -> 50
        {-100.0, 150.0, {-100.0, 150.0, 50.0, 0}},
        {0.0, 1.0, {0.0, 1.0, 0.2, 1}}, // 0.1667 -> 0.2
        {0.0, 1.4, {0.0, 1.5, 0.25, 2}}, // 0.2333 -> 0.25
        {1000.0, 1000.0, {900.0, 1100.0, 50.0, 0}}, // one value: 10 % each side, 33.3 -> 50
        {2.0, 33.0, {0.0, 40.0, 10.0, 0}}, // 5.17 -> 10
    };
    for (const Case& c : cases) {
        const ChartTicks ticks = chartTicks(c.low, c.high);
        EXPECT_DOUBLE_EQ(ticks.step, c.ticks.step) << c.low << " " << c.high;
        EXPECT_DOUBLE_EQ(ticks.from, c.ticks.from) << c.low << " " << c.high;
        EXPECT_DOUBLE_EQ(ticks.to, c.ticks.to) << c.low << " " << c.high;
        EXPECT_EQ(ticks.decimals, c.ticks.decimals) << c.low << " " << c.high;
    }
    // Nothing to show: 0 to 1.
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(chartTicks(infinity, -infinity), chartTicks(0.0, 1.0));
}

} // namespace
} // namespace tv
