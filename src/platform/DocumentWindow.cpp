#include "platform/DocumentWindow.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <QDate>
#include <QFileInfo>

#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFiles.h"
#include "platform/DocumentHistory.h"
#include "platform/DocumentState.h"
#include "platform/FooterPrintJob.h"
#include "platform/QuotedText.h"

namespace tv {

namespace {

// Title, system menu, minimize and close: every button but maximize. The
// customize hint makes the frame draw only the buttons named.
constexpr Qt::WindowFlags kFixedSizeButtons = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

const QString kModifiedPlaceholder = QStringLiteral("[*]");

} // namespace

QString shownTitle(const QWidget* window)
{
    QString title = window->windowTitle();
    return title.replace(kModifiedPlaceholder, window->isWindowModified() ? QStringLiteral("*") : QString());
}

DocumentWindow::DocumentWindow(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs)
{ }

DocumentWindow::~DocumentWindow()
{
    // The controls are deleted after this, and a box losing the focus then
    // would finish its edit on a window that is gone.
    stopCommands();
}

void DocumentWindow::stopCommands()
{
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
    // The windows that belong to this one (its charts) read its data when it
    // changes: they hear no more of it and go with it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) {
            disconnect(this, nullptr, child, nullptr);
            child->close();
        }
    }
}

void DocumentWindow::setDocumentState(std::unique_ptr<DocumentState> state)
{
    history_.reset();
    state_ = std::move(state);
    history_ = std::make_unique<DocumentHistory>(*state_);
    for (QLineEdit* box : heldBoxes_)
        history_->holdBox(box);
    connect(&history_->stack(), &QUndoStack::cleanChanged, this, [this] { refreshWorkMark(); });
}

QUndoStack* DocumentWindow::undoStack() const
{
    return history_ ? &history_->stack() : nullptr;
}

void DocumentWindow::nameStep(const QString& name)
{
    // Edit > Undo shows the name: one that holds an entry of thousands of
    // characters would stretch the menu off the screen.
    if (history_)
        history_->nameStep(quotedText(name));
}

void DocumentWindow::holdEdit(QLineEdit* box, const QString& stepName)
{
    heldBoxes_.push_back(box);
    if (history_)
        history_->holdBox(box);
    connect(box, &QLineEdit::textChanged, this, [this, stepName] {
        if (!history_) {
            setModified(true);
            return;
        }
        if (history_->restoring())
            return;
        history_->noteEdit(stepName);
        refreshWorkMark();
    });
    // Enter or the focus leaving puts the text into effect: a command, and so a step.
    connect(box, &QLineEdit::editingFinished, this, [this] { runCommand([] {}); });
}

void DocumentWindow::undoStep()
{
    if (history_)
        runGuarded(dialogs_, [this] { history_->undo(); });
    refreshWorkMark();
}

void DocumentWindow::redoStep()
{
    if (history_)
        runGuarded(dialogs_, [this] { history_->redo(); });
    refreshWorkMark();
}

void DocumentWindow::takeTypedStep()
{
    if (history_ && commandDepth_ == 0)
        history_->takeStep();
    refreshWorkMark();
}

void DocumentWindow::restartHistory()
{
    if (history_)
        history_->restart();
    refreshWorkMark();
}

void DocumentWindow::miSaveAs()
{
    const DocumentState* state = documentState();
    if (!state)
        return;
    saveDocumentFile(*this, state->rules(), [state] { return state->bytes(state->take()); });
}

void DocumentWindow::setStartField(QWidget* field)
{
    // Made the window's focus child now, so whatever shows and activates the
    // window gives it the focus instead of the first control in the Tab order.
    field->setFocus();
}

bool DocumentWindow::runCommand(const std::function<void()>& command)
{
    ++commandDepth_;
    const bool done = runGuarded(dialogs_, command);
    // A command that runs others (Open replaying Adds, Print finishing an
    // edit) is one step.
    if (--commandDepth_ == 0 && history_)
        runGuarded(dialogs_, [this] { history_->takeStep(); });
    refreshWorkMark();
    return done;
}

bool DocumentWindow::runCommandKeepingAnalysis(const std::function<void()>& command)
{
    const bool done = runGuarded(dialogs_, command);
    refreshWorkMark();
    return done;
}

QString DocumentWindow::reportFooter() const
{
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    return reportFooterText(title, currentFile_, QDate::currentDate().toString(Qt::ISODate));
}

QString DocumentWindow::reportTitle() const
{
    const QString title = caption();
    return currentFile_.isEmpty() ? title : title + QStringLiteral("  -  ") + QFileInfo(currentFile_).fileName();
}

bool DocumentWindow::printWindowReport()
{
    bool chosen = false;
    runCommand([this, &chosen] {
        const ReportBuilder report = exportSources().report;
        if (!report)
            return;
        const std::unique_ptr<PrintJob> job = startReport();
        if (!job)
            return;
        chosen = true;
        // Once the printer is chosen: the time spent in its dialog is not
        // the report's. Given up, the job is dropped unsent.
        const std::unique_ptr<Progress> progress = dialogs_.progress(QStringLiteral("Printing the report..."));
        job->setProgress(progress.get());
        (void)report(*job);
    });
    return chosen;
}

