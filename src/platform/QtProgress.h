#pragma once

#include <QProgressDialog>
#include <QString>

#include "platform/Progress.h"

class QWidget;

namespace tv {

// A modal QProgressDialog with Cancel. It shows only once the work has gone
// on for about half a second and looks like going on longer, so short work
// shows nothing; while shown, each step lets the program answer.
class QtProgress : public Progress {
public:
    QtProgress(QWidget* owner, const QString& label);

    bool advance(qint64 done, qint64 total) override;
    bool cancelled() const override { return cancelled_; }

private:
    QProgressDialog dialog_;
    int value_ = 0;
    bool cancelled_ = false;
};

} // namespace tv
