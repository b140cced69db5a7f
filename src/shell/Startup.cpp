#include "shell/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QThread>
#include <QWindow>

#include "platform/QtDialogs.h"
#include "shell/Pictures.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

// The icon files live in this library; a static library's resources are
// registered by hand.
static void registerShellResources()
{
    Q_INIT_RESOURCE(timeval);
}

namespace tv {

namespace {

constexpr unsigned long kSplashMilliseconds = 2000;

// The window system may take a moment to put a new window on screen; paint
// only once it is there, so the picture is what stays during the wait.
void waitUntilOnScreen(QWidget* window)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        const QWindow* handle = window->windowHandle();
        if (handle && handle->isExposed())
            return;
        QThread::msleep(5);
    }
}

} // namespace

void runStartup(frmMain& main, const std::function<void()>& wait)
{
    auto* splash = new frmSplash;
    splash->show();
    waitUntilOnScreen(splash);
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::sync();

    wait();

    splash->hide();
    delete splash;
    main.show();
}

void installProgramIcon(QApplication& app)
{
    registerShellResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/timeval-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}

int runTimeval(QApplication& app, QtDialogs& dialogs)
{
    installProgramIcon(app);
    frmMain main(dialogs);
    dialogs.setOwner(&main);
    runStartup(main, [] { QThread::msleep(kSplashMilliseconds); });
    return app.exec();
}

} // namespace tv
