/*
 * Runs the depreciation methods on one asset and sorts the results into schedules and left out
 * methods with a reason. The chart and the tables work from that result, and
 * depreciationComparisonCsv writes its schedules as text, one column each.
 */
#include "depreciation/DepreciationComparison.h"

#include <algorithm>
#include <array>
#include <variant>

#include "core/ArithmeticError.h"
#include "core/Formats.h"

namespace tv {

namespace {

// The loop below follows this order, so it is also the order of the chart's lines and the CSV's
// columns.
constexpr std::array kMethods = {DepreciationMethod::SL, DepreciationMethod::SOYD, DepreciationMethod::DB,
                                 DepreciationMethod::DDB, DepreciationMethod::MACRS};

std::string failureNote(DepreciationFailure failure, DepreciationMethod method, double factor, int life)
{
    switch (failure) {
    case DepreciationFailure::MacrsLifeUnsupported:
        return "only defined for a life of 3, 5, 7, 10, 15 or 20 periods.";
    case DepreciationFailure::NegativeLife:
        return "the life is negative.";
    case DepreciationFailure::FactorAboveLife:
        // The factor passed in is the one for DB, so a DDB note that quoted it would name the
        // wrong number.
        if (method == DepreciationMethod::DDB)
            return "needs a life of at least 2 periods.";
        return "the factor " + formatDouble(factor) + " is larger than the life of " + formatWhole(life) + " periods.";
    }
    return {};
}

} // namespace

DepreciationComparison compareDepreciationMethods(Money initialCost, Money salvageValue, std::int16_t life,
                                                  double factor)
{
    DepreciationComparison comparison;
    for (const DepreciationMethod method : kMethods) {
        const std::string name(depreciationMethodToken(method));
        // Caught for each method, so an amount out of range in one does not stop the others.
        try {
            DepreciationResult result = computeDepreciationSchedule(method, initialCost, salvageValue, life, factor);
            if (auto* schedule = std::get_if<DepreciationSchedule>(&result))
                comparison.schedules.push_back({method, std::move(*schedule)});
            else
                comparison.leftOut.push_back(
                    {method, name + ": " + failureNote(std::get<DepreciationFailure>(result), method, factor, life)});
        } catch (const ArithmeticError& error) {
            comparison.leftOut.push_back({method, name + ": " + error.what()});
        }
    }
    return comparison;
}

std::string depreciationComparisonCsv(const DepreciationComparison& comparison)
{
    std::size_t rows = 0;
    std::string csv = "Period";
    for (const MethodSchedule& method : comparison.schedules) {
        csv += ',';
        csv += depreciationMethodToken(method.method);
        rows = std::max(rows, method.schedule.size());
    }
    csv += "\r\n";
    // Only a first size: 11 rows of 5 schedules reserve 11 * 6 * 12 = 792 characters beyond the
    // heading, and longer text still makes the string grow.
    csv.reserve(csv.size() + rows * (comparison.schedules.size() + 1) * 12);
    for (std::size_t period = 0; period < rows; ++period) {
        csv += formatWhole(static_cast<std::int64_t>(period));
        for (const MethodSchedule& method : comparison.schedules) {
            csv += ',';
            // The comma is already written, so a schedule that has ended leaves an empty field and
            // the later columns stay under their headings.
            if (period < method.schedule.size())
                csv += formatFixed(method.schedule[period].bookValue, 2);
        }
        csv += "\r\n";
    }
    return csv;
}

} // namespace tv
