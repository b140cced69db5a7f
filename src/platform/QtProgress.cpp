#include "platform/QtProgress.h"

#include <algorithm>

#include "platform/Dialogs.h"

namespace tv {

namespace {

constexpr int kSteps = 1000;

} // namespace

QtProgress::QtProgress(QWidget* owner, const QString& label)
    : dialog_(label, QStringLiteral("Cancel"), 0, kSteps, owner)
{
    dialog_.setWindowTitle(kAppTitle);
    // Nothing else may be touched while the work runs between its steps.
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setMinimumDuration(500);
    // At the last step the work is not over yet (the file is still to be
    // written): the dialog stays until the work drops it.
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    dialog_.setValue(0); // starts the clock
}

bool QtProgress::advance(qint64 done, qint64 total)
{
    if (cancelled_)
        return false;
    const qint64 value = total > 0 ? std::clamp<qint64>(done * kSteps / total, 0, kSteps) : 0;
    // Never back, even when a later part of the work counts anew; each new
    // value lets the shown dialog take the events waiting (Cancel among them).
    if (value > value_) {
        value_ = static_cast<int>(value);
        dialog_.setValue(value_);
    }
    cancelled_ = dialog_.wasCanceled();
    return !cancelled_;
}

} // namespace tv
