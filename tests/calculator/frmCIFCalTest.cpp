/*
 * Drives the interest calculator window through its real buttons and key events, then compares the
 * texts of its screen and prompt with expected lines. A calculation runs in a fixed order: choose
 * a factor, key the interest, Enter, key the periods, Enter, after which the result line joins the
 * history and the prompt asks for a function again. Most of the tests share a fixture that builds
 * a fresh window, while a table of key sequences is played on two windows side by side, one typed
 * and one clicked. The later tests cover focus, dialogs, captions, colours, key layout, tab order
 * and the window's place in an MDI area.
 */
#include <map>
#include <ostream>
#include <string>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "calculator/frmCIFCal.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

// Readable failure output for texts.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tv {
namespace {

using test::ScriptedDialogs;

// The ten blanks that stand before a result, so an expected line reads kTen + "1.6105".
const QString kTen = QStringLiteral("          ");

// GoogleTest builds a new fixture for each test, so a test starts with an empty screen and no
// recorded dialogs. Within one test the history grows, and expected texts must include the earlier
// calculations.
class CalculatorWindow : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can use screen and
    // message without checking them for null.
    void SetUp() override
    {
        window.resize(387, 360);
        window.show();
        window.activateWindow();
        // Focus belongs to the active window. Without this wait QApplication::focusWidget() could
        // still be null when the focus test compares it with the screen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        screen = test::find<QPlainTextEdit>(&window, QStringLiteral("txtScreen"));
        message = test::find<QLineEdit>(&window, QStringLiteral("txtMessage"));
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(message, nullptr);
    }

    // Returns what the lookup finds, so callers that read several properties check it for null
    // first.
    QPushButton* button(const char* name) { return test::find<QPushButton>(&window, name); }
    void click(const char* name) { test::click(&window, name); }
    // Sends the characters without modifiers, as from the main keyboard. A comma typed this way is
    // therefore not the keypad's decimal key.
    void type(const QString& text) { QTest::keyClicks(screen, text); }
    void press(Qt::Key key) { QTest::keyClick(screen, key); }

    // Must stay declared before window, which is constructed from it. Members are built in this
    // order and destroyed in reverse.
    ScriptedDialogs dialogs;
    frmCIFCal window{dialogs};
    // Looked up in SetUp and not owned here. Both pointers refer to widgets of window and are
    // valid as long as it is.
    QPlainTextEdit* screen = nullptr;
    QLineEdit* message = nullptr;
};

TEST_F(CalculatorWindow, ClickedCalculationShowsExpressionAndResult)
{
    EXPECT_EQ(screen->toPlainText(), QString());
    EXPECT_EQ(message->text(), "Select Function");

    click("butFP");
    EXPECT_EQ(message->text(), "Enter Interest Amount and Press Enter");
    click("but1");
    // The factor's opening "(F/P, " is already on the screen, and digits are added behind it
    // before any Enter.
    EXPECT_EQ(screen->toPlainText(), "(F/P, 1");
    click("but0");
    click("butEnter");
    // The first Enter closes the interest by adding "%, " and moves the prompt on to the periods.
    EXPECT_EQ(screen->toPlainText(), "(F/P, 10%, ");
    EXPECT_EQ(message->text(), "Enter Period Number and Press Enter");
    click("but5");
    click("butEnter");

    // The second Enter adds the bracket and the result on a line of its own: 1.1^5 = 1.61051,
    // shown to four decimals as 1.6105.
    EXPECT_EQ(screen->toPlainText(), "(F/P, 10%, 5)\n" + kTen + "1.6105\n");
    EXPECT_EQ(message->text(), "Select Function");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CalculatorWindow, EveryKeyButtonKeysItsCharacter)
{
    // Any factor would do, but one must be chosen first because keys do nothing while the prompt
    // asks for a function.
    click("butPA");
    for (const char* name :
         {"but0", "but1", "but2", "but3", "but4", "but5", "but6", "but7", "but8", "but9", "butDot", "butMinus"}) {
        click(name);
    }
    EXPECT_EQ(screen->toPlainText(), "(P/A, 0123456789.-");
    // Each Back takes one character, first the minus and then the dot. The entry accepts a minus
    // after digits, since its form is not judged while it is being keyed.
    click("butBack");
    click("butBack");
    EXPECT_EQ(screen->toPlainText(), "(P/A, 0123456789");
    click("butClear");
    // Clear removes the factor's opening text along with the digits, which leaves nothing because
    // no calculation was finished before.
    EXPECT_EQ(screen->toPlainText(), QString());
}

