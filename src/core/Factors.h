#pragma once

#include <optional>

namespace tv {

// The eight compound-interest factors. i is the rate per period as a fraction,
// n the number of periods. Empty where a step divides by zero, leaves the
// double range or raises a negative base (or zero) to a power it cannot take.
std::optional<double> factorFP(double i, double n);
std::optional<double> factorPF(double i, double n);
std::optional<double> factorPA(double i, double n);
std::optional<double> factorAP(double i, double n);
std::optional<double> factorFA(double i, double n);
std::optional<double> factorAF(double i, double n);
std::optional<double> factorPG(double i, double n);
std::optional<double> factorAG(double i, double n);

} // namespace tv
