/*
 * Turns SIGTERM and SIGHUP into ordinary events: the handler writes a byte to one end of a socket
 * pair, and a notifier on the other end has the event loop call received(), where Qt and the file
 * system can be used freely. The sockets are global because a signal handler is given no object.
 */
#include "shell/EndSignals.h"

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "shell/RecoveryWriter.h"
#include "shell/frmMain.h"

namespace tv {

namespace {

// [0] is written by the handler, [1] read by the event loop.
std::array<int, 2> endSockets{-1, -1};

extern "C" void onEndSignal(int /*signal*/)
{
    // Only what is safe in a handler: write(2), errno kept.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t wrote = ::write(endSockets[0], &byte, 1);
    errno = saved;
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

EndSignals::EndSignals(frmMain& main) : QObject(&main), main_(main)
{
    // Without sockets the signals keep the handling they had, and the null notifier_ tells the
    // destructor that there is nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, endSockets.data()) != 0)
        return;
    notifier_ = new QSocketNotifier(endSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::received);
    // Installed last, so that a signal finds the sockets ready.
    handle(SIGTERM, onEndSignal);
    handle(SIGHUP, onEndSignal);
}

EndSignals::~EndSignals()
{
    if (!notifier_)
        return;
    // Default handling comes back before the sockets close; otherwise a late signal would write to
    // a closed descriptor.
    handle(SIGTERM, SIG_DFL);
    handle(SIGHUP, SIG_DFL);
    ::close(endSockets[0]);
    ::close(endSockets[1]);
    endSockets = {-1, -1};
}

void EndSignals::received()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(endSockets[1], &byte, 1);
    notifier_->setEnabled(false);
    main_.recovery().keepAll();
    main_.stopDocumentCommands();
    QCoreApplication::exit(0);
}

} // namespace tv
