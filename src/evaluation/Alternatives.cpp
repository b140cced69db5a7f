/*
 * Turns typed cash flow texts into the numeric flows of an alternative and caches its rates of
 * return. Texts either pass through cashFlowsFromValues, which builds a list from four amounts, or
 * go entry by entry into makeAlternative. findRates then fills the rate fields of the finished
 * alternative once, and ratesKnown guards that result. Malformed text gives an empty optional in
 * the list builder but an ArithmeticError in makeAlternative.
 */
#include "evaluation/Alternatives.h"

#include <cmath>
#include <utility>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "core/RateOfReturn.h"

namespace tv {

namespace {

// A count that must fit the 16-bit counters of this window.
std::int16_t count16(std::size_t count, const char* reason)
{
    if (count > 32767)
        throw ArithmeticError(reason);
    if (const auto value = roundToInt16(static_cast<double>(count)))
        return *value;
    throw ArithmeticError(reason);
}

} // namespace

std::optional<std::vector<double>> cashFlowsFromValues(std::string_view initial, std::string_view annual,
                                                       std::string_view salvage, std::string_view life)
{
    const auto initialValue = parseDouble(initial);
    const auto annualValue = parseDouble(annual);
    const auto salvageValue = parseDouble(salvage);
    const auto lifeValue = parseDouble(life);
    if (!initialValue || !annualValue || !salvageValue || !lifeValue)
        return std::nullopt;

    // The one is added before rounding, so ties fall on the entry count: a life of 2.5 gives 4
    // entries, while 1.5 gives 2.
    const auto entries = roundToInt16(*lifeValue + 1.0);
    if (!entries)
        throw ArithmeticError("a life must lie between -32769 and 32766 periods");

    std::vector<double> flows;
    if (*entries <= 0)
        return flows;
    const double last = *annualValue + *salvageValue;
    // With a single entry the sum is never stored, so its overflow does not matter.
    if (*entries > 1 && !std::isfinite(last))
        throw ArithmeticError("the annual cash flow plus the salvage value is too large");
    flows.reserve(static_cast<std::size_t>(*entries));
    flows.push_back(*initialValue);
    // Fills the periods between first and last: -1000, 300, 50 and a life of 3 give -1000, 300,
    // 300, 350.
    for (int t = 1; t < *entries - 1; ++t)
        flows.push_back(*annualValue);
    if (*entries > 1)
        flows.push_back(last);
    return flows;
}

std::optional<std::size_t> firstNonNumericEntry(const std::vector<std::string>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!parseDouble(entries[i]))
            return i;
    return std::nullopt;
}

Alternative makeAlternative(std::string name, const std::vector<std::string>& entries, std::size_t count)
{
    // Called only for its throw: 32766 existing alternatives still leave room for one more, 32767
    // do not.
    count16(count + 1, "there is no room for more than 32767 alternatives");
    Alternative alternative;
    alternative.name = std::move(name);
    alternative.flowCount = count16(entries.size(), "an alternative holds at most 32767 cash flows");
    alternative.flows.reserve(entries.size() + 1);
    for (const std::string& entry : entries) {
        const auto value = parseDouble(entry);
        if (!value)
            throw ArithmeticError("a cash flow is not a number");
        alternative.flows.push_back(*value);
    }
    // This extra zero is not counted in flowCount, so loops over the real flows must stop at
    // flowCount, not at flows.size().
    alternative.flows.push_back(0.0);
    alternative.entries = entries;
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
    if (alternative.ratesKnown)
        return;
    const RatesOfReturn found = allRatesOfReturn(alternative.flows);
    alternative.ratesPercent.clear();
    for (const double r : found.rates)
        alternative.ratesPercent.push_back(r * 100.0);
    alternative.singleRate = found.single;
    // A 0 here can also be a true rate of 0 %; only ratesPercent being empty tells that none was
    // found.
    alternative.ratePercent = alternative.ratesPercent.empty() ? 0.0 : alternative.ratesPercent.front();
    alternative.ratesKnown = true;
}

} // namespace tv
