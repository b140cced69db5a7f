#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "shell/DocumentKinds.h"
#include "shell/RecentFiles.h"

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

// What a menu item, a shortcut or a tool bar button asks for.
enum class Command {
    None,
    Open,
    Save,
    Print,
    Export,
    PrintPreview,
    Exit,
    CashFlow,
    Replacement,
    Depreciation,
    Evaluation,
    BenefitCost,
    Loan,
    Calculator,
    Tables,
    Cascade,
    TileHorizontally,
    TileVertically,
    ArrangeIcons,
    CloseWindow,
    About,
};

// The main window: menus, tool bar and the client area that holds every
// document window. It numbers the windows of each kind, routes Save and Print
// to the active document window and opens analysis files.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("TIMEVAL:  Engineering Economic Analysis");
    static constexpr int kToolBarHeight = 36;
    static constexpr int kToolBarPositions = 12;
    static constexpr int kSeparatorPosition = 4;
    // Where new document windows go, in pixels from the client area's corner.
    static constexpr int kDocumentOffset = 16;

    explicit frmMain(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmMain() override;

    // Outer size, frame and title bar included.
    static QSize outerSize();

    // Every command runs through here, guarded.
    void runCommand(Command command);
    // The tool bar reports the clicked button by its position, counted from 1.
    void toolBarButtonClicked(int position);
    static Command toolBarCommand(int position);
    static QString toolBarTip(int position);

    // The Analysis commands: a new numbered window, or the one window of a
    // single-instance kind brought back. Null when no window could be opened.
    DocumentWindow* openDocument(DocKind kind);

    // What Open does once a name is chosen: the first line picks the kind,
    // a new window of it reads the file. Null when the file is not one.
    DocumentWindow* openFile(const QString& name);
    // Each file as by openFile, one after the other; a failure with one
    // leaves the others to open (the command line, a drop, Recent Files).
    void openFiles(const QStringList& names);

    // File > Recent Files. Tests point it at their own settings.
    RecentFiles& recentFiles() { return recentFiles_; }
    QMenu* recentFilesMenu() const { return recentMenu_; }
    void refreshRecentFilesMenu();

    // For tests and the Window menu.
    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* toolBar() const { return toolBar_; }
    QMenu* windowMenu() const { return windowMenu_; }
    QAction* commandAction(Command command) const;
    QAction* toolBarAction(int position) const;
    DocumentWindow* activeDocument() const;
    QMdiSubWindow* subWindowOf(const DocumentWindow* window) const;
    std::int16_t counter(DocKind kind) const;
    const std::vector<QPointer<DocumentWindow>>& createdWindows(DocKind kind) const;
    DocumentWindow* singleWindow(DocKind kind) const;
    QString lastOpenName() const { return lastOpenName_; }
    void setCounterForTest(DocKind kind, std::int16_t value);
    // What Exit and the close box do once the window is hidden: end the
    // program. Tests replace it.
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }
    // Rebuilds the Window menu's list of document windows.
    void refreshWindowMenu();

    // Exit, the close box and the end of the desktop session: asks every
    // window that holds work, in Window-list order, and stops at the first
    // Cancel. True when the program may end.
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
    // Ctrl+X in a text box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    QAction* addCommand(QMenu* menu, Command command, const char* name, const QString& text,
                        const QKeySequence& shortcut = {});

    void execute(Command command);
    void open();
    void saveActive();
    void printActive();
    void exportActive();
    void previewActive();
    // Export and Print Preview are enabled for a window that offers them.
    void updateExportCommands();
    void exitProgram();
    void showAbout();
    DocumentWindow* newNumberedWindow(const DocKindInfo& info);
    DocumentWindow* showSingleWindow(const DocKindInfo& info);
    void placeDocument(QMdiSubWindow* sub, const DocKindInfo& info, bool offsetFromOthers);
    void tileHorizontally();
    void tileVertically();
    void tile(Qt::Orientation direction);
    void arrangeIcons();
    void subWindowActivated(QMdiSubWindow* sub);
    QMdiSubWindow* addDocument(DocumentWindow* window);
    void commitData(QSessionManager& manager);
    void applyMainGeometry();
    void buildRecentFilesMenu();
    void watchDocument(DocumentWindow* window, const DocKindInfo& info);
    void openRecentFile(const QString& path);

    Dialogs& dialogs_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::vector<std::pair<Command, QAction*>> commandActions_;
    std::array<QAction*, kToolBarPositions> toolBarActions_{};
    std::array<std::int16_t, kDocKindCount> counters_{};
    std::array<std::vector<QPointer<DocumentWindow>>, kDocKindCount> created_;
    std::array<QPointer<DocumentWindow>, kDocKindCount> singles_;
    QString lastOpenName_;
    std::function<void()> exitHandler_;
    bool placedOnScreen_ = false;
    bool frameChecked_ = false;
    RecentFiles recentFiles_;
    QMenu* recentMenu_ = nullptr;
    bool endConfirmed_ = false;
};

} // namespace tv
