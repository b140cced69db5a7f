#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Money.h"

namespace tv {

inline constexpr int kCashFlowCapacity = 33; // periods 0 to 32

// Present, future and annual worth of a series.
struct CashFlowMeasures {
    Money pw;
    Money fw;
    std::optional<Money> aw; // absent with fewer than 2 periods
};

// One net cash flow per period, period 0 first. Slots past the count keep
// whatever was last stored in them and never enter a measure.
class CashFlowSeries {
public:
    std::int32_t count() const { return count_; }
    bool isFull() const { return count_ >= kCashFlowCapacity; }

    // count 0; periods 0 to 31 set to 0 (the last slot keeps its value).
    void clearAll();
    // Stores the amount as the next period; false (nothing changed) when full.
    bool appendAmount(Money amount);
    // Stores into a slot without changing the count; false for a period
    // outside 0 to 32.
    bool setAmount(std::int16_t period, Money amount);
    // Sets periods `period` to count - 1 to 0 and cuts the series there. A
    // period at or past the end changes nothing: the series never grows here.
    void removeFrom(std::int16_t period);
    // The slot's value, also outside the series; 0 outside 0 to 32.
    Money amount(int period) const;

    // The measures at `ratePercent` per period (10 means 10 %). Each term is
    // brought to Money on its own and summed exactly. Throws ArithmeticError
    // when a factor cannot be computed at that rate (-100 %) or a value leaves
    // the Money range.
    CashFlowMeasures computeMeasures(double ratePercent) const;
    // The present worth of those measures alone, computed the same way: at a
    // rate where only the future or annual worth leaves the Money range it
    // still has a value. Throws ArithmeticError as computeMeasures does.
    Money presentWorth(double ratePercent) const;

private:
    std::array<Money, kCashFlowCapacity> amounts_{};
    std::int32_t count_ = 0;
};

// A measure as shown: "0.00", halves away from zero ("-21.04").
std::string formatMeasure(Money value);

} // namespace tv