// Results: the 10 % table of engineering-economy textbooks, n = 10.
TEST_F(CalculatorWindow, EveryFactorButtonSelectsItsFactor)
{
    // The keys are pointers, so the map is ordered by address and not by name. The loop must not
    // rely on any sequence of factors. A/P and A/F are expected with five decimals, the other six
    // with four.
    const std::map<const char*, const char*> results = {
        {"butFP", "(F/P, 10%, 10)\n          2.5937\n"},  {"butPF", "(P/F, 10%, 10)\n          0.3855\n"},
        {"butPA", "(P/A, 10%, 10)\n          6.1446\n"},  {"butAP", "(A/P, 10%, 10)\n          0.16275\n"},
        {"butFA", "(F/A, 10%, 10)\n          15.9374\n"}, {"butAF", "(A/F, 10%, 10)\n          0.06275\n"},
        {"butPG", "(P/G, 10%, 10)\n          22.8913\n"}, {"butAG", "(A/G, 10%, 10)\n          3.7255\n"},
    };
    QString expected;
    // The expected text grows in the same pass that clicks the button, so the comparison holds
    // whatever order the map yields. It also proves that a new factor leaves the earlier results
    // in place.
    for (const auto& [name, lines] : results) {
        click(name);
        type(QStringLiteral("10"));
        // Return ends the interest and the keypad's Enter ends the periods, so both keys are shown
        // to act as Enter.
        press(Qt::Key_Return);
        type(QStringLiteral("10"));
        press(Qt::Key_Enter);
        expected += QString::fromLatin1(lines);
        EXPECT_EQ(screen->toPlainText(), expected) << name;
    }
}

TEST_F(CalculatorWindow, TypedKeysDriveTheKeypad)
{
    click("butAP");
    type(QStringLiteral("10"));
    press(Qt::Key_Return);
    type(QStringLiteral("1"));
    // The first Backspace turns "(A/P, 10%, 1" into "(A/P, 10%, ". The second finds no period
    // digit left, takes away the whole "%, " and reopens the interest.
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace); // back to the interest, prompt unchanged
    EXPECT_EQ(screen->toPlainText(), "(A/P, 10");
    EXPECT_EQ(message->text(), "Enter Period Number and Press Enter");
    // Entering the reopened interest again puts "%, " back, and the calculation then ends as if it
    // had never been interrupted.
    press(Qt::Key_Return);
    type(QStringLiteral("10"));
    press(Qt::Key_Return);
    EXPECT_EQ(screen->toPlainText(), "(A/P, 10%, 10)\n" + kTen + "0.16275\n");
}

TEST_F(CalculatorWindow, OtherTypedCharactersAreIgnored)
{
    click("butFP");
    // Of these characters just 1 and 2 are taken. The letters, the blank, the operators and the
    // main keyboard's comma leave no trace.
    type(QStringLiteral("1a 2+e,*/"));
    press(Qt::Key_Space);
    EXPECT_EQ(screen->toPlainText(), "(F/P, 12");
    // The keypad keeps the bare digits, without the factor text that the screen puts in front of
    // them.
    EXPECT_EQ(window.keypad().interestText(), "12");

    // Keys typed before any factor key nothing either.
    press(Qt::Key_Escape);
    // Digits, dot and minus are valid keys, so it is the missing factor after Escape that keeps
    // them off the screen.
    type(QStringLiteral("42.-"));
    EXPECT_EQ(screen->toPlainText(), QString());
}

