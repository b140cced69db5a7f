// The program killed by the recovery tests: the real main window in a process
// of its own, a cash flow window with an amount typed into it, and "ready" on
// standard output once killing it should lose nothing: for SIGKILL when the
// recovery entry is written, for SIGTERM at once.
//   timeval_recovery_child <application name> kill|term
#include <cstdio>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/DocumentWindow.h"
#include "platform/QtDialogs.h"
#include "shell/EndSignals.h"
#include "shell/RecoveryWriter.h"
#include "shell/frmMain.h"

namespace {

void sayReady()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    // The data folder is the one the test looks in.
    QApplication::setApplicationName(arguments[1]);
    tv::QtDialogs dialogs;
    tv::frmMain main(dialogs);
    dialogs.setOwner(&main);
    new tv::EndSignals(main);
    main.show();

    tv::DocumentWindow* window = main.openDocument(tv::DocKind::CashFlow);
    auto* amount = window ? window->findChild<QLineEdit*>(QStringLiteral("txtCashFlow")) : nullptr;
    if (!amount)
        return 3;
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("-1500"));
    QTest::keyClick(amount, Qt::Key_Return);

    if (arguments[2] == QStringLiteral("kill"))
        QObject::connect(&main.recovery(), &tv::RecoveryWriter::written, &main, sayReady);
    else
        sayReady();
    return QApplication::exec();
}
