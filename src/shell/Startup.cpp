/*
 * Takes the program from its arguments to the event loop. readCommandLine() gives either an exit
 * code with text to print, and then runTimeval() returns before a main window is made, or the
 * options to start with. startTimeval() shows the main window, after the splash if wanted, and
 * opens the named files. Recovery is offered after that, just before the event loop starts.
 */
#include "shell/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QThread>
#include <QUrl>
#include <QWindow>
#include <cstdio>

#include "platform/FileIO.h"
#include "platform/QtDialogs.h"
#include "shell/EndSignals.h"
#include "shell/Pictures.h"
#include "shell/RecoveryOffer.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

// The icon files live in this library; a static library's resources are
// registered by hand.
static void registerShellResources()
{
    // The macro cannot be used inside a namespace, which is why this function stands outside tv.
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
    // Gives up after about a second, so a window that is never exposed cannot hold up the start.
    while (timer.elapsed() < 1000) {
        // User input is left in the queue; clicks and keys are not handled during the wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        // The handle is null until the native window has been created.
        const QWindow* handle = window->windowHandle();
        if (handle && handle->isExposed())
            return;
        // processEvents() can return at once when nothing is pending; the pause keeps the loop
        // from spinning.
        QThread::msleep(5);
    }
}

} // namespace

void runStartup(frmMain& main, const std::function<void()>& wait)
{
    auto* splash = new frmSplash;
    splash->show();
    waitUntilOnScreen(splash);
    // wait() may block this thread, and nothing is painted while it does. The picture is therefore
    // painted at once and pushed through to the window system first.
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::sync();

    wait();

    splash->hide();
    // The splash has no parent, so it is deleted by hand.
    delete splash;
    main.show();
}

void installProgramIcon(QApplication& app)
{
    // Must come before the icons are added, as their paths lie in these resources.
    registerShellResources();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/timeval-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}

QString programVersion()
{
    // TIMEVAL_VERSION has to be a string literal, because QStringLiteral works on nothing else.
    return QStringLiteral(TIMEVAL_VERSION);
}

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // -style is the toolkit's option, not -s -t -y -l -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Engineering economic analysis: cash flow, depreciation, replacement, rate of return, "
                       "benefit/cost and loan / mortgage analyses."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Start without the splash window and its wait."));
    parser.addOption(noSplash);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Analysis files (.tvm) to open, each in a window of its own."),
                                 QStringLiteral("[FILE...]"));

    CommandLine result;
    // parse() reports back, where process() would print and end the program itself. Errors, help
    // and version can so be returned in the result.
    if (!parser.parse(arguments)) {
        static const QStringList toolkitOptions{QStringLiteral("platform"),
                                                QStringLiteral("platformpluginpath"),
                                                QStringLiteral("platformtheme"),
                                                QStringLiteral("plugin"),
                                                QStringLiteral("qwindowgeometry"),
                                                QStringLiteral("geometry"),
                                                QStringLiteral("qwindowicon"),
                                                QStringLiteral("icon"),
                                                QStringLiteral("qwindowtitle"),
                                                QStringLiteral("title"),
                                                QStringLiteral("reverse"),
                                                QStringLiteral("session"),
                                                QStringLiteral("display"),
                                                QStringLiteral("name"),
                                                QStringLiteral("style"),
                                                QStringLiteral("stylesheet"),
                                                QStringLiteral("widgetcount"),
                                                QStringLiteral("dialogs"),
                                                QStringLiteral("fontengine"),
                                                QStringLiteral("nograb"),
                                                QStringLiteral("dograb"),
                                                QStringLiteral("sync"),
                                                QStringLiteral("visual"),
                                                QStringLiteral("ncols"),
                                                QStringLiteral("cmap")};
        // The names come without dashes. For "-style" the unknown name is "style", which is in the
        // list, so toolkitOptionSeen becomes true; the exit code is 1 either way.
        for (const QString& name : parser.unknownOptionNames())
            result.toolkitOptionSeen = result.toolkitOptionSeen || toolkitOptions.contains(name);
        result.exitCode = 1;
        result.error =
            QStringLiteral("timeval: %1\nTry 'timeval --help' for more information.\n").arg(parser.errorText());
        // Errors are handled first, so "--help" together with an unknown option gives the error
        // and not the help.
        return result;
    }
    // addHelpOption() also adds --help-all, but the option it returns does not cover it, so it is
    // asked for by name.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.exitCode = 0;
        // The usage line names the program as it is installed, not by the
        // path it was started with.
        QString text = parser.helpText();
        const qsizetype from = text.indexOf(QStringLiteral("Usage: "));
        const qsizetype to = text.indexOf(QStringLiteral(" [options]"));
        // "Usage: " is 7 characters long. In "Usage: /opt/x/timeval [options]" `to` is 21, so the
        // 14 characters from position 7 are replaced by "timeval". If the text does not have this
        // form, it is left as it is.
        if (from == 0 && to > from)
            text.replace(7, to - 7, QStringLiteral("timeval"));
        result.output = text;
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        result.output = QStringLiteral("timeval %1\n").arg(programVersion());
        return result;
    }
    result.options.splash = !parser.isSet(noSplash);
    for (const QString& argument : parser.positionalArguments()) {
        // File managers may hand over a URL where a name is expected.
        const QUrl url(argument);
        const QString name = url.isLocalFile() ? url.toLocalFile() : argument;
        // A relative name is resolved against the folder the program was started in. Whether the
        // file exists is not checked here.
        result.options.files.append(QFileInfo(name).absoluteFilePath());
    }
    return result;
}

QStringList commandLineArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    // The program's own name, argv[0], is kept: the parser takes the first argument for it and
    // skips it.
    for (int k = 0; k < argc; ++k)
        arguments.append(fileNameFromBytes(QByteArray(argv[k])));
    return arguments;
}

void startTimeval(frmMain& main, const StartOptions& options, const std::function<void()>& wait)
{
    if (options.splash)
        runStartup(main, wait);
    else
        main.show();
    main.openFiles(options.files);
}

int runTimeval(QApplication& app, QtDialogs& dialogs, const QStringList& arguments)
{
    const CommandLine commandLine = readCommandLine(arguments);
    // Tests whether a code is set, not its value: help and version set 0 and must end the program
    // too.
    if (commandLine.exitCode) {
        // Either the output or the error is empty, and writing an empty text prints nothing.
        std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
        std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
        return *commandLine.exitCode;
    }
    installProgramIcon(app);
    frmMain main(dialogs);
    dialogs.setOwner(&main);
    startTimeval(main, commandLine.options, [] { QThread::msleep(kSplashMilliseconds); });
    new EndSignals(main); // owned by the main window
    // The main window is on screen by now and the named files have been handed to it, so recovered
    // windows come after those.
    offerRecovery(main, dialogs);
    return app.exec();
}

} // namespace tv
