/*
 * Builds a project's yearly cost rows and works out the EUAC of keeping the asset up to each year.
 * Both append methods reduce their input to a total marginal cost and hand it to appendRow, which
 * stores the row together with its EUAC; economicServiceLife then picks the lowest stored figure
 * and replacementDecision compares two such minimums. The stored charges and EUACs depend on
 * costOfCapital, so the rate has to be set before rows are added.
 */
#include "replacement/ReplacementProject.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/ArithmeticError.h"
#include "core/Factors.h"
#include "core/Formats.h"
#include "core/NumericText.h"

namespace tv {

const ReplacementRow& ReplacementProject::row(int year) const
{
    if (year < 0 || year >= count)
        throw std::out_of_range("replacement row " + std::to_string(year) + " is not entered");
    return rows[static_cast<std::size_t>(year)];
}

void ReplacementProject::setCostOfCapital(double percent)
{
    const double rate = percent / 100.0;
    if (!isKeepableRate(rate))
        throw ArithmeticError("the cost of capital is out of range");
    costOfCapital = rate == 0.0 ? 0.0 : rate; // never keep a negative zero
}

bool ReplacementProject::appendRow(ReplacementRow row)
{
    if (isFull())
        return false;
    const auto n = count;
    const auto slot = static_cast<std::size_t>(n);
    row.eoy = Money::fromWhole(n);
    // The EUAC reads the new row's TMC from its slot. The slot lies past the
    // last row until count moves, so a failure leaves the project untouched.
    rows[slot] = row;
    rows[slot].euac = n == 0 ? Money() : computeEuac(n);
    count = static_cast<std::int16_t>(n + 1);
    return true;
}

// With 1000 as the last market value, a rate of 0.1, a new market value of 800 and expenses of 50,
// the loss is 200, the charge 100 and the total 350. Year 0 has no row before it, so its total is
// the expenses alone.
bool ReplacementProject::appendMarketValueRow(Money marketValue, Money annualExpenses)
{
    if (isFull())
        return false;
    ReplacementRow row;
    row.marketValue = marketValue;
    if (count > 0) {
        const Money previous = rows[static_cast<std::size_t>(count - 1)].marketValue;
        row.lossInMarketValue = previous - marketValue;
        row.costOfCapitalCharge = Money::fromDouble(previous.toDouble() * costOfCapital);
    }
    row.annualExpenses = annualExpenses;
    row.totalMarginalCost = (row.lossInMarketValue + row.costOfCapitalCharge) + row.annualExpenses;
    return appendRow(row);
}

bool ReplacementProject::appendTotalMarginalCostRow(Money totalMarginalCost)
{
    ReplacementRow row;
    row.totalMarginalCost = totalMarginalCost;
    return appendRow(row);
}

bool ReplacementProject::removeLastRow()
{
    if (isEmpty())
        return false;
    // The entry itself stays in the array; sameAs stops at count and the next append overwrites
    // it.
    --count;
    return true;
}

// Brings the totals of years 1 to n back to year 0 and spreads their sum evenly over n years; the
// total of year 0 is left out. At a rate of 0.1, totals of 1100 and 1210 are worth 1000 each at
// year 0, and 2000 spread over two years gives 1152.
Money ReplacementProject::computeEuac(std::int16_t n) const
{
    // The check is against the capacity, not count, because appendRow asks for the new row's year
    // before count includes it. Rows 1 to n must already be filled.
    if (n < 1 || n >= ReplacementRowCapacity)
        throw std::out_of_range("EUAC year " + std::to_string(n) + " is outside 1 to 32");
    const double i = costOfCapital;
    Money presentWorth;
    for (int k = 1; k <= n; ++k) {
        const auto pf = factorPF(i, k);
        if (!pf)
            throw ArithmeticError("the present worth factor of year " + std::to_string(k) +
                                  " does not exist at this cost of capital");
        presentWorth += Money::fromDouble(*pf * rows[static_cast<std::size_t>(k)].totalMarginalCost.toDouble());
    }
    const auto ap = factorAP(i, n);
    if (!ap)
        throw ArithmeticError("the capital recovery factor of year " + std::to_string(n) +
                              " does not exist at this cost of capital");
    return roundToWholeUnits(Money::fromDouble(*ap * presentWorth.toDouble()));
}

EconomicServiceLife ReplacementProject::economicServiceLife() const
{
    EconomicServiceLife result;
    if (count < 2)
        return result;
    result.year = 1;
    result.minimumEuac = rows[1].euac;
    // Every year counts: an overhaul year can make the EUAC rise and then fall
    // below its earlier low. Only a strictly lower EUAC moves the year, so a
    // tie goes to the earlier year.
    for (int k = 2; k < count; ++k) {
        const Money euac = rows[static_cast<std::size_t>(k)].euac;
        if (euac < result.minimumEuac) {
            result.minimumEuac = euac;
            result.year = static_cast<std::int16_t>(k);
        }
    }
    return result;
}

bool ReplacementProject::sameAs(const ReplacementProject& other) const
{
    if (count != other.count || costOfCapital != other.costOfCapital || taxRate != other.taxRate ||
        afterTax != other.afterTax)
        return false;
    for (int k = 0; k < count; ++k)
        if (!(rows[static_cast<std::size_t>(k)] == other.rows[static_cast<std::size_t>(k)]))
            return false;
    return true;
}

bool isKeepableRate(double rate)
{
    // The rate is shown again as a percentage, so that must exist as well;
    // rounding to 15 digits may carry a rate at the edge past the range.
    if (!std::isfinite(rate) || !std::isfinite(rate * 100.0))
        return false;
    // An empty result means that the rounded text no longer reads back as a double.
    const std::optional<double> kept = parseDouble(formatDouble(rate));
    return kept && std::isfinite(*kept * 100.0);
}

ReplacementDecision replacementDecision(Money challengerMinimum, Money defenderMinimum)
{
    if (defenderMinimum > challengerMinimum)
        return ReplacementDecision::ReplaceDefender;
    if (defenderMinimum < challengerMinimum)
        return ReplacementDecision::KeepDefender;
    return ReplacementDecision::Indifferent;
}

Money roundToWholeUnits(Money value)
{
    const std::int64_t count = value.count();
    std::int64_t whole = count / Money::kScale;
    const std::int64_t rest = count % Money::kScale; // same sign as count
    const std::int64_t half = Money::kScale / 2;
    // The division cuts toward zero, so the remainder decides the last step: 2.5 stays 2, 3.5
    // becomes 4 and -3.5 becomes -4.
    if (rest > half || (rest == half && whole % 2 != 0))
        ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0))
        --whole;
    constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / Money::kScale;
    constexpr std::int64_t kMinWhole = std::numeric_limits<std::int64_t>::min() / Money::kScale;
    // Rounding away from zero can step past the last whole amount that fits, so the range is
    // checked before the conversion.
    if (whole > kMaxWhole || whole < kMinWhole)
        throw ArithmeticError("Amount out of range");
    return Money::fromWhole(whole);
}

} // namespace tv
