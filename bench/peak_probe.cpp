// Peak memory of a session: the main window, one window of every kind and a
// loan schedule of 32760 months shown. Prints the peak resident size; run in
// a process of its own, since the benchmarks share theirs.
#include <cstdio>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "BenchSupport.h"
#include "platform/DocumentWindow.h"
#include "platform/FlexGrid.h"
#include "shell/DocumentKinds.h"
#include "shell/frmMain.h"

// Opens the main window, then one document window of each kind, and calculates a long loan
// schedule in the loan window. The peak resident size is read after the main window is up and
// again at the end, and both go into one line of output. The exit code is 1, with a note on
// stderr, if a window is missing or the schedule is not complete.
int main(int argc, char** argv)
{
    using namespace tv;
    // This has to come before the QApplication, which picks its platform plugin when constructed.
    // A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::quietOffscreenNotices();
    bench::QueuedDialogs dialogs;
    frmMain main(dialogs);
    main.show();
    QApplication::processEvents();
    // A peak never falls by itself, so it must be read before the other windows are opened.
    const long mainKb = bench::statusKilobytes("VmHWM");

    DocumentWindow* loan = nullptr;
    int opened = 0;
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = main.openDocument(info.kind);
        if (!window)
            continue;
        ++opened;
        if (info.kind == DocKind::Loan)
            loan = window;
        QApplication::processEvents();
    }
    if (!loan || opened != static_cast<int>(kDocKindCount)) {
        std::fprintf(stderr, "not every kind of window opened\n");
        return 1;
    }
    loan->findChild<QLineEdit*>("txtLoan")->setText(QStringLiteral("250000"));
    loan->findChild<QLineEdit*>("txtInterest")->setText(QStringLiteral("6"));
    loan->findChild<QLineEdit*>("txtYears")->setText(QStringLiteral("2730"));
    main.subWindowOf(loan)->raise();
    loan->findChild<QPushButton*>("butCalculate")->click();
    QApplication::processEvents();
    const int rows = loan->findChild<FlexGrid*>("theGrid")->rows();
    // 32760 months and the header row.
    if (rows != 32761 || dialogs.messages() != 0) {
        std::fprintf(stderr, "the loan schedule was not shown (%d rows)\n", rows);
        return 1;
    }
    std::printf("windows=%d loan_rows=%d main_window_peak_kb=%ld peak_kb=%ld\n", opened, rows - 1, mainKb,
                bench::statusKilobytes("VmHWM"));
    return 0;
}
