#pragma once

#include <span>
#include <vector>

#include "core/Drawing.h"

namespace tv {

// The points of a polyline that still draw it at a resolution of
// `columnsPerUnit` device columns per unit of x, where a point falls in column
// round(x * columnsPerUnit), as it does when painted. Of each run of
// consecutive points in one column only the first, the highest, the lowest and
// the last are kept, in their order: the lines between them cover the same
// pixels of that column and join its neighbours at the same points, so the
// picture is the same while a curve has at most four points per column. A
// polyline with no two neighbours in one column comes back unchanged.
std::vector<DrawingPoint> decimateToColumns(std::span<const DrawingPoint> points, double columnsPerUnit);

} // namespace tv
