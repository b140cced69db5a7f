// Rate of return on the longest series, every rate of flows with two, and
// the evaluation of three alternatives over a study period of 30000 periods.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/RateOfReturn.h"
#include "evaluation/frmEval.h"
#include "platform/FlexGrid.h"

namespace {

using namespace tv;

constexpr int kFlows = 32768;

// An investment repaid evenly: one rate, found from the usual guess.
std::vector<double> evenRepayment(double initial, double each)
{
    std::vector<double> flows(kFlows, each);
    flows[0] = initial;
    return flows;
}

void runRateOfReturn(benchmark::State& state, const std::vector<double>& flows, double expected)
{
    std::optional<double> rate;
    for (auto _ : state) {
        rate = internalRateOfReturn(flows);
        benchmark::DoNotOptimize(rate);
    }
    if (!rate || *rate < expected - 1e-6 || *rate > expected + 1e-6)
        state.SkipWithError("the rate of return was not found");
}

// 15 % a period: Newton's method from the guess of 10 %.
void BM_RateOfReturn32768(benchmark::State& state)
{
    runRateOfReturn(state, evenRepayment(-10000.0, 1500.0), 0.15);
}
BENCHMARK(BM_RateOfReturn32768)->Unit(benchmark::kMillisecond);

// A rate far below the guess, 1/3 % a period: the search has a long way to
// go from 10 %.
void BM_RateOfReturn32768FarFromGuess(benchmark::State& state)
{
    const double each = 100.0;
    // The initial cost that the flows of 100 repay at exactly that rate: the
    // present worth of the annuity, each * (1 - (1 + i)^-n) / i.
    const double i = 1.0 / 300.0;
    double discount = 1.0;
    for (int t = 1; t < kFlows; ++t)
        discount /= 1.0 + i;
    const double initial = -each * (1.0 - discount) / i;
    runRateOfReturn(state, evenRepayment(initial, each), i);
}
BENCHMARK(BM_RateOfReturn32768FarFromGuess)->Unit(benchmark::kMillisecond);

// Every rate of a flow with two of them, 10 % and 20 %: the sum of d^t for
// t = 0 to n - 3 times -1000 (1 - 1.1 d)(1 - 1.2 d), with d = 1 / (1 + r);
// the sum adds roots on the unit circle only. Four sign changes, so the
// whole range of rates is searched.
std::vector<double> twoRates(std::size_t n)
{
    std::vector<double> flows(n, -1000.0 * 0.02);
    flows[0] = -1000.0;
    flows[1] = 1300.0;
    flows[n - 2] = 980.0;
    flows[n - 1] = -1320.0;
    return flows;
}

void runAllRates(benchmark::State& state, std::size_t n)
{
    const std::vector<double> flows = twoRates(n);
    RatesOfReturn found;
    for (auto _ : state) {
        found = allRatesOfReturn(flows);
        benchmark::DoNotOptimize(found);
    }
    if (found.rates.size() != 2 || std::fabs(found.rates[0] - 0.1) > 1e-9 || std::fabs(found.rates[1] - 0.2) > 1e-9)
        state.SkipWithError("the two rates were not found");
}

void BM_AllRates400(benchmark::State& state)
{
    runAllRates(state, 400);
}
BENCHMARK(BM_AllRates400)->Unit(benchmark::kMillisecond);

void BM_AllRates32768(benchmark::State& state)
{
    runAllRates(state, kFlows);
}
BENCHMARK(BM_AllRates32768)->Unit(benchmark::kMillisecond);

struct Entry {
    const char* name;
    const char* initial;
    const char* annual;
    const char* salvage;
    const char* life;
};

// Lives 375, 400 and 625: their least common multiple is 30000 periods.
constexpr Entry kAlternatives[] = {
    {"A", "-10000", "2000", "1000", "375"},
    {"B", "-15000", "2800", "0", "400"},
    {"C", "-20000", "3500", "2000", "625"},
};

struct EvaluationWindow {
    bench::QueuedDialogs dialogs;
    frmEval window{dialogs};
    FlexGrid* gridEval = nullptr;
    FlexGrid* gridEvalAnalysis = nullptr;
    QPushButton* evaluate = nullptr;
    QLineEdit* result = nullptr;

    EvaluationWindow()
    {
        auto box = [this](const char* name) { return window.findChild<QLineEdit*>(name); };
        auto button = [this](const char* name) { return window.findChild<QPushButton*>(name); };
        box("txtMARR")->setText(QStringLiteral("10"));
        for (const Entry& entry : kAlternatives) {
            box("txtName")->setText(QString::fromLatin1(entry.name));
            box("txtInitial")->setText(QString::fromLatin1(entry.initial));
            box("txtAnnual")->setText(QString::fromLatin1(entry.annual));
            box("txtSalvage")->setText(QString::fromLatin1(entry.salvage));
            box("txtLife")->setText(QString::fromLatin1(entry.life));
            button("butSetCashFlow")->click();
            button("butAdd")->click();
        }
        gridEval = window.findChild<FlexGrid*>("gridEval");
        gridEvalAnalysis = window.findChild<FlexGrid*>("gridEvalAnalysis");
        evaluate = button("butEval");
        result = box("txtResult");
        window.show();
        QApplication::processEvents();
    }

    void evaluateAndPaint()
    {
        evaluate->click();
        benchmark::DoNotOptimize(bench::paintNow(gridEval->viewport()));
        benchmark::DoNotOptimize(bench::paintNow(gridEvalAnalysis->viewport()));
        benchmark::DoNotOptimize(bench::paintNow(result));
    }

    bool evaluated() const
    {
        return window.alternatives().size() == 3 && gridEval->rows() == 30002 && gridEval->cols() == 2 &&
               !result->text().isEmpty() && dialogs.messages() == 0;
    }
};

void BM_EvaluateFirst(benchmark::State& state)
{
    bool evaluated = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto evaluation = std::make_unique<EvaluationWindow>();
        state.ResumeTiming();

        evaluation->evaluateAndPaint();

        state.PauseTiming();
        evaluated = evaluated && evaluation->evaluated();
        evaluation.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!evaluated)
        state.SkipWithError("the alternatives were not evaluated");
}
BENCHMARK(BM_EvaluateFirst)->Unit(benchmark::kMillisecond);

void BM_EvaluateRepeated(benchmark::State& state)
{
    EvaluationWindow evaluation;
    evaluation.evaluateAndPaint();
    for (auto _ : state)
        evaluation.evaluateAndPaint();
    if (!evaluation.evaluated())
        state.SkipWithError("the alternatives were not evaluated");
}
BENCHMARK(BM_EvaluateRepeated)->Unit(benchmark::kMillisecond);

} // namespace
