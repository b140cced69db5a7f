// A second program adding to Recent Files, one entry in each of many trials:
// for trial t it says "ready t" on standard output, waits until the barrier
// file go<t> exists, adds /trial<t>/<name>.tvm to the list of organization
// <organization>-<t> at the same moment as the other program started with
// it, and says "added t".
//   timeval_recent_child <settings folder> <organization> <barrier folder> <name> <trials>
#include <chrono>
#include <cstdio>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>

#include "shell/RecentFiles.h"

namespace {

void say(const char* what, int trial)
{
    std::printf("%s %d\n", what, trial);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6)
        return 2;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, arguments[1]);
    const QDir barriers(arguments[3]);
    const int trials = arguments[5].toInt();
    for (int trial = 0; trial < trials; ++trial) {
        tv::RecentFiles recent(arguments[2] + QStringLiteral("-%1").arg(trial));
        const QString barrier = barriers.filePath(QStringLiteral("go%1").arg(trial));
        say("ready", trial);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(barrier)) {
            if (waited.elapsed() > 10000)
                return 3;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const QString reason =
            recent.add(QStringLiteral("/trial%1/%2.tvm").arg(trial).arg(arguments[4]), QStringLiteral("Cash Flow"));
        if (!reason.isEmpty()) {
            std::fputs(qPrintable(reason), stderr);
            return 1;
        }
        say("added", trial);
    }
    return 0;
}