// Typed keys act exactly as their buttons. Each row is keyed once on the
// keyboard (main keys, or the keypad) and once by clicking the buttons; both
// windows must show the same screen and prompt, and the screen the expected
// lines. Keys: digits, '.', '-', ',' (keypad decimal key), E = Enter,
// B = Backspace / Back, C = Escape / Clear, D = Delete / Clear.
// Expected values by hand: 1.075^2 = 1.155625; 0.95^2 = 0.9025;
// 1 / 1.105 = 0.904977; (A/P, -10 %, 10) = 1 / 18.679720 = 0.053534 (sum of
// 0.9^-k, k = 1..10); P/G at 0.0001 % over 2 periods = 1 / 1.000001^2, its
// limit n(n - 1)/2 = 1 to four decimals.
struct KeyRow {
    // Object name of the factor button, clicked in both windows before the keys are played.
    const char* factor;
    const char* keys;
    // True sends digits, dot, comma and minus with the keypad modifier, and E as Enter instead of
    // Return. It changes nothing for the clicked window.
    bool keypad;
    // The whole screen text after the last key, including the result line if the row completes a
    // calculation.
    const char* screen;
    const char* prompt;
};

const char* const kSelect = "Select Function";
const char* const kInterest = "Enter Interest Amount and Press Enter";
const char* const kPeriods = "Enter Period Number and Press Enter";

// "10.55BE1E" loses its last 5 and computes with 10.5. "10E1BBB" removes the 1, then the "%, ",
// then the 0, and ends on "(P/F, 1" with the period prompt still showing. Malformed numbers such
// as "--5" are accepted as keyed and answered with Error after the second Enter. 2147483648 is one
// more than a 32-bit signed integer holds and gives Out of Range. An empty interest counts as
// zero, so F/P over 5 periods is 1.0000.
const KeyRow kKeyRows[] = {
    {"butFP", "7.5E2E", false, "(F/P, 7.5%, 2)\n          1.1556\n", kSelect},
    {"butFP", "7.5E2E", true, "(F/P, 7.5%, 2)\n          1.1556\n", kSelect},
    {"butFP", "7,5E2E", true, "(F/P, 7.5%, 2)\n          1.1556\n", kSelect},
    {"butFP", "-5E2E", false, "(F/P, -5%, 2)\n          0.9025\n", kSelect},
    {"butFP", "-5E2E", true, "(F/P, -5%, 2)\n          0.9025\n", kSelect},
    {"butPF", "10.55BE1E", false, "(P/F, 10.5%, 1)\n          0.9050\n", kSelect},
    {"butPF", "10E1BBB", false, "(P/F, 1", kPeriods},
    {"butFP", "12.-C34", false, "", kSelect},
    {"butFP", "12.-D34", false, "", kSelect},
    {"butFP", "10E5D", true, "", kSelect},
    {"butFP", "--5E3E", false, "(F/P, --5%, 3)\n          Error\n", kSelect},
    {"butFP", "1.2.3E1E", false, "(F/P, 1.2.3%, 1)\n          Error\n", kSelect},
    {"butFP", "5-3E1E", true, "(F/P, 5-3%, 1)\n          Error\n", kSelect},
    {"butFP", "10E1.5.9E", false, "(F/P, 10%, 1.5.9)\n          Error\n", kSelect},
    {"butFP", ".E1E", false, "(F/P, .%, 1)\n          Error\n", kSelect},
    {"butFP", "10E2147483648E", true, "(F/P, 10%, 2147483648)\n          Out of Range\n", kSelect},
    {"butPA", "-99999999999999999999E1E", false, "(P/A, -99999999999999999999%, 1)\n          Out of Range\n", kSelect},
    {"butFP", "E5E", false, "(F/P, %, 5)\n          1.0000\n", kSelect},
    {"butAP", "-10E10E", false, "(A/P, -10%, 10)\n          0.05353\n", kSelect},
    {"butPG", ".0001E2E", true, "(P/G, .0001%, 2)\n          1.0000\n", kSelect},
};

