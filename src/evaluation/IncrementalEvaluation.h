#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "evaluation/Alternatives.h"
#include "evaluation/Screening.h"

// The incremental evaluation on Evaluate, in three steps: the study period,
// the incremental comparisons of the retained alternatives, and the
// cross-check of the choice by present worth over the study period.

namespace tv {

// The least common multiple of a life and the multiple so far (both at least
// 1). Throws ArithmeticError when it exceeds 32767.
std::int16_t leastCommonMultiple(std::int16_t life, std::int16_t multiple);

// The least common multiple of every alternative's life, eliminated ones
// included; 1 when there is none. Throws as leastCommonMultiple does.
std::int16_t studyPeriod(const std::vector<Alternative>& alternatives);

// The flow of period t (0 <= t <= studyPeriod) when the alternative's cycle
// is repeated over the study period: where one cycle ends and the next
// begins, the last flow of one and the first of the next add up.
double repeatedFlow(const Alternative& alternative, int period, int studyPeriod);

struct Comparison {
    std::size_t challenger = 0; // indexes into the alternatives
    std::size_t defender = 0;
    std::vector<double> increments; // challenger minus defender, periods 0 to L
    std::optional<double> ratePercent; // the one incremental rate, when there is exactly one
    std::vector<double> ratesPercent; // every incremental rate, ascending
    bool byPresentWorth = false; // several rates or none: decided by present worth
    bool challengerWins = false;
};

// The challenger against the defender over the study period. With one
// incremental rate, the challenger wins an investment-type increment (first
// nonzero incremental flow negative) when the incremental rate exceeds the
// MARR, a borrowing-type increment (first nonzero flow positive) when the
// rate is below the MARR, and a rate equal to the MARR (nearlyEqual) keeps
// the defender; with several incremental rates or none it wins when the
// increment's present worth at the MARR is positive, and at zero the one
// with the smaller investment is kept. Throws ArithmeticError when an
// incremental flow leaves the double range or a decision by present worth
// needs a MARR of -100 % or below.
Comparison compareIncrement(const std::vector<Alternative>& alternatives, std::size_t challenger, std::size_t defender,
                            int studyPeriod, double marrPercent);

// How the choice by present worth over the study period stands beside the
// incremental one.
enum class PresentWorthCheck {
    Agrees, // the same choice, or one present worth finds equally good
    Disagrees, // present worth chooses otherwise
    NotComputable, // no present worth at this MARR
};

struct PresentWorthChoice {
    // Present worth of each alternative's repeated flows at the MARR over the
    // study period; empty where it cannot be computed.
    std::vector<std::optional<double>> studyPresentWorth;
    std::optional<std::size_t> chosen; // the best positive present worth, when every one is computable
    PresentWorthCheck check = PresentWorthCheck::Agrees;
};

// The choice by present worth over the study period (a tie, nearlyEqual,
// goes to the smaller investment), set beside `chosenByRate`, the choice of
// the incremental comparisons: present worth agrees when it chooses the same,
// or when it finds the two equally good (the same worth, or a worth of zero
// beside doing nothing, as at a rate equal to the MARR).
PresentWorthChoice crossCheckByPresentWorth(const std::vector<Alternative>& alternatives, const Screening& screening,
                                            int studyPeriod, double marrPercent,
                                            std::optional<std::size_t> chosenByRate);

struct Evaluation {
    enum class Outcome {
        Done,
        MarrNotNumber
    };
    Outcome outcome = Outcome::Done;
    std::int16_t studyPeriod = 0;
    std::vector<Comparison> comparisons; // one column each
    std::optional<std::size_t> chosen;
    Screening screening; // at the MARR of this evaluation
    std::vector<std::optional<double>> studyPresentWorth; // see PresentWorthChoice
    std::optional<std::size_t> chosenByPresentWorth;
    PresentWorthCheck presentWorthCheck = PresentWorthCheck::Agrees;

    int rowCount() const { return studyPeriod + 1; }
};

// Screens the alternatives again at the MARR, then compares the retained ones
// incrementally (compareIncrement), in the order of adding, each challenger
// with the winner so far, over the least common multiple of all lives; the
// last winner is chosen, or none when no alternative is retained. Then the
// choice is checked by present worth (crossCheckByPresentWorth). Outcome
// MarrNotNumber when the MARR text is not a number. Throws ArithmeticError
// when the study period exceeds 32767 periods, or a comparison or the
// screening throws.
Evaluation evaluateAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText);

} // namespace tv
