#pragma once

#include <optional>
#include <span>

namespace tv {

// The present worth at the rate (a fraction per period) of the flows v[0] ...
// v[m], v[t] at the end of period t. Empty at -100 % or below, or when it
// leaves the double range.
std::optional<double> presentWorthAt(std::span<const double> values, double rate);

// The sign of the present worth of the flows at the rate (a fraction):
// 1, -1, or 0 when it is zero to within rounding. Empty when rate <= -1.
std::optional<int> presentWorthSign(std::span<const double> values, double rate);

} // namespace tv
