#include "shell/frmMain.h"

#include <limits>

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "core/AnalysisFile.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"
#include "platform/ExportCommands.h"
#include "platform/FileIO.h"
#include "platform/Units.h"
#include "shell/Pictures.h"
#include "shell/WindowPlacement.h"
#include "shell/frmAbout.h"

namespace tv {

namespace {

struct ToolBarEntry {
    Command command;
    const char* tip;
};

// Position 4 is the separator.
constexpr std::array<ToolBarEntry, frmMain::kToolBarPositions> kToolBar{{
    {Command::Open, "Open"},
    {Command::Save, "Save"},
    {Command::Print, "Print"},
    {Command::None, ""},
    {Command::CashFlow, "Cash Flow"},
    {Command::Replacement, "Replacement"},
    {Command::Depreciation, "Depreciation"},
    {Command::Evaluation, "Evaluation of Alternatives (Cash Flow)"},
    {Command::BenefitCost, "Evaluation of Alternatives (B/C Ratio)"},
    {Command::Loan, "Loan / Mortgage"},
    {Command::Calculator, "Calculator"},
    {Command::Tables, "Tables"},
}};

// The first line is compared with tags of a dozen characters; reading more
// of a long line cannot make it one.
constexpr qint64 kFirstLineLimit = 4096;

std::optional<DocKind> analysisKindOf(Command command)
{
    switch (command) {
    case Command::CashFlow: return DocKind::CashFlow;
    case Command::Replacement: return DocKind::Replacement;
    case Command::Depreciation: return DocKind::Depreciation;
    case Command::Evaluation: return DocKind::Evaluation;
    case Command::BenefitCost: return DocKind::BenefitCost;
    case Command::Loan: return DocKind::Loan;
    case Command::Calculator: return DocKind::Calculator;
    default: return std::nullopt;
    }
}

QString escapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Ctrl+X in a text box is the box's Cut, or Copy where the box cannot be
// edited; never Exit. False for a widget that is no text box.
bool isTextBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget);
}

void cutOrCopy(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (line->isReadOnly())
            line->copy();
        else
            line->cut();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->isReadOnly())
            plain->copy();
        else
            plain->cut();
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        if (rich->isReadOnly())
            rich->copy();
        else
            rich->cut();
    }
}

} // namespace

frmMain::frmMain(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), exitHandler_([] { QCoreApplication::exit(0); })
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

    buildMenus();
    buildRecentFilesMenu();
    buildToolBar();
    updateExportCommands();
    resize(outerSize());

    // Exit's Ctrl+X must not reach past a text box that has the focus.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmMain::commitData);
}

frmMain::~frmMain()
{
    // The area reports activations while its windows are torn down; this
    // window is no longer there to hear them.
    disconnect(mdi_, nullptr, this, nullptr);
}

QSize frmMain::outerSize()
{
    return twipsToPixels(13530, 8970);
}

QAction* frmMain::addCommand(QMenu* menu, Command command, const char* name, const QString& text,
                             const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    if (menu)
        menu->addAction(action);
    addAction(action);  // shortcuts work whatever has the focus in the window
    commandActions_.emplace_back(command, action);
    return action;
}

