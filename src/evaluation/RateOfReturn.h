#pragma once

#include <optional>
#include <span>
#include <vector>

#include "evaluation/PresentWorth.h"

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

// Every rate of return above -100 % of the flows, ascending, as fractions.
// A flow whose values change sign once has exactly one, and it is the one
// internalRateOfReturn finds (to the last bit). Otherwise the present worth
// is sampled over a grid in ln(1 + r), between bounds no root can pass (the
// Cauchy bounds of the polynomial in 1 / (1 + r)); every sign change is
// refined, and where the present worth turns back towards zero between two
// samples of one sign the turning point is located, so two rates closer than
// the grid and a rate at which the present worth only touches zero are found
// too. The count is checked against Descartes' rule (the number of sign
// changes of the flows, with its parity) and Norstrom's (the sign changes of
// the cumulative flows bound the rates above 0); when a rate is missing the
// grid is made finer. Each rate satisfies the equation as
// internalRateOfReturn's do. When exactly one rate is found, the guess gives
// the same rate internalRateOfReturn reaches from it.
struct RatesOfReturn {
    std::vector<double> rates;
    // True when the present worth changes sign at the one rate there is, so
    // a comparison of that rate with a MARR decides as the present worth at
    // the MARR does; false with several rates, a touching one, or none.
    bool single = false;
};
RatesOfReturn allRatesOfReturn(std::span<const double> values, double guess = 0.1);

// Sign changes of the values, zeros skipped (Descartes' bound on the rates).
int signChanges(std::span<const double> values);
// Sign changes of the cumulative values, with their final sum continuing for
// ever (Norstrom's bound on the rates above 0).
int cumulativeSignChanges(std::span<const double> values);

} // namespace tv
