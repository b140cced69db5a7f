#include "evaluation/Alternatives.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "core/Tolerance.h"
#include "evaluation/RateOfReturn.h"

namespace tv {

namespace {

constexpr std::string_view kHeaderPadding = "             ";     // 13 blanks
constexpr std::string_view kComparisonPadding = "     ";          // 5 blanks
constexpr std::string_view kResultLead = "Choose Alternative: ";

// A count that must fit the 16-bit counters of this window.
std::int16_t count16(std::size_t count, const char* reason)
{
    if (count > 32767) throw ArithmeticError(reason);
    if (const auto value = roundToInt16(static_cast<double>(count))) return *value;
    throw ArithmeticError(reason);
}

// The first nonzero incremental flow tells who invests the difference:
// negative when the challenger needs the larger investment.
int firstNonzeroSign(const std::vector<double>& increments)
{
    for (const double d : increments) {
        if (d < 0.0) return -1;
        if (d > 0.0) return 1;
    }
    return 0;
}

} // namespace

std::optional<std::vector<double>> cashFlowsFromValues(std::string_view initial, std::string_view annual,
                                                       std::string_view salvage, std::string_view life)
{
    const auto initialValue = parseDouble(initial);
    const auto annualValue = parseDouble(annual);
    const auto salvageValue = parseDouble(salvage);
    const auto lifeValue = parseDouble(life);
    if (!initialValue || !annualValue || !salvageValue || !lifeValue) return std::nullopt;

    const auto entries = roundToInt16(*lifeValue + 1.0);
    if (!entries) throw ArithmeticError("a life must lie between -32769 and 32766 periods");

    std::vector<double> flows;
    if (*entries <= 0) return flows;
    const double last = *annualValue + *salvageValue;
    if (*entries > 1 && !std::isfinite(last))
        throw ArithmeticError("the annual cash flow plus the salvage value is too large");
    flows.reserve(static_cast<std::size_t>(*entries));
    flows.push_back(*initialValue);
    for (int t = 1; t < *entries - 1; ++t) flows.push_back(*annualValue);
    if (*entries > 1) flows.push_back(last);
    return flows;
}

std::optional<std::size_t> firstNonNumericEntry(const std::vector<std::string>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!parseDouble(entries[i])) return i;
    return std::nullopt;
}

Alternative makeAlternative(std::string name, const std::vector<std::string>& entries, std::size_t count)
{
    count16(count + 1, "there is no room for more than 32767 alternatives");
    Alternative alternative;
    alternative.name = std::move(name);
    alternative.flowCount = count16(entries.size(), "an alternative holds at most 32767 cash flows");
    alternative.flows.reserve(entries.size() + 1);
    for (const std::string& entry : entries) {
        const auto value = parseDouble(entry);
        if (!value) throw ArithmeticError("a cash flow is not a number");
        alternative.flows.push_back(*value);
    }
    alternative.flows.push_back(0.0);
    return alternative;
}

bool hasRateOfReturn(const Alternative& alternative)
{
    bool negative = false;
    bool positive = false;
    for (int t = 0; t < alternative.flowCount; ++t) {
        const double v = alternative.flows[static_cast<std::size_t>(t)];
        negative = negative || v < 0.0;
        positive = positive || v > 0.0;
    }
    return negative && positive;
}

void findRates(Alternative& alternative)
{
    if (alternative.ratesKnown) return;
    const RatesOfReturn found = allRatesOfReturn(alternative.flows);
    alternative.ratesPercent.clear();
    for (const double r : found.rates) alternative.ratesPercent.push_back(r * 100.0);
    alternative.singleRate = found.single;
    alternative.ratePercent = alternative.ratesPercent.empty() ? 0.0 : alternative.ratesPercent.front();
    alternative.ratesKnown = true;
}

