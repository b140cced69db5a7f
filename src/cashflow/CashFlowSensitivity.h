#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cashflow/CashFlowSeries.h"
#include "core/Money.h"

namespace tv {

// The amount of one period at which the present worth at the rate is zero,
// the other amounts unchanged: A_t = -(present worth of the others) x (1 + i)^t.
// Without an amount, the reason in words ("the rate must be above -100 %").
struct BreakEvenAmount {
    std::optional<Money> amount;
    std::string reason;
};

// Refused (no amount) for a period outside the series, a rate of -100 % or
// below or not finite, or an amount beyond the Money range. The present worth
// of the others is CashFlowSeries::presentWorth with the period's amount 0.
BreakEvenAmount breakEvenAmount(const CashFlowSeries& series, int period, double ratePercent);

// One row of the sensitivity table: the present worth at the rate with one
// quantity changed by changePercent of itself, the rest as they are. A value
// that cannot be computed (the rate reaching -100 %, an amount or worth beyond
// the Money range) is empty.
struct SensitivityRow {
    int changePercent = 0;
    std::optional<Money> rate; // the rate times (1 + change)
    std::optional<Money> firstAmount; // the amount of period 0 times (1 + change)
    std::optional<Money> laterAmounts; // the amounts of periods 1 on, each times (1 + change)
    friend bool operator==(const SensitivityRow&, const SensitivityRow&) = default;
};

inline constexpr int kSensitivityReachPercent = 50;
inline constexpr int kSensitivityStepPercent = 10;

// Rows for the changes -50 %, -50 % + step, ..., +50 %, in that order. The
// step must divide 50 (1 to 50); any other step gives no rows. The row of
// change 0 holds the present worth at the rate, three times.
std::vector<SensitivityRow> sensitivityTable(const CashFlowSeries& series, double ratePercent,
                                             int stepPercent = kSensitivityStepPercent);

enum class SensitivityQuantity {
    Rate,
    FirstAmount,
    LaterAmounts
};

struct SensitivityPoint {
    int changePercent = 0;
    Money pw;
    friend bool operator==(const SensitivityPoint&, const SensitivityPoint&) = default;
};

// One line of the spider chart: the table's column for the quantity, rows
// without a value left out.
std::vector<SensitivityPoint> sensitivitySeries(const std::vector<SensitivityRow>& table, SensitivityQuantity quantity);

} // namespace tv
