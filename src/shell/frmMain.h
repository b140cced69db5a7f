#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "platform/OpenProgress.h"
#include "shell/DocumentKinds.h"
#include "shell/DocumentRegistry.h"
#include "shell/MainCommands.h"
#include "shell/RecentFilesMenu.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSessionManager;
class QToolBar;

namespace tv {

class Dialogs;
class DocumentWindow;
class FileOpener;
class RecoveryWriter;
class frmHelp;

// The main window: the client area that holds every document window, with
// the menus and tool bar of MainCommands and the windows of DocumentRegistry.
// It routes the commands (Save and Print to the active document window),
// opens analysis files, keeps the Window list and ends the program.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("TIMEVAL:  Engineering Economic Analysis");

    explicit frmMain(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmMain() override;

    // Outer size at the first start, frame and title bar included: three
    // quarters of the screen; later starts take the place the user left it at.
    static QSize outerSize();

    // Every command runs through here, guarded.
    void runCommand(Command command);
    // The tool bar reports the clicked button by its position, counted from 1.
    void toolBarButtonClicked(int position);

    // The Analysis commands: a new numbered window, or the one window of a
    // single-instance kind brought back. Null when no window could be opened.
    DocumentWindow* openDocument(DocKind kind);

    // What Open does once a name is chosen: a file already open in a window
    // brings that window to the front; otherwise the first line picks the
    // kind and a new window of it reads the file. Null when the file is not
    // one; a window that could not read it does not stay.
    DocumentWindow* openFile(const QString& name);
    // Each file as by openFile, one after the other (the command line, a
    // drop, several chosen in Open): a failure with one leaves the others to
    // open, the progress shows once it lasts and can cancel the rest, and
    // the files that could not be opened are told in one message at the end.
    void openFiles(const QStringList& names);
    // Tests script the progress of openFiles (its Cancel).
    void setOpenProgressMaker(OpenProgressMaker maker);

    // File > Recent Files. Tests point it at their own settings.
    RecentFiles& recentFiles() { return recentFiles_->files(); }
    QMenu* recentFilesMenu() const { return recentFiles_->menu(); }
    void refreshRecentFilesMenu() { recentFiles_->refresh(); }

    // The windows: their kinds, numbers and files.
    DocumentRegistry& documents() const { return *documents_; }
    MainCommands& commands() const { return *commands_; }
    // Keeps the windows' unsaved work where the next start finds it.
    RecoveryWriter& recovery() const { return *recovery_; }

    // For tests and the Window menu.
    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* toolBar() const { return commands_->toolBar(); }
    QMenu* windowMenu() const { return commands_->windowMenu(); }
    QAction* commandAction(Command command) const { return commands_->action(command); }
    QAction* toolBarAction(int position) const { return commands_->toolBarAction(position); }
    DocumentWindow* activeDocument() const { return documents_->activeDocument(); }
    QMdiSubWindow* subWindowOf(const DocumentWindow* window) const { return documents_->subWindowOf(window); }
    QString lastOpenName() const { return lastOpenName_; }
    // What Exit and the close box do once the window is hidden: end the
    // program. Tests replace it.
    // The manual's viewer once F1 or Help > Contents opened it; null before.
    frmHelp* helpWindow() const;
    // The manual's page about the active document window's kind; the
    // contents with no document window.
    QString helpPageOfActiveWindow() const;
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }
    // Rebuilds the Window menu's list of document windows.
    void refreshWindowMenu();

    // Exit, the close box and the end of the desktop session: one question
    // for the windows that hold work (confirmEndOfWork). True when the
    // program may end.
    bool confirmEnd();
    // The program ends: no window runs a command as its boxes lose the focus.
    void stopDocumentCommands();
    // The desktop session is ending: what the windows answered holds for the
    // close that follows, unless a window changes meanwhile. False when cancelled.
    bool answerSessionEnd();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void execute(Command command);
    void open();
    void saveActive();
    void printActive();
    void exportActive();
    void previewActive();
    // Export and Print Preview are enabled for a window that offers them,
    // Save As for one that saves files.
    void updateExportCommands();
    void exitProgram();
    void showAbout();
    void showHelp(const QString& page);
    void documentCreated(DocumentWindow* window, const DocKindInfo& info);
    void subWindowActivated(QMdiSubWindow* sub);
    void commitData(QSessionManager& manager);
    void applyMainGeometry();

    Dialogs& dialogs_;
    QMdiArea* mdi_ = nullptr;
    MainCommands* commands_ = nullptr;
    DocumentRegistry* documents_ = nullptr;
    RecentFilesMenu* recentFiles_ = nullptr;
    RecoveryWriter* recovery_ = nullptr;
    std::unique_ptr<FileOpener> opener_;
    QPointer<frmHelp> help_;
    QString lastOpenName_;
    std::function<void()> exitHandler_;
    bool placedOnScreen_ = false;
    bool frameChecked_ = false;
    bool restoredPlace_ = false;
    bool endConfirmed_ = false;
};

} // namespace tv
