#include "platform/OpenProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "platform/Dialogs.h"

namespace tv {

namespace {

class DialogProgress : public OpenProgress {
public:
    DialogProgress(QWidget* parent, int total)
        : dialog_(QStringLiteral("Opening files..."), QStringLiteral("Cancel"), 0, total, parent)
    {
        dialog_.setWindowTitle(kAppTitle);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
    }

    bool reached(int done) override
    {
        dialog_.setLabelText(
            QStringLiteral("Opening file %1 of %2...").arg(qMin(done + 1, dialog_.maximum())).arg(dialog_.maximum()));
        // Once shown, the modal dialog lets events through itself, its Cancel
        // among them.
        dialog_.setValue(done);
        // Events left waiting pile up with every new window, and each one
        // posted is compared with all that wait: let them go file by file.
        if (!dialog_.isVisible())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

} // namespace

std::unique_ptr<OpenProgress> openProgressDialog(QWidget* parent, int total)
{
    return std::make_unique<DialogProgress>(parent, total);
}

} // namespace tv
