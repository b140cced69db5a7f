#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/PresentWorth.h"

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
// A flow whose values change sign once has exactly one (Descartes), and it is
// the one internalRateOfReturn finds (to the last bit). Otherwise the roots
// of the present worth, a polynomial in 1 / (1 + r), are isolated rather
// than sampled: intervals are split until the polynomial's enclosure over
// each, with the rounding of its evaluation bounded, shows no root, or a
// slope of certain sign with opposite signs at the ends (one simple root,
// then refined), so a close pair or a touching root cannot slip between
// samples. Where the present worth and its slope cannot be told from zero
// on a tiny interval even with compensated sums (a multiple root, roots
// closer than double precision separates), the rates there are given once.
// Each rate, as the double returned, satisfies the equation to within half
// internalRateOfReturn's tolerance; amounts below the smallest normal double
// count as zero. When exactly one rate is proven, the guess gives the same
// rate internalRateOfReturn reaches from it.
struct RatesOfReturn {
    std::vector<double> rates;
    // True when the present worth is proven to change sign at the one rate
    // there is, so a comparison of that rate with a MARR decides as the
    // present worth at the MARR does; false with several rates, a touching
    // one, rates that cannot be told apart, or none: those flows are judged
    // by their present worth at the MARR.
    bool single = false;
};
RatesOfReturn allRatesOfReturn(std::span<const double> values, double guess = 0.1);

// Sign changes of the values, zeros skipped (Descartes' bound on the rates).
int signChanges(std::span<const double> values);
// Sign changes of the cumulative values, with their final sum continuing for
// ever (Norstrom's bound on the rates above 0).
int cumulativeSignChanges(std::span<const double> values);

} // namespace tv
