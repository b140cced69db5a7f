// Benchmarks of windows need a QApplication; the offscreen platform lets them
// run without a display. Before any figure, the grids' texts are checked
// against the plain formatting: a fast path that shows other texts is a bug,
// not a speed-up.
#include <cstdio>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "GridTextCheck.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tv::bench::quietOffscreenNotices();

    {
        tv::bench::QueuedDialogs dialogs;
        const auto checks = tv::bench::checkAllGrids(dialogs);
        const std::string failures = tv::bench::describeFailures(checks);
        if (!failures.empty() || dialogs.messages() != 0) {
            std::fprintf(stderr, "Grid texts differ from the plain formatting:\n%s", failures.c_str());
            if (dialogs.messages() != 0)
                std::fprintf(stderr, "A window showed a message: %s\n", dialogs.lastMessage().toStdString().c_str());
            return 2;
        }
        long cells = 0;
        for (const auto& check : checks)
            cells += check.cells;
        std::fprintf(stderr, "Grid texts: %ld cells of %zu inputs agree with the plain formatting\n", cells,
                     checks.size());
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
