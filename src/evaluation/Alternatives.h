#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The alternatives as entered: their flows from the entry boxes or the list,
// and the rates of return each one has.

namespace tv {

// The most cash flows one alternative holds.
inline constexpr std::size_t kMostCashFlows = 32767;

// One mutually exclusive alternative: its net cash flow per period, from
// period 0, and the result of the last screening against the MARR.
struct Alternative {
    std::string name;
    std::vector<std::string> entries; // the list entries the flows were read from, as typed
    std::vector<double> flows; // flowCount + 1 values; the last is always 0
    std::int16_t flowCount = 0; // the life is flowCount - 1 periods
    double ratePercent = 0.0; // the first of ratesPercent, 0 when there is none
    std::vector<double> ratesPercent; // every rate of return above -100 %, ascending
    bool singleRate = false; // one rate, at which the present worth changes sign
    bool ratesKnown = false; // ratesPercent and singleRate are set (findRates)
    bool retain = false;
};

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

// True when the flows have a rate of return to find or to judge by present
// worth: both a negative and a positive value. A flow of one sign is refused.
bool hasRateOfReturn(const Alternative& alternative);

// Finds and keeps every rate of return of the alternative (once; the flows
// never change).
void findRates(Alternative& alternative);

} // namespace tv
