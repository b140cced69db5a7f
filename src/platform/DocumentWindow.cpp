#include "platform/DocumentWindow.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "platform/CommandGuard.h"

namespace tv {

namespace {

// Title, system menu, minimize and close: every button but maximize. The
// customize hint makes the frame draw only the buttons named.
constexpr Qt::WindowFlags kFixedSizeButtons = Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace

bool DocumentWindow::runCommand(const std::function<void()>& command)
{
    return runGuarded(dialogs_, command);
}

void DocumentWindow::setCurrentFile(const QString& path)
{
    currentFile_ = path;
    emit currentFileChanged(path);
}

void DocumentWindow::setMaximizable(bool maximizable)
{
    maximizable_ = maximizable;
    if (!maximizable) {
        setWindowFlags(windowFlags() | kFixedSizeButtons);
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    }
    applyFrameButtons();
}

bool DocumentWindow::event(QEvent* event)
{
    // The document area's frame takes its buttons from its own flags.
    if (event->type() == QEvent::ParentChange)
        applyFrameButtons();
    return QWidget::event(event);
}

void DocumentWindow::applyFrameButtons()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame == nullptr || maximizable_ || frame->windowFlags() == (Qt::SubWindow | kFixedSizeButtons))
        return;
    const bool shown = frame->isVisible();
    frame->setWindowFlags(Qt::SubWindow | kFixedSizeButtons);
    if (shown)
        frame->show();
}

} // namespace tv
