/*
 * Holds up to 33 amounts in a fixed array with a count and values them at an interest rate. Each
 * measure loops over the slots below the count, multiplies an amount by its interest factor, turns
 * the product into Money and adds it to a running sum. The helpers turn a missing factor or an
 * unrepresentable value into an ArithmeticError with one of two messages, so a caller gets
 * complete measures or none.
 */
#include "cashflow/CashFlowSeries.h"

#include <optional>

#include "core/ArithmeticError.h"
#include "core/Factors.h"
#include "core/Formats.h"

namespace tv {

namespace {

const char* const kRateFailure = "the interest factors cannot be computed at this interest rate";
const char* const kRangeFailure = "the present, future or annual worth is too large to show";

double factorOrThrow(std::optional<double> factor)
{
    if (!factor)
        throw ArithmeticError(kRateFailure);
    return *factor;
}

Money toMoneyOrThrow(double value)
{
    const std::optional<Money> money = Money::tryFromDouble(value);
    if (!money)
        throw ArithmeticError(kRangeFailure);
    return *money;
}

Money addOrThrow(Money a, Money b)
{
    // The addition reports overflow by its own ArithmeticError; it is replaced so that a sum and a
    // single term out of range read alike.
    try {
        return a + b;
    } catch (const ArithmeticError&) {
        throw ArithmeticError(kRangeFailure);
    }
}

} // namespace

void CashFlowSeries::clearAll()
{
    count_ = 0;
    for (int k = 0; k < kCashFlowCapacity - 1; ++k)
        amounts_[static_cast<std::size_t>(k)] = Money();
}

bool CashFlowSeries::appendAmount(Money amount)
{
    if (isFull())
        return false;
    amounts_[static_cast<std::size_t>(count_)] = amount;
    ++count_;
    return true;
}

bool CashFlowSeries::setAmount(std::int16_t period, Money amount)
{
    if (period < 0 || period >= kCashFlowCapacity)
        return false;
    amounts_[static_cast<std::size_t>(period)] = amount;
    return true;
}

void CashFlowSeries::removeFrom(std::int16_t period)
{
    if (period < 0)
        period = 0;
    if (period >= count_)
        return;
    for (int k = period; k < count_; ++k)
        amounts_[static_cast<std::size_t>(k)] = Money();
    count_ = period;
}

Money CashFlowSeries::amount(int period) const
{
    if (period < 0 || period >= kCashFlowCapacity)
        return Money();
    return amounts_[static_cast<std::size_t>(period)];
}

Money CashFlowSeries::presentWorth(double ratePercent) const
{
    const double i = ratePercent / 100.0;
    Money pw;
    for (int k = 0; k < count_; ++k) {
        const double value = amounts_[static_cast<std::size_t>(k)].toDouble();
        pw = addOrThrow(pw, toMoneyOrThrow(factorOrThrow(factorPF(i, k)) * value));
    }
    return pw;
}

CashFlowMeasures CashFlowSeries::computeMeasures(double ratePercent) const
{
    const double i = ratePercent / 100.0;
    const int n = count_;
    const Money pw = presentWorth(ratePercent);
    Money fw;
    for (int k = 0; k < n; ++k) {
        const double value = amounts_[static_cast<std::size_t>(k)].toDouble();
        // Each amount is carried to the last period: with n = 3 the factors cover 2, 1 and 0
        // periods.
        fw = addOrThrow(fw, toMoneyOrThrow(factorOrThrow(factorFP(i, n - 1 - k)) * value));
    }
    CashFlowMeasures result{pw, fw, std::nullopt};
    // Period 0 starts the span, so n amounts cover n - 1 periods; a single amount leaves 0 periods
    // to spread the worth over.
    if (n >= 2)
        result.aw = toMoneyOrThrow(pw.toDouble() * factorOrThrow(factorAP(i, n - 1)));
    return result;
}

std::string formatMeasure(Money value)
{
    return formatFixed(value, 2);
}

} // namespace tv
