// Start-up as the program does it (icon, main window, splash shown and
// painted, main window shown), without the splash's 2000 ms wait, until the
// event loop is idle. Prints the time from launch and from main(), the CPU
// time used and the peak resident size, then ends.
//
// Idle: the main window is exposed and painted, and a whole pass of the event
// loop then delivered nothing but this probe's own zero-time timer.
//
// Set TIMEVAL_LAUNCH_NS to the wall clock (CLOCK_REALTIME, nanoseconds) read
// just before the launch, e.g. TIMEVAL_LAUNCH_NS=$(date +%s%N), to include
// the loading of the program and its libraries.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "BenchSupport.h"
#include "platform/QtDialogs.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"

namespace {

long long realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Counts what the event loop delivers, the probe's timer aside, and notes
// the main window's first paint.
class EventWatch : public QObject {
public:
    explicit EventWatch(QWidget* main) : main_(main) { }
    long delivered = 0;
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched == ticker)
            return false;
        ++delivered;
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == main_ || main_->isAncestorOf(static_cast<QWidget*>(watched))))
            painted = true;
        return false;
    }

public:
    QObject* ticker = nullptr;

private:
    QWidget* main_;
};

} // namespace

int main(int argc, char** argv)
{
    const long long enteredNs = realtimeNs();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The program's own start-up, as in its main() and runTimeval().
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIMEVAL"));
    QApplication::setDesktopFileName(QStringLiteral("timeval"));
    tv::bench::quietOffscreenNotices();
    tv::QtDialogs dialogs;
    tv::installProgramIcon(app);
    tv::frmMain main(dialogs);
    dialogs.setOwner(&main);

    EventWatch watch(&main);
    app.installEventFilter(&watch);
    tv::runStartup(main, [] {});

    QTimer ticker;
    watch.ticker = &ticker;
    ticker.setInterval(0);
    long deliveredBefore = -1;
    long long idleNs = 0;
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        const QWindow* handle = main.windowHandle();
        const bool shown = main.isVisible() && handle && handle->isExposed() && watch.painted;
        if (shown && watch.delivered == deliveredBefore) {
            idleNs = realtimeNs();
            ticker.stop();
            app.quit();
            return;
        }
        deliveredBefore = watch.delivered;
    });
    ticker.start();
    QTimer::singleShot(10000, &app, [&] { app.exit(1); });
    if (app.exec() != 0 || idleNs == 0) {
        std::fprintf(stderr, "the main window did not become idle within 10 s\n");
        return 1;
    }
    const double cpu = cpuMs();
    const long peakKb = tv::bench::statusKilobytes("VmHWM");

    const char* launch = std::getenv("TIMEVAL_LAUNCH_NS");
    const double fromLaunchMs = launch ? static_cast<double>(idleNs - std::atoll(launch)) / 1e6 : -1.0;
    std::printf("launch_to_idle_ms=%.2f main_to_idle_ms=%.2f cpu_ms=%.2f peak_kb=%ld\n", fromLaunchMs,
                static_cast<double>(idleNs - enteredNs) / 1e6, cpu, peakKb);
    std::fflush(stdout);
    return 0;
}
