/*
 * Runs the main window: it carries out commands, opens files, keeps menus in step with the active
 * document and decides when the program may end. Menu and tool bar commands meet in runCommand,
 * which runs execute under a guard; execute then turns to the active document, the document area
 * or a dialog. New documents pass through documentCreated, which connects them to the recent files
 * and the recovery writer. Exit, closing the window and the end of a session each ask confirmEnd,
 * and a session's answer is kept in endConfirmed_ so that the close after it does not ask again.
 */
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QUrl>

#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"
#include "platform/ExportCommands.h"
#include "platform/FileIO.h"
#include "platform/Units.h"
#include "shell/EditMenu.h"
#include "shell/ExitQuestion.h"
#include "shell/FileOpener.h"
#include "shell/MainGeometry.h"
#include "shell/ManualPages.h"
#include "shell/RecoveryWriter.h"
#include "shell/TextBoxCutFilter.h"
#include "shell/WindowPlacement.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"

namespace tv {

namespace {

// A single ampersand in a menu text marks the next letter as a mnemonic. "Profit & Loss" becomes
// "Profit && Loss", which the menu shows as the title was written.
QString escapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

frmMain::frmMain(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      exitHandler_([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setAccessibleName(kCaption);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setAccessibleName(QStringLiteral("Document windows"));
    mdi_->setBackground(QBrush(QColor(128, 128, 128)));
    mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A window larger than the area, or than its tile, is reached by scrolling.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &frmMain::subWindowActivated);

    documents_ = new DocumentRegistry(*mdi_, dialogs_);
    // documentCreated uses recovery_ and recentFiles_, which are set further down, so no document
    // may be opened until both exist.
    documents_->setOnCreated(
        [this](DocumentWindow* window, const DocKindInfo& info) { documentCreated(window, info); });
    recovery_ = new RecoveryWriter(
        defaultRecoveryRoot(), [this](const DocumentWindow* window) { return subWindowOf(window) != nullptr; }, this);
    // The menus and actions come from here, so this precedes the Edit menu, the Window menu and
    // the recent files, which all build on them.
    commands_ = new MainCommands(*this, [this](Command command) { runCommand(command); });
    new EditMenu(*this, *commands_->fileMenu(), *mdi_);
    connect(windowMenu(), &QMenu::aboutToShow, this, &frmMain::refreshWindowMenu);
    // The menu is filled once now and again each time it is about to open. With no window yet,
    // this also disables Close.
    refreshWindowMenu();
    recentFiles_ = new RecentFilesMenu(*this, *commands_->fileMenu(), commandAction(Command::Exit), dialogs_,
                                       [this](const QString& path) { openFile(path); });
    // The opener takes the registry and the recent files by reference, so both are made before it.
    opener_ = std::make_unique<FileOpener>(*this, *mdi_->viewport(), *documents_, *recentFiles_, dialogs_);
    setAcceptDrops(true);
    updateExportCommands();
    resize(outerSize());

    // Exit's Ctrl+X must not reach past a text box that has the focus.
    qApp->installEventFilter(new TextBoxCutFilter(*this));
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmMain::commitData);
}

frmMain::~frmMain()
{
    // The area reports activations while its windows are torn down, and the
    // windows report their work as they go; neither this window nor the
    // recovery writer is there to hear them. The writer goes first, keeping
    // or removing this program's entries as it was told.
    disconnect(mdi_, nullptr, this, nullptr);
    delete recovery_;
    recovery_ = nullptr;
    // The workChanged handler writes to endConfirmed_, and the windows are destroyed by the base
    // class, after this object's own members have gone.
    for (DocumentWindow* window : mdi_->findChildren<DocumentWindow*>())
        disconnect(window, nullptr, this, nullptr);
}

QSize frmMain::outerSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return mainStartSize(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
}

void frmMain::toolBarButtonClicked(int position)
{
    runCommand(MainCommands::toolBarCommand(position));
}

void frmMain::runCommand(Command command)
{
    runGuarded(dialogs_, [this, command] { execute(command); });
}

void frmMain::execute(Command command)
{
    switch (command.id) {
    case Command::NewDocument:
        openDocument(command.kind);
        break;
    case Command::Open:
        open();
        break;
    case Command::Save:
        saveActive();
        break;
    case Command::SaveAs:
        if (DocumentWindow* window = activeDocument())
            window->miSaveAs();
        break;
    case Command::Print:
        printActive();
        break;
    case Command::Export:
        exportActive();
        break;
    case Command::PrintPreview:
        previewActive();
        break;
    case Command::Exit:
        exitProgram();
        break;
    case Command::Cascade:
        cascadeDocuments(*mdi_);
        break;
    case Command::TileHorizontally:
        // The orientation tells how the bands follow each other, not how each one lies: horizontal
        // bands are stacked, hence Qt::Vertical. The next case is the reverse.
        tileDocuments(*mdi_, Qt::Vertical);
        break;
    case Command::TileVertically:
        tileDocuments(*mdi_, Qt::Horizontal);
        break;
    case Command::ArrangeIcons:
        arrangeMinimisedDocuments(*mdi_);
        break;
    case Command::CloseWindow:
        mdi_->closeActiveSubWindow();
        break;
    case Command::About:
        showAbout();
        break;
    case Command::HelpContents:
        showHelp(kManualContents);
        break;
    case Command::HelpWindow:
        showHelp(helpPageOfActiveWindow());
        break;
    case Command::Charts:
        // Tool bar clicks come straight to runCommand without passing the action's enabled state,
        // so hasCharts is asked again here.
        if (DocumentWindow* window = activeDocument(); window && window->hasCharts())
            window->showCharts();
        break;
    case Command::Tables: // the tables button has nothing behind it
    case Command::None:
    default:
        break;
    }
}

// ---- document windows

DocumentWindow* frmMain::openDocument(DocKind kind)
{
    return documents_->open(kind);
}

void frmMain::documentCreated(DocumentWindow* window, const DocKindInfo& info)
{
    // A kind without a file kind has no place among the recent files, but the recovery writer
    // watches it all the same.
    if (info.fileKind)
        recentFiles_->watch(window, *info.fileKind);
    recovery_->watch(window);
    // What the windows answered at the end of a session no longer holds once
    // one of them changes.
    connect(window, &DocumentWindow::workChanged, this, [this] { endConfirmed_ = false; });
}

void frmMain::subWindowActivated(QMdiSubWindow* sub)
{
    // This runs before the test for null, because the commands must also be disabled when no
    // window is active any more.
    updateExportCommands();
    // Ctrl+F4 reaches Close only while there is a window to close.
    commandAction(Command::CloseWindow)->setEnabled(sub != nullptr);
    if (!sub)
        return;
    // The cast gives null for a subwindow that holds something other than a document, and such a
    // window is not told.
    if (auto* window = qobject_cast<DocumentWindow*>(sub->widget()))
        runGuarded(dialogs_, [window] { window->activated(); });
}

// ---- File

void frmMain::open()
{
    QStringList names = dialogs_.openFileNames(analysisFileFilter(), lastOpenName_);
    // Blank names are dropped first, so a list of nothing but blanks counts as a cancelled dialog
    // and leaves lastOpenName_ as it was.
    names.removeIf([](const QString& name) { return name.trimmed().isEmpty(); });
    if (names.isEmpty())
        return;
    // The first name chosen is what the next Open dialog is given to start from.
    lastOpenName_ = names.first();
    if (names.size() == 1)
        openFile(names.first());
    else
        openFiles(names);
}

DocumentWindow* frmMain::openFile(const QString& name)
{
    return opener_->open(name);
}

void frmMain::openFiles(const QStringList& names)
{
    opener_->open(names);
}

void frmMain::setOpenProgressMaker(OpenProgressMaker maker)
{
    opener_->setProgressMaker(std::move(maker));
}

void frmMain::saveActive()
{
    if (DocumentWindow* window = activeDocument())
        window->miSave();
    else
        dialogs_.message(QStringLiteral("No Active Window to Save"), kAppTitle, MessageIcon::Information);
}

void frmMain::printActive()
{
    if (DocumentWindow* window = activeDocument())
        window->miPrint();
    else
        dialogs_.message(QStringLiteral("No Active Window to Print"), kAppTitle, MessageIcon::Information);
}

void frmMain::exportActive()
{
    DocumentWindow* window = activeDocument();
    if (!window)
        return;
    // "[*]" is Qt's place holder for the modified mark, and windowTitle() returns it unexpanded.
    QString proposed = window->windowTitle().remove(QStringLiteral("[*]")).trimmed();
    // These characters are not allowed in Windows file names. "Loan A / B" loses its slash and
    // keeps two spaces in a row, which simplified() reduces to "Loan A B".
    proposed.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
    exportDocument(dialogs_, window->exportSourcesWithFooter(), proposed.simplified());
}

void frmMain::previewActive()
{
    if (DocumentWindow* window = activeDocument())
        previewReport(dialogs_, window->exportSourcesWithFooter());
}

void frmMain::updateExportCommands()
{
    DocumentWindow* window = activeDocument();
    // Without an active document the sources stay empty, which disables both Export and Print
    // Preview below.
    const ExportSources sources = window ? window->exportSources() : ExportSources{};
    if (QAction* action = commandAction(Command::Export))
        action->setEnabled(!sources.empty());
    // The preview needs a report, whereas Export is enabled by any source at all.
    if (QAction* action = commandAction(Command::PrintPreview))
        action->setEnabled(static_cast<bool>(sources.report));
    if (QAction* action = commandAction(Command::Charts))
        action->setEnabled(window && window->hasCharts());
    // Only a window that saves files can be saved under another name.
    if (QAction* action = commandAction(Command::SaveAs))
        action->setEnabled(window && window->documentState());
}

void frmMain::exitProgram()
{
    // The question comes before anything is stopped, so a refused exit leaves the documents
    // working as before.
    if (!confirmEnd())
        return;
    stopDocumentCommands();
    // The place is saved while the window is still visible. hide() sends no close event, so
    // closeEvent does not ask a second time.
    saveMainGeometry(*this);
    hide();
    if (exitHandler_)
        exitHandler_();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // True once the session's end was agreed to and no document has changed since; the question is
    // then skipped.
    bool mayEnd = endConfirmed_;
    // mayEnd stays false unless confirmEnd returns an answer, so a call that breaks off keeps the
    // window open.
    if (!mayEnd)
        runGuarded(dialogs_, [this, &mayEnd] { mayEnd = confirmEnd(); });
    if (!mayEnd) {
        event->ignore();
        return;
    }
    stopDocumentCommands();
    saveMainGeometry(*this);
    event->accept();
    if (exitHandler_)
        exitHandler_();
}

void frmMain::stopDocumentCommands()
{
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* window = qobject_cast<DocumentWindow*>(sub->widget()))
            window->stopCommands();
}

bool frmMain::confirmEnd()
{
    return confirmEndOfWork(*mdi_, dialogs_);
}

bool frmMain::answerSessionEnd()
{
    // Cleared first, so that an earlier yes cannot stand in for an answer that confirmEnd did not
    // give this time.
    endConfirmed_ = false;
    runGuarded(dialogs_, [this] { endConfirmed_ = confirmEnd(); });
    return endConfirmed_;
}

void frmMain::commitData(QSessionManager& manager)
{
    // Whatever follows, the session may end the program without a word.
    recovery_->writeAll();
    // Without a person to answer, nothing can be asked.
    if (!manager.allowsInteraction())
        return;
    // cancel() asks the session manager to call off the end of the session, because the user chose
    // to keep working.
    if (!answerSessionEnd())
        manager.cancel();
    // Permission to interact was granted above and must be given back after a yes and a no alike,
    // so that other programs can ask their own questions.
    manager.release();
}

// ---- Help

void frmMain::showAbout()
{
    frmAbout about(this);
    about.exec();
}

frmHelp* frmMain::helpWindow() const
{
    return help_;
}

QString frmMain::helpPageOfActiveWindow() const
{
    // With no kind found for the active window, help falls back to the contents page.
    if (const std::optional<DocKind> kind = documents_->kindOf(activeDocument()))
        return QString::fromLatin1(kindInfo(*kind).helpPage);
    return kManualContents;
}

// One viewer for the program: each F1 turns its page.
void frmMain::showHelp(const QString& page)
{
    // The viewer is made at the first request. Closing it does not delete it, so the pointer can
    // be used again for the next page.
    if (!help_)
        help_ = new frmHelp(this);
    help_->showPage(page);
}

// ---- Window

void frmMain::refreshWindowMenu()
{
    // clear() deletes the actions the menu owns, such as the window entries from last time. The
    // command actions added back below must therefore belong to something else.
    windowMenu()->clear();
    for (Command command : {Command::Cascade, Command::TileHorizontally, Command::TileVertically, Command::ArrangeIcons,
                            Command::CloseWindow})
        windowMenu()->addAction(commandAction(command));

    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    commandAction(Command::CloseWindow)->setEnabled(mdi_->activeSubWindow() != nullptr);
    if (windows.isEmpty())
        return;
    windowMenu()->addSeparator();
    // currentSubWindow() still names a window while the program itself is inactive, when
    // activeSubWindow() may give null.
    QMdiSubWindow* current = mdi_->currentSubWindow();
    for (QMdiSubWindow* sub : windows) {
        QAction* entry = windowMenu()->addAction(escapeAmpersands(shownTitle(sub)));
        // Only the active window is marked; the others show no empty box.
        entry->setCheckable(sub == current);
        entry->setChecked(sub == current);
        // An entry can outlive its window, as the menu is rebuilt only when it next opens.
        // QPointer turns null when the window is deleted, and the list test catches one that was
        // taken out of the area but still exists.
        connect(entry, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            runGuarded(dialogs_, [&] {
                if (sub && mdi_->subWindowList().contains(sub))
                    mdi_->setActiveSubWindow(sub);
            });
        });
    }
}

