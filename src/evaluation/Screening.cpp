#include "evaluation/Screening.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "core/QuotedText.h"
#include "core/RateOfReturn.h"
#include "core/Tolerance.h"

namespace tv {

namespace {

// (A/P, i, n) for i > -1, from logarithms: core's factorAP follows the
// interest calculator's order of operations through (1 + i)^n, which leaves
// the double range on a long life (5 % over 14548 periods), and loses digits
// to 1 + i as i nears -100 %; the annual worth shown here needs neither.
std::optional<double> capitalRecovery(double i, int n)
{
    if (n < 1 || !(i > -1.0))
        return std::nullopt;
    if (i == 0.0)
        return 1.0 / n;
    const double factor = i / -std::expm1(-n * std::log1p(i));
    if (!std::isfinite(factor))
        return std::nullopt;
    return factor;
}

// A present worth that is zero but for rounding is a tie with the MARR. The
// rounding of its sum grows with the flow's largest amount, so zero is
// measured against that: within nearlyEqual's relative tolerance of it.
bool presentWorthTies(const std::optional<double>& presentWorth, std::span<const double> flows)
{
    if (!presentWorth)
        return false;
    double largest = 0.0;
    for (const double flow : flows)
        largest = std::max(largest, std::fabs(flow));
    return nearlyEqual(largest + *presentWorth, largest);
}

} // namespace

void requirePresentWorth(bool available, const std::string& what)
{
    if (!available)
        throw ArithmeticError(what + " is judged by its present worth, which a MARR of -100 % or below does not give");
}

Screening screenAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText)
{
    Screening s;
    const auto marr = parseDouble(marrText);
    if (!marr) {
        s.outcome = Screening::Outcome::MarrNotNumber;
        return s;
    }
    const double i = *marr / 100.0;
    for (const Alternative& held : alternatives) {
        Alternative found;
        const Alternative* known = &held;
        if (!known->ratesKnown) {
            found = *known;
            findRates(found);
            known = &found;
        }
        const Alternative& a = *known;
        if (!hasRateOfReturn(a)) {
            s.outcome = Screening::Outcome::RateNotFound;
            return s;
        }
        ScreenedAlternative result;
        result.ratesPercent = a.ratesPercent;

        const std::size_t count = static_cast<std::size_t>(a.flowCount);
        const std::span<const double> flows(a.flows.data(), count);
        result.presentWorth = presentWorthAt(flows, i);
        const auto recovery = capitalRecovery(i, a.flowCount - 1);
        if (result.presentWorth && recovery && std::isfinite(*result.presentWorth * *recovery))
            result.annualWorth = *result.presentWorth * *recovery;

        // A tie retains whatever the number of rates: a single rate equal to
        // the MARR, or a present worth at the MARR that is zero within the tie.
        if (presentWorthTies(result.presentWorth, flows)) {
            result.retain = true;
            result.byPresentWorth = !a.singleRate;
        } else if (a.singleRate) {
            const double rate = a.ratesPercent.front();
            result.retain = !(*marr > rate) || nearlyEqual(rate, *marr);
        } else {
            const auto sign = presentWorthSign(flows, i);
            requirePresentWorth(sign.has_value(), "alternative " + quotedEntry(a.name));
            result.retain = *sign > 0;
            result.byPresentWorth = true;
        }
        s.results.push_back(std::move(result));
        s.longest = std::max<int>(s.longest, a.flowCount);
    }
    return s;
}

void applyScreening(std::vector<Alternative>& alternatives, const Screening& screening)
{
    if (screening.outcome != Screening::Outcome::Done)
        return;
    for (std::size_t k = 0; k < alternatives.size() && k < screening.results.size(); ++k) {
        findRates(alternatives[k]);
        alternatives[k].retain = screening.results[k].retain;
    }
}

} // namespace tv
