#include <cstdio>

#include <QApplication>

#include "platform/QtDialogs.h"
#include "shell/Startup.h"

int main(int argc, char* argv[])
{
    {
        // --help and --version answer without a display. Anything else is
        // read again once the toolkit has taken its own options out.
        QCoreApplication console(argc, argv);
        const tv::CommandLine commandLine = tv::readCommandLine(QCoreApplication::arguments());
        if (commandLine.exitCode == 0) {
            std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIMEVAL"));
    QApplication::setDesktopFileName(QStringLiteral("timeval"));
    QApplication::setApplicationVersion(tv::programVersion());
    tv::QtDialogs dialogs;
    return tv::runTimeval(app, dialogs);
}
