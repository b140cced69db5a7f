// The depreciation window's longest schedule: straight line over 32766
// periods, 32767 rows, filled and painted.
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "depreciation/frmDepreciation.h"
#include "platform/FlexGrid.h"

namespace {

using namespace tv;

// The constructor enters the inputs and shows the window but does not calculate, so the first
// click is left to the benchmarks.
struct DepreciationWindow {
    bench::QueuedDialogs dialogs;
    frmDepreciation window{dialogs};
    FlexGrid* grid = nullptr;
    QPushButton* calculate = nullptr;

    DepreciationWindow()
    {
        window.findChild<QRadioButton*>("rdoSL")->setChecked(true);
        window.findChild<QLineEdit*>("txtInitialCost")->setText(QStringLiteral("1000000"));
        window.findChild<QLineEdit*>("txtSalvageValue")->setText(QStringLiteral("12345.67"));
        window.findChild<QLineEdit*>("txtPeriods")->setText(QStringLiteral("32766"));
        grid = window.findChild<FlexGrid*>("theGrid");
        calculate = window.findChild<QPushButton*>("butCalculate");
        window.show();
        QApplication::processEvents();
    }

    // The click runs the window's handler before it returns, and the grab then paints the viewport
    // at once instead of waiting for the event loop. Both costs therefore fall inside the timed
    // part.
    void calculateAndPaint()
    {
        calculate->click();
        benchmark::DoNotOptimize(bench::paintNow(grid->viewport()));
    }

    // Periods 0 to 32766 make 32767 rows, and the header makes 32768.
    bool filled() const { return grid->rows() == 32768 && dialogs.messages() == 0; }
};

// A new window per iteration keeps each timed calculation the first one on an empty grid.
// Construction and destruction, with the events they leave behind, are not timed.
void BM_DepreciationFirstCalculate(benchmark::State& state)
{
    bool filled = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto depreciation = std::make_unique<DepreciationWindow>();
        state.ResumeTiming();

        depreciation->calculateAndPaint();

        state.PauseTiming();
        filled = filled && depreciation->filled();
        depreciation.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!filled)
        state.SkipWithError("the schedule was not calculated");
}
BENCHMARK(BM_DepreciationFirstCalculate)->Unit(benchmark::kMillisecond);

// The calculation before the loop fills the grid, so each timed one replaces an existing schedule
// of the same size. The difference from the benchmark above is the cost of starting fresh.
void BM_DepreciationRepeatedCalculate(benchmark::State& state)
{
    DepreciationWindow depreciation;
    depreciation.calculateAndPaint();
    for (auto _ : state)
        depreciation.calculateAndPaint();
    if (!depreciation.filled())
        state.SkipWithError("the schedule was not calculated");
}
BENCHMARK(BM_DepreciationRepeatedCalculate)->Unit(benchmark::kMillisecond);

} // namespace
