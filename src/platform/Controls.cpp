#include "platform/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

QString accessibleCaption(const QString& caption)
{
    QString text = caption.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed().remove(QLatin1Char('&'));
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(accessibleCaption(caption));
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleCaption(caption));
    // Enter on a focused button presses it, as Space does.
    button->setAutoDefault(true);
    return button;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    return box;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, QLabel* label)
{
    QLineEdit* box = makeTextBox(parent, name, accessibleCaption(label->text()));
    label->setBuddy(box);
    return box;
}

void setBackColor(QWidget* widget, const QColor& color, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

void makeResultBox(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
}

} // namespace tv
