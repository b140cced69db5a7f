// The choice by MARR of eight alternatives of 30 periods, each increment a
// boundary, and the present worth curves drawn beside it.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "evaluation/ChoiceByMarr.h"
#include "evaluation/PresentWorthProfiles.h"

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

// What a chart redraws after an edit: the choice, then the curves over the
// range that shows it, 200 rates sampled.
void BM_ChoiceAndWorthCurves8x30(benchmark::State& state)
{
    const std::vector<Alternative> alternatives = ladder();
    PresentWorthProfiles profiles;
    for (auto _ : state) {
        const ChoiceByMarr choice = choiceByMarr(alternatives);
        profiles = presentWorthProfiles(alternatives, choice, 10.0, profileRange(alternatives, choice, 10.0));
        benchmark::DoNotOptimize(profiles);
    }
    if (profiles.curves.size() != 8 || profiles.curves[0].size() < 200)
        state.SkipWithError("the present worth curves are not all there");
}
BENCHMARK(BM_ChoiceAndWorthCurves8x30)->Unit(benchmark::kMillisecond);

} // namespace
