/*
 * Makes labels, buttons and text boxes that carry an object name and an accessible name, and keeps
 * chosen palette colours in step with the application's. Captions become accessible names through
 * accessibleCaption(). keepLook() attaches a filter that applies the choice once and again when
 * the palette changes, and makeResultBox() uses it to give a read-only box the window's colour.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

QString accessibleCaption(const QString& caption)
{
    // Trimming first lets a colon before trailing blanks be found: " &Rate : " loses its outer
    // blanks, then the colon, then the blank before it, then the &, and ends as "Rate".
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

namespace {

class LookKeeper : public QObject {
public:
    LookKeeper(QWidget* widget, LookChoice choose) : QObject(widget), widget_(widget), choose_(std::move(choose))
    {
        widget->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == widget_ && (type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange))
            apply();
        return false;
    }

private:
    void apply()
    {
        QPalette palette = widget_->palette();
        choose_(palette, QApplication::palette(widget_));
        // setPalette() sends a palette change, which runs this again; the comparison ends that
        // loop, so the choice must give the same colours when applied to its own result.
        if (palette != widget_->palette())
            widget_->setPalette(palette);
    }

    QWidget* widget_;
    LookChoice choose_;
};

} // namespace

void keepLook(QWidget* widget, LookChoice choose)
{
    // The widget is the keeper's parent and deletes it.
    new LookKeeper(widget, std::move(choose));
}

bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void makeResultBox(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    keepLook(box, [](QPalette& palette, const QPalette& application) {
        // setColor() sets one group at a time, so an inactive or disabled box would otherwise keep
        // its old field.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, application.color(group, QPalette::Window));
    });
}

} // namespace tv
