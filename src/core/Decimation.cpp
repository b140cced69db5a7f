/*
 * Thins a polyline in one pass over runs of neighbouring points that round to the same device
 * column, keeping up to four points of each. A curve that comes back to an earlier column starts a
 * new run there.
 */
#include "core/Decimation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tv {

namespace {

long long columnOf(int x, double columnsPerUnit)
{
    return std::llround(x * columnsPerUnit);
}

} // namespace

std::vector<DrawingPoint> decimateToColumns(std::span<const DrawingPoint> points, double columnsPerUnit)
{
    // Written negated so that NaN also lands here and the points come back whole.
    if (!(columnsPerUnit > 0.0) || !std::isfinite(columnsPerUnit))
        return {points.begin(), points.end()};
    std::vector<DrawingPoint> kept;
    kept.reserve(points.size());
    std::size_t start = 0;
    while (start < points.size()) {
        const long long column = columnOf(points[start].x, columnsPerUnit);
        std::size_t end = start + 1;
        std::size_t lowest = start;
        std::size_t highest = start;
        while (end < points.size() && columnOf(points[end].x, columnsPerUnit) == column) {
            if (points[end].y < points[lowest].y)
                lowest = end;
            if (points[end].y > points[highest].y)
                highest = end;
            ++end;
        }
        const std::size_t last = end - 1;
        // The four in the order they were drawn, each once.
        const std::array<std::size_t, 4> order{start, std::min(lowest, highest), std::max(lowest, highest), last};
        // No index equals points.size(), so the first point is kept. The order never decreases, so
        // repeats are adjacent: a run of one point is written once.
        std::size_t previous = points.size();
        for (const std::size_t k : order) {
            if (k != previous)
                kept.push_back(points[k]);
            previous = k;
        }
        start = end;
    }
    return kept;
}

} // namespace tv