void frmMain::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addCommand(file, Command::Open, "miOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(file, Command::Save, "miSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(file, Command::Print, "miPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    addCommand(file, Command::PrintPreview, "miPrintPreview", QStringLiteral("Print Pre&view"));
    addCommand(file, Command::Export, "miExport", QStringLiteral("&Export..."));
    file->addSeparator();
    addCommand(file, Command::Exit, "miExit", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* analysis = menuBar()->addMenu(QStringLiteral("&Analysis"));
    analysis->setObjectName(QStringLiteral("mnuAnalysis"));
    addCommand(analysis, Command::CashFlow, "miCashFlow", QStringLiteral("&Cash Flow"), QKeySequence(Qt::Key_F2));
    addCommand(analysis, Command::Replacement, "miReplacement", QStringLiteral("&Replacement"),
               QKeySequence(Qt::Key_F3));
    addCommand(analysis, Command::Depreciation, "miDepreciation", QStringLiteral("&Depreciation"),
               QKeySequence(Qt::Key_F4));
    QMenu* alternatives = analysis->addMenu(QStringLiteral("&Evaluation of Alternatives"));
    alternatives->setObjectName(QStringLiteral("mnuEvaluation"));
    addCommand(alternatives, Command::Evaluation, "miRorPwAw", QStringLiteral("ROR / PW / AW"),
               QKeySequence(Qt::Key_F5));
    addCommand(alternatives, Command::BenefitCost, "miBenefitCost", QStringLiteral("Benefit / Cost"),
               QKeySequence(Qt::Key_F6));
    addCommand(analysis, Command::Loan, "miLoanMortgage", QStringLiteral("&Loan / Mortgage"),
               QKeySequence(Qt::Key_F7));

    // Its access key is T: F belongs to File alone, so Alt+F always opens File.
    QMenu* tables = menuBar()->addMenu(QStringLiteral("Factor &Table"));
    tables->setObjectName(QStringLiteral("mnuFactorTable"));
    addCommand(tables, Command::Calculator, "miCalculator", QStringLiteral("Interest &Calculator"),
               QKeySequence(Qt::Key_F8));

    windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
    windowMenu_->setObjectName(QStringLiteral("mnuWindow"));
    addCommand(nullptr, Command::Cascade, "miCascade", QStringLiteral("Cascade"));
    addCommand(nullptr, Command::TileHorizontally, "miTileHorizontally", QStringLiteral("Tile Horizontally"));
    addCommand(nullptr, Command::TileVertically, "miTileVertically", QStringLiteral("Tile Vertically"));
    addCommand(nullptr, Command::ArrangeIcons, "miArrangeIcons", QStringLiteral("Arrange Icons"));
    // Ctrl+F4 already closes the active document window through the window's
    // own frame; the item only names the key, so the two never compete.
    QAction* close = addCommand(nullptr, Command::CloseWindow, "miCloseWindow", QStringLiteral("&Close"));
    removeAction(close);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    close->setShortcutContext(Qt::WidgetShortcut);
    connect(windowMenu_, &QMenu::aboutToShow, this, &frmMain::refreshWindowMenu);
    refreshWindowMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addCommand(help, Command::About, "miAbout", QStringLiteral("&About"));
}

void frmMain::buildToolBar()
{
    toolBar_ = new QToolBar(QStringLiteral("Tool bar"), this);
    toolBar_->setObjectName(QStringLiteral("Toolbar1"));
    toolBar_->setAccessibleName(QStringLiteral("Tool bar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(kToolBarHeight);
    toolBar_->setIconSize(QSize(kToolBarPictureSize, kToolBarPictureSize));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar_->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, toolBar_);

    for (int position = 1; position <= kToolBarPositions; ++position) {
        QAction* action = nullptr;
        if (position == kSeparatorPosition) {
            action = toolBar_->addSeparator();
        } else {
            const QString tip = toolBarTip(position);
            action = toolBar_->addAction(QIcon(toolBarPicture(position)), tip);
            action->setToolTip(tip);
            action->setObjectName(QStringLiteral("tbrButton%1").arg(position));
            connect(action, &QAction::triggered, this, [this, position] { toolBarButtonClicked(position); });
            if (QWidget* button = toolBar_->widgetForAction(action)) {
                button->setObjectName(QStringLiteral("tbrButton%1").arg(position));
                button->setAccessibleName(tip);
            }
        }
        toolBarActions_[static_cast<std::size_t>(position - 1)] = action;
    }
}

Command frmMain::toolBarCommand(int position)
{
    if (position < 1 || position > kToolBarPositions)
        return Command::None;
    return kToolBar[static_cast<std::size_t>(position - 1)].command;
}

QString frmMain::toolBarTip(int position)
{
    if (position < 1 || position > kToolBarPositions)
        return {};
    return QString::fromLatin1(kToolBar[static_cast<std::size_t>(position - 1)].tip);
}

void frmMain::toolBarButtonClicked(int position)
{
    runCommand(toolBarCommand(position));
}

void frmMain::runCommand(Command command)
{
    runGuarded(dialogs_, [this, command] { execute(command); });
}

void frmMain::execute(Command command)
{
    if (const std::optional<DocKind> kind = analysisKindOf(command)) {
        openDocument(*kind);
        return;
    }
    switch (command) {
    case Command::Open: open(); break;
    case Command::Save: saveActive(); break;
    case Command::Print: printActive(); break;
    case Command::Export: exportActive(); break;
    case Command::PrintPreview: previewActive(); break;
    case Command::Exit: exitProgram(); break;
    case Command::Cascade: mdi_->cascadeSubWindows(); break;
    case Command::TileHorizontally: tileHorizontally(); break;
    case Command::TileVertically: tileVertically(); break;
    case Command::ArrangeIcons: arrangeIcons(); break;
    case Command::CloseWindow: mdi_->closeActiveSubWindow(); break;
    case Command::About: showAbout(); break;
    case Command::Tables:  // the tables button has nothing behind it
    case Command::None:
    default: break;
    }
}

QAction* frmMain::commandAction(Command command) const
{
    for (const auto& [each, action] : commandActions_) {
        if (each == command)
            return action;
    }
    return nullptr;
}

QAction* frmMain::toolBarAction(int position) const
{
    if (position < 1 || position > kToolBarPositions)
        return nullptr;
    return toolBarActions_[static_cast<std::size_t>(position - 1)];
}

// ---- document windows

DocumentWindow* frmMain::openDocument(DocKind kind)
{
    const DocKindInfo& info = kindInfo(kind);
    return info.many ? newNumberedWindow(info) : showSingleWindow(info);
}

DocumentWindow* frmMain::newNumberedWindow(const DocKindInfo& info)
{
    const std::size_t index = indexOf(info.kind);
    const QString prefix = QString::fromLatin1(info.caption);
    if (counters_[index] == std::numeric_limits<std::int16_t>::max()) {
        // Numbers are never given twice, so a kind whose numbers are used up
        // opens no more windows in this run.
        dialogs_.message(QStringLiteral("No more %1 windows can be opened. Restart TIMEVAL to open more.")
                             .arg(prefix.trimmed()),
                         kAppTitle, MessageIcon::Information);
        return nullptr;
    }
    const std::int16_t number = static_cast<std::int16_t>(counters_[index] + 1);
    counters_[index] = number;

    DocumentWindow* window = info.create(dialogs_);
    watchDocument(window, info);
    std::vector<QPointer<DocumentWindow>>& list = created_[index];
    list.resize(static_cast<std::size_t>(number));
    list.back() = window;

    window->setWindowTitle(prefix + QString::number(number));
    QMdiSubWindow* sub = addDocument(window);
    sub->show();
    mdi_->setActiveSubWindow(sub);
    placeDocument(sub, info, true);
    return window;
}

DocumentWindow* frmMain::showSingleWindow(const DocKindInfo& info)
{
    QPointer<DocumentWindow>& slot = singles_[indexOf(info.kind)];
    QMdiSubWindow* sub = subWindowOf(slot);
    if (!sub) {
        DocumentWindow* window = info.create(dialogs_);
        watchDocument(window, info);
        if (window->windowTitle().isEmpty())
            window->setWindowTitle(QString::fromLatin1(info.caption));
        sub = addDocument(window);
        slot = window;
    }
    if (sub->isMinimized() || sub->isMaximized())
        sub->showNormal();
    // The one window of its kind always comes back to its own place.
    placeDocument(sub, info, false);
    sub->show();
    sub->raise();
    mdi_->setActiveSubWindow(sub);
    return slot;
}

QMdiSubWindow* frmMain::addDocument(DocumentWindow* window)
{
    // What the windows answered at the end of a session no longer holds once
    // one of them changes.
    connect(window, &DocumentWindow::workChanged, this, [this] { endConfirmed_ = false; });
    return mdi_->addSubWindow(window);
}

void frmMain::placeDocument(QMdiSubWindow* sub, const DocKindInfo& info, bool offsetFromOthers)
{
    sub->resize(info.outerSizeInPixels());
    if (!offsetFromOthers) {
        sub->move(kDocumentOffset, kDocumentOffset);
        return;
    }
    // Each new window one title bar down and right of the one before, so the
    // earlier window stays in sight; back to the corner once a window would
    // start beyond half the area.
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const int others = static_cast<int>(mdi_->subWindowList().size()) - 1;
    const QSize area = mdi_->viewport()->size();
    const int room = std::max(1, std::min(area.width(), area.height()) / 2 / std::max(step, 1));
    const int offset = kDocumentOffset + step * (others % room);
    sub->move(offset, offset);
}

QMdiSubWindow* frmMain::subWindowOf(const DocumentWindow* window) const
{
    if (!window)
        return nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // A closed window leaves the area's list at once, though it is deleted
    // a moment later.
    if (!sub || !mdi_->subWindowList().contains(sub))
        return nullptr;
    return sub;
}

DocumentWindow* frmMain::activeDocument() const
{
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (!sub || !mdi_->subWindowList().contains(sub))
        return nullptr;
    return qobject_cast<DocumentWindow*>(sub->widget());
}

std::int16_t frmMain::counter(DocKind kind) const
{
    return counters_[indexOf(kind)];
}

const std::vector<QPointer<DocumentWindow>>& frmMain::createdWindows(DocKind kind) const
{
    return created_[indexOf(kind)];
}

DocumentWindow* frmMain::singleWindow(DocKind kind) const
{
    const QPointer<DocumentWindow>& window = singles_[indexOf(kind)];
    return subWindowOf(window) ? window.data() : nullptr;
}

void frmMain::setCounterForTest(DocKind kind, std::int16_t value)
{
    const std::size_t index = indexOf(kind);
    counters_[index] = value;
    created_[index].resize(static_cast<std::size_t>(std::max<std::int16_t>(value, 0)));
}

void frmMain::subWindowActivated(QMdiSubWindow* sub)
{
    updateExportCommands();
    if (!sub)
        return;
    if (auto* window = qobject_cast<DocumentWindow*>(sub->widget()))
        runGuarded(dialogs_, [window] { window->activated(); });
}

// ---- File

void frmMain::open()
{
    const QString name = dialogs_.openFileName(analysisFileFilter(), lastOpenName_);
    if (name.trimmed().isEmpty())
        return;
    lastOpenName_ = name;
    openFile(name);
}

DocumentWindow* frmMain::openFile(const QString& name)
{
    const std::optional<std::string> firstLine = readFirstLineOfFile(name, kFirstLineLimit);
    const std::optional<AnalysisKind> fileKind =
        firstLine ? analysisKindFromTag(*firstLine) : std::nullopt;
    if (!fileKind) {
        dialogs_.message(QStringLiteral("Not a valid TIMEVAL file"), kAppTitle, MessageIcon::Information);
        return nullptr;
    }
    DocumentWindow* window = openDocument(kindForFile(*fileKind));
    if (window)
        window->miOpen(name);
    return window;
}

void frmMain::openFiles(const QStringList& names)
{
    for (const QString& name : names)
        runGuarded(dialogs_, [&] { openFile(name); });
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
    QString proposed = window->windowTitle().remove(QStringLiteral("[*]")).trimmed();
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
    const ExportSources sources = window ? window->exportSources() : ExportSources{};
    if (QAction* action = commandAction(Command::Export))
        action->setEnabled(!sources.empty());
    if (QAction* action = commandAction(Command::PrintPreview))
        action->setEnabled(static_cast<bool>(sources.report));
}

void frmMain::exitProgram()
{
    if (!confirmEnd())
        return;
    stopDocumentCommands();
    hide();
    if (exitHandler_)
        exitHandler_();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    bool mayEnd = endConfirmed_;
    if (!mayEnd)
        runGuarded(dialogs_, [this, &mayEnd] { mayEnd = confirmEnd(); });
    if (!mayEnd) {
        event->ignore();
        return;
    }
    stopDocumentCommands();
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
    // Nothing is closed until every window has answered, so a Cancel at the
    // third window leaves the first two as they were.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        windows.append(sub);
    for (const QPointer<QMdiSubWindow>& sub : windows) {
        auto* window = sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
        if (!window || !window->holdsWork())
            continue;
        // The question is about the window in front.
        mdi_->setActiveSubWindow(sub);
        if (!window->confirmClose())
            return false;
    }
    return true;
}

bool frmMain::answerSessionEnd()
{
    endConfirmed_ = false;
    runGuarded(dialogs_, [this] { endConfirmed_ = confirmEnd(); });
    return endConfirmed_;
}

void frmMain::commitData(QSessionManager& manager)
{
    // Without a person to answer, nothing can be asked.
    if (!manager.allowsInteraction())
        return;
    if (!answerSessionEnd())
        manager.cancel();
    manager.release();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_X && key->modifiers() == Qt::ControlModifier && isTextBox(widget)
            && isAncestorOf(widget)) {
            if (type == QEvent::ShortcutOverride)
                event->accept();  // the box gets the key, not Exit
            else
                cutOrCopy(widget);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Help

void frmMain::showAbout()
{
    frmAbout about(this);
    about.exec();
}

// ---- Window

void frmMain::refreshWindowMenu()
{
    windowMenu_->clear();
    for (Command command : {Command::Cascade, Command::TileHorizontally, Command::TileVertically,
                            Command::ArrangeIcons, Command::CloseWindow})
        windowMenu_->addAction(commandAction(command));

    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    commandAction(Command::CloseWindow)->setEnabled(mdi_->activeSubWindow() != nullptr);
    if (windows.isEmpty())
        return;
    windowMenu_->addSeparator();
    QMdiSubWindow* current = mdi_->currentSubWindow();
    for (QMdiSubWindow* sub : windows) {
        QAction* entry = windowMenu_->addAction(escapeAmpersands(shownTitle(sub)));
        // Only the active window is marked; the others show no empty box.
        entry->setCheckable(sub == current);
        entry->setChecked(sub == current);
        connect(entry, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            runGuarded(dialogs_, [&] {
                if (sub && mdi_->subWindowList().contains(sub))
                    mdi_->setActiveSubWindow(sub);
            });
        });
    }
}

namespace {

QList<QMdiSubWindow*> openWindows(QMdiArea* mdi, bool minimised)
{
    QList<QMdiSubWindow*> result;
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isMinimized() == minimised && !sub->isHidden())
            result.append(sub);
    }
    return result;
}

} // namespace

void frmMain::tileHorizontally()
{
    tile(Qt::Vertical);
}

void frmMain::tileVertically()
{
    tile(Qt::Horizontal);
}

// Splits the document area into equal bands, one window each: stacked one
// above the other (Qt::Vertical) or side by side (Qt::Horizontal).
void frmMain::tile(Qt::Orientation direction)
{
    const QList<QMdiSubWindow*> windows = openWindows(mdi_, false);
    if (windows.isEmpty())
        return;
    const QRect area = mdi_->viewport()->rect();
    const bool stacked = direction == Qt::Vertical;
    const int length = stacked ? area.height() : area.width();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int from = length * i / count;
        const int to = length * (i + 1) / count;
        // A band smaller than the window would cut its controls: the window
        // keeps its size there and the area scrolls to the rest.
        const QSize least = sub->minimumSizeHint();
        if (stacked)
            sub->setGeometry(0, from, std::max(area.width(), least.width()), std::max(to - from, least.height()));
        else
            sub->setGeometry(from, 0, std::max(to - from, least.width()), std::max(area.height(), least.height()));
    }
}

