/*
 * Takes Ctrl+X for a text box inside the scope widget before a shortcut can act on it. Qt offers
 * such a key twice: a ShortcutOverride comes first, and accepting it makes Qt deliver an ordinary
 * KeyPress, on which the cut or copy is done. Other events go on to the base class.
 */
#include "shell/TextBoxCutFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tv {

namespace {

// False for a widget that is no text box.
bool isTextBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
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

// As a child of the scope, the filter is deleted along with the widget its reference names.
TextBoxCutFilter::TextBoxCutFilter(QWidget& scope) : QObject(&scope), scope_(scope)
{ }

bool TextBoxCutFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be Control alone, so Ctrl+Shift+X passes. A box in a separate dialog
        // passes too, since isAncestorOf stops at the window's edge.
        if (key->key() == Qt::Key_X && key->modifiers() == Qt::ControlModifier && isTextBox(widget) &&
            scope_.isAncestorOf(widget)) {
            if (type == QEvent::ShortcutOverride)
                event->accept(); // the box gets the key, not Exit
            else
                cutOrCopy(widget);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tv
