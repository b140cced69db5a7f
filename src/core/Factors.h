#pragma once

#include <optional>

namespace tv {

// The eight compound-interest factors. i is the rate per period as a fraction
// (10 % is 0.1), n the number of periods; g below is the growth term
// (1 + i)^n. Each returns no value where its equation has none: a division by
// zero, a result beyond the double range, or a power the real numbers cannot
// take (a negative 1 + i to a fractional n, zero to a negative n).
//
//   factor  equation                 at i = 0                also undefined at
//   F/P     g                        1                       -
//   P/F     1 / g                    1                       i = -1, n > 0
//   P/A     (g - 1) / (i g)          none (limit n)          i = -1, n > 0
//   A/P     i g / (g - 1)            1 / n                   n = 0
//   F/A     (g - 1) / i              none (limit n)          -
//   A/F     i / (g - 1)              none (limit 1 / n)      n = 0
//   P/G     (g - i n - 1) / (i^2 g)  none (limit n(n-1)/2)   i = -1, n > 0
//   A/G     1 / i - n / (g - 1)      none (limit (n-1)/2)    n = 0
//
// A/P is the one factor with a value of its own at i = 0: 1 / n, the limit of
// its equation. At every other rate, negative ones included, it is the
// capital recovery equation, so A/P x P/A = 1 wherever P/A has a value (at
// i = -1 and n > 0 A/P is 0, the limit as the rate falls to -100 %).
//
// Below 0.1 % a period, g - 1 and g - i n - 1 subtract nearly equal numbers
// and lose the digits a result shows; there P/A, A/P, F/A, A/F, P/G and A/G
// are computed from std::expm1 and std::log1p without that subtraction. At
// 0.1 % and above they follow the equations in the order written.
std::optional<double> factorFP(double i, double n);
std::optional<double> factorPF(double i, double n);
std::optional<double> factorPA(double i, double n);
std::optional<double> factorAP(double i, double n);
std::optional<double> factorFA(double i, double n);
std::optional<double> factorAF(double i, double n);
std::optional<double> factorPG(double i, double n);
std::optional<double> factorAG(double i, double n);

} // namespace tv
