#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {

// Every window builds its controls through these, so each one carries its
// name as objectName and an accessible name for keyboard and screen-reader
// users: a button its caption, a text box the caption of the label beside it.
// Names any control: objectName and accessible name.
template <typename W> W* nameControl(W* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption);
// A text box named after its label; the label becomes its buddy, so the
// label's access key reaches it.
QLineEdit* makeTextBox(QWidget* parent, const char* name, QLabel* label);
QLineEdit* makeTextBox(QWidget* parent, const char* name, const QString& accessibleName);

// A box that only shows a result: it cannot be typed into and Tab passes it
// over, yet a click still selects its text for copying.
void makeResultBox(QLineEdit* box);

// A caption as a screen reader should say it: "Loan Amount:" -> "Loan Amount".
QString accessibleCaption(const QString& caption);

// Paints a widget's background (the window by default) in a colour.
void setBackColor(QWidget* widget, const QColor& color, QPalette::ColorRole role = QPalette::Window);

} // namespace tv
