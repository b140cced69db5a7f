#pragma once

#include <optional>
#include <span>

namespace tv {

// The internal rate of return of the flows v[0] ... v[m] (v[t] at the end of
// period t): the rate r > -1, a fraction per period, at which
//   v[0] + v[1] / (1 + r) + ... + v[m] / (1 + r)^m = 0.
//
// The search starts at the guess. Newton's method from the guess comes
// first, so for a normal investment (one change of sign) the one rate there
// is comes out. When Newton does not settle on a rate, the search scans
// outward from the guess, both ways, with steps on ln(1 + r) that start at
// 0.01 and grow by a fifth each, and returns the rate where the present worth
// changes sign nearest the guess on that scale. So when the flows have
// several rates, the answer is the one Newton's method reaches from the
// guess, or failing that the sign change nearest the guess; a rate at which
// the present worth only touches zero is found by Newton's method alone.
//
// Empty when no rate is found: always when the flows do not hold both a
// negative and a positive value, and whenever the rate reached does not
// satisfy the equation to within a billionth of the discounted flows'
// magnitude. Rates are looked for between -1 + 1e-12 and 1e12; the present
// worth is never evaluated at a rate of -100 % or below.
std::optional<double> internalRateOfReturn(std::span<const double> values, double guess = 0.1);

// The sign of the present worth of the flows at the rate (a fraction):
// 1, -1, or 0 when it is zero to within rounding. Empty when rate <= -1.
std::optional<int> presentWorthSign(std::span<const double> values, double rate);

} // namespace tv
