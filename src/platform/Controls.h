#pragma once

#include <functional>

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
// over, yet a click still selects its text for copying. It looks read-only:
// its field takes the window's colour rather than the colour of a box to type in.
void makeResultBox(QLineEdit* box);

// Colours a widget takes from the application's palette, chosen again
// whenever that palette changes, so a light or dark desktop is followed
// without a colour of one of them left behind. `choose` sets roles of
// `palette` (the widget's) from `application`.
using LookChoice = std::function<void(QPalette& palette, const QPalette& application)>;
void keepLook(QWidget* widget, LookChoice choose);
// Whether a palette is a dark one: light text on a dark window.
bool isDarkPalette(const QPalette& palette);

// A caption as a screen reader should say it: "Loan Amount:" -> "Loan Amount".
QString accessibleCaption(const QString& caption);

} // namespace tv
