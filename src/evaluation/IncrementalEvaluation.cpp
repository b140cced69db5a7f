#include "evaluation/IncrementalEvaluation.h"

#include <cmath>
#include <utility>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "core/QuotedText.h"
#include "core/RateOfReturn.h"
#include "core/Tolerance.h"

namespace tv {

namespace {

// The first nonzero incremental flow tells who invests the difference:
// negative when the challenger needs the larger investment.
int firstNonzeroSign(const std::vector<double>& increments)
{
    for (const double d : increments) {
        if (d < 0.0)
            return -1;
        if (d > 0.0)
            return 1;
    }
    return 0;
}

std::vector<double> repeatedFlows(const Alternative& alternative, int studyPeriod)
{
    std::vector<double> repeated(static_cast<std::size_t>(studyPeriod) + 1);
    for (int t = 0; t <= studyPeriod; ++t)
        repeated[static_cast<std::size_t>(t)] = repeatedFlow(alternative, t, studyPeriod);
    return repeated;
}

// Present worth finds the two choices equally good: the same worth, or a
// worth of zero beside doing nothing (a rate equal to the MARR).
bool presentWorthIndifferent(const PresentWorthChoice& byWorth, const std::vector<Alternative>& alternatives,
                             const Screening& screening, int studyPeriod, std::optional<std::size_t> chosen, double i)
{
    if (!chosen)
        return false;
    const double worth = *byWorth.studyPresentWorth[*chosen];
    if (byWorth.chosen)
        return nearlyEqual(worth, *byWorth.studyPresentWorth[*byWorth.chosen]);
    const std::vector<double> repeated = repeatedFlows(alternatives[*chosen], studyPeriod);
    // A rate within the tie of the MARR leaves a present worth of rounding size.
    const ScreenedAlternative& screened = screening.results[*chosen];
    if (!screened.byPresentWorth && nearlyEqual(screened.ratesPercent.front(), i * 100.0))
        return true;
    const auto sign = presentWorthSign(repeated, i);
    return sign && *sign == 0;
}

} // namespace

std::int16_t leastCommonMultiple(std::int16_t life, std::int16_t multiple)
{
    if (life < 1 || multiple < 1)
        throw ArithmeticError("a life of less than one period has no study period");
    // In 32 bits: the product of two 16-bit counts always fits, and a least
    // common multiple within 16 bits is accepted even when the product is not.
    const std::int32_t product = std::int32_t{life} * std::int32_t{multiple};
    std::int32_t a = life;
    std::int32_t b = multiple;
    do {
        if (a < b)
            std::swap(a, b);
        a %= b;
    } while (a != 0);
    const std::int32_t lcm = product / b; // exact: b divides both lives
    const auto result = roundToInt16(static_cast<double>(lcm));
    if (!result)
        throw ArithmeticError(
            "the study period, the least common multiple of the lives, would be longer than 32767 periods");
    return *result;
}

std::int16_t studyPeriod(const std::vector<Alternative>& alternatives)
{
    std::int16_t study = 1;
    for (const Alternative& a : alternatives)
        study = leastCommonMultiple(static_cast<std::int16_t>(a.flowCount - 1), study);
    return study;
}

double repeatedFlow(const Alternative& alternative, int period, int studyPeriod)
{
    const int cycle = alternative.flowCount - 1;
    if (cycle < 1)
        throw ArithmeticError("an alternative without a life cannot be repeated");
    const auto flow = [&](int t) { return alternative.flows[static_cast<std::size_t>(t)]; };
    if (period == studyPeriod)
        return flow(cycle);
    const int within = period % cycle;
    if (within != 0)
        return flow(within);
    if (period == 0)
        return flow(0);
    return flow(0) + flow(cycle);
}

Comparison compareIncrement(const std::vector<Alternative>& alternatives, std::size_t challenger, std::size_t defender,
                            int studyPeriod, double marrPercent)
{
    const Alternative& challenging = alternatives[challenger];
    const Alternative& holder = alternatives[defender];
    const int last = studyPeriod;
    Comparison c;
    c.challenger = challenger;
    c.defender = defender;

    c.increments.resize(static_cast<std::size_t>(last) + 1);
    double sum = 0.0;
    for (int t = 0; t <= last; ++t) {
        const double d = repeatedFlow(challenging, t, last) - repeatedFlow(holder, t, last);
        if (!std::isfinite(d))
            throw ArithmeticError("an incremental cash flow is too large");
        c.increments[static_cast<std::size_t>(t)] = d;
        if (t < last)
            sum += d;
    }

    const double guess = sum < 0.0 ? -0.5 : 0.1;
    const RatesOfReturn found = allRatesOfReturn(c.increments, guess);
    for (const double r : found.rates)
        c.ratesPercent.push_back(r * 100.0);
    const bool borrowing = firstNonzeroSign(c.increments) > 0;
    if (found.single) {
        c.ratePercent = c.ratesPercent.front();
        const double rate = *c.ratePercent;
        // Lending the difference at a rate below the MARR pays, borrowing
        // it does not: the rule turns round for a borrowing increment.
        c.challengerWins = !nearlyEqual(rate, marrPercent) && (borrowing ? rate < marrPercent : rate > marrPercent);
    } else {
        c.byPresentWorth = true;
        const auto sign = presentWorthSign(c.increments, marrPercent / 100.0);
        requirePresentWorth(sign.has_value(),
                            "the comparison of " + quotedEntry(challenging.name) + " to " + quotedEntry(holder.name));
        // Indifferent: the smaller investment is kept.
        c.challengerWins = *sign == 0 ? borrowing : *sign > 0;
    }
    return c;
}

PresentWorthChoice crossCheckByPresentWorth(const std::vector<Alternative>& alternatives, const Screening& screening,
                                            int studyPeriod, double marrPercent,
                                            std::optional<std::size_t> chosenByRate)
{
    const double i = marrPercent / 100.0;
    PresentWorthChoice out;
    bool computable = true;
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        const std::vector<double> repeated = repeatedFlows(alternatives[k], studyPeriod);
        const auto worth = presentWorthAt(repeated, i);
        const auto sign = presentWorthSign(repeated, i);
        out.studyPresentWorth.push_back(worth);
        if (!worth || !sign) {
            computable = false;
            continue;
        }
        if (*sign <= 0)
            continue;
        if (!best) {
            best = k;
            continue;
        }
        const double held = *out.studyPresentWorth[*best];
        const bool tie = nearlyEqual(*worth, held);
        if (tie ? alternatives[k].flows[0] > alternatives[*best].flows[0] : *worth > held)
            best = k;
    }
    if (!computable) {
        out.check = PresentWorthCheck::NotComputable;
        return out;
    }
    out.chosen = best;
    const bool agrees =
        best == chosenByRate || presentWorthIndifferent(out, alternatives, screening, studyPeriod, chosenByRate, i);
    out.check = agrees ? PresentWorthCheck::Agrees : PresentWorthCheck::Disagrees;
    return out;
}

Evaluation evaluateAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText)
{
    Evaluation e;
    const auto marr = parseDouble(marrText);
    if (!marr) {
        e.outcome = Evaluation::Outcome::MarrNotNumber;
        return e;
    }
    e.studyPeriod = studyPeriod(alternatives);

    e.screening = screenAlternatives(alternatives, marrText);
    if (e.screening.outcome == Screening::Outcome::RateNotFound)
        throw ArithmeticError("an alternative has no rate of return to screen");

    std::optional<std::size_t> defender;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        if (!e.screening.results[k].retain)
            continue;
        if (!defender) {
            defender = k;
            continue;
        }
        Comparison c = compareIncrement(alternatives, k, *defender, e.studyPeriod, *marr);
        if (c.challengerWins)
            defender = k;
        e.comparisons.push_back(std::move(c));
    }
    e.chosen = defender;

    PresentWorthChoice byWorth = crossCheckByPresentWorth(alternatives, e.screening, e.studyPeriod, *marr, e.chosen);
    e.studyPresentWorth = std::move(byWorth.studyPresentWorth);
    e.chosenByPresentWorth = byWorth.chosen;
    e.presentWorthCheck = byWorth.check;
    return e;
}

} // namespace tv
