#pragma once

#include <QObject>

class QWidget;

namespace tv {

// Ctrl+X in a text box of `scope` is the box's Cut, or Copy where the box
// cannot be edited; never the window's Exit. Installed on the application,
// so it sees the key before any shortcut does.
class TextBoxCutFilter : public QObject {
public:
    explicit TextBoxCutFilter(QWidget& scope);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& scope_;
};

} // namespace tv