namespace {

std::string ratesText(const std::vector<double>& ratesPercent)
{
    if (ratesPercent.empty()) return std::string(kRateNotAvailable);
    std::string text;
    for (std::size_t k = 0; k < ratesPercent.size(); ++k) {
        if (k > 0) text += " / ";
        text += formatFixed(ratesPercent[k], 2);
    }
    return text;
}

// A worth in the screening grid: two decimals, or the plain form when that
// would run to more than 15 digits.
std::string worthText(const std::optional<double>& worth)
{
    if (!worth) return std::string(kRateNotAvailable);
    return std::fabs(*worth) < 1e15 ? formatFixed(*worth, 2) : formatDouble(*worth);
}

// (A/P, i, n) for i > -1, without cancellation near 0, where 1/n is its limit.
std::optional<double> capitalRecovery(double i, int n)
{
    if (n < 1 || !(i > -1.0)) return std::nullopt;
    if (i == 0.0) return 1.0 / n;
    const double factor = i / -std::expm1(-n * std::log1p(i));
    if (!std::isfinite(factor)) return std::nullopt;
    return factor;
}

void requirePresentWorth(bool available, const std::string& what)
{
    if (!available)
        throw ArithmeticError(what + " is judged by its present worth, which a MARR of -100 % or below does not give");
}

} // namespace

Screening screenAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText)
{
    Screening s;
    const auto marr = parseDouble(marrText);
    if (!marr) {
        s.outcome = Screening::Outcome::MarrNotNumber;
        return s;
    }
    const double i = *marr / 100.0;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        Alternative found;
        const Alternative* held = &alternatives[k];
        if (!held->ratesKnown) {
            found = *held;
            findRates(found);
            held = &found;
        }
        const Alternative& a = *held;
        if (k > 0) s.header += '|';
        s.header += a.name;
        s.header += kHeaderPadding;

        if (!hasRateOfReturn(a)) {
            s.outcome = Screening::Outcome::RateNotFound;
            return s;
        }
        s.ratesPercent.push_back(a.ratesPercent);
        s.rateRow += ratesText(a.ratesPercent);
        s.rateRow += '\t';

        const std::size_t count = static_cast<std::size_t>(a.flowCount);
        const auto worth = presentWorthAt(std::span<const double>(a.flows.data(), count), i);
        const auto recovery = capitalRecovery(i, a.flowCount - 1);
        std::optional<double> annual;
        if (worth && recovery && std::isfinite(*worth * *recovery)) annual = *worth * *recovery;
        s.presentWorthRow += worthText(worth) + '\t';
        s.annualWorthRow += worthText(annual) + '\t';

        bool retain = false;
        if (a.singleRate) {
            const double rate = a.ratesPercent.front();
            retain = !(*marr > rate) || nearlyEqual(rate, *marr);
            s.byPresentWorth.push_back(false);
        } else {
            const auto sign = presentWorthSign(std::span<const double>(a.flows.data(), count), i);
            requirePresentWorth(sign.has_value(), "alternative " + a.name);
            retain = *sign > 0;
            s.byPresentWorth.push_back(true);
            if (a.ratesPercent.empty())
                s.notes.push_back("Alternative " + a.name +
                                  " has no rate of return; it is judged by its present worth at the MARR");
            else if (a.ratesPercent.size() == 1)
                s.notes.push_back("Alternative " + a.name +
                                  " has a rate of return at which its present worth only touches zero; it is judged "
                                  "by its present worth at the MARR");
            else
                s.notes.push_back("Alternative " + a.name +
                                  " has several rates of return; it is judged by its present worth at the MARR");
        }
        s.retain.push_back(retain);
        s.retainRow += retain ? "Retain\t" : "Eliminate\t";
        s.longest = std::max<int>(s.longest, a.flowCount);
    }
    return s;
}

void applyScreening(std::vector<Alternative>& alternatives, const Screening& screening)
{
    if (screening.outcome != Screening::Outcome::Done) return;
    for (std::size_t k = 0; k < alternatives.size() && k < screening.retain.size(); ++k) {
        findRates(alternatives[k]);
        alternatives[k].retain = screening.retain[k];
    }
}

