// Opening many small analysis files at once, as from the command line: the
// cost should grow with the number of files, not faster.
#include <string>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/AnalysisFile.h"
#include "depreciation/DepreciationFile.h"
#include "shell/frmMain.h"

namespace {

using namespace tv;

// Times openFiles of the main window on 100 and on 1000 small depreciation files. The files have
// the same contents but different names, and are written before the clock runs. Each pass builds a
// main window with the clock stopped, times the opening and the events that follow, and checks
// that there is one subwindow for each file.
struct ManyFiles {
    QTemporaryDir dir;
    QStringList names;

    explicit ManyFiles(int count)
    {
        const std::string bytes = writeDepreciationFile({DepreciationMethod::SL, "2", "10000", "500", "10"});
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(QStringLiteral("asset%1.tvm").arg(i));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
                return;
            names.append(path);
        }
    }
};

void BM_OpenManyFiles(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const ManyFiles files(count);
    if (files.names.size() != count) {
        state.SkipWithError("the files could not be written");
        return;
    }
    bench::QueuedDialogs dialogs;
    bool opened = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            frmMain main(dialogs);
            main.show();
            QApplication::processEvents();
            state.ResumeTiming();

            main.openFiles(files.names);
            QApplication::processEvents();

            state.PauseTiming();
            opened = opened && main.mdiArea()->subWindowList().size() == count;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!opened || dialogs.messages() != 0)
        state.SkipWithError(("the files were not all opened: " + dialogs.lastMessage().toStdString()).c_str());
    // Reported as files per second: if the cost grows in proportion, the rates for 100 and 1000
    // files are about equal.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OpenManyFiles)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
