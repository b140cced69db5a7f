/*
 * Answers two questions about a series through its present worth: which amount in one period
 * brings the worth to zero, and how the worth moves when the rate or some amounts change by a
 * percentage. Amounts are changed on copies, so the caller's series stays as it was. An arithmetic
 * failure becomes an empty value, so one impossible cell does not stop the rest of the table.
 * sensitivitySeries then takes one column of that table as chart points.
 */
#include "cashflow/CashFlowSensitivity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/ArithmeticError.h"
#include "core/Factors.h"

namespace tv {

namespace {

std::optional<Money> presentWorthOrNone(const CashFlowSeries& series, double ratePercent)
{
    if (!std::isfinite(ratePercent))
        return std::nullopt;
    try {
        return series.presentWorth(ratePercent);
    } catch (const ArithmeticError&) {
        return std::nullopt;
    }
}

// The series with the amounts of periods first to last scaled by `scale`;
// empty when one leaves the Money range.
std::optional<CashFlowSeries> scaled(const CashFlowSeries& series, int first, int last, double scale)
{
    CashFlowSeries result = series;
    if (scale == 1.0)
        return result; // no change, not even the rounding of a large amount through a double
    // A range with last below first changes nothing and returns the copy.
    for (int k = first; k <= last; ++k) {
        const std::optional<Money> amount = Money::tryFromDouble(series.amount(k).toDouble() * scale);
        if (!amount)
            return std::nullopt;
        result.setAmount(static_cast<std::int16_t>(k), *amount);
    }
    return result;
}

std::optional<Money> scaledWorth(const CashFlowSeries& series, int first, int last, double scale, double ratePercent)
{
    const std::optional<CashFlowSeries> changed = scaled(series, first, last, scale);
    return changed ? presentWorthOrNone(*changed, ratePercent) : std::nullopt;
}

} // namespace

BreakEvenAmount breakEvenAmount(const CashFlowSeries& series, int period, double ratePercent)
{
    if (period < 0 || period >= series.count())
        return {std::nullopt, "there is no period " + std::to_string(period) + " in the cash flow"};
    if (!std::isfinite(ratePercent) || ratePercent <= -100.0)
        return {std::nullopt, "the rate must be above -100 %"};

    CashFlowSeries others = series;
    others.setAmount(static_cast<std::int16_t>(period), Money());
    const std::optional<Money> othersWorth = presentWorthOrNone(others, ratePercent);
    // Carries the others' worth forward to the period: if they are worth -100 now, period 1 at 10
    // % has the factor 1.1 and needs 110.
    const std::optional<double> growth = factorFP(ratePercent / 100.0, period);
    if (!othersWorth || !growth)
        return {std::nullopt, "the present worth of the other amounts is beyond the range of amounts"};
    // At period 0 the factor is 1: the negated worth, exactly.
    std::optional<Money> amount;
    // A rate of 0 gives 1 for later periods too, which also avoids rounding through a double.
    if (*growth == 1.0) {
        try {
            amount = -*othersWorth;
        } catch (const ArithmeticError&) {
            amount.reset();
        }
    } else {
        amount = Money::tryFromDouble(-othersWorth->toDouble() * *growth);
    }
    if (!amount)
        return {std::nullopt, "the break-even amount is beyond the range of amounts"};
    return {amount, std::string()};
}

std::vector<SensitivityRow> sensitivityTable(const CashFlowSeries& series, double ratePercent, int stepPercent)
{
    std::vector<SensitivityRow> rows;
    // Testing for below 1 first keeps zero out of the modulo. A step of 20 is refused because it
    // leaves a remainder of 10: the rows would go from -10 to 10 and miss 0.
    if (stepPercent < 1 || stepPercent > kSensitivityReachPercent || kSensitivityReachPercent % stepPercent != 0)
        return rows;
    const int last = series.count() - 1;
    for (int change = -kSensitivityReachPercent; change <= kSensitivityReachPercent; change += stepPercent) {
        const double scale = 1.0 + change / 100.0;
        SensitivityRow row{change, std::nullopt, std::nullopt, std::nullopt};
        // The change is relative: +50 turns a rate of 10 into 15, not 60.
        row.rate = presentWorthOrNone(series, ratePercent * scale);
        // With an empty series last is -1, so nothing is scaled; with one period the same holds
        // for the later amounts, 1 to 0.
        row.firstAmount = scaledWorth(series, 0, std::min(0, last), scale, ratePercent);
        row.laterAmounts = scaledWorth(series, 1, last, scale, ratePercent);
        rows.push_back(row);
    }
    return rows;
}

std::vector<SensitivityPoint> sensitivitySeries(const std::vector<SensitivityRow>& table, SensitivityQuantity quantity)
{
    std::vector<SensitivityPoint> points;
    for (const SensitivityRow& row : table) {
        const std::optional<Money>& worth = quantity == SensitivityQuantity::Rate          ? row.rate
                                            : quantity == SensitivityQuantity::FirstAmount ? row.firstAmount
                                                                                           : row.laterAmounts;
        // Skipped rows can make the points fewer than the rows, so match a point by its
        // changePercent, not its index.
        if (worth)
            points.push_back({row.changePercent, *worth});
    }
    return points;
}

} // namespace tv