std::string flowCellText(const std::vector<Alternative>& alternatives, int period, int column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= alternatives.size()) return {};
    const Alternative& a = alternatives[static_cast<std::size_t>(column)];
    if (period < 0 || period >= a.flowCount) return {};
    return formatDouble(a.flows[static_cast<std::size_t>(period)]);
}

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
        if (a < b) std::swap(a, b);
        a %= b;
    } while (a != 0);
    const auto result = roundToInt16(static_cast<double>(product / b));
    if (!result)
        throw ArithmeticError(
            "the study period, the least common multiple of the lives, would be longer than 32767 periods");
    return *result;
}

double repeatedFlow(const Alternative& alternative, int period, int studyPeriod)
{
    const int cycle = alternative.flowCount - 1;
    if (cycle < 1) throw ArithmeticError("an alternative without a life cannot be repeated");
    const auto flow = [&](int t) { return alternative.flows[static_cast<std::size_t>(t)]; };
    if (period == studyPeriod) return flow(cycle);
    const int within = period % cycle;
    if (within != 0) return flow(within);
    if (period == 0) return flow(0);
    return flow(0) + flow(cycle);
}

std::string Evaluation::cellText(int period, int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= comparisons.size()) return {};
    const std::vector<double>& increments = comparisons[static_cast<std::size_t>(column)].increments;
    if (period < 0 || static_cast<std::size_t>(period) >= increments.size()) return {};
    return formatDouble(increments[static_cast<std::size_t>(period)]);
}

std::string Evaluation::rowText(int period) const
{
    std::string row;
    for (std::size_t c = 0; c < comparisons.size(); ++c) {
        row += cellText(period, static_cast<int>(c));
        row += '\t';
    }
    return row;
}

namespace {

// Present worth finds the two choices equally good: the same worth, or a
// worth of zero beside doing nothing (a rate equal to the MARR).
bool presentWorthIndifferent(const Evaluation& e, const std::vector<Alternative>& alternatives,
                             std::optional<std::size_t> best, std::optional<std::size_t> chosen, double i)
{
    if (!chosen) return false;
    const double worth = *e.studyPresentWorth[*chosen];
    if (best) {
        const double held = *e.studyPresentWorth[*best];
        return nearlyEqual(worth, held);
    }
    std::vector<double> repeated(static_cast<std::size_t>(e.studyPeriod) + 1);
    for (int t = 0; t <= e.studyPeriod; ++t)
        repeated[static_cast<std::size_t>(t)] = repeatedFlow(alternatives[*chosen], t, e.studyPeriod);
    // A rate within the tie of the MARR leaves a present worth of rounding size.
    const std::vector<double>& rates = e.screening.ratesPercent[*chosen];
    if (!e.screening.byPresentWorth[*chosen] && nearlyEqual(rates.front(), i * 100.0)) return true;
    const auto sign = presentWorthSign(repeated, i);
    return sign && *sign == 0;
}

} // namespace

