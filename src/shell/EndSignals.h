#pragma once

#include <QObject>

class QSocketNotifier;

namespace tv {

class frmMain;

// SIGTERM and SIGHUP (the desktop going down, `kill`): the handler only
// writes a byte to a socket; the event loop reads it and writes every
// window's unsaved work to the recovery folder, then ends the program
// without a question. One at a time; the handlers go with it.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(frmMain& main);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void received();

    frmMain& main_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tv