// Plays a row's letters as key events on the screen. A character without a case of its own must be
// a digit, because the default branch turns it into a key by arithmetic.
void typeKeys(QWidget* screen, const char* keys, bool keypad)
{
    const Qt::KeyboardModifiers pad = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    for (const char* k = keys; *k != '\0'; ++k) {
        switch (*k) {
        case 'E':
            QTest::keyClick(screen, keypad ? Qt::Key_Enter : Qt::Key_Return, pad);
            break;
        case 'B':
            // Backspace, Escape and Delete go out without the keypad modifier even in keypad rows,
            // since their meaning here does not depend on it.
            QTest::keyClick(screen, Qt::Key_Backspace);
            break;
        case 'C':
            QTest::keyClick(screen, Qt::Key_Escape);
            break;
        case 'D':
            QTest::keyClick(screen, Qt::Key_Delete);
            break;
        case '.':
            QTest::keyClick(screen, Qt::Key_Period, pad);
            break;
        case ',':
            QTest::keyClick(screen, Qt::Key_Comma, pad);
            break;
        case '-':
            QTest::keyClick(screen, Qt::Key_Minus, pad);
            break;
        default:
            // Qt numbers the digit keys consecutively, so '7' - '0' = 7 leads from Key_0 to Key_7.
            QTest::keyClick(screen, static_cast<Qt::Key>(Qt::Key_0 + (*k - '0')), pad);
            break;
        }
    }
}

// Names the button that stands for a letter of KeyRow::keys. Escape and Delete share Clear, and
// dot and comma share the decimal button, so rows that differ in just these letters click the same
// buttons.
const char* buttonFor(char key)
{
    static const char* const digits[] = {"but0", "but1", "but2", "but3", "but4",
                                         "but5", "but6", "but7", "but8", "but9"};
    switch (key) {
    case 'E':
        return "butEnter";
    case 'B':
        return "butBack";
    case 'C':
    case 'D':
        return "butClear";
    case '.':
    case ',':
        return "butDot";
    case '-':
        return "butMinus";
    default:
        // The index is valid only for '0' to '9'. A new letter in the key table needs a case
        // above, and one in typeKeys as well.
        return digits[key - '0'];
    }
}

TEST(CalculatorKeys, TypedKeysActAsTheirButtons)
{
    for (const KeyRow& row : kKeyRows) {
        // Added to each failure, because the rows share these lines and a bare message would not
        // tell which one failed.
        const std::string label = std::string(row.factor) + " " + row.keys + (row.keypad ? " (keypad)" : "");
        // One recorder serves both windows, so the check at the end of the row covers dialogs from
        // either. It is declared first because both windows are constructed from it.
        ScriptedDialogs dialogs;
        frmCIFCal typed(dialogs);
        frmCIFCal clicked(dialogs);
        // The windows are shown but not waited for as active. The test sends its events straight
        // to a given widget and does not depend on which window has the focus.
        for (frmCIFCal* w : {&typed, &clicked}) {
            w->resize(387, 360);
            w->show();
        }
        auto* typedScreen = test::find<QPlainTextEdit>(&typed, QStringLiteral("txtScreen"));
        auto* clickedScreen = test::find<QPlainTextEdit>(&clicked, QStringLiteral("txtScreen"));
        ASSERT_TRUE(typedScreen && clickedScreen);

        test::click(&typed, row.factor);
        typeKeys(typedScreen, row.keys, row.keypad);
        test::click(&clicked, row.factor);
        // The same letters again, now as mouse clicks. The button is looked up for each letter,
        // and a missing one ends the test before the click could use a null pointer.
        for (const char* k = row.keys; *k != '\0'; ++k) {
            auto* button = test::find<QPushButton>(&clicked, buttonFor(*k));
            ASSERT_NE(button, nullptr) << label;
            QTest::mouseClick(button, Qt::LeftButton);
        }

        const QString typedPrompt = test::text(&typed, QStringLiteral("txtMessage"));
        const QString clickedPrompt = test::text(&clicked, QStringLiteral("txtMessage"));
        // Both screens are compared with the row and not merely with each other, so a mistake
        // common to typing and clicking is still noticed.
        EXPECT_EQ(typedScreen->toPlainText(), QString::fromLatin1(row.screen)) << label;
        EXPECT_EQ(clickedScreen->toPlainText(), QString::fromLatin1(row.screen)) << label;
        EXPECT_EQ(typedPrompt, QString::fromLatin1(row.prompt)) << label;
        EXPECT_EQ(clickedPrompt, QString::fromLatin1(row.prompt)) << label;
        // Equal texts do not prove equal states: after Back into the interest the prompt still
        // asks for periods. Comparing the states covers what the screen and prompt leave open.
        EXPECT_EQ(typed.keypad().state(), clicked.keypad().state()) << label;
        EXPECT_TRUE(dialogs.calls().empty()) << label;
    }
}

