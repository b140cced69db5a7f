#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "core/Decimation.h"

namespace tv {
namespace {

using Points = std::vector<DrawingPoint>;

TEST(Decimation, FewerPointsThanColumnsComeBackUnchanged)
{
    // One point a column at most: nothing to drop, whatever the scale.
    const Points curve{{0, 10}, {15, 40}, {30, 5}, {45, 5}, {60, 90}};
    for (const double scale : {1.0 / 15.0, 1.0 / 10.0, 1.0, 2.0})
        EXPECT_EQ(decimateToColumns(curve, scale), curve) << scale;
    EXPECT_EQ(decimateToColumns(Points{}, 1.0), Points{});
    EXPECT_EQ(decimateToColumns(Points{{7, 7}}, 0.001), (Points{{7, 7}}));
    // No scale to go by: nothing is dropped.
    EXPECT_EQ(decimateToColumns(curve, 0.0), curve);
}

TEST(Decimation, ManyPointsKeepFirstHighestLowestAndLastOfEachColumn)
{
    struct Case {
        Points points;
        double scale;
        Points kept;
    };
    const Case cases[] = {
        // Column 0 holds x 0..9 at a scale of 1/20; order of the kept ones is
        // the order they were drawn in.
        {{{0, 50}, {2, 10}, {4, 70}, {6, 90}, {8, 30}, {9, 40}}, 1.0 / 20.0, {{0, 50}, {2, 10}, {6, 90}, {9, 40}}},
        // The lowest coming before the highest, then the next column.
        {{{0, 5}, {3, 99}, {5, 1}, {7, 6}, {20, 3}, {25, 4}},
         1.0 / 20.0,
         {{0, 5}, {3, 99}, {5, 1}, {7, 6}, {20, 3}, {25, 4}}},
        // The first is the lowest and the last the highest: two points stay.
        {{{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 0.1, {{0, 1}, {3, 4}}},
        // Equal points once.
        {{{0, 8}, {1, 8}, {2, 8}}, 0.1, {{0, 8}, {2, 8}}},
        // Columns are rounded as a painted point is: 0.4 to column 0, 0.6 to 1.
        {{{4, 0}, {6, 0}, {7, 9}, {14, 2}}, 0.1, {{4, 0}, {6, 0}, {7, 9}, {14, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decimateToColumns(c.points, c.scale), c.kept);
}

TEST(Decimation, ALongCurveKeepsAtMostFourPointsAColumnAndItsExtremes)
{
    // 32767 samples of a zigzag over 400 columns.
    Points curve;
    for (int k = 0; k < 32767; ++k)
        curve.push_back({k * 6000 / 32766, (k * 7919) % 3001});
    const double scale = 1.0 / 15.0;
    const Points kept = decimateToColumns(curve, scale);
    EXPECT_EQ(kept.front(), curve.front());
    EXPECT_EQ(kept.back(), curve.back());
    const auto column = [scale](const DrawingPoint& p) { return static_cast<long long>(std::llround(p.x * scale)); };
    std::map<long long, Points> keptIn;
    for (const DrawingPoint& p : kept)
        keptIn[column(p)].push_back(p);
    std::map<long long, Points> all;
    for (const DrawingPoint& p : curve)
        all[column(p)].push_back(p);
    ASSERT_EQ(keptIn.size(), all.size());
    EXPECT_LT(kept.size(), 4 * all.size() + 1);
    for (const auto& [c, points] : all) {
        const Points& mine = keptIn[c];
        EXPECT_LE(mine.size(), 4u) << c;
        const auto byY = [](const DrawingPoint& a, const DrawingPoint& b) { return a.y < b.y; };
        EXPECT_EQ(mine.front(), points.front()) << c;
        EXPECT_EQ(mine.back(), points.back()) << c;
        EXPECT_EQ(std::min_element(mine.begin(), mine.end(), byY)->y,
                  std::min_element(points.begin(), points.end(), byY)->y)
            << c;
        EXPECT_EQ(std::max_element(mine.begin(), mine.end(), byY)->y,
                  std::max_element(points.begin(), points.end(), byY)->y)
            << c;
    }
}

} // namespace
} // namespace tv
