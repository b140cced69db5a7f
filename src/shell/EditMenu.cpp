/*
 * Undo and Redo go to the document window in front, while the clipboard items go to the box or
 * grid with the focus. The undo group is switched whenever another subwindow is activated, and its
 * signals keep the text and enabled state of Undo and Redo current even while the menu is closed.
 * No signal is followed for the clipboard items, so their state is worked out each time the menu
 * is about to show, and their handlers look up the focus again when they run.
 */
#include "shell/EditMenu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "platform/DocumentWindow.h"
#include "platform/FlexGrid.h"
#include "platform/NumberPaste.h"

namespace tv {

namespace {

// "&Undo Add Period 4", or "&Undo" with nothing to undo; a "&" of the step's
// name is shown, not taken as an access key.
QString itemText(const QString& verb, QString step)
{
    if (step.isEmpty())
        return verb;
    // The step is taken by value because replace() changes it in place. A step "Cut & Fill" gives
    // "&Undo Cut && Fill", which the menu shows with a single "&".
    return verb + QLatin1Char(' ') + step.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// isAncestorOf() holds only within one window, so a text box in a separate dialog gives null even
// if that dialog belongs to the main window. A focus widget of another class than Control gives
// null too.
template <class Control> Control* EditMenu::focused() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && scope_.isAncestorOf(focus) ? qobject_cast<Control*>(focus) : nullptr;
}

EditMenu::EditMenu(QMainWindow& window, QMenu& after, QMdiArea& area) : QObject(&window), area_(area), scope_(window)
{
    QMenuBar* bar = window.menuBar();
    menu_ = new QMenu(QStringLiteral("&Edit"), bar);
    menu_->setObjectName(QStringLiteral("mnuEdit"));
    const QList<QAction*> menus = bar->actions();
    // With `after` at index 0 of four menus, next is 1 and Edit goes before menus[1]. If `after`
    // is the last menu, or is not in the bar (indexOf gives -1, so next is 0), insertMenu() gets
    // null and appends.
    const qsizetype next = menus.indexOf(after.menuAction()) + 1;
    bar->insertMenu(next > 0 && next < menus.size() ? menus[next] : nullptr, menu_);

    undo_ = addItem("miUndo", QStringLiteral("&Undo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = addItem("miRedo", QStringLiteral("&Redo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* item : {undo_, redo_})
        window.addAction(item); // whatever has the focus, unless a text box takes the key
    menu_->addSeparator();
    cut_ = addItem("miCut", QStringLiteral("Cu&t"));
    // Text after the tab is drawn in the shortcut column but registers no shortcut.
    copy_ = addItem("miCopy", QStringLiteral("&Copy\tCtrl+C"));
    paste_ = addItem("miPaste", QStringLiteral("&Paste\tCtrl+V"));
    selectAll_ = addItem("miSelectAll", QStringLiteral("Select &All\tCtrl+A"));

    // The group signals changes only, so the state for an empty group has to be set by hand before
    // the first follow().
    undo_->setEnabled(false);
    redo_->setEnabled(false);
    connect(&group_, &QUndoGroup::canUndoChanged, undo_, &QAction::setEnabled);
    connect(&group_, &QUndoGroup::canRedoChanged, redo_, &QAction::setEnabled);
    connect(&group_, &QUndoGroup::undoTextChanged, undo_,
            [this](const QString& step) { undo_->setText(itemText(QStringLiteral("&Undo"), step)); });
    connect(&group_, &QUndoGroup::redoTextChanged, redo_,
            [this](const QString& step) { redo_->setText(itemText(QStringLiteral("&Redo"), step)); });
    // The step goes through the window, not through the group's own undo(), so that the window has
    // its say in how a step is undone.
    connect(undo_, &QAction::triggered, this, [this] {
        if (DocumentWindow* window = current())
            window->undoStep();
    });
    connect(redo_, &QAction::triggered, this, [this] {
        if (DocumentWindow* window = current())
            window->redoStep();
    });

    // On a read-only box the command falls back to copying, so the text stays as it is.
    connect(cut_, &QAction::triggered, this, [this] {
        QLineEdit* box = focused<QLineEdit>();
        if (box && box->isReadOnly())
            box->copy();
        else if (box)
            box->cut();
    });
    connect(copy_, &QAction::triggered, this, [this] {
        if (QLineEdit* box = focused<QLineEdit>())
            box->copy();
        else if (FlexGrid* grid = focused<FlexGrid>())
            grid->copySelection();
    });
    connect(paste_, &QAction::triggered, this, [this] {
        // A column of numbers goes into a box or list that takes one as a whole.
        if (QWidget* target = focused<QWidget>(); target && pasteNumbers(target))
            return;
        if (QLineEdit* box = focused<QLineEdit>())
            box->paste();
    });
    // A text box is tried before a grid, the same order as in Copy.
    connect(selectAll_, &QAction::triggered, this, [this] {
        if (QLineEdit* box = focused<QLineEdit>())
            box->selectAll();
        else if (FlexGrid* grid = focused<FlexGrid>())
            grid->selectAll();
    });

    connect(menu_, &QMenu::aboutToShow, this, &EditMenu::aboutToShow);
    connect(&area_, &QMdiArea::subWindowActivated, this, &EditMenu::follow);
    follow();
}

QAction* EditMenu::addItem(const char* name, const QString& text)
{
    QAction* item = menu_->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

DocumentWindow* EditMenu::current() const
{
    // The area names no active window while the program is not in front;
    // the window in front is still the one meant.
    QMdiSubWindow* sub = area_.currentSubWindow();
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

// Adding a stack that the group already has does nothing, so this can run on every activation. A
// null stack leaves the group without an active one, which turns Undo and Redo off. The group does
// not own the stacks; a destroyed stack takes itself out.
void EditMenu::follow()
{
    DocumentWindow* window = current();
    QUndoStack* stack = window ? window->undoStack() : nullptr;
    if (stack)
        group_.addStack(stack);
    group_.setActiveStack(stack);
}

void EditMenu::aboutToShow()
{
    // The group must be on the front window's stack before the typed step is taken, or the new
    // step would not show in the Undo text.
    follow();
    // What was typed into a box of the analysis is a step the menu can name.
    if (DocumentWindow* window = current())
        window->takeTypedStep();

    const QLineEdit* box = focused<QLineEdit>();
    const FlexGrid* grid = focused<FlexGrid>();
    const bool editable = box && !box->isReadOnly();
    // QLineEdit does not cut or copy out of a box that masks its text, so both items are off for
    // one, even with a selection.
    cut_->setEnabled(editable && box->hasSelectedText() && box->echoMode() == QLineEdit::Normal);
    copy_->setEnabled((box && box->hasSelectedText() && box->echoMode() == QLineEdit::Normal) || grid);
    paste_->setEnabled(editable || takesNumberColumns(focused<QWidget>()));
    selectAll_->setEnabled((box && !box->text().isEmpty()) || grid);
}

} // namespace tv
