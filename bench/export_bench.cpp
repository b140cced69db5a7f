// Copying and exporting the longest schedule the loan window makes: 32767
// months, 11 columns, formatted from the bulk source as it is read.
#include <memory>
#include <string>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "loan/frmLoanMortgage.h"
#include "platform/FileIO.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/ReportExport.h"
#include "platform/Surface.h"
#include "platform/SurfaceExport.h"

namespace {

using namespace tv;

// Times four ways out of the loan window for a schedule of 32767 months: the clipboard, CSV, SVG
// and PDF. The constructor types the loan and clicks Calculate, so a benchmark starts with a full
// grid and none of that work is timed. Before its loop each benchmark checks the row count, since
// a refused loan would make the timings meaningless. The CSV and PDF passes include saving to a
// temporary folder, while the SVG pass ends with the bytes in memory.
struct LongLoan {
    bench::QueuedDialogs dialogs;
    frmLoanMortgage window{dialogs};
    FlexGrid* grid = nullptr;

    LongLoan()
    {
        window.findChild<QLineEdit*>("txtLoan")->setText(QStringLiteral("250000"));
        window.findChild<QLineEdit*>("txtInterest")->setText(QStringLiteral("6"));
        // 32767 months, as close as years can be typed: a length that is
        // not a whole number of months is refused.
        window.findChild<QLineEdit*>("txtYears")->setText(QStringLiteral("2730.58333333333"));
        grid = window.findChild<FlexGrid*>("theGrid");
        window.findChild<QPushButton*>("butCalculate")->click();
    }
};

void BM_CopyLoanSchedule32767(benchmark::State& state)
{
    LongLoan loan;
    // The grid has one row more than the schedule has months: 32767 + 1 = 32768. A message from
    // the window also means that the loan was not taken as typed.
    if (loan.grid->rows() != 32768 || loan.dialogs.messages() != 0) {
        state.SkipWithError("the schedule is not 32767 rows");
        return;
    }
    for (auto _ : state) {
        loan.grid->selectAll();
        loan.grid->copySelection();
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData());
    }
}
BENCHMARK(BM_CopyLoanSchedule32767)->Unit(benchmark::kMillisecond);

void BM_ExportLoanScheduleCsv32767(benchmark::State& state)
{
    LongLoan loan;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schedule.csv"));
    if (loan.grid->rows() != 32768 || !dir.isValid()) {
        state.SkipWithError("the schedule is not 32767 rows");
        return;
    }
    for (auto _ : state) {
        // The sources are asked for again in each pass, so gathering the tables is timed together
        // with formatting and saving them.
        const std::string bytes = tablesCsv(loan.window.exportSources().tables);
        const QString failure = saveFileSafely(path, bytes);
        if (!failure.isEmpty())
            state.SkipWithError(failure.toStdString().c_str());
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_ExportLoanScheduleCsv32767)->Unit(benchmark::kMillisecond);

void BM_ExportLoanGraphSvg32767(benchmark::State& state)
{
    LongLoan loan;
    // The drawing is made once, ahead of the loop, so that the passes time only its conversion to
    // SVG. It may come back null, which is checked below before the loop dereferences it.
    const std::shared_ptr<const Surface> graph = loan.window.exportSources().drawing();
    if (loan.grid->rows() != 32768 || !graph) {
        state.SkipWithError("the schedule is not 32767 rows");
        return;
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray svg = surfaceSvg(*graph, QStringLiteral("Loan Graph"));
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    // The size of the last pass's SVG, told in units of 1024 bytes.
    state.counters["svg_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ExportLoanGraphSvg32767)->Unit(benchmark::kMillisecond);

// The report of the whole schedule, footers and all, as File > Export makes
// it: about a thousand pages of eleven columns.
void BM_ExportLoanPdf32767(benchmark::State& state)
{
    LongLoan loan;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loan.pdf"));
    // Only the builder is fetched here; the pages are made by reportPdf, inside the timed loop.
    const ReportBuilder report = loan.window.exportSourcesWithFooter().report;
    if (loan.grid->rows() != 32768 || !report || !dir.isValid()) {
        state.SkipWithError("the schedule is not 32767 rows");
        return;
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = reportPdf(report);
        bytes = pdf.size();
        const QString failure = saveFileSafely(path, std::string(pdf.constData(), static_cast<std::size_t>(bytes)));
        // An empty PDF counts as a failure even if saving it succeeded.
        if (pdf.isEmpty() || !failure.isEmpty())
            state.SkipWithError("the report could not be written");
    }
    state.counters["pdf_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ExportLoanPdf32767)->Unit(benchmark::kMillisecond);

} // namespace