TEST_F(CalculatorWindow, EscapeClearsTheEntryAndKeepsTheHistory)
{
    click("butFP");
    type(QStringLiteral("10"));
    press(Qt::Key_Return);
    type(QStringLiteral("5"));
    press(Qt::Key_Return);
    click("butPF");
    type(QStringLiteral("7"));
    // The unfinished "(P/F, 7" disappears as a whole, while the completed F/P lines above it stay.
    press(Qt::Key_Escape);
    EXPECT_EQ(screen->toPlainText(), "(F/P, 10%, 5)\n" + kTen + "1.6105\n");
    EXPECT_EQ(message->text(), "Select Function");
    EXPECT_EQ(window.keypad().state(), CalculatorKeypad::kSelectFunction);
}

// After Clear (its button, Escape or Delete) or Back past the interest, the
// prompt asks for a function: typed digits and Enter do nothing until one is
// chosen, then work for it.
TEST_F(CalculatorWindow, AfterClearThePromptAsksForAFunctionAndKeysWaitForIt)
{
    // Five ways of leaving an entry, two by button and three by key. In a row with a button the
    // key is a placeholder that is never sent.
    const struct {
        const char* button; // clicked, or null for the key
        Qt::Key key;
        // False for Back, which would otherwise remove the digit and stay in the entry instead of
        // leaving it.
        bool keyInterest; // an interest digit keyed first (Back needs none to leave the entry)
    } ends[] = {{"butClear", Qt::Key_unknown, true},
                {nullptr, Qt::Key_Escape, true},
                {nullptr, Qt::Key_Delete, true},
                {"butBack", Qt::Key_unknown, false},
                {nullptr, Qt::Key_Backspace, false}};
    // One window serves the five rows, so finished calculations pile up and each row compares with
    // the results of those before it.
    QString history;
    for (const auto& e : ends) {
        SCOPED_TRACE(e.button ? std::string(e.button) : "key " + std::to_string(int(e.key)));
        click("butPA");
        if (e.keyInterest)
            type(QStringLiteral("7"));
        if (e.button)
            click(e.button);
        else
            press(e.key);
        EXPECT_EQ(message->text(), "Select Function");
        EXPECT_EQ(screen->toPlainText(), history);
        // A complete interest and period entry is typed without a factor. If any of it were kept,
        // the screen or the prompt would change here, or the calculation below would come out
        // differently.
        type(QStringLiteral("12"));
        press(Qt::Key_Return);
        type(QStringLiteral("3"));
        press(Qt::Key_Return);
        EXPECT_EQ(screen->toPlainText(), history); // nothing keyed, nothing computed
        EXPECT_EQ(message->text(), "Select Function");

        click("butFP");
        EXPECT_EQ(message->text(), "Enter Interest Amount and Press Enter");
        type(QStringLiteral("10"));
        press(Qt::Key_Return);
        EXPECT_EQ(message->text(), "Enter Period Number and Press Enter");
        type(QStringLiteral("2"));
        press(Qt::Key_Return);
        // 1.1^2 = 1.21, shown as 1.2100. The digits 12 and 3 typed before the factor have no part
        // in it.
        history += "(F/P, 10%, 2)\n" + kTen + "1.2100\n";
        EXPECT_EQ(screen->toPlainText(), history);
        EXPECT_EQ(message->text(), "Select Function");
    }
}

TEST_F(CalculatorWindow, AFailedFactorShowsErrorAndGoesOn)
{
    // P/A fails with an empty interest and A/P with empty periods, whereas F/P accepts an empty
    // interest as zero: 1^2.5 = 1. The next factor can be chosen straight after an Error, without
    // Clear.
    click("butPA");
    press(Qt::Key_Return);
    type(QStringLiteral("5"));
    press(Qt::Key_Return);
    click("butAP");
    click("but5");
    click("butEnter");
    click("butEnter");
    click("butFP");
    click("butEnter");
    click("but2");
    click("butDot");
    click("but5");
    click("butEnter");
    EXPECT_EQ(screen->toPlainText(), "(P/A, %, 5)\n" + kTen + "Error\n" + "(A/P, 5%, )\n" + kTen + "Error\n" +
                                         "(F/P, %, 2.5)\n" + kTen + "1.0000\n");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CalculatorWindow, ScreenKeepsTheFocusWithTheCaretAtTheEnd)
{
    for (const char* name : {"butFP", "but1", "but0", "butEnter", "but5", "butEnter", "butPG", "but3"}) {
        click(name);
        EXPECT_EQ(QApplication::focusWidget(), screen) << name;
        // characterCount() includes the final paragraph separator, so the last caret position is
        // one less. An empty document counts 1 and has its caret at 0.
        EXPECT_EQ(screen->textCursor().position(), screen->document()->characterCount() - 1) << name;
    }
    // A button reached by Tab and pressed with Space gives the focus back.
    QPushButton* dot = button("butDot");
    // The focus has to be moved to the button first, since Space sent to the screen is ignored as
    // a key.
    dot->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dot, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), screen);
    EXPECT_TRUE(screen->toPlainText().endsWith("(P/G, 3."));
}

