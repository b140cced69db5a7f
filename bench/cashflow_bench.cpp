// A cash flow series typed in, one amount at a time, up to its 33 periods:
// every Add redraws the diagram and recomputes the measures.
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "cashflow/CashFlowSeries.h"
#include "cashflow/frmCashFlow.h"
#include "platform/Surface.h"

namespace {

using namespace tv;

// Period 0 is tested first because 0 % 5 is 0 too and would otherwise give the smaller amount.
// Periods 5, 10 and so on up to 30 are negative, so the series changes sign many times.
QString amountText(int period)
{
    if (period == 0)
        return QStringLiteral("-25000");
    if (period % 5 == 0)
        return QStringLiteral("-1500.5");
    return QStringLiteral("1234.56");
}

// Counts the paint events a widget receives.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    // Returning false passes the event on; true would stop the diagram from painting.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The dialogs are declared before the window because it is constructed with them, and members are
// destroyed in reverse order, so they also outlive it.
struct CashFlowWindow {
    bench::QueuedDialogs dialogs;
    frmCashFlow window{dialogs};
    QLineEdit* amount = nullptr;
    QPushButton* add = nullptr;
    QWidget* diagram = nullptr;
    PaintCount diagramPaints;

    CashFlowWindow()
    {
        window.findChild<QLineEdit*>("txtInterest")->setText(QStringLiteral("8"));
        amount = window.findChild<QLineEdit*>("txtCashFlow");
        add = window.findChild<QPushButton*>("butAdd");
        diagram = window.findChild<SurfaceView*>("Picture1");
        window.show();
        QApplication::processEvents();
        // Installed after the first events are handled, so the paints of opening the window are
        // left out of the count.
        diagram->installEventFilter(&diagramPaints);
    }

    // Types each amount and clicks Add; what changed is painted as on the
    // screen, once the window's events are handled.
    [[gnu::noinline]] void addAll()
    {
        for (int period = 0; period < kCashFlowCapacity; ++period) {
            QTest::keyClicks(amount, amountText(period));
            QTest::mouseClick(add, Qt::LeftButton);
            // Qt merges pending updates, so handling events only after the loop could turn 33
            // redraws into one, and full() would fail.
            QApplication::processEvents();
        }
    }

    bool full() const
    {
        return window.series().count() == kCashFlowCapacity &&
               !window.findChild<QLineEdit*>("txtPW")->text().isEmpty() && diagramPaints.paints >= kCashFlowCapacity &&
               dialogs.messages() == 0;
    }
};

// Each iteration fills a new window; building, checking and destroying it happen with the timer
// paused. The counter divides the summed paints by the iterations, giving paints per filled
// series.
void BM_CashFlowAdd33(benchmark::State& state)
{
    bool full = true;
    double paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cashFlow = std::make_unique<CashFlowWindow>();
        state.ResumeTiming();

        cashFlow->addAll();

        state.PauseTiming();
        full = full && cashFlow->full();
        paints += cashFlow->diagramPaints.paints;
        cashFlow.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!full)
        state.SkipWithError("the series was not filled");
    state.counters["diagram_paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CashFlowAdd33)->Unit(benchmark::kMillisecond);

} // namespace
