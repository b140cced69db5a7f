#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// One mutually exclusive alternative: its net cash flow per period, from
// period 0, and the result of the last screening against the MARR.
struct Alternative {
    std::string name;
    std::vector<double> flows;   // flowCount + 1 values; the last is always 0
    std::int16_t flowCount = 0;  // the life is flowCount - 1 periods
    double ratePercent = 0.0;          // the first of ratesPercent, 0 when there is none
    std::vector<double> ratesPercent;  // every rate of return above -100 %, ascending
    bool singleRate = false;           // one rate, at which the present worth changes sign
    bool ratesKnown = false;           // ratesPercent and singleRate are set (findRates)
    bool retain = false;
};

// ---- Entry ------------------------------------------------------------------

// The list built from an initial cost, an annual cash flow, a salvage value
// and a life: life + 1 entries (rounded, ties to even), the initial value
// first, the annual value after it and annual + salvage last. A life of
// -0.5 or less gives no entry. Empty when one of the texts is not a number.
// Throws ArithmeticError when the entries would not fit a 16-bit count or the
// last one is beyond the double range.
std::optional<std::vector<double>> cashFlowsFromValues(std::string_view initial, std::string_view annual,
                                                       std::string_view salvage, std::string_view life);

// The index of the first list entry that is not a number; empty when every
// entry is one.
std::optional<std::size_t> firstNonNumericEntry(const std::vector<std::string>& entries);

// The alternative that joins `count` others, with the list entries as its
// flows (each entry must be a number). Throws ArithmeticError when the
// alternatives or its flows would not fit a 16-bit count, or an entry is
// not a number.
Alternative makeAlternative(std::string name, const std::vector<std::string>& entries, std::size_t count);

// ---- Screening --------------------------------------------------------------

// True when the flows have a rate of return to find or to judge by present
// worth: both a negative and a positive value. A flow of one sign is refused.
bool hasRateOfReturn(const Alternative& alternative);

// Finds and keeps every rate of return of the alternative (once; the flows
// never change).
void findRates(Alternative& alternative);

struct Screening {
    enum class Outcome { Done, MarrNotNumber, RateNotFound };
    Outcome outcome = Outcome::Done;
    std::vector<std::vector<double>> ratesPercent;  // per alternative, when Done
    std::vector<bool> byPresentWorth;  // several rates or none: judged by its present worth
    std::vector<bool> retain;
    std::string header;     // format string of the cash flow and the screening grids
    std::string rateRow;    // TAB-terminated cells
    std::string retainRow;
    std::string presentWorthRow;  // at the MARR over the alternative's own life
    std::string annualWorthRow;
    std::vector<std::string> notes;  // one line per alternative judged by its present worth
    int longest = 0;        // rows of the cash flow grid
};

// Finds every alternative's rates of return and screens it at the MARR: an
// alternative with one rate is retained when the rate is not below the MARR
// (a tie retains); one with several rates, or none, when its present worth
// at the MARR is positive (zero is indifferent: doing nothing is cheaper).
// Changes nothing; see applyScreening. Throws ArithmeticError when an
// alternative judged by present worth meets a MARR of -100 % or below.
Screening screenAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText);
void applyScreening(std::vector<Alternative>& alternatives, const Screening& screening);

// The cash flow grid's cell: flow `period` of alternative `column`, empty
// past its last flow.
std::string flowCellText(const std::vector<Alternative>& alternatives, int period, int column);

// ---- Incremental evaluation ---------------------------------------------------

// The least common multiple of a life and the multiple so far (both at least
// 1). Throws ArithmeticError when it exceeds 32767.
std::int16_t leastCommonMultiple(std::int16_t life, std::int16_t multiple);

// The flow of period t (0 <= t <= studyPeriod) when the alternative's cycle
// is repeated over the study period: where one cycle ends and the next
// begins, the last flow of one and the first of the next add up.
double repeatedFlow(const Alternative& alternative, int period, int studyPeriod);

struct Comparison {
    std::size_t challenger = 0;         // indexes into the alternatives
    std::size_t defender = 0;
    std::vector<double> increments;     // challenger minus defender, periods 0 to L
    std::optional<double> ratePercent;  // the one incremental rate, when there is exactly one
    std::vector<double> ratesPercent;   // every incremental rate, ascending
    bool byPresentWorth = false;        // several rates or none: decided by present worth
    bool challengerWins = false;
};

struct Evaluation {
    enum class Outcome { Done, MarrNotNumber };
    Outcome outcome = Outcome::Done;
    std::int16_t studyPeriod = 0;
    std::vector<Comparison> comparisons;  // one column each
    std::optional<std::size_t> chosen;
    std::string header;       // format string of both result grids
    std::string rateRow;      // TAB-terminated cells
    std::string decisionRow;
    std::string result;       // "Choose Alternative: " and the chosen name
    Screening screening;      // at the MARR of this evaluation
    // Present worth of each alternative's repeated flows at the MARR over the
    // study period; empty where it cannot be computed.
    std::vector<std::optional<double>> studyPresentWorth;
    std::optional<std::size_t> chosenByPresentWorth;
    std::string presentWorthLine;  // whether present worth agrees, and if not which choice to follow

    int rowCount() const { return studyPeriod + 1; }
    std::string cellText(int period, int column) const;
    // Row `period` of the incremental grid as TAB-terminated cells.
    std::string rowText(int period) const;
};

inline constexpr std::string_view kRateNotAvailable = "N/A";

inline constexpr std::string_view kNoAlternativeEarnsMarr = "No alternative earns the MARR";

// Screens the alternatives again at the MARR, then compares the retained ones
// incrementally, in the order of adding, over the least common multiple of
// all lives. With one incremental rate, the challenger wins an
// investment-type increment (first nonzero incremental flow negative) when
// the incremental rate exceeds the MARR, a borrowing-type increment (first
// nonzero flow positive) when the rate is below the MARR, and a rate equal to
// the MARR (nearlyEqual) keeps the defender; with several incremental rates or
// none it wins when the increment's present worth at the MARR is positive,
// and at zero the one with the smaller investment is kept. The result names
// the choice, or says that no alternative earns the MARR; the present worth
// line compares it with the choice by present worth over the study period.
// Outcome MarrNotNumber when the MARR text is not a number. Throws
// ArithmeticError when the study period exceeds 32767 periods, an
// incremental flow leaves the double range, or a decision by present worth
// needs a MARR of -100 % or below.
Evaluation evaluateAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText);

} // namespace tv
