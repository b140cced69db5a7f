#include "evaluation/Alternatives.h"

#include <cmath>
#include <utility>

#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/NumericText.h"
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

Screening screenAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText)
{
    Screening s;
    const auto marr = parseDouble(marrText);
    if (!marr) {
        s.outcome = Screening::Outcome::MarrNotNumber;
        return s;
    }
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        const Alternative& a = alternatives[k];
        if (k > 0) s.header += '|';
        s.header += a.name;
        s.header += kHeaderPadding;

        const auto rate = internalRateOfReturn(a.flows);
        if (!rate) {
            s.outcome = Screening::Outcome::RateNotFound;
            return s;
        }
        const double ratePercent = *rate * 100.0;
        s.ratePercent.push_back(ratePercent);
        s.rateRow += formatFixed(ratePercent, 2);
        s.rateRow += '\t';
        const bool retain = !(*marr > ratePercent);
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
        alternatives[k].ratePercent = screening.ratePercent[k];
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

Evaluation evaluateAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText)
{
    Evaluation e;
    std::int16_t study = 1;
    for (const Alternative& a : alternatives)
        study = leastCommonMultiple(static_cast<std::int16_t>(a.flowCount - 1), study);
    e.studyPeriod = study;
    const int last = study;

    std::optional<double> marr;
    std::optional<std::size_t> defender;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        if (!alternatives[k].retain) continue;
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
        const auto rate = internalRateOfReturn(c.increments, guess);
        if (!marr) {
            marr = parseDouble(marrText);
            if (!marr) {
                e.outcome = Evaluation::Outcome::MarrNotNumber;
                return e;
            }
        }
        if (rate) {
            c.ratePercent = *rate * 100.0;
            e.rateRow += formatFixed(*c.ratePercent, 2);
            // Lending the difference at a rate below the MARR pays, borrowing
            // it does not: the rule turns round for a borrowing increment.
            c.challengerWins = firstNonzeroSign(c.increments) > 0 ? *c.ratePercent < *marr
                                                                  : *c.ratePercent > *marr;
        } else {
            e.rateRow += kRateNotAvailable;
            const auto sign = presentWorthSign(c.increments, *marr / 100.0);
            if (!sign)
                throw ArithmeticError("the comparison of " + challenger.name + " to " + holder.name +
                                      " has no rate of return, and a MARR of -100 % or below gives no present worth");
            c.challengerWins = *sign > 0;
        }
        e.rateRow += '\t';
        e.decisionRow += c.challengerWins ? "Yes\t" : "No\t";
        if (c.challengerWins) defender = k;
        e.comparisons.push_back(std::move(c));
    }

    e.chosen = defender;
    e.result = std::string(kResultLead) + (defender ? alternatives[*defender].name : std::string());
    return e;
}

} // namespace tv