Evaluation evaluateAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText)
{
    Evaluation e;
    const auto marr = parseDouble(marrText);
    if (!marr) {
        e.outcome = Evaluation::Outcome::MarrNotNumber;
        return e;
    }
    std::int16_t study = 1;
    for (const Alternative& a : alternatives)
        study = leastCommonMultiple(static_cast<std::int16_t>(a.flowCount - 1), study);
    e.studyPeriod = study;
    const int last = study;
    const double i = *marr / 100.0;

    e.screening = screenAlternatives(alternatives, marrText);
    if (e.screening.outcome == Screening::Outcome::RateNotFound)
        throw ArithmeticError("an alternative has no rate of return to screen");

    std::optional<std::size_t> defender;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        if (!e.screening.retain[k]) continue;
        if (!defender) {
            defender = k;
            continue;
        }
        const Alternative& challenger = alternatives[k];
        const Alternative& holder = alternatives[*defender];
        Comparison c;
        c.challenger = k;
        c.defender = *defender;

        if (!e.comparisons.empty()) e.header += '|';
        e.header += challenger.name;
        e.header += " to ";
        e.header += holder.name;
        e.header += kComparisonPadding;

        c.increments.resize(static_cast<std::size_t>(last) + 1);
        double sum = 0.0;
        for (int t = 0; t <= last; ++t) {
            const double d = repeatedFlow(challenger, t, last) - repeatedFlow(holder, t, last);
            if (!std::isfinite(d)) throw ArithmeticError("an incremental cash flow is too large");
            c.increments[static_cast<std::size_t>(t)] = d;
            if (t < last) sum += d;
        }

        const double guess = sum < 0.0 ? -0.5 : 0.1;
        const RatesOfReturn found = allRatesOfReturn(c.increments, guess);
        for (const double r : found.rates) c.ratesPercent.push_back(r * 100.0);
        e.rateRow += ratesText(c.ratesPercent);
        e.rateRow += '\t';
        const bool borrowing = firstNonzeroSign(c.increments) > 0;
        if (found.single) {
            c.ratePercent = c.ratesPercent.front();
            const double rate = *c.ratePercent;
            // Lending the difference at a rate below the MARR pays, borrowing
            // it does not: the rule turns round for a borrowing increment.
            c.challengerWins = !nearlyEqual(rate, *marr) && (borrowing ? rate < *marr : rate > *marr);
        } else {
            c.byPresentWorth = true;
            const auto sign = presentWorthSign(c.increments, i);
            requirePresentWorth(sign.has_value(), "the comparison of " + challenger.name + " to " + holder.name);
            // Indifferent: the smaller investment is kept.
            c.challengerWins = *sign == 0 ? borrowing : *sign > 0;
        }
        e.decisionRow += c.challengerWins ? "Yes\t" : "No\t";
        if (c.challengerWins) defender = k;
        e.comparisons.push_back(std::move(c));
    }

    e.chosen = defender;
    e.result = defender ? std::string(kResultLead) + alternatives[*defender].name
                        : std::string(kNoAlternativeEarnsMarr);

    // The same choice by present worth over the study period.
    bool computable = true;
    std::vector<double> repeated(static_cast<std::size_t>(last) + 1);
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        for (int t = 0; t <= last; ++t) repeated[static_cast<std::size_t>(t)] = repeatedFlow(alternatives[k], t, last);
        const auto worth = presentWorthAt(repeated, i);
        const auto sign = presentWorthSign(repeated, i);
        e.studyPresentWorth.push_back(worth);
        if (!worth || !sign) {
            computable = false;
            continue;
        }
        if (*sign <= 0) continue;
        if (!best) {
            best = k;
            continue;
        }
        const double held = *e.studyPresentWorth[*best];
        const bool tie = nearlyEqual(*worth, held);
        if (tie ? alternatives[k].flows[0] > alternatives[*best].flows[0] : *worth > held) best = k;
    }
    e.chosenByPresentWorth = computable ? best : std::nullopt;
    if (!computable) {
        e.presentWorthLine = "Present worth over the study period cannot be computed at this MARR";
    } else if (best == defender || presentWorthIndifferent(e, alternatives, best, defender, i)) {
        e.presentWorthLine = "Present worth agrees: " +
                             (defender ? alternatives[*defender].name : std::string("no alternative earns the MARR"));
    } else {
        e.presentWorthLine = "Present worth over the study period of " + std::to_string(last) + " periods chooses " +
                             (best ? alternatives[*best].name : std::string("none, as no alternative earns the MARR")) +
                             "; follow present worth, which holds for every flow: a rate of return compared with "
                             "the MARR misleads on borrowing flows and on flows with several rates or none";
    }
    return e;
}

} // namespace tv
