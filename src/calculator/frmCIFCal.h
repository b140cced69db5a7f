#pragma once

#include <functional>

#include "calculator/CalculatorKeypad.h"
#include "platform/DocumentWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tv {

// The interest calculator: a keypad for the eight interest factors with a
// running history on its screen. Keys reach it by clicks on its buttons or by
// typing on the screen: digits, "." and "-" (main keyboard or keypad), Enter,
// Backspace for Back, Escape or Delete for Clear.
class frmCIFCal : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmCIFCal(Dialogs& dialogs, QWidget* parent = nullptr);

    void miSave() override;
    void miPrint() override;
    void activated() override;

    const CalculatorKeypad& keypad() const { return keypad_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* makeKey(const char* name, const QString& text, const QString& toolTip);
    // Runs one key on the keypad, then shows the result.
    void press(const std::function<void()>& step);
    void refresh();

    CalculatorKeypad keypad_;
    QPlainTextEdit* txtScreen_ = nullptr;
    QLineEdit* txtMessage_ = nullptr;
};

} // namespace tv
