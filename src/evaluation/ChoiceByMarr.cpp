#include "evaluation/ChoiceByMarr.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/QuotedText.h"
#include "core/Tolerance.h"
#include "evaluation/IncrementalEvaluation.h"

namespace tv {

namespace {

// Every rate at which Evaluate's decision may change. A study period Evaluate
// refuses, or an increment it cannot form, adds none: Evaluate throws at
// every MARR then, or for that pair whenever it compares it.
std::vector<double> candidateRates(const std::vector<Alternative>& alternatives)
{
    std::vector<double> rates;
    for (const Alternative& a : alternatives)
        rates.insert(rates.end(), a.ratesPercent.begin(), a.ratesPercent.end());
    int study = 0;
    try {
        study = studyPeriod(alternatives);
    } catch (const ArithmeticError&) {
        return rates;
    }
    for (std::size_t challenger = 1; challenger < alternatives.size(); ++challenger) {
        for (std::size_t defender = 0; defender < challenger; ++defender) {
            try {
                // The rates do not depend on the MARR; 0 always has a present worth.
                const Comparison c = compareIncrement(alternatives, challenger, defender, study, 0.0);
                rates.insert(rates.end(), c.ratesPercent.begin(), c.ratesPercent.end());
            } catch (const ArithmeticError&) {
                continue;
            }
        }
    }
    return rates;
}

// A point strictly inside (low, high) that lies outside the tie of both ends,
// or empty when there is none: the decision there is the interval's own.
std::optional<double> pointInside(double low, double high)
{
    double point = 0.0;
    if (std::isinf(high))
        point = low + std::max(std::fabs(low), 100.0);
    else
        point = low + (high - low) / 2.0; // no overflow for ends of opposite signs
    if (!(point > low && point < high) || nearlyEqual(point, low) || (std::isfinite(high) && nearlyEqual(point, high)))
        return std::nullopt;
    return point;
}

// Candidates within the range, ascending; a run of candidates with no point
// between neighbours outside their ties keeps its lowest alone.
std::vector<double> boundaries(std::vector<double> rates, double from, double to)
{
    std::erase_if(rates, [from, to](double r) { return !(r > from && r < to); });
    std::sort(rates.begin(), rates.end());
    std::vector<double> kept;
    for (const double r : rates) {
        if (!kept.empty() && !pointInside(kept.back(), r))
            continue;
        kept.push_back(r);
    }
    return kept;
}

MarrRange decideBetween(const std::vector<Alternative>& prepared, double from, double to, double at)
{
    MarrRange range;
    range.fromPercent = from;
    range.toPercent = to;
    try {
        range.chosen = chosenAt(prepared, at);
    } catch (const ArithmeticError&) {
        range.decided = false;
    }
    return range;
}

} // namespace

std::string marrText(double marrPercent)
{
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), marrPercent).ptr;
    return {buffer.data(), end};
}

std::optional<std::size_t> chosenAt(const std::vector<Alternative>& alternatives, double marrPercent)
{
    return evaluateAlternatives(alternatives, marrText(marrPercent)).chosen;
}

ChoiceByMarr choiceByMarr(const std::vector<Alternative>& alternatives, double fromPercent, double toPercent)
{
    ChoiceByMarr choice;
    choice.fromPercent = std::max(fromPercent, -100.0);
    choice.toPercent = toPercent;

    // Each flow's rates found once: the screening at every MARR reads them
    // instead of finding them again, as it does in the window after Evaluate.
    std::vector<Alternative> prepared = alternatives;
    for (Alternative& a : prepared)
        findRates(a);
    const std::vector<double> cuts = boundaries(candidateRates(prepared), choice.fromPercent, choice.toPercent);
    choice.candidatesPercent = cuts;

    std::vector<double> ends;
    ends.reserve(cuts.size() + 2);
    ends.push_back(choice.fromPercent);
    ends.insert(ends.end(), cuts.begin(), cuts.end());
    ends.push_back(choice.toPercent);
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        // Only an interval at an end of the range looked at can lack a point
        // outside the ties (the cuts always have one between them): it joins
        // its neighbour.
        const auto at = pointInside(ends[k], ends[k + 1]);
        if (!at) {
            if (!choice.ranges.empty())
                choice.ranges.back().toPercent = ends[k + 1];
            continue;
        }
        const double from = choice.ranges.empty() ? choice.fromPercent : ends[k];
        const MarrRange range = decideBetween(prepared, from, ends[k + 1], *at);
        MarrRange* last = choice.ranges.empty() ? nullptr : &choice.ranges.back();
        if (last && last->decided == range.decided && last->chosen == range.chosen)
            last->toPercent = range.toPercent;
        else
            choice.ranges.push_back(range);
    }
    return choice;
}

std::string percentText(double ratePercent)
{
    return formatFixed(ratePercent, 2) + " %";
}

std::vector<std::string> choiceByMarrLines(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice)
{
    std::vector<std::string> lines;
    for (const MarrRange& range : choice.ranges) {
        std::string line;
        if (!range.decided)
            line = "No choice";
        else if (range.chosen)
            line = quotedEntry(alternatives[*range.chosen].name);
        else
            line = "Do nothing";
        const bool openBelow = range.fromPercent <= -100.0;
        const bool openAbove = std::isinf(range.toPercent);
        if (openBelow && openAbove)
            line += " for every MARR";
        else if (openBelow)
            line += " for a MARR below " + percentText(range.toPercent);
        else if (openAbove)
            line += " for a MARR above " + percentText(range.fromPercent);
        else
            line += " for a MARR from " + percentText(range.fromPercent) + " to " + percentText(range.toPercent);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace tv
