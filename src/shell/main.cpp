#include <cstdio>

#include <QApplication>

#include "platform/QtDialogs.h"
#include "shell/Startup.h"

int main(int argc, char* argv[])
{
    {
        // --help, --version and a mistake are answered without a display.
        // A line with toolkit options is read again once the toolkit has
        // taken them out.
        QCoreApplication console(argc, argv);
        const tv::CommandLine commandLine = tv::readCommandLine(tv::commandLineArguments(argc, argv));
        if (commandLine.exitCode && !commandLine.toolkitOptionSeen) {
            std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
            std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
            return *commandLine.exitCode;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIMEVAL"));
    QApplication::setDesktopFileName(QStringLiteral("timeval"));
    QApplication::setApplicationVersion(tv::programVersion());
    tv::QtDialogs dialogs;
    return tv::runTimeval(app, dialogs, tv::commandLineArguments(argc, argv));
}
