/*
 * Builds the menu bar and the tool bar from the fixed tables and the document kinds, and sends
 * every item and button to the one run_ callback with its Command. The menus are built first, then
 * the tool bar. Menu actions are kept in a list searched by command, buttons in an array indexed
 * by position. A command found in both places, such as Open, has two separate actions, so enabling
 * or disabling one does not change the other.
 */
#include "shell/MainCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace tv {

namespace {

// The commands that belong to no kind, in their menus' order. A null menu
// name: the item is placed by whoever fills that menu (the Window menu).
struct FixedCommand {
    Command::Id command;
    const char* menu;
    const char* name;
    const char* text;
    QKeyCombination shortcut;
};

// A default QKeyCombination holds Qt::Key_unknown, which would make a non-empty QKeySequence.
// keyOf() therefore turns it into an empty one, and addCommand() then sets no shortcut.
constexpr QKeyCombination kNoKey{};

const FixedCommand kFileCommands[] = {
    {Command::Open, "mnuFile", "miOpen", "&Open", Qt::CTRL | Qt::Key_O},
    {Command::Save, "mnuFile", "miSave", "&Save", Qt::CTRL | Qt::Key_S},
    {Command::SaveAs, "mnuFile", "miSaveAs", "Save &As...", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {Command::Print, "mnuFile", "miPrint", "&Print", Qt::CTRL | Qt::Key_P},
    {Command::PrintPreview, "mnuFile", "miPrintPreview", "Print Pre&view", kNoKey},
    {Command::Export, "mnuFile", "miExport", "&Export...", kNoKey},
};

const FixedCommand kWindowCommands[] = {
    {Command::Cascade, nullptr, "miCascade", "Cascade", kNoKey},
    {Command::TileHorizontally, nullptr, "miTileHorizontally", "Tile Horizontally", kNoKey},
    {Command::TileVertically, nullptr, "miTileVertically", "Tile Vertically", kNoKey},
    {Command::ArrangeIcons, nullptr, "miArrangeIcons", "Arrange Icons", kNoKey},
};

// Positions count from 1, as in toolBarEntry() and toolBarAction().
struct FixedButton {
    int position;
    Command::Id command;
    const char* tip;
    ToolBarPicture picture;
};

// The kinds' buttons come from their rows; position 4 is the separator.
constexpr FixedButton kFixedButtons[] = {
    {1, Command::Open, "Open", ToolBarPicture::Open},
    {2, Command::Save, "Save", ToolBarPicture::Save},
    {3, Command::Print, "Print", ToolBarPicture::Print},
    {12, Command::Tables, "Tables", ToolBarPicture::Tables},
};

QKeySequence keyOf(QKeyCombination key)
{
    return key == kNoKey ? QKeySequence() : QKeySequence(key);
}

} // namespace

// `run` must hold a callable: the actions call it without a check, and an empty std::function
// throws.
MainCommands::MainCommands(QMainWindow& window, std::function<void(Command)> run)
    : QObject(&window),
      window_(window),
      run_(std::move(run))
{
    buildMenus();
    buildToolBar();
}

// The window owns the action and carries it whether or not a menu does. An action made with a null
// menu therefore has a working shortcut at once, and action() can find it for placing later.
QAction* MainCommands::addCommand(QMenu* menu, Command command, const char* name, const QString& text,
                                  const QKeySequence& shortcut)
{
    auto* action = new QAction(text, &window_);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The command is captured by value, since the parameter is gone by the time the action is
    // triggered.
    connect(action, &QAction::triggered, this, [this, command] { run_(command); });
    if (menu)
        menu->addAction(action);
    window_.addAction(action); // shortcuts work whatever has the focus in the window
    actions_.emplace_back(command, action);
    return action;
}

void MainCommands::buildMenus()
{
    QMenuBar* bar = window_.menuBar();
    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("mnuFile"));
    for (const FixedCommand& c : kFileCommands)
        addCommand(fileMenu_, c.command, c.name, QString::fromLatin1(c.text), keyOf(c.shortcut));
    fileMenu_->addSeparator();
    addCommand(fileMenu_, Command::Exit, "miExit", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* analysis = bar->addMenu(QStringLiteral("&Analysis"));
    analysis->setObjectName(QStringLiteral("mnuAnalysis"));
    // Its access key is T: F belongs to File alone, so Alt+F always opens File.
    QMenu* tables = bar->addMenu(QStringLiteral("Factor &Table"));
    tables->setObjectName(QStringLiteral("mnuFactorTable"));
    // Made when the first kind that belongs in it turns up, so the submenu stands in Analysis
    // where that kind's row falls among the others, and without such a kind there is no empty
    // submenu.
    QMenu* alternatives = nullptr;
    for (const DocKindInfo& info : documentKinds()) {
        // Factor Table takes each kind whose row names neither Analysis nor Alternatives.
        QMenu* menu = tables;
        if (info.menu == KindMenu::Analysis) {
            menu = analysis;
        } else if (info.menu == KindMenu::Alternatives) {
            if (!alternatives) {
                alternatives = analysis->addMenu(QStringLiteral("&Evaluation of Alternatives"));
                alternatives->setObjectName(QStringLiteral("mnuEvaluation"));
            }
            menu = alternatives;
        }
        addCommand(menu, Command::newDocument(info.kind), info.menuObjectName, QString::fromLatin1(info.menuText),
                   QKeySequence(info.key));
    }
    analysis->addSeparator();
    addCommand(analysis, Command::Charts, "miCharts", QStringLiteral("C&harts"), QKeySequence(Qt::Key_F9));

    // The menu stays empty here; the loop below only creates its actions.
    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    windowMenu_->setObjectName(QStringLiteral("mnuWindow"));
    for (const FixedCommand& c : kWindowCommands)
        addCommand(nullptr, c.command, c.name, QString::fromLatin1(c.text), keyOf(c.shortcut));
    // Ctrl+F4 closes the active document window through its close question,
    // wherever the focus is in the main window; the windows' own frames leave
    // the key to this item (see DocumentRegistry).
    addCommand(nullptr, Command::CloseWindow, "miCloseWindow", QStringLiteral("&Close"),
               QKeySequence(Qt::CTRL | Qt::Key_F4));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addCommand(help, Command::HelpContents, "miHelpContents", QStringLiteral("&Contents"));
    addCommand(help, Command::HelpWindow, "miHelpWindow", QStringLiteral("Help on This &Window"),
               QKeySequence(Qt::Key_F1));
    help->addSeparator();
    addCommand(help, Command::About, "miAbout", QStringLiteral("&About"));
}

// The fixed buttons are looked up first, so a kind placed at 1, 2, 3 or 12 would not show. A
// position that neither source knows, such as 4, gives an entry without a picture, which
// buildToolBar() turns into a separator.
ToolBarEntry MainCommands::toolBarEntry(int position)
{
    for (const FixedButton& button : kFixedButtons) {
        if (button.position == position)
            return {button.command, QString::fromLatin1(button.tip), button.picture};
    }
    if (const std::optional<DocKind> kind = kindAtToolBarPosition(position)) {
        const DocKindInfo& info = kindInfo(*kind);
        return {Command::newDocument(info.kind), QString::fromLatin1(info.toolBarTip), info.picture};
    }
    return {};
}

void MainCommands::buildToolBar()
{
    toolBar_ = new QToolBar(QStringLiteral("Tool bar"), &window_);
    toolBar_->setObjectName(QStringLiteral("Toolbar1"));
    toolBar_->setAccessibleName(QStringLiteral("Tool bar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(kToolBarHeight);
    toolBar_->setIconSize(QSize(kToolBarPictureSize, kToolBarPictureSize));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // PreventContextMenu also keeps the right click from being passed on to the main window, whose
    // own popup menu could hide the bar. Hiding the toggle action below takes the bar out of that
    // popup when it is opened elsewhere.
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar_->toggleViewAction()->setVisible(false);
    window_.addToolBar(Qt::TopToolBarArea, toolBar_);

    for (int position = 1; position <= kToolBarPositions; ++position) {
        const ToolBarEntry entry = toolBarEntry(position);
        QAction* action = nullptr;
        if (!entry.picture) {
            action = toolBar_->addSeparator();
        } else {
            action = toolBar_->addAction(QIcon(toolBarPicture(*entry.picture)), entry.tip);
            action->setToolTip(entry.tip);
            action->setObjectName(QStringLiteral("tbrButton%1").arg(position));
            connect(action, &QAction::triggered, this, [this, command = entry.command] { run_(command); });
            // The action and the button made for it are separate objects, so the name is set on
            // both. The button shows only an icon, and the accessible name gives screen readers
            // its text.
            if (QWidget* button = toolBar_->widgetForAction(action)) {
                button->setObjectName(QStringLiteral("tbrButton%1").arg(position));
                button->setAccessibleName(entry.tip);
            }
        }
        // Separators are stored too, which keeps position and index in step: position 12 is always
        // at index 11.
        toolBarActions_[static_cast<std::size_t>(position - 1)] = action;
    }
}

// A linear search in the order the actions were added; if a command were added twice, the first
// action would be returned. Tool bar actions are not in this list.
QAction* MainCommands::action(Command command) const
{
    for (const auto& [each, action] : actions_) {
        if (each == command)
            return action;
    }
    return nullptr;
}

QAction* MainCommands::toolBarAction(int position) const
{
    // Checked before the cast, because position 0 would become -1 and wrap to a huge index.
    if (position < 1 || position > kToolBarPositions)
        return nullptr;
    return toolBarActions_[static_cast<std::size_t>(position - 1)];
}

} // namespace tv
