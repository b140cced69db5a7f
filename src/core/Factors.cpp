#include "core/Factors.h"

#include <cmath>
#include <limits>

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

// Below this magnitude of the rate the small-rate forms take over (the
// equations' subtractions cost shown digits up to about 0.05 %).
constexpr double kSmallRate = 1e-3;

bool isSmallRate(double i)
{
    return i != 0.0 && std::fabs(i) < kSmallRate;
}

// The small-rate terms, all without subtracting nearly equal numbers:
// x = n ln(1 + i), g = e^x and fa = (g - 1) / i, which is F/A.
struct SmallRate {
    double x;
    double g;
    double fa;
};

std::optional<SmallRate> smallRate(double i, double n)
{
    if (!std::isfinite(n))
        return std::nullopt;
    // A subnormal rate has too few bits for n ln(1 + i) / i to come out as n
    // (a fractional n rounds its product with i to a few bits): the factors
    // are their limits at 0 % there.
    if (std::fabs(i) < std::numeric_limits<double>::min())
        return SmallRate{0.0, 1.0, n};
    const double x = n * std::log1p(i);
    const Step g = finite(std::exp(x));
    const Step fa = finite(std::expm1(x) / i);
    if (!g || !fa)
        return std::nullopt;
    return SmallRate{x, *g, *fa};
}

// (e^x - 1 - x) / x^2, by its series 1/2! + x/3! + x^2/4! + ... where the
// subtraction would cancel.
double expm1MinusXOverSquare(double x)
{
    if (std::fabs(x) >= 0.5)
        return (std::expm1(x) - x) / (x * x);
    double sum = 0.0;
    double term = 0.5;
    for (int k = 3; sum + term != sum; ++k) {
        sum += term;
        term *= x / k;
    }
    return sum;
}

// (ln(1 + i) - i) / i^2 = -1/2 + i/3 - i^2/4 + ..., for a small i.
double log1pMinusIOverSquare(double i)
{
    double sum = 0.0;
    double power = -1.0; // (-1)^(k+1) i^(k-2)
    for (int k = 2;; ++k) {
        const double term = power / k;
        if (sum + term == sum)
            break;
        sum += term;
        power *= -i;
    }
    return sum;
}

// (g - i n - 1) / i^2 for a small rate: with x = n l i, l = ln(1 + i) / i,
// it is (n l)^2 (e^x - 1 - x) / x^2 + n (ln(1 + i) - i) / i^2, and neither
// part cancels the other by more than a factor of two once n >= 2.
Step gradientNumerator(double i, double n, double x)
{
    const double nl = n * (std::log1p(i) / i);
    return finite(nl * nl * expm1MinusXOverSquare(x) + n * log1pMinusIOverSquare(i));
}

} // namespace

// At 0.1 % and above each factor follows one fixed order of operations; the
// order fixes the last bits of the results, so the steps are not merged or
// rearranged.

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
    if (isSmallRate(i)) {
        const auto t = smallRate(i, n);
        return t ? divide(t->fa, t->g) : std::nullopt;
    }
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
    if (i == 0.0)
        return divide(1.0, n); // the equation's limit
    if (isSmallRate(i)) {
        const auto t = smallRate(i, n);
        return t ? divide(t->g, t->fa) : std::nullopt;
    }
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
    if (isSmallRate(i)) {
        const auto t = smallRate(i, n);
        return t ? Step(t->fa) : std::nullopt;
    }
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
    if (isSmallRate(i)) {
        const auto t = smallRate(i, n);
        return t ? divide(1.0, t->fa) : std::nullopt;
    }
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
    if (isSmallRate(i)) {
        const auto t = smallRate(i, n);
        const Step numerator = t ? gradientNumerator(i, n, t->x) : std::nullopt;
        return numerator ? divide(*numerator, t->g) : std::nullopt;
    }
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
    const Step square = finite(i * i);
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
    if (isSmallRate(i)) {
        const auto t = smallRate(i, n);
        const Step numerator = t ? gradientNumerator(i, n, t->x) : std::nullopt;
        return numerator ? divide(*numerator, t->fa) : std::nullopt;
    }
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
