#include "platform/DocumentWindow.h"

#include <QEvent>
#include <QMdiSubWindow>

#include <QDate>

#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/FooterPrintJob.h"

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

std::unique_ptr<PrintJob> DocumentWindow::startReport()
{
    std::unique_ptr<PrintJob> printer = dialogs_.choosePrinter();
    if (!printer)
        return nullptr;
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    return std::make_unique<FooterPrintJob>(std::move(printer), reportFooterText(title, currentFile_, date));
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