TEST_F(CalculatorWindow, SaveAndPrintAnswerThatTheyCannot)
{
    window.miSave();
    window.miPrint();
    // Fatal, because the lines below index both entries and would read past the end if a call had
    // not been recorded.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const auto& save = dialogs.calls()[0];
    EXPECT_EQ(save.kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(save.text, "Calculator can not be saved");
    EXPECT_EQ(save.title, "TIMEVAL");
    EXPECT_EQ(save.icon, MessageIcon::Information);
    const auto& print = dialogs.calls()[1];
    EXPECT_EQ(print.kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(print.text, "Calculator can not be printed");
    EXPECT_EQ(print.title, "TIMEVAL");
    EXPECT_EQ(print.icon, MessageIcon::Information);
    // The two refusals leave the screen as it was, here still empty.
    EXPECT_EQ(screen->toPlainText(), QString());
}

TEST_F(CalculatorWindow, ControlsCarryTheirTextsAndToolTips)
{
    EXPECT_EQ(window.windowTitle(), "Interest Calculator");
    struct Key {
        const char* name;
        const char* text;
        const char* toolTip;
    };
    const Key keys[] = {
        {"butFP", "F/P", "Compound Amount"},
        {"butPF", "P/F", "Present Worth"},
        {"butPA", "P/A", "Present Worth"},
        {"butAP", "A/P", "Capital Recovery"},
        {"butFA", "F/A", "Compound Amount"},
        {"butAF", "A/F", "Sinking Fund"},
        {"butPG", "P/G", "Gradient Present Worth"},
        {"butAG", "A/G", "Gradient Uniform Series"},
        {"butDot", ".", ""},
        {"butMinus", "-", ""},
        {"butEnter", "Enter", ""},
        {"butBack", "Back", ""},
        {"butClear", "Clear", ""},
    };
    // The accessible name must equal the caption. An empty tool tip in the table means the button
    // must have none.
    for (const Key& k : keys) {
        QPushButton* b = button(k.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), k.text) << k.name;
        EXPECT_EQ(b->toolTip(), k.toolTip) << k.name;
        EXPECT_EQ(b->accessibleName(), k.text) << k.name;
    }
    for (int d = 0; d <= 9; ++d) {
        // Holds the name for the whole pass, so the pointer from constData() stays valid during
        // the lookup.
        const QByteArray name = "but" + QByteArray::number(d);
        QPushButton* b = button(name.constData());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::number(d));
        EXPECT_EQ(b->accessibleName(), QString::number(d));
    }
    EXPECT_FALSE(screen->accessibleName().isEmpty());
    EXPECT_FALSE(message->accessibleName().isEmpty());
    EXPECT_TRUE(screen->isReadOnly());
    EXPECT_TRUE(message->isReadOnly());
    EXPECT_EQ(screen->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(CalculatorWindow, TextBoxesAreGreenWithAFixedPitchFont)
{
    // The Terminal font is not installed on every platform. The expected font follows what the
    // machine offers, either Terminal at 9 points or the system's fixed-pitch font.
    const bool hasTerminal = QFontDatabase::families().contains(QStringLiteral("Terminal"), Qt::CaseInsensitive);
    const QFont expected =
        hasTerminal ? QFont(QStringLiteral("Terminal"), 9) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The casts give both elements the same type, which the braced list needs in order to be
    // deduced.
    for (QWidget* box : {static_cast<QWidget*>(screen), static_cast<QWidget*>(message)}) {
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(192, 255, 192)) << box->objectName().toStdString();
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 64, 0)) << box->objectName().toStdString();
        EXPECT_EQ(box->font().family(), expected.family());
        EXPECT_EQ(box->font().pointSizeF(), expected.pointSizeF());
    }
}