std::unique_ptr<PrintJob> DocumentWindow::startReport()
{
    std::unique_ptr<PrintJob> printer = dialogs_.choosePrinter();
    if (!printer)
        return nullptr;
    return std::make_unique<FooterPrintJob>(std::move(printer), reportFooter());
}

ExportSources DocumentWindow::exportSourcesWithFooter()
{
    ExportSources sources = exportSources();
    if (sources.report) {
        sources.report = [report = sources.report, footer = reportFooter()](PrintJob& printer) {
            FooterPrintJob footed(printer, footer);
            return report(footed);
        };
    }
    return sources;
}

void DocumentWindow::setCurrentFile(const QString& path)
{
    currentFile_ = path;
    setModified(false);
    emit currentFileChanged(path);
}

QString DocumentWindow::proposedSaveName(const QString& fixedName) const
{
    return currentFile_.isEmpty() ? fixedName : currentFile_;
}

bool DocumentWindow::isModified() const
{
    return modified_ || (history_ && history_->changed());
}

void DocumentWindow::setModified(bool modified)
{
    // With a history, what a command changes is its step, and what a
    // restore changes is no change at all.
    if (modified && history_ && (commandDepth_ > 0 || history_->restoring()))
        return;
    modified_ = modified;
    if (!modified && history_)
        history_->markSaved(commandDepth_ > 0);
    refreshWorkMark();
}

void DocumentWindow::refreshWorkMark()
{
    const bool work = holdsWork();
    // The placeholder is added the first time it is needed, so a window that
    // never held work keeps the title it was given.
    if (work && !windowTitle().contains(kModifiedPlaceholder))
        setWindowTitle(windowTitle() + kModifiedPlaceholder);
    if (work != isWindowModified())
        setWindowModified(work);
    emit workChanged();
}

QString DocumentWindow::caption() const
{
    return QString(windowTitle()).remove(kModifiedPlaceholder);
}

QString DocumentWindow::discardQuestion() const
{
    return QStringLiteral("Discard the changes to %1?").arg(caption());
}

QString DocumentWindow::discardAlternativesQuestion(std::size_t count) const
{
    if (count == 1)
        return QStringLiteral("Discard the 1 alternative of %1?").arg(caption());
    return QStringLiteral("Discard the %1 alternatives of %2?").arg(QString::number(count), caption());
}

bool DocumentWindow::confirmClose()
{
    takeTypedStep();
    if (!holdsWork())
        return true;
    if (!isSavable()) {
        return dialogs_.ask(discardQuestion(), kAppTitle, MessageIcon::Warning, {Button::Discard, Button::Cancel},
                            Button::Cancel, Button::Cancel) == Button::Discard;
    }
    const Button answer =
        dialogs_.ask(QStringLiteral("Save changes to %1?").arg(caption()), kAppTitle, MessageIcon::Warning,
                     {Button::Save, Button::Discard, Button::Cancel}, Button::Save, Button::Cancel);
    if (answer == Button::Discard)
        return true;
    if (answer != Button::Save)
        return false;
    // A cancelled save dialog or a failed write leaves the window modified.
    miSave();
    return !holdsWork();
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    stopCommands();
    event->accept();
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
    // The size it first shows with is the one it was laid out for, and never
    // less than its controls take (with the margin they keep at the top left).
    if (event->type() == QEvent::Show && !designedSize_.isValid()) {
        const QRect controls = childrenRect();
        const QSize needed(controls.right() + 1 + std::max(controls.left(), 0),
                           controls.bottom() + 1 + std::max(controls.top(), 0));
        keepSize(size().expandedTo(needed));
        growRule_.capture(*this, designedSize_);
    }
    if (event->type() == QEvent::Resize && !growRule_.isEmpty()) {
        growRule_.apply(*this);
        grown();
    }
    // A new title keeps the place of the mark once the window has had one.
    if (event->type() == QEvent::WindowTitleChange && isWindowModified() &&
        !windowTitle().contains(kModifiedPlaceholder))
        setWindowTitle(windowTitle() + kModifiedPlaceholder);
    const QEvent::Type type = event->type();
    const bool result = QWidget::event(event);
    if (type == QEvent::WindowTitleChange || type == QEvent::ModifiedChange || type == QEvent::ParentChange)
        nameAsShown();
    return result;
}

void DocumentWindow::nameAsShown()
{
    // A screen reader reads the title as the title bar shows it, mark included;
    // the document area's frame says the same.
    const QString name = shownTitle(this);
    if (accessibleName() != name)
        setAccessibleName(name);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->accessibleName() != name)
        frame->setAccessibleName(name);
}

void DocumentWindow::keepSize(const QSize& size)
{
    designedSize_ = designedSize_.isValid() ? designedSize_.expandedTo(size) : size;
    setMinimumSize(designedSize_);
}

void DocumentWindow::growWith(QWidget* widget, Qt::Orientations directions)
{
    growRule_.stretch(widget, directions);
}

QSize DocumentWindow::sizeHint() const
{
    return designedSize_.isValid() ? designedSize_ : QWidget::sizeHint();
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
