#pragma once

#include <string>
#include <vector>

namespace tv {

// A chart as plain numbers and texts, so a model can build one and a test
// can check it without a window; platform/ draws it. Values are in the
// axes' units as shown (a rate of 10 % is 10).

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const ChartPoint&) const = default;
};

// An axis: its title, its unit ("%", "years"; empty for none) and the
// decimals its values are told with.
struct ChartAxis {
    std::string title;
    std::string unit;
    int decimals = 2;
    bool operator==(const ChartAxis&) const = default;
};

enum class ChartSeriesKind {
    Line, // points joined
    Scatter, // points alone
    LineWithMarkers // points joined, each point marked
};

struct ChartSeries {
    std::string name;
    std::vector<ChartPoint> points;
    ChartSeriesKind kind = ChartSeriesKind::Line;
    bool bold = false; // the one the window has chosen
    bool operator==(const ChartSeries&) const = default;
};

// A point marked on the chart with its label ("IRR 10.00 %").
struct ChartMark {
    ChartPoint at;
    std::string label;
    bool operator==(const ChartMark&) const = default;
};

// A line across the whole chart at one value of an axis ("MARR 12.00 %").
struct ChartRule {
    enum class Direction {
        Vertical, // at an x value
        Horizontal // at a y value
    };
    Direction direction = Direction::Vertical;
    double at = 0.0;
    std::string label;
    bool operator==(const ChartRule&) const = default;
};

// A stretch of the x axis with what holds over it ("B" from 0 to 17.66),
// shown in a band under the chart.
struct ChartRange {
    double from = 0.0;
    double to = 0.0;
    std::string label;
    bool operator==(const ChartRange&) const = default;
};

struct ChartData {
    std::string title;
    ChartAxis x;
    ChartAxis y;
    std::vector<ChartSeries> series;
    std::vector<ChartMark> marks;
    std::vector<ChartRule> rules;
    std::vector<ChartRange> band;
    // Said on the chart, over the plot ("This cash flow has no rate of return").
    std::string note;
    bool operator==(const ChartData&) const = default;
};

// The ticks of an axis showing low to high: a step of 1, 2, 2.5 or 5 times
// a power of ten giving about six intervals, the range widened to whole
// steps, and the decimals that tell the ticks apart.
struct ChartTicks {
    double from = 0.0;
    double to = 1.0;
    double step = 0.2;
    int decimals = 1;
    bool operator==(const ChartTicks&) const = default;
};
ChartTicks chartTicks(double low, double high);

// "Interest rate (%)", or the title alone for an axis without a unit.
std::string chartAxisTitle(const ChartAxis& axis);
// The value at the axis's decimals with its unit: "10.00 %", "-250.00".
std::string chartValueText(const ChartAxis& axis, double value);

} // namespace tv