TEST_F(CalculatorWindow, KeysStandInFiveRows)
{
    // Each inner array is one row from left to right, with nullptr for a cell that has no button
    // of its own.
    const char* rows[5][6] = {
        {nullptr, nullptr, "butBack", nullptr, "butClear", nullptr},
        {"butFP", "butPF", "but7", "but8", "but9", nullptr},
        {"butAF", "butFA", "but4", "but5", "but6", nullptr},
        {"butAP", "butPA", "but1", "but2", "but3", nullptr},
        {"butPG", "butAG", "but0", "butDot", "butMinus", "butEnter"},
    };
    const QRect seven = button("but7")->geometry();
    const QRect nine = button("but9")->geometry();
    EXPECT_GT(message->geometry().top(), screen->geometry().bottom());
    EXPECT_GT(seven.left(), 0);
    // Starts at the prompt's lower edge, so the first row is held to the same rule as the others:
    // it must begin below whatever stands above it.
    int previousTop = message->geometry().bottom();
    for (const auto& row : rows) {
        // -1 means that no button of this row has been seen yet. The first one sets the top that
        // the rest must share, which works even when the row starts with empty cells.
        int top = -1;
        int previousRight = -1;
        for (const char* name : row) {
            if (name == nullptr)
                continue;
            const QRect r = button(name)->geometry();
            if (top < 0)
                top = r.top();
            EXPECT_EQ(r.top(), top) << name;
            // The left edge must lie beyond the previous button's right edge, so the order is
            // checked and overlaps are ruled out together.
            EXPECT_GT(r.left(), previousRight) << name;
            previousRight = r.right();
        }
        EXPECT_GT(top, previousTop);
        previousTop = top;
    }
    // Back and Clear together span the three digit columns, each about a
    // key and a half wide.
    const QRect back = button("butBack")->geometry();
    const QRect clear = button("butClear")->geometry();
    EXPECT_EQ(back.left(), seven.left());
    EXPECT_EQ(clear.right(), nine.right());
    // Two buttons across three columns are 1.5 keys wide plus half a gap. With keys of 40 and gaps
    // of 6 pixels that is (132 - 6) / 2 = 63 against 60, and the tolerance of 4 absorbs the
    // difference.
    EXPECT_NEAR(back.width(), 1.5 * seven.width(), 4.0);
    EXPECT_NEAR(clear.width(), 1.5 * seven.width(), 4.0);
}

TEST_F(CalculatorWindow, TabOrderFollowsReadingOrder)
{
    const char* order[] = {"txtMessage", "butBack", "butClear", "butFP", "butPF", "but7",   "but8",     "but9",
                           "butAF",      "butFA",   "but4",     "but5",  "but6",  "butAP",  "butPA",    "but1",
                           "but2",       "but3",    "butPG",    "butAG", "but0",  "butDot", "butMinus", "butEnter"};
    // The walk begins at the screen, so the screen itself is not in the list and the prompt must
    // be the first stop after it.
    QWidget* w = screen;
    for (const char* name : order) {
        w = w->nextInFocusChain();
        // The focus chain also holds widgets that Tab does not stop at. They are passed over, as
        // Qt does when the user presses Tab.
        while (w != nullptr && !(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), name);
    }
}

TEST(CalculatorInMdi, SubWindowOffersNoMaximiseButton)
{
    ScriptedDialogs dialogs;
    QMdiArea area;
    // The area takes ownership through the sub-window, so there is no delete here. The dialogs are
    // declared before the area and thus outlive the calculator.
    auto* calculator = new frmCIFCal(dialogs);
    QMdiSubWindow* sub = area.addSubWindow(calculator);
    area.show();
    sub->show();
    // The flags are read from the sub-window that frames the calculator, as that is where the
    // title bar buttons belong.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(sub->windowTitle(), "Interest Calculator");
}

} // namespace
} // namespace tv
