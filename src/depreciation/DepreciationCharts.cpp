/*
 * Turns the values read from the input boxes into the book value chart. bookValueComparison runs
 * all the methods, giving a default to a missing salvage value or factor, and then takes out the
 * methods that would have used that default. bookValueChart draws one line per remaining schedule
 * and puts the reasons for the others in the note. It must be given the comparison made from the
 * same inputs, since it looks at them again for the chosen method and the missing box.
 */
#include "depreciation/DepreciationCharts.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tv {

namespace {

// Moves a method with no valid input of its own from the schedules to the
// left out, keeping the order of the methods.
void leaveOut(DepreciationComparison& comparison, DepreciationMethod method, const std::string& why)
{
    auto& schedules = comparison.schedules;
    const auto found = std::find_if(schedules.begin(), schedules.end(),
                                    [method](const MethodSchedule& each) { return each.method == method; });
    if (found == schedules.end())
        return; // already left out for a reason of its own
    schedules.erase(found);
    comparison.leftOut.push_back({method, std::string(depreciationMethodToken(method)) + ": " + why});
    // The new note is added at the end, but compareDepreciationMethods may already have left out a
    // later method such as MACRS, so the list is put back in the order of the enumerators.
    std::stable_sort(comparison.leftOut.begin(), comparison.leftOut.end(),
                     [](const MethodLeftOut& a, const MethodLeftOut& b) { return a.method < b.method; });
}

} // namespace

std::optional<DepreciationComparison> bookValueComparison(const BookValueChartInputs& inputs)
{
    // A negative life counts as no life, so the chart asks for a valid one instead of listing a
    // failure for each method.
    if (!inputs.initialCost || !inputs.life || *inputs.life < 0)
        return std::nullopt;
    DepreciationComparison comparison = compareDepreciationMethods(
        *inputs.initialCost, inputs.salvageValue.value_or(Money()), *inputs.life, inputs.factor.value_or(0.0));
    if (!inputs.salvageValue) {
        leaveOut(comparison, DepreciationMethod::SL, "enter a valid salvage value.");
        leaveOut(comparison, DepreciationMethod::SOYD, "enter a valid salvage value.");
    }
    if (!inputs.factor)
        leaveOut(comparison, DepreciationMethod::DB, "enter a valid declining balance factor.");
    return comparison;
}

ChartData bookValueChart(const BookValueChartInputs& inputs, const DepreciationComparison* comparison)
{
    ChartData data;
    data.title = "Book value";
    data.x = ChartAxis{"Period", "", 0};
    data.y = ChartAxis{"Book value", "", 2};
    if (!comparison) {
        data.note =
            !inputs.initialCost ? "Enter a valid initial cost to see the chart" : "Enter a valid life to see the chart";
        return data;
    }
    for (const MethodSchedule& method : comparison->schedules) {
        ChartSeries series{std::string(depreciationMethodToken(method.method)),
                           {},
                           ChartSeriesKind::Line,
                           method.method == inputs.chosen};
        series.points.reserve(method.schedule.size());
        // The index is the period: a schedule of 6 rows is drawn from x = 0 to x = 5.
        for (std::size_t period = 0; period < method.schedule.size(); ++period)
            series.points.push_back({static_cast<double>(period), method.schedule[period].bookValue.toDouble()});
        data.series.push_back(std::move(series));
    }
    if (!comparison->leftOut.empty()) {
        data.note = "Left out:";
        for (const MethodLeftOut& method : comparison->leftOut)
            data.note += "\n" + method.note;
    }
    return data;
}

} // namespace tv
