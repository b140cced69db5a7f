// The loan window's longest schedule: 2730 years, 32760 months.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include "core/Money.h"
#include "loan/Amortization.h"
#include "loan/frmLoanMortgage.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/PrintJob.h"

namespace {

using namespace tv;

// No message is expected while measuring; one would mean a broken benchmark.
class SilentDialogs : public Dialogs {
public:
    // Counts the messages shown; checkFilled fails the benchmark unless it is still 0 at the end.
    int messages = 0;
    void message(const QString&, const QString&, MessageIcon) override { ++messages; }
    bool askYesNo(const QString&, const QString&, MessageIcon, DefaultAnswer) override { return false; }
    Button ask(const QString&, const QString&, MessageIcon, const std::vector<Button>&, Button, Button escape) override
    {
        // The caller's own escape button is the answer, so a question never blocks the run waiting
        // for a user.
        return escape;
    }
    SaveSelection askSaveSelected(const QString&, const QString&, const std::vector<WorkToSave>& windows) override
    {
        // Cancel, with one unticked entry for each window listed, so the answer has the same
        // length as the question.
        return SaveSelection{Button::Cancel, std::vector<bool>(windows.size(), false)};
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    std::unique_ptr<PrintJob> choosePrinter() override { return nullptr; }
};

// Kilobytes from /proc/self/status ("VmRSS", "VmHWM"); 0 where unknown.
long statusKilobytes(const std::string& key)
{
    // If the file cannot be opened, the first getline fails and the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stol(line.substr(key.size() + 1));
    return 0;
}

// Makes the peak resident size start again from the present one.
bool resetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    // On Linux, writing 5 to this file sets VmHWM back to the current resident size. The flush
    // makes the write happen now, so its failure is seen in the return value.
    clearRefs << "5";
    return static_cast<bool>(clearRefs.flush());
}

// The loan window with its values typed but not yet calculated, so that the first Calculate can be
// timed. The dialogs are declared before the window because it is constructed with them; members
// are destroyed in reverse order, so they also outlive it.
struct LoanWindow {
    SilentDialogs dialogs;
    frmLoanMortgage window{dialogs};
    FlexGrid* grid = nullptr;
    QPushButton* calculate = nullptr;

    LoanWindow()
    {
        window.findChild<QLineEdit*>("txtLoan")->setText(QStringLiteral("250000"));
        window.findChild<QLineEdit*>("txtInterest")->setText(QStringLiteral("6"));
        window.findChild<QLineEdit*>("txtYears")->setText(QStringLiteral("2730"));
        grid = window.findChild<FlexGrid*>("theGrid");
        calculate = window.findChild<QPushButton*>("butCalculate");
        // Showing the window and handling its events here keeps its first layout and painting out
        // of the timed part.
        window.show();
        QApplication::processEvents();
    }

    // Calculate, then paint the grid's visible cells as the screen would.
    void calculateAndPaint()
    {
        calculate->click();
        const QPixmap shown = grid->viewport()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
};

void checkFilled(benchmark::State& state, const LoanWindow& loan)
{
    // 2730 years of 12 months are 32760 rows, and the header makes 32761.
    if (loan.grid->rows() != 32761 || loan.dialogs.messages != 0)
        state.SkipWithError("the schedule was not calculated");
}

void BM_LoanFirstCalculate(benchmark::State& state)
{
    // Peak memory is told by the first calculation of the process: later
    // ones reuse memory the allocator already holds.
    static long firstPeakAddedKb = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto loan = std::make_unique<LoanWindow>();
        // Only while no peak has been recorded is the mark reset, since the && stops at its first
        // false operand. Where the reset fails, the value stays -1 and the counter is left out of
        // the report.
        const bool measurePeak = firstPeakAddedKb < 0 && resetPeak();
        // Read after the reset and with the window already built, so the difference from the later
        // peak is what calculating and painting added, not the window itself.
        const long before = statusKilobytes("VmRSS");
        state.ResumeTiming();

        loan->calculateAndPaint();

        state.PauseTiming();
        if (measurePeak)
            firstPeakAddedKb = statusKilobytes("VmHWM") - before;
        checkFilled(state, *loan);
        // The window is destroyed while the clock is stopped, so each pass starts with a new one
        // and its destruction is not timed.
        loan.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (firstPeakAddedKb >= 0)
        state.counters["peak_added_MB"] = static_cast<double>(firstPeakAddedKb) / 1024.0;
}
BENCHMARK(BM_LoanFirstCalculate)->Unit(benchmark::kMillisecond);

void BM_LoanRepeatedCalculate(benchmark::State& state)
{
    LoanWindow loan;
    // The first calculation is done outside the loop; each timed one then replaces a schedule that
    // already fills the grid.
    loan.calculateAndPaint();
    for (auto _ : state)
        loan.calculateAndPaint();
    checkFilled(state, loan);
}
BENCHMARK(BM_LoanRepeatedCalculate)->Unit(benchmark::kMillisecond);

// Scrolling a page at a time through the schedule, painting each page.
void BM_LoanScrollPage(benchmark::State& state)
{
    LoanWindow loan;
    loan.calculateAndPaint();
    QScrollBar* bar = loan.grid->verticalScrollBar();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        // Past the end the scroll starts again from the top, so any number of iterations has pages
        // to paint. With a maximum of 100 and a page of 30 the values go 30, 60, 90 and then 0,
        // because 120 is over the maximum.
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        const QPixmap shown = loan.grid->viewport()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
    checkFilled(state, loan);
}
BENCHMARK(BM_LoanScrollPage)->Unit(benchmark::kMicrosecond);

void BM_LoanScheduleModel(benchmark::State& state)
{
    // The same loan as in LoanWindow, given straight to the calculation, so that neither grid nor
    // window is in this time.
    const LoanTerms terms{Money::fromWhole(250000), 6.0, 2730.0};
    std::vector<std::int64_t> counts;
    for (auto _ : state) {
        counts.clear();
        // Ten amounts are kept of each of the 32760 rows. Since clear leaves the capacity in
        // place, only the first pass allocates, and later ones time the calculation and the
        // storing.
        counts.reserve(32760 * 10);
        computeAmortizationSchedule(terms, [&counts](const AmortizationRow& row) {
            for (const Money amount : {row.unpaidBalance, row.payment, row.equityPortion, row.interestPortion,
                                       row.totalPaid, row.cumulativeInterest, row.cumulativeEquity, row.interestPercent,
                                       row.cumulativeInterestPercent, row.equityPercent})
                counts.push_back(amount.count());
        });
        benchmark::DoNotOptimize(counts.data());
    }
    // The vector holds the last pass only, so a full schedule gives exactly 327600 counts.
    if (counts.size() != 32760 * 10)
        state.SkipWithError("the schedule was not calculated");
}
BENCHMARK(BM_LoanScheduleModel)->Unit(benchmark::kMillisecond);

} // namespace