void frmMain::arrangeIcons()
{
    // Minimised windows in a row along the bottom, further rows above it.
    const QRect area = mdi_->viewport()->rect();
    int x = 0;
    int y = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : openWindows(mdi_, true)) {
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        sub->move(x, y - size.height());
        x += size.width();
    }
}

// ---- the main window's own place

void frmMain::applyMainGeometry()
{
    applyOuterSize(this, outerSize());
    centreOn(this, screenArea(this));
}

void frmMain::showEvent(QShowEvent* event)
{
    if (!placedOnScreen_) {
        placedOnScreen_ = true;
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
        if (frameGeometry().size() != outerSize())
            applyMainGeometry();
    }
    return QMainWindow::event(event);
}

} // namespace tv

// ---- File > Recent Files and files dropped on the window

namespace tv {

void frmMain::buildRecentFilesMenu()
{
    auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    recentMenu_ = new QMenu(QStringLiteral("&Recent Files"), this);
    recentMenu_->setObjectName(QStringLiteral("mnuRecentFiles"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("miRecentFiles"));
    QAction* exit = commandAction(Command::Exit);
    file->insertMenu(exit, recentMenu_);
    file->insertSeparator(exit);
    // Another TIMEVAL may have changed the list since.
    connect(file, &QMenu::aboutToShow, this, &frmMain::refreshRecentFilesMenu);
    refreshRecentFilesMenu();
    setAcceptDrops(true);
}

void frmMain::refreshRecentFilesMenu()
{
    recentMenu_->clear();
    const QList<RecentFile> entries = recentFiles_.entries();
    for (int i = 0; i < entries.size(); ++i) {
        QAction* entry = recentMenu_->addAction(recentFileEntryText(i + 1, entries[i]));
        entry->setObjectName(QStringLiteral("miRecentFile%1").arg(i + 1));
        entry->setStatusTip(entries[i].path);
        connect(entry, &QAction::triggered, this, [this, path = entries[i].path] {
            runGuarded(dialogs_, [&] { openRecentFile(path); });
        });
    }
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(QStringLiteral("Clear Recent Files"));
    clear->setObjectName(QStringLiteral("miClearRecentFiles"));
    connect(clear, &QAction::triggered, this, [this] {
        runGuarded(dialogs_, [this] {
            recentFiles_.clear();
            refreshRecentFilesMenu();
        });
    });
    recentMenu_->menuAction()->setEnabled(!entries.isEmpty());
}

void frmMain::watchDocument(DocumentWindow* window, const DocKindInfo& info)
{
    if (!info.fileKind)
        return;
    // A window names its file once it has read it or written it; that is
    // what the list remembers.
    connect(window, &DocumentWindow::currentFileChanged, this,
            [this, kind = analysisKindName(*info.fileKind)](const QString& path) {
                if (path.isEmpty())
                    return;
                recentFiles_.add(path, kind);
                refreshRecentFilesMenu();
            });
}

void frmMain::openRecentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        recentFiles_.remove(path);
        refreshRecentFilesMenu();
        dialogs_.message(QStringLiteral("The file %1 can no longer be found. It has been removed from the "
                                        "Recent Files list.")
                             .arg(QDir::toNativeSeparators(path)),
                         kAppTitle, MessageIcon::Information);
        return;
    }
    openFile(path);
}

namespace {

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
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag source waits until the drop returns; the messages of a bad
    // file must not keep it waiting.
    QMetaObject::invokeMethod(this, [this, files] { openFiles(files); }, Qt::QueuedConnection);
}

} // namespace tv