// ---- the main window's own place

void frmMain::applyMainGeometry()
{
    const std::optional<SavedMainGeometry> saved = savedMainGeometry();
    if (!saved) {
        // The size is set before centring, since centreOn works from the window's current outer
        // size.
        applyOuterSize(this, mainStartSize(screenArea(this)));
        centreOn(this, screenArea(this));
        return;
    }
    // Where the user left it, on a screen that is still there: the screen
    // its centre was on, or the first one.
    const QScreen* screen = QGuiApplication::screenAt(saved->normal.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame, as far as it is known yet, stays on the screen too.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    // setGeometry leaves the frame out, so the room is reduced by it first. With a frame of 8
    // left, right and below and 31 above, a screen of 1920 by 1040 leaves 1904 by 1001, starting
    // at (8, 31). While the frame is still unknown the margins are zero.
    setGeometry(keptInside(saved->normal, available.marginsRemoved(frame)));
    // Set after the normal geometry, so that leaving the maximised state returns to the saved
    // place.
    if (saved->maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::showEvent(QShowEvent* event)
{
    // Just the first showing places the window; a later one must not undo where the user has moved
    // it.
    if (!placedOnScreen_) {
        placedOnScreen_ = true;
        // Remembered for event(), which leaves a restored place alone when the frame becomes
        // known.
        restoredPlace_ = savedMainGeometry().has_value();
        applyMainGeometry();
    }
    QMainWindow::showEvent(event);
}

bool frmMain::event(QEvent* event)
{
    // The window system's frame is usually known only by the first
    // activation; size and centre once more if it changed the outer size.
    if (event->type() == QEvent::WindowActivate && !frameChecked_) {
        frameChecked_ = true;
        // If 1000 by 700 was applied before a frame of 16 by 39 was known, the outer size is now
        // 1016 by 739. It differs from the wanted size, so applyMainGeometry runs again and
        // shrinks the inside to 984 by 661.
        if (!restoredPlace_ && frameGeometry().size() != mainStartSize(screenArea(this)))
            applyMainGeometry();
    }
    return QMainWindow::event(event);
}

// ---- files dropped on the window

namespace {

// Keeps local files and leaves out other addresses, such as a link dragged from a browser. An
// empty result makes the drag handlers leave the event unaccepted.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    // The names are copied out now because the event's data may be gone by the time the queued
    // call below runs.
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag source waits until the drop returns; the messages of a bad
    // file must not keep it waiting.
    QMetaObject::invokeMethod(
        this, [this, files] { openFiles(files); }, Qt::QueuedConnection);
}

} // namespace tv
