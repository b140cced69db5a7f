#include "evaluation/EvaluationTexts.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "core/Formats.h"
#include "core/QuotedText.h"

namespace tv {

namespace {

constexpr std::string_view kHeaderPadding = "             "; // 13 blanks
constexpr std::string_view kComparisonPadding = "     "; // 5 blanks
constexpr std::string_view kResultLead = "Choose Alternative: ";

std::string ratesText(const std::vector<double>& ratesPercent)
{
    if (ratesPercent.empty())
        return std::string(kRateNotAvailable);
    std::string text;
    for (std::size_t k = 0; k < ratesPercent.size(); ++k) {
        if (k > 0)
            text += " / ";
        text += formatFixed(ratesPercent[k], 2);
    }
    return text;
}

// A worth in the screening grid: two decimals, or the plain form when that
// would run to more than 15 digits.
std::string worthText(const std::optional<double>& worth)
{
    if (!worth)
        return std::string(kRateNotAvailable);
    return std::fabs(*worth) < 1e15 ? formatFixed(*worth, 2) : formatDouble(*worth);
}

// A name as the grid headings, the notes and the result show it: a name of
// thousands of characters would stretch a column or a label off the screen,
// and the result box would cut it without a sign.
std::string shownName(const std::string& name)
{
    return quotedEntry(name);
}

std::string presentWorthNote(const std::string& fullName, const ScreenedAlternative& result)
{
    const std::string name = shownName(fullName);
    if (result.ratesPercent.empty())
        return "Alternative " + name + " has no rate of return; it is judged by its present worth at the MARR";
    if (result.ratesPercent.size() == 1)
        return "Alternative " + name +
               " has a rate of return at which its present worth only touches zero; it is judged "
               "by its present worth at the MARR";
    return "Alternative " + name + " has several rates of return; it is judged by its present worth at the MARR";
}

std::string presentWorthLine(const std::vector<Alternative>& alternatives, const Evaluation& e)
{
    switch (e.presentWorthCheck) {
    case PresentWorthCheck::NotComputable:
        return "Present worth over the study period cannot be computed at this MARR";
    case PresentWorthCheck::Agrees:
        return "Present worth agrees: " +
               (e.chosen ? shownName(alternatives[*e.chosen].name) : std::string("no alternative earns the MARR"));
    case PresentWorthCheck::Disagrees:
        break;
    }
    return "Present worth over the study period of " + std::to_string(e.studyPeriod) + " periods chooses " +
           (e.chosenByPresentWorth ? shownName(alternatives[*e.chosenByPresentWorth].name)
                                   : std::string("none, as no alternative earns the MARR")) +
           "; follow present worth, which holds for every flow: a rate of return compared with "
           "the MARR misleads on borrowing flows and on flows with several rates or none";
}

} // namespace

ScreeningTexts screeningTexts(const std::vector<Alternative>& alternatives, const Screening& screening)
{
    ScreeningTexts texts;
    if (screening.outcome != Screening::Outcome::Done)
        return texts;
    for (std::size_t k = 0; k < screening.results.size() && k < alternatives.size(); ++k) {
        const Alternative& a = alternatives[k];
        const ScreenedAlternative& result = screening.results[k];
        if (k > 0)
            texts.header += '|';
        texts.header += shownName(a.name);
        texts.header += kHeaderPadding;
        texts.rateRow += ratesText(result.ratesPercent) + '\t';
        texts.retainRow += result.retain ? "Retain\t" : "Eliminate\t";
        texts.presentWorthRow += worthText(result.presentWorth) + '\t';
        texts.annualWorthRow += worthText(result.annualWorth) + '\t';
        if (result.byPresentWorth)
            texts.notes.push_back(presentWorthNote(a.name, result));
    }
    return texts;
}

std::string flowCellText(const std::vector<Alternative>& alternatives, int period, int column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= alternatives.size())
        return {};
    const Alternative& a = alternatives[static_cast<std::size_t>(column)];
    if (period < 0 || period >= a.flowCount)
        return {};
    return formatDouble(a.flows[static_cast<std::size_t>(period)]);
}

EvaluationTexts evaluationTexts(const std::vector<Alternative>& alternatives, const Evaluation& evaluation)
{
    EvaluationTexts texts;
    if (evaluation.outcome != Evaluation::Outcome::Done)
        return texts;
    for (std::size_t c = 0; c < evaluation.comparisons.size(); ++c) {
        const Comparison& comparison = evaluation.comparisons[c];
        if (c > 0)
            texts.header += '|';
        texts.header += shownName(alternatives[comparison.challenger].name);
        texts.header += " to ";
        texts.header += shownName(alternatives[comparison.defender].name);
        texts.header += kComparisonPadding;
        texts.rateRow += ratesText(comparison.ratesPercent) + '\t';
        texts.decisionRow += comparison.challengerWins ? "Yes\t" : "No\t";
    }
    texts.result = evaluation.chosen ? std::string(kResultLead) + shownName(alternatives[*evaluation.chosen].name)
                                     : std::string(kNoAlternativeEarnsMarr);
    texts.presentWorthLine = presentWorthLine(alternatives, evaluation);
    return texts;
}

std::string incrementCellText(const Evaluation& evaluation, int period, int column)
{
    const std::vector<Comparison>& comparisons = evaluation.comparisons;
    if (column < 0 || static_cast<std::size_t>(column) >= comparisons.size())
        return {};
    const std::vector<double>& increments = comparisons[static_cast<std::size_t>(column)].increments;
    if (period < 0 || static_cast<std::size_t>(period) >= increments.size())
        return {};
    return formatDouble(increments[static_cast<std::size_t>(period)]);
}

std::string incrementRowText(const Evaluation& evaluation, int period)
{
    std::string row;
    for (std::size_t c = 0; c < evaluation.comparisons.size(); ++c) {
        row += incrementCellText(evaluation, period, static_cast<int>(c));
        row += '\t';
    }
    return row;
}

} // namespace tv
