#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QKeySequence>
#include <QObject>
#include <QString>

#include "shell/DocumentKinds.h"
#include "shell/Pictures.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace tv {

// What a menu item, a shortcut or a tool bar button asks for. Every kind of
// document window has the one command "a new window of kind K".
struct Command {
    enum Id {
        None,
        Open,
        Save,
        SaveAs,
        Print,
        Export,
        PrintPreview,
        Exit,
        NewDocument,
        Tables,
        Cascade,
        TileHorizontally,
        TileVertically,
        ArrangeIcons,
        CloseWindow,
        About,
        HelpContents, // the manual's contents page
        HelpWindow, // the manual at the active window's page (F1)
        Charts, // the charts of the active window's analysis
    };

    Id id = None;
    DocKind kind = DocKind::CashFlow; // of NewDocument only

    constexpr Command(Id command = None) : id(command) { }
    static constexpr Command newDocument(DocKind documentKind)
    {
        Command command(NewDocument);
        command.kind = documentKind;
        return command;
    }
    constexpr bool operator==(const Command& other) const
    {
        return id == other.id && (id != NewDocument || kind == other.kind);
    }
};

// One button of the tool bar; the separator has no command and no picture.
struct ToolBarEntry {
    Command command;
    QString tip;
    std::optional<ToolBarPicture> picture;
};

// The main window's menus and tool bar, built as data: the fixed commands
// from the table here, one item and one button per row of the kinds table.
class MainCommands : public QObject {
public:
    static constexpr int kToolBarHeight = 36;
    static constexpr int kToolBarPositions = 12;
    static constexpr int kSeparatorPosition = 4;

    // Builds the menus and the tool bar into `window`, which owns them and
    // this; every item and button runs its command through `run`.
    MainCommands(QMainWindow& window, std::function<void(Command)> run);

    QAction* action(Command command) const;
    // The tool bar's action at a position counted from 1, the separator's
    // included.
    QAction* toolBarAction(int position) const;
    QToolBar* toolBar() const { return toolBar_; }
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* windowMenu() const { return windowMenu_; }

    static ToolBarEntry toolBarEntry(int position);
    static Command toolBarCommand(int position) { return toolBarEntry(position).command; }
    static QString toolBarTip(int position) { return toolBarEntry(position).tip; }

private:
    QAction* addCommand(QMenu* menu, Command command, const char* name, const QString& text,
                        const QKeySequence& shortcut = {});
    void buildMenus();
    void buildToolBar();

    QMainWindow& window_;
    std::function<void(Command)> run_;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::vector<std::pair<Command, QAction*>> actions_;
    std::array<QAction*, kToolBarPositions> toolBarActions_{};
};

} // namespace tv
