// The computations behind the charts, alone: what an edit recomputes before
// the chart is drawn again.
#include <array>
#include <cstdint>
#include <optional>

#include <benchmark/benchmark.h>

#include "cashflow/CashFlowCharts.h"
#include "cashflow/PresentWorthProfile.h"
#include "depreciation/DepreciationCharts.h"
#include "depreciation/DepreciationComparison.h"

namespace {

using namespace tv;

// A full 33-period series with two rates of return, 10 % and 20 %: the
// amounts -1000, 2300, -1320 (roots 10 % and 20 %) spread over 31 periods
// each, whose present worth is theirs times a positive sum.
CashFlowSeries twoRateSeries()
{
    constexpr std::array<std::int64_t, 3> roots = {-1000, 2300, -1320};
    std::array<std::int64_t, kCashFlowCapacity> amounts{};
    for (std::size_t j = 0; j < roots.size(); ++j) {
        for (std::size_t k = 0; k < kCashFlowCapacity - 2; ++k)
            amounts[j + k] += roots[j];
    }
    CashFlowSeries series;
    for (const std::int64_t amount : amounts)
        series.appendAmount(Money::fromWhole(amount));
    return series;
}

void BM_PresentWorthProfile33(benchmark::State& state)
{
    const CashFlowSeries series = twoRateSeries();
    std::size_t rates = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        const PresentWorthProfile profile = presentWorthProfile(series, 15.0);
        rates = profile.ratesOfReturnPercent.size();
        points = profile.points.size();
        benchmark::DoNotOptimize(profile.points.data());
    }
    if (rates != 2 || points < static_cast<std::size_t>(kProfileSamples))
        state.SkipWithError("the profile does not show the two rates");
}
BENCHMARK(BM_PresentWorthProfile33)->Unit(benchmark::kMillisecond);

// What the charts window redraws after an edit: the profile as the chart's
// points, marks and labels.
void BM_PresentWorthProfileChart33(benchmark::State& state)
{
    const CashFlowSeries series = twoRateSeries();
    const CashFlowChartInputs inputs{"15", "", ""};
    std::size_t marks = 0;
    for (auto _ : state) {
        const ChartData chart = cashFlowProfileChart(series, inputs);
        marks = chart.marks.size();
        benchmark::DoNotOptimize(chart.series.data());
    }
    if (marks != 3) // the two rates of return and the window's rate
        state.SkipWithError("the chart does not mark the two rates and the window's rate");
}
BENCHMARK(BM_PresentWorthProfileChart33)->Unit(benchmark::kMillisecond);

void BM_DepreciationComparison32766(benchmark::State& state)
{
    std::size_t drawn = 0;
    for (auto _ : state) {
        const DepreciationComparison comparison =
            compareDepreciationMethods(Money::fromWhole(1000000), Money::fromCount(123456700), 32766, 1.5);
        drawn = comparison.schedules.size();
        benchmark::DoNotOptimize(comparison.schedules.data());
    }
    if (drawn != 3) // SL, DB and DDB; SOYD and MACRS do not apply to this life
        state.SkipWithError("the comparison does not hold the three schedules");
}
BENCHMARK(BM_DepreciationComparison32766)->Unit(benchmark::kMillisecond);

// What an edit of the window's boxes costs before the pane draws: the
// comparison and the chart's series from it.
void BM_DepreciationBookValueChart32766(benchmark::State& state)
{
    const BookValueChartInputs inputs{DepreciationMethod::DB, Money::fromWhole(1000000), Money::fromCount(123456700),
                                      32766, 1.5};
    std::size_t points = 0;
    for (auto _ : state) {
        const std::optional<DepreciationComparison> comparison = bookValueComparison(inputs);
        const ChartData chart = bookValueChart(inputs, comparison ? &*comparison : nullptr);
        points = 0;
        for (const ChartSeries& series : chart.series)
            points += series.points.size();
        benchmark::DoNotOptimize(chart.series.data());
    }
    if (points != 3 * 32767u)
        state.SkipWithError("the chart does not hold the three curves");
}
BENCHMARK(BM_DepreciationBookValueChart32766)->Unit(benchmark::kMillisecond);

void BM_DepreciationComparisonCsv32766(benchmark::State& state)
{
    const DepreciationComparison comparison =
        compareDepreciationMethods(Money::fromWhole(1000000), Money::fromCount(123456700), 32766, 1.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(depreciationComparisonCsv(comparison));
}
BENCHMARK(BM_DepreciationComparisonCsv32766)->Unit(benchmark::kMillisecond);

} // namespace
