// The choice by MARR of eight alternatives of 30 periods, each increment a
// boundary, and the chart of present worth against the MARR drawn from it.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "evaluation/ChoiceByMarr.h"
#include "evaluation/EvaluationCharts.h"

namespace {

using namespace tv;

// Each alternative costs 1000 more than the one before and earns 3 points
// less on the difference (27 %, 24 %, ... 6 %): nine ranges of MARR. The
// rates are not found yet, as before the window's first Evaluate.
std::vector<Alternative> ladder(bool overhauled = false)
{
    std::vector<Alternative> alternatives;
    double annual = 0.0;
    for (int k = 0; k < 8; ++k) {
        const double rate = 0.30 - 0.03 * (k + 1);
        annual += 1000.0 * rate / (1.0 - std::pow(1.0 + rate, -30.0));
        std::vector<std::string> entries(31, marrText(std::round(annual * 100.0) / 100.0));
        entries[0] = marrText(-1000.0 * (k + 1));
        if (overhauled)
            entries[15] = marrText(-700.0 * (k + 1) - 37.0 * k * k);
        alternatives.push_back(
            makeAlternative(std::string(1, static_cast<char>('A' + k)), entries, alternatives.size()));
    }
    return alternatives;
}

void BM_ChoiceByMarr8x30(benchmark::State& state)
{
    const std::vector<Alternative> alternatives = ladder();
    ChoiceByMarr choice;
    for (auto _ : state) {
        choice = choiceByMarr(alternatives);
        benchmark::DoNotOptimize(choice);
    }
    if (choice.ranges.size() != 9)
        state.SkipWithError("the choice by MARR does not have its nine ranges");
}
BENCHMARK(BM_ChoiceByMarr8x30)->Unit(benchmark::kMillisecond);

// The same with an overhaul in period 15 of a different size each: every
// flow and every increment changes sign three times, so each has its rates
// isolated rather than found by Newton's method alone.
void BM_ChoiceByMarr8x30Overhauled(benchmark::State& state)
{
    const std::vector<Alternative> alternatives = ladder(true);
    ChoiceByMarr choice;
    for (auto _ : state) {
        choice = choiceByMarr(alternatives);
        benchmark::DoNotOptimize(choice);
    }
    if (choice.ranges.size() < 2)
        state.SkipWithError("the choice by MARR has no boundary");
}
BENCHMARK(BM_ChoiceByMarr8x30Overhauled)->Unit(benchmark::kMillisecond);

// What the chart redraws after an edit, as the window has it: the choice,
// the curves over the range that shows it (200 rates sampled), the marks,
// the rule and the band, then the choice by MARR as the lines beside it. The
// rates are found, as Add leaves them.
void BM_ChoiceAndWorthCurves8x30(benchmark::State& state)
{
    std::vector<Alternative> alternatives = ladder();
    for (Alternative& a : alternatives)
        findRates(a);
    ChartData chart;
    std::vector<std::string> lines;
    for (auto _ : state) {
        chart = worthAgainstMarrChart(alternatives, "10");
        lines = choiceLines(alternatives);
        benchmark::DoNotOptimize(chart);
        benchmark::DoNotOptimize(lines);
    }
    if (chart.series.size() != 8 || chart.series[0].points.size() < 200 || chart.band.size() != 9 || lines.size() != 9)
        state.SkipWithError("the chart is not all there");
}
BENCHMARK(BM_ChoiceAndWorthCurves8x30)->Unit(benchmark::kMillisecond);

} // namespace
