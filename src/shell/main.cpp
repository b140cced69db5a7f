#include <QApplication>

#include "platform/QtDialogs.h"
#include "shell/Startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIMEVAL"));
    QApplication::setDesktopFileName(QStringLiteral("timeval"));
    tv::QtDialogs dialogs;
    return tv::runTimeval(app, dialogs);
}
