#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

class QApplication;

namespace tv {

class QtDialogs;
class frmMain;

// The start-up sequence around a main window that is still hidden: the
// splash is shown and painted, `wait` blocks, the splash is hidden and
// destroyed, and the main window is shown, centred.
void runStartup(frmMain& main, const std::function<void()>& wait);

// The program's version, from the build.
QString programVersion();

// What the command line asks for: timeval [--no-splash] [FILE...].
struct StartOptions {
    bool splash = true;
    QStringList files; // absolute names, in the order given
};

// The command line read. --help and --version, and a mistake, end the program
// before any window: exitCode is then set, with the text for standard output
// or standard error.
struct CommandLine {
    StartOptions options;
    std::optional<int> exitCode;
    QString output;
    QString error;
    // The mistake may be a toolkit option (-platform, -style ...) that the
    // toolkit takes out once it runs: read the line again then.
    bool toolkitOptionSeen = false;
};
CommandLine readCommandLine(const QStringList& arguments);
// The program's arguments from the bytes the system gave: a file name that is
// not valid UTF-8 is kept so that it opens (QCoreApplication::arguments()
// would lose its bytes).
QStringList commandLineArguments(int argc, const char* const* argv);

// Shows the main window (after the splash and `wait`, unless the options
// leave the splash out), then opens the files named, each as File > Open does.
void startTimeval(frmMain& main, const StartOptions& options, const std::function<void()>& wait);

// The whole program: command line, main window, start-up with the 2000 ms
// wait, event loop.
int runTimeval(QApplication& app, QtDialogs& dialogs, const QStringList& arguments);

// The program's icon in every size it ships.
void installProgramIcon(QApplication& app);

} // namespace tv
