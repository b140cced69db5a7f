// Open, through the main window, of each kind of analysis file at its
// largest: a new document window filled from the file and painted.
#include <memory>
#include <string>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "cashflow/CashFlowFile.h"
#include "cashflow/CashFlowSeries.h"
#include "cashflow/frmCashFlow.h"
#include "core/AnalysisFile.h"
#include "core/Money.h"
#include "depreciation/DepreciationFile.h"
#include "depreciation/frmDepreciation.h"
#include "platform/DocumentWindow.h"
#include "replacement/ReplacementFile.h"
#include "replacement/ReplacementProject.h"
#include "replacement/frmReplacement.h"
#include "shell/frmMain.h"

namespace {

using namespace tv;

// Times the Open command of the main window on a cash flow, a depreciation and a replacement file.
// The bytes come from the program's own writers, and the files are written once to a temporary
// folder that the benchmarks share. Each pass queues the path as the answer to the file dialog,
// runs the command, and then, with the clock stopped, checks the new window against the file and
// closes it. One wrong pass or any message marks the whole benchmark as failed.
std::string cashFlowBytes()
{
    CashFlowSeries series;
    // The series is filled to its capacity: one outlay at period 0, then amounts that all differ,
    // such as 1235.56 at period 1 and 1236.56 at period 2.
    for (int period = 0; period < kCashFlowCapacity; ++period)
        series.appendAmount(Money::fromDouble(period == 0 ? -25000.0 : 1234.56 + period));
    return writeCashFlowFile(cashFlowRecord("8", series));
}

std::string replacementBytes()
{
    ReplacementProject challenger;
    ReplacementProject defender;
    challenger.setCostOfCapital(10.0);
    defender.setCostOfCapital(10.0);
    // Both projects get as many rows as they can hold, with values that change from year to year.
    // At year 10 the challenger's row is 36000 and 1755, the defender's 14500 and 3802.50.
    for (int year = 0; year < ReplacementRowCapacity; ++year) {
        challenger.appendMarketValueRow(Money::fromDouble(50000.0 - 1400.0 * year),
                                        Money::fromDouble(800.0 + 95.5 * year));
        defender.appendMarketValueRow(Money::fromDouble(20000.0 - 550.0 * year),
                                      Money::fromDouble(2500.0 + 130.25 * year));
    }
    return writeReplacementFile({challenger, defender, {}, {}});
}

std::string depreciationBytes()
{
    // The last field, 32766, is the text that holdsFile looks for in the opened window, so the two
    // must be changed together.
    return writeDepreciationFile({DepreciationMethod::SL, "2", "1000000", "12345.67", "32766"});
}

// The folder must stay the first member: the paths below it are initialized by write, which
// already uses it, and members are initialized in the order of their declaration.
struct Files {
    QTemporaryDir dir;
    QString cashFlow = write("cashflow.tvm", cashFlowBytes());
    QString depreciation = write("depreciation.tvm", depreciationBytes());
    QString replacement = write("replacement.tvm", replacementBytes());

    QString write(const char* name, const std::string& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        // A file that cannot be opened or is written only in part gives an empty path, which
        // runOpen reports before it measures anything.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return {};
        return path;
    }
};

const Files& files()
{
    // Written on the first call and kept until the program ends, when the temporary folder is
    // removed with its contents.
    static const Files written;
    return written;
}

// Whether the window opened holds what the file does.
bool holdsFile(DocumentWindow* window, DocKind kind)
{
    switch (kind) {
    case DocKind::CashFlow:
        // The cast gives null for a window of another kind and for no window at all, so both count
        // as not opened.
        if (const auto* cashFlow = qobject_cast<frmCashFlow*>(window))
            return cashFlow->series().count() == kCashFlowCapacity;
        return false;
    case DocKind::Depreciation:
        if (const auto* depreciation = qobject_cast<frmDepreciation*>(window))
            return depreciation->findChild<QLineEdit*>("txtPeriods")->text() == QLatin1String("32766");
        return false;
    case DocKind::Replacement:
        if (const auto* replacement = qobject_cast<frmReplacement*>(window))
            return replacement->project(frmReplacement::kChallenger).count == ReplacementRowCapacity &&
                   replacement->project(frmReplacement::kDefender).count == ReplacementRowCapacity;
        return false;
    default:
        return false;
    }
}

void runOpen(benchmark::State& state, const QString& path, DocKind kind)
{
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    bench::QueuedDialogs dialogs;
    frmMain main(dialogs);
    main.show();
    QApplication::processEvents();

    bool opened = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The answer must be queued before the command runs, because the command asks for the file
        // name.
        dialogs.answerOpenFile(path);
        const int windowsBefore = static_cast<int>(main.mdiArea()->subWindowList().size());
        state.ResumeTiming();

        main.runCommand(Command::Open);
        QApplication::processEvents();

        state.PauseTiming();
        // Exactly one window more is expected, and the active one must be of the right kind and
        // hold the file's data.
        opened = opened && static_cast<int>(main.mdiArea()->subWindowList().size()) == windowsBefore + 1 &&
                 holdsFile(main.activeDocument(), kind);
        main.mdiArea()->closeAllSubWindows();
        // Deferred deletions are not carried out by processEvents here, so they are sent
        // explicitly. Otherwise closed windows could pile up and burden later passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        // Puts the counter of this kind back to 0, so that every pass starts from the same state.
        main.documents().setCounterForTest(kind, 0);
        state.ResumeTiming();
    }
    if (!opened || dialogs.messages() != 0)
        state.SkipWithError(("the file was not opened: " + dialogs.lastMessage().toStdString()).c_str());
}

void BM_OpenCashFlow33(benchmark::State& state)
{
    runOpen(state, files().cashFlow, DocKind::CashFlow);
}
BENCHMARK(BM_OpenCashFlow33)->Unit(benchmark::kMillisecond);

void BM_OpenDepreciation(benchmark::State& state)
{
    runOpen(state, files().depreciation, DocKind::Depreciation);
}
BENCHMARK(BM_OpenDepreciation)->Unit(benchmark::kMillisecond);

void BM_OpenReplacement33x33(benchmark::State& state)
{
    runOpen(state, files().replacement, DocKind::Replacement);
}
BENCHMARK(BM_OpenReplacement33x33)->Unit(benchmark::kMillisecond);

} // namespace
