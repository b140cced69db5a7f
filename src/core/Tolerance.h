#pragma once

#include <algorithm>
#include <cmath>

namespace tv {

// Two results within a relative 1e-9 of each other count as equal: a value
// that differs from another by the rounding of a long computation alone (a
// rate found by iteration against the MARR typed, two present worths summed
// in different orders) is neither above nor below it. Zero equals only zero.
inline bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace tv
