#pragma once

#include <QObject>
#include <QUndoGroup>

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QWidget;

namespace tv {

class DocumentWindow;

// The Edit menu. Undo and Redo act on the history of the document window
// in front and name its step ("Undo Add Period 4"); a window without one
// (the calculator) leaves them off, and Ctrl+Z in a text box is the box's own
// undo. Cut, Copy, Paste and Select All act on the box or grid with the focus,
// which take their usual keys themselves: the items name the keys without
// claiming them, so Ctrl+X outside a text box stays Exit.
class EditMenu : public QObject {
public:
    // Placed in `window`'s menu bar right after `after`.
    EditMenu(QMainWindow& window, QMenu& after, QMdiArea& area);

    QMenu* menu() const { return menu_; }
    // The histories of the open windows, the one in front active.
    const QUndoGroup& group() const { return group_; }

private:
    DocumentWindow* current() const;
    void follow();
    void aboutToShow();
    QAction* addItem(const char* name, const QString& text);
    // The box or grid of the program with the focus; null for anything else.
    template <class Control> Control* focused() const;

    QMdiArea& area_;
    QWidget& scope_;
    QUndoGroup group_;
    QMenu* menu_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* selectAll_ = nullptr;
};

} // namespace tv
