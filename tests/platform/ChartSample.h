#pragma once

#include <cmath>

#include "core/ChartData.h"

namespace tv::test {

// The present worth of -1000 now and 1100 in a year: one rate of return,
// 10 %, where it crosses zero.
inline double samplePw(double ratePercent)
{
    return -1000.0 + 1100.0 / (1.0 + ratePercent / 100.0);
}

// A profile sampled every 2 % from 0 to 30 %, a second series of three
// points, the rate of return marked, the window's rate and zero as rules,
// and a band of two ranges.
inline ChartData sampleChart()
{
    ChartData data;
    data.title = "Present worth profile";
    data.x = ChartAxis{"Interest rate", "%", 2};
    data.y = ChartAxis{"Present worth", "", 2};
    ChartSeries profile{"PW profile", {}, ChartSeriesKind::Line, true};
    for (int k = 0; k <= 15; ++k)
        profile.points.push_back(ChartPoint{2.0 * k, samplePw(2.0 * k)});
    data.series.push_back(profile);
    data.series.push_back(ChartSeries{"Other", {{5.0, -50.0}, {15.0, 40.0}, {25.0, 60.5}}, ChartSeriesKind::Scatter});
    data.marks.push_back(ChartMark{{10.0, 0.0}, "IRR 10.00 %"});
    data.rules.push_back(ChartRule{ChartRule::Direction::Vertical, 6.0, "i 6.00 %"});
    data.rules.push_back(ChartRule{ChartRule::Direction::Horizontal, 0.0, ""});
    data.band.push_back(ChartRange{0.0, 10.0, "Accept"});
    data.band.push_back(ChartRange{10.0, 30.0, "Reject"});
    return data;
}

} // namespace tv::test
