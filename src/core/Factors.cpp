#include "core/Factors.h"

#include <cmath>

namespace tv {

namespace {

using Step = std::optional<double>;

Step finite(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

Step divide(double numerator, double denominator)
{
    if (denominator == 0.0)
        return std::nullopt; // covers zero divided by zero too
    return finite(numerator / denominator);
}

// (1 + i)^n. A negative base takes whole exponents only, zero takes no
// negative exponent; a term past the double range is a failure as well.
Step growth(double i, double n)
{
    if (!std::isfinite(i) || !std::isfinite(n))
        return std::nullopt;
    const double base = 1.0 + i;
    if (base < 0.0 && std::trunc(n) != n)
        return std::nullopt;
    if (base == 0.0 && n < 0.0)
        return std::nullopt;
    return finite(std::pow(base, n));
}

} // namespace

// Each factor follows one fixed order of operations; the order fixes the last
// bits of the results, so the steps are not merged or rearranged.

std::optional<double> factorFP(double i, double n)
{
    return growth(i, n);
}

std::optional<double> factorPF(double i, double n)
{
    const Step g = growth(i, n);
    if (!g)
        return std::nullopt;
    return divide(1.0, *g);
}

std::optional<double> factorPA(double i, double n)
{
    const Step g1 = growth(i, n);
    if (!g1)
        return std::nullopt;
    const Step numerator = finite(*g1 - 1.0);
    const Step g2 = growth(i, n);
    if (!numerator || !g2)
        return std::nullopt;
    const Step denominator = finite(*g2 * i);
    if (!denominator)
        return std::nullopt;
    return divide(*numerator, *denominator);
}

std::optional<double> factorAP(double i, double n)
{
    if (!std::isfinite(i) || !std::isfinite(n))
        return std::nullopt;
    if (!(i > 0.0))
        return divide(1.0, n); // no growth term for a zero or negative rate
    const Step g1 = growth(i, n);
    if (!g1)
        return std::nullopt;
    const Step numerator = finite(*g1 * i);
    const Step g2 = growth(i, n);
    if (!numerator || !g2)
        return std::nullopt;
    const Step denominator = finite(*g2 - 1.0);
    if (!denominator)
        return std::nullopt;
    return divide(*numerator, *denominator);
}

std::optional<double> factorFA(double i, double n)
{
    const Step g = growth(i, n);
    if (!g)
        return std::nullopt;
    const Step numerator = finite(*g - 1.0);
    if (!numerator)
        return std::nullopt;
    return divide(*numerator, i);
}

std::optional<double> factorAF(double i, double n)
{
    const Step g = growth(i, n);
    if (!g)
        return std::nullopt;
    const Step denominator = finite(*g - 1.0);
    if (!denominator)
        return std::nullopt;
    return divide(i, *denominator);
}

std::optional<double> factorPG(double i, double n)
{
    const Step g1 = growth(i, n);
    if (!g1)
        return std::nullopt;
    const Step product = finite(i * n);
    if (!product)
        return std::nullopt;
    const Step partial = finite(*g1 - *product);
    if (!partial)
        return std::nullopt;
    const Step numerator = finite(*partial - 1.0);
    const Step square = finite(std::pow(i, 2.0));
    const Step g2 = growth(i, n);
    if (!numerator || !square || !g2)
        return std::nullopt;
    const Step denominator = finite(*square * *g2);
    if (!denominator)
        return std::nullopt;
    return divide(*numerator, *denominator);
}

std::optional<double> factorAG(double i, double n)
{
    const Step first = divide(1.0, i);
    if (!first)
        return std::nullopt;
    const Step g = growth(i, n);
    if (!g)
        return std::nullopt;
    const Step denominator = finite(*g - 1.0);
    if (!denominator)
        return std::nullopt;
    const Step second = divide(n, *denominator);
    if (!second)
        return std::nullopt;
    return finite(*first - *second);
}

} // namespace tv
