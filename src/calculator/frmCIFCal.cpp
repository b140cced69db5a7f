/*
 * Turns button clicks and typed keys into calls on a CalculatorKeypad and shows what comes of
 * them. Clicks arrive through lambdas connected in the constructor, typing through the event
 * filter on the screen, and both end in press(), which runs one keypad step and then refresh().
 * The keypad holds the calculation; the screen and the prompt line are rewritten from it after
 * each step, so text put straight into the widgets would be lost at the next key.
 */
#include "calculator/frmCIFCal.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/Controls.h"
#include "platform/Dialogs.h"

namespace tv {

namespace {

// Reads each byte as one Latin-1 character. The length is passed along, so the conversion does not
// depend on a terminating null.
QString fromStd(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFont screenFont()
{
    // The family is looked up first because QFont would quietly substitute another font for a
    // missing one. The fallback is at least of fixed width.
    if (QFontDatabase::families().contains(QStringLiteral("Terminal"), Qt::CaseInsensitive)) {
        return QFont(QStringLiteral("Terminal"), 9);
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// The calculator's screen: dark green on light green, or on a dark desktop
// the other way round, so it never glows on a dark window.
void paintDisplay(QWidget* box)
{
    keepLook(box, [](QPalette& palette, const QPalette& application) {
        // The choice follows the application's palette, not the box's own, whose colours are being
        // replaced here.
        const bool dark = isDarkPalette(application);
        const QColor field = dark ? QColor(0, 64, 0) : QColor(192, 255, 192);
        const QColor text = dark ? QColor(192, 255, 192) : QColor(0, 64, 0);
        // Setting the three groups alike keeps the colours the same when the window loses the
        // focus or is disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, field);
            palette.setColor(group, QPalette::Text, text);
        }
    });
    box->setFont(screenFont());
}

// Keys the screen keeps for itself because they only move the view or the
// focus, never the text: Tab to reach the buttons, scrolling through the
// history, copying it.
bool isViewingKey(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        // Copy and Select All are matched as standard sequences because their keys differ between
        // platforms. Cut and Paste are not let through, so the event filter drops them.
        return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll);
    }
}

// Half-key columns: a key is two of them wide, Back and Clear three.
constexpr int kKeyColumns = 6;
// Twelve grid columns in all. The key in column 3 starts at grid column 6 and covers 6 and 7,
// while the wider Back and Clear cover 4 to 6 and 7 to 9, centred over the keys.
constexpr int kHalfColumns = 2 * kKeyColumns;

} // namespace

frmCIFCal::frmCIFCal(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent)
{
    setWindowTitle(QStringLiteral("Interest Calculator"));
    setMaximizable(false);

    txtScreen_ = nameControl(new QPlainTextEdit(this), "txtScreen", QStringLiteral("Screen"));
    txtScreen_->setReadOnly(true);
    // Lets Tab move on to the buttons instead of being handled as a key of the text.
    txtScreen_->setTabChangesFocus(true);
    // Each key replaces the whole text, and an undo in the widget would not take the keypad back
    // with it.
    txtScreen_->setUndoRedoEnabled(false);
    txtScreen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtScreen_->setFocusPolicy(Qt::StrongFocus);
    txtScreen_->setContextMenuPolicy(Qt::NoContextMenu);
    paintDisplay(txtScreen_);
    // The filter sees the screen's keys before the read-only editor does; without it typed digits
    // would have no effect.
    txtScreen_->installEventFilter(this);

    txtMessage_ = new QLineEdit(this);
    txtMessage_->setObjectName(QStringLiteral("txtMessage"));
    txtMessage_->setAccessibleName(QStringLiteral("Prompt"));
    txtMessage_->setReadOnly(true);
    paintDisplay(txtMessage_);

    auto* keys = new QGridLayout;
    keys->setSpacing(4);
    // Equal stretch keeps the half-key columns the same width, so the wide keys line up with the
    // narrow ones.
    for (int c = 0; c < kHalfColumns; ++c)
        keys->setColumnStretch(c, 1);

    // Created in reading order, which is also the tab order.
    QPushButton* butBack = makeKey("butBack", QStringLiteral("Back"), QString());
    QPushButton* butClear = makeKey("butClear", QStringLiteral("Clear"), QString());
    keys->addWidget(butBack, 0, 4, 1, 3);
    keys->addWidget(butClear, 0, 7, 1, 3);
    connect(butBack, &QPushButton::clicked, this, [this] { press([this] { keypad_.back(); }); });
    connect(butClear, &QPushButton::clicked, this, [this] { press([this] { keypad_.clear(); }); });

    struct KeyDef {
        const char* name;
        const char* text;
        const char* toolTip;
    };
    // Position decides what a key does: the first two columns choose a factor, the rest type a
    // character or enter. The caption of a factor key is also the name handed to keypad_.factor(),
    // which ignores names it does not know, so changing a caption can silence its key.
    static constexpr KeyDef kRows[4][kKeyColumns] = {
        {{"butFP", "F/P", "Compound Amount"},
         {"butPF", "P/F", "Present Worth"},
         {"but7", "7", nullptr},
         {"but8", "8", nullptr},
         {"but9", "9", nullptr},
         {nullptr, nullptr, nullptr}},
        {{"butAF", "A/F", "Sinking Fund"},
         {"butFA", "F/A", "Compound Amount"},
         {"but4", "4", nullptr},
         {"but5", "5", nullptr},
         {"but6", "6", nullptr},
         {nullptr, nullptr, nullptr}},
        {{"butAP", "A/P", "Capital Recovery"},
         {"butPA", "P/A", "Present Worth"},
         {"but1", "1", nullptr},
         {"but2", "2", nullptr},
         {"but3", "3", nullptr},
         {nullptr, nullptr, nullptr}},
        {{"butPG", "P/G", "Gradient Present Worth"},
         {"butAG", "A/G", "Gradient Uniform Series"},
         {"but0", "0", nullptr},
         {"butDot", ".", nullptr},
         {"butMinus", "-", nullptr},
         {"butEnter", "Enter", nullptr}},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < kKeyColumns; ++column) {
            const KeyDef& key = kRows[row][column];
            // A null name marks an empty place in the grid. It has to be skipped before the
            // caption is read, which is null as well.
            if (key.name == nullptr)
                continue;
            const QString text = QString::fromLatin1(key.text);
            QPushButton* button = makeKey(key.name, text, key.toolTip ? QString::fromLatin1(key.toolTip) : QString());
            // Row 0 of the grid belongs to Back and Clear, so the table's rows start one lower.
            keys->addWidget(button, row + 1, 2 * column, 1, 2);
            // The lambdas capture their own copy, since they run long after this loop has ended.
            const std::string keyText = key.text;
            if (column < 2) {
                connect(button, &QPushButton::clicked, this,
                        [this, keyText] { press([this, keyText] { keypad_.factor(keyText); }); });
            } else if (keyText == "Enter") {
                connect(button, &QPushButton::clicked, this, [this] { press([this] { keypad_.enter(); }); });
            } else {
                // Apart from Enter, the captions left for this branch are a single character, so
                // the first one is the whole key.
                const char character = keyText.front();
                connect(button, &QPushButton::clicked, this,
                        [this, character] { press([this, character] { keypad_.key(character); }); });
            }
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(txtScreen_, 1);
    layout->addWidget(txtMessage_);
    layout->addLayout(keys);

    // Set directly because refresh() runs only after a key, and the first prompt must be there
    // before that.
    txtMessage_->setText(fromStd(keypad_.prompt()));
    // Focus given to the window goes on to the screen, where the event filter listens.
    setFocusProxy(txtScreen_);
}

// Makes one keypad button as a child of the window; the caller places and connects it. The tool
// tip also serves as the accessible description, and an empty one sets neither.
QPushButton* frmCIFCal::makeKey(const char* name, const QString& text, const QString& toolTip)
{
    QPushButton* button = makeButton(this, name, text);
    if (!toolTip.isEmpty()) {
        button->setToolTip(toolTip);
        button->setAccessibleDescription(toolTip);
    }
    // Reachable by Tab, but a click leaves the keyboard with the screen.
    button->setFocusPolicy(Qt::TabFocus);
    // In a dialog an auto-default button can take Enter, which here belongs to the keypad.
    button->setAutoDefault(false);
    button->setMinimumWidth(24);
    return button;
}

void frmCIFCal::press(const std::function<void()>& step)
{
    // The lambda borrows step by reference, so it has to run before press() returns. The refresh
    // comes second, so it shows the state the step left behind.
    runCommand([&] {
        step();
        refresh();
    });
}

void frmCIFCal::refresh()
{
    txtScreen_->setPlainText(fromStd(keypad_.screenText()));
    txtMessage_->setText(fromStd(keypad_.prompt()));
    // Replacing the text puts the cursor back at the start, so it is moved to the end again to
    // keep the current entry in view.
    txtScreen_->moveCursor(QTextCursor::End);
    txtScreen_->ensureCursorVisible();
    // Brings the keyboard back to the screen after a button was reached by Tab and pressed.
    txtScreen_->setFocus(Qt::OtherFocusReason);
}

void frmCIFCal::miSave()
{
    runCommand([this] {
        dialogs().message(QStringLiteral("Calculator can not be saved"), kAppTitle, MessageIcon::Information);
    });
}

void frmCIFCal::miPrint()
{
    runCommand([this] {
        dialogs().message(QStringLiteral("Calculator can not be printed"), kAppTitle, MessageIcon::Information);
    });
}

void frmCIFCal::activated()
{
    // Typing is heard only while the screen has the focus.
    txtScreen_->setFocus(Qt::OtherFocusReason);
}

// Handles the screen's keyboard. Returning true keeps an event from the editor, returning false
// passes it on.
bool frmCIFCal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtScreen_)
        return DocumentWindow::eventFilter(watched, event);
    // Composed text from an input method does not come as key presses, so it is stopped
    // separately.
    if (event->type() == QEvent::InputMethod)
        return true;
    // Mouse, wheel, paint and key release events go on to the editor untouched.
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press([this] { keypad_.enter(); });
        return true;
    case Qt::Key_Backspace:
        press([this] { keypad_.back(); });
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        press([this] { keypad_.clear(); });
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Shift is left out of the test because some keyboard layouts need it for the digits. With
    // Ctrl, Alt or Meta held, a digit is a shortcut and not an entry.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1) {
        // A character outside Latin-1 becomes 0 here and fails the test for keypad characters
        // below.
        char character = text.front().toLatin1();
        // The keypad's decimal key gives "," where the keyboard layout says so.
        if (character == ',' && (key->modifiers() & Qt::KeypadModifier))
            character = '.';
        if ((character >= '0' && character <= '9') || character == '.' || character == '-') {
            press([this, character] { keypad_.key(character); });
            return true;
        }
    }
    // Anything else typed is dropped: the screen is never edited directly.
    return !isViewingKey(key);
}

} // namespace tv
