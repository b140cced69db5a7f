#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/Alternatives.h"

// Which alternative the incremental evaluation chooses at every MARR: the
// ranges of MARR with one decision each, from the lowest MARR to the highest.

namespace tv {

// One range of MARR, in percent, over which the evaluation decides the same.
// The ends are exact boundary rates, or the ends of the range looked at: -100
// below (a MARR of -100 % or less is never evaluated) and infinity above when
// the range is open.
struct MarrRange {
    double fromPercent = -100.0;
    double toPercent = std::numeric_limits<double>::infinity();
    std::optional<std::size_t> chosen; // empty: do nothing
    bool decided = true; // false where Evaluate refuses the MARR (it throws there)

    bool operator==(const MarrRange&) const = default;
};

struct ChoiceByMarr {
    double fromPercent = -100.0;
    double toPercent = std::numeric_limits<double>::infinity();
    // Every rate at which a decision can change, ascending, strictly within
    // the range: the rates of each alternative and of each increment the
    // evaluation forms, a run too close to tell apart given by its lowest.
    std::vector<double> candidatesPercent;
    std::vector<MarrRange> ranges; // ascending, adjacent, neighbours decide differently
};

// The MARR as Evaluate reads it from its box: a text that reads back as the
// very same double.
std::string marrText(double marrPercent);

// The decision of Evaluate at the MARR (evaluateAlternatives on the
// alternatives as given): the chosen alternative, or empty for do nothing.
// Throws ArithmeticError where Evaluate does.
std::optional<std::size_t> chosenAt(const std::vector<Alternative>& alternatives, double marrPercent);

// The ranges of MARR between fromPercent and toPercent (fromPercent above or
// at -100, toPercent above fromPercent, either end may be infinite above)
// over which Evaluate chooses the same alternative, or none.
//
// A decision can change only where a screening or a comparison changes: at a
// rate of return of an alternative (its rate against the MARR, or the sign of
// its present worth) or of an increment between two alternatives over the
// study period (the same increments Evaluate forms, challenger the later of
// the two). Between consecutive candidates the decision is the one Evaluate
// gives at a point inside, and neighbours with the same decision merge; so a
// boundary is always one of those rates, exactly. Candidates so close that no
// point between them lies outside the tie with the MARR of both (nearlyEqual)
// act as one boundary, given by the lowest.
//
// At a boundary itself, and within Evaluate's tie with it (a rate within
// nearlyEqual of the MARR; a present worth at the MARR zero but for rounding,
// which around the rate of a flow judged by its worth can span a few
// millionths of the rate), Evaluate decides as for a tie, which the ranges
// leave out: they give the decision on either side.
ChoiceByMarr choiceByMarr(const std::vector<Alternative>& alternatives, double fromPercent = -100.0,
                          double toPercent = std::numeric_limits<double>::infinity());

// A rate as the window shows one: two decimals and " %".
std::string percentText(double ratePercent);

// One line per range, from the lowest MARR: "A for a MARR below 8.10 %",
// "B for a MARR from 8.10 % to 17.66 %", "Do nothing for a MARR above
// 17.66 %"; a range over every MARR says "for every MARR", one where Evaluate
// refuses the MARR "No choice for a MARR ...". Names are quoted as the
// window's result quotes them.
std::vector<std::string> choiceByMarrLines(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice);

} // namespace tv
