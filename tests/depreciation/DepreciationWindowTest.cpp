/*
 * Drives the depreciation window through its widgets and through miOpen, miSave and miPrint, and
 * checks the grid rows, messages, file bytes and printed texts that come out. The fixture gives
 * each test a fresh window, a temporary folder and one ScriptedDialogs object, which both answers
 * the window's dialogs and records them. An answer is therefore queued before the call that raises
 * the dialog, and the record is read after it. Many tests run a table of cases through one window,
 * so state passes from case to case and the record is cleared where a case counts its messages. A
 * recurring pattern is to compute one straight line schedule first and then show that a refused
 * request leaves it standing.
 */
#include <functional>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "depreciation/frmDepreciation.h"
#include "platform/FlexGrid.h"
#include "platform/QtPrintJob.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::readBytes;
using test::ScriptedDialogs;
using test::writeBytes;
using Kind = ScriptedDialogs::Kind;

// The boxes and the window take the desktop palette's colours: a box the
// method does not use shows the window's colour in its field.
QColor kEnabled()
{
    // Asked for at each call, because the palette belongs to the running application; a constant
    // at namespace scope would be initialised before main has created one.
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}
// The expected field colour of a box that is switched off. It takes the Window role, while field()
// reads the Base role, so the two agree only if the window has given its disabled boxes the
// window's colour as their Base.
QColor kDisabled()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::Window);
}
// Without a named group the palette's current group is used, which is what a plain painted window
// background shows.
QColor kGrey()
{
    return QApplication::palette().color(QPalette::Window);
}
// The colour a box's field is painted in, for its state.
QColor field(const QLineEdit* box)
{
    // The group follows the box's own enabled state and not whether its window is active, so the
    // result does not change when another window takes the activation. Base is the role a line
    // edit fills its field with.
    return box->palette().color(box->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
}

// The five method buttons, walked after each click to see that exactly the clicked one is checked.
const char* const kOptions[] = {"rdoSL", "rdoSOYD", "rdoDB", "rdoDDB", "rdoMACRS"};

// One real window, shown offscreen, with scripted dialogs.
class DepreciationWindow : public testing::Test {
protected:
    // If the wait in open() fails, the fatal failure counts against SetUp, and gtest then skips
    // the test body.
    void SetUp() override { open(w); }

    // Static and given the window as a parameter, so a test can also bring up a second window of
    // its own. It returns void because ASSERT_TRUE leaves by a plain return; that return ends this
    // function, not its caller.
    static void open(frmDepreciation& window)
    {
        window.show();
        // The tests on focus depend on this: QApplication::focusWidget() gives null while no
        // window of the application is active. Activation arrives through the event loop, hence
        // the wait that follows.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    QRadioButton* option(const char* name) { return find<QRadioButton>(name); }
    FlexGrid* grid() { return find<FlexGrid>("theGrid"); }

    // Without a second argument the lookup is in the fixture's window. Tests that build another
    // window pass its address, since box(), option() and grid() look in w alone.
    template <typename T> T* find(const char* name, frmDepreciation* window = nullptr)
    {
        return test::find<T>(window ? window : &w, name);
    }

    // Types into an enabled box; a disabled box keeps a text as if typed
    // before its method was left.
    void enter(const char* name, const QString& text)
    {
        QLineEdit* edit = box(name);
        // Typed keys go in at the cursor, so a text left by an earlier case would otherwise be
        // joined to the new one. With an empty text the box simply ends up empty.
        edit->clear();
        // Key events have no effect on a disabled widget, while setText() works whatever the
        // state. The enabled path goes through the keyboard, so the text arrives as a user would
        // type it.
        if (edit->isEnabled())
            QTest::keyClicks(edit, text);
        else
            edit->setText(text);
    }

    void click(const char* name) { test::click(&w, name); }

    // Sets up one whole calculation. The method is chosen first because that switches the boxes on
    // or off, and enter() picks typing or setText() by that state: under rdoDB the factor is typed
    // and the salvage is set, under rdoSL it is the other way round. All four boxes are
    // overwritten, with the factor emptied if none is given, so no text carries over from the call
    // before.
    void calculate(const char* method, const QString& cost, const QString& salvage, const QString& life,
                   const QString& factor = {})
    {
        click(method);
        enter("txtInitialCost", cost);
        enter("txtSalvageValue", salvage);
        enter("txtPeriods", life);
        enter("txtDB", factor);
        click("butCalculate");
    }

    // Data rows as "period|depreciation|book value".
    QStringList gridRows() { return test::gridRows(*grid()); }

    // Passes only if exactly one message was recorded since the last clearCalls(), so a second
    // message or a leftover fails it too. The size is asserted rather than expected, because the
    // lines below index the first element.
    void expectOnlyMessage(const QString& text, MessageIcon icon)
    {
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].title, "TIMEVAL");
        EXPECT_EQ(messages[0].icon, icon);
    }

    // Declared before the window that is built on it: members are made in this order and destroyed
    // in reverse, so the dialogs outlive the window.
    ScriptedDialogs dialogs;
    frmDepreciation w{dialogs};
    // A new fixture object is made for each test, so each starts with an empty folder, which is
    // removed with its contents when the fixture goes.
    QTemporaryDir dir;
};

// Straight line for cost 1000, salvage 100 and life 3: (1000 - 100) / 3 = 300 a period, from 1000
// down to the salvage. Period 0 is the state before any depreciation. Several tests compute these
// rows first and compare against them again after a refused request.
const QStringList kSlRows = {"0|0.00|1000.00", "1|300.00|700.00", "2|300.00|400.00", "3|300.00|100.00"};

TEST_F(DepreciationWindow, ControlsCaptionsAndStartState)
{
    struct Caption {
        const char* name;
        const char* text;
    };
    const Caption options[] = {
        {"rdoSL", "Straight Line (SL)"},
        {"rdoSOYD", "Sum of Years Digits (SOYD)"},
        {"rdoDB", "Declining Balance (DB)"},
        {"rdoDDB", "Double Declining Balance (DDB)"},
        {"rdoMACRS", "Modified Accelerated Cost Recovery System (MACRS)"},
    };
    QGroupBox* frame = find<QGroupBox>("Frame1");
    EXPECT_EQ(frame->title(), "Depreciation Methods");
    for (const Caption& c : options) {
        QRadioButton* button = option(c.name);
        EXPECT_EQ(button->text(), c.text);
        EXPECT_EQ(button->accessibleName(), c.text);
        EXPECT_EQ(button->parentWidget(), frame);
        EXPECT_EQ(button->isChecked(), QString(c.name) == "rdoSL");
        // No patch of another colour behind the button: the frame shows
        // through it as it does below the last one.
        EXPECT_FALSE(button->autoFillBackground());
        // The frame is rendered together with its children. Button geometry is in the coordinates
        // of its parent, checked above to be this frame, so at a device pixel ratio of 1 it can
        // index the image directly. Two pixels of the same column are compared, one inside the
        // button near its right edge and one 4 pixels above the frame's lower edge.
        const QImage painted = frame->grab().toImage();
        const QRect place = button->geometry();
        EXPECT_EQ(QColor(painted.pixel(place.right() - 2, place.center().y())),
                  QColor(painted.pixel(place.right() - 2, frame->height() - 4)))
            << c.name;
    }
    EXPECT_EQ(box("txtDB")->parentWidget(), frame);
    const Caption labels[] = {{"Label1", "Initial Cost"}, {"Label2", "Salvage Value"}, {"Label3", "Life"}};
    const char* const boxes[] = {"txtInitialCost", "txtSalvageValue", "txtPeriods"};
    // Label and box are paired by index, so the two arrays must keep the same order and length.
    for (int i = 0; i < 3; ++i) {
        QLabel* label = find<QLabel>(labels[i].name);
        EXPECT_EQ(label->text(), labels[i].text);
        // The buddy ties a label to its box for keyboard focus, and the accessible name repeats
        // the caption for screen readers. Both are checked against the same table, so a changed
        // caption has to change in both places.
        EXPECT_EQ(label->buddy(), box(boxes[i]));
        EXPECT_EQ(box(boxes[i])->accessibleName(), labels[i].text);
        // The inputs stand above the grid, below the frame.
        EXPECT_GT(box(boxes[i])->y(), frame->geometry().bottom());
        EXPECT_LT(box(boxes[i])->geometry().bottom(), grid()->y());
    }
    EXPECT_EQ(find<QPushButton>("butCalculate")->text(), "Calculate");
    EXPECT_LT(find<QPushButton>("butCalculate")->geometry().bottom(), grid()->y());
    for (const char* name : {"txtDB", "txtInitialCost", "txtSalvageValue", "txtPeriods"})
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;

    // The window opens on Straight Line, which takes a salvage value but no factor, so one box
    // starts disabled and the other enabled.
    EXPECT_FALSE(box("txtDB")->isEnabled());
    EXPECT_EQ(field(box("txtDB")), kDisabled());
    EXPECT_TRUE(box("txtSalvageValue")->isEnabled());
    EXPECT_EQ(field(box("txtSalvageValue")), kEnabled());

    EXPECT_EQ(w.palette().color(QPalette::Window), kGrey());
    // A pixel as painted is checked besides the palette entry, because the entry alone would not
    // tell if something else were drawn over the background.
    EXPECT_EQ(QColor(w.grab().toImage().pixel(2, 2)), kGrey());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    // Compared whole, padding blanks included. The bars separate the three captions, which matches
    // the column count below.
    EXPECT_EQ(grid()->formatString(), "Period              |Depreciation        |Book Value          ");
    EXPECT_EQ(grid()->cols(), 3);
    EXPECT_EQ(grid()->rows(), 2); // the header and one empty row
    EXPECT_EQ(grid()->cellText(1, 0), "");
    EXPECT_TRUE(w.schedule().empty());
}

// Inside a QMdiArea the title bar belongs to the QMdiSubWindow that addSubWindow() wraps around
// the widget, so the flags are read from that frame and not from the form. No fixture is used, as
// its window is a top-level one.
TEST(DepreciationWindowFrame, InTheDocumentAreaItHasNoMaximizeButton)
{
    ScriptedDialogs dialogs;
    QMdiArea area;
    // Allocated with new because the sub-window takes ownership and deletes it along with the
    // area. The area is declared after the dialogs, so the form is gone before the dialogs are.
    auto* window = new frmDepreciation(dialogs);
    QMdiSubWindow* frame = area.addSubWindow(window);
    area.show();
    frame->show();
    const Qt::WindowFlags flags = frame->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->widget(), window);
}

TEST_F(DepreciationWindow, TabOrderFollowsReadingOrder)
{
    // The expected stops from the first input to the grid. The factor box is not among them: the
    // window is still on Straight Line, where that box is disabled and Tab passes it by.
    const char* const chain[] = {"txtInitialCost", "txtSalvageValue", "txtPeriods", "butCalculate", "theGrid"};
    box("txtInitialCost")->setFocus();
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        // Each Tab goes to the widget that has the focus at that moment, so one wrong link also
        // sends the steps after it off the expected chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), chain[i]);
    }
}

TEST_F(DepreciationWindow, OptionButtonsSetTheFactorAndSalvageBoxes)
{
    struct Case {
        const char* option;
        bool factor;
        bool salvage;
        bool focusToFactor;
    };
    // The order of the rows matters, as each click starts from the state the one before left.
    // rdoDB stands first and last so that it is reached once from rdoSL, with the salvage box on,
    // and once from rdoMACRS, with both boxes off.
    const Case cases[] = {
        {"rdoDB", true, false, true},    {"rdoSL", false, true, false},     {"rdoDDB", false, false, false},
        {"rdoSOYD", false, true, false}, {"rdoMACRS", false, false, false}, {"rdoDB", true, false, true},
    };
    // Gives the loop something to lose: a computed schedule and a text in each box, which must
    // survive all six clicks.
    calculate("rdoSL", "1000", "100", "3");
    // Set directly, since the factor box is disabled under Straight Line and would not take typed
    // keys.
    box("txtDB")->setText("2.5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // click() leaves the focus where it was, so any move is the window's.
        box("txtPeriods")->setFocus();
        option(c.option)->click();
        for (const char* name : kOptions)
            EXPECT_EQ(option(name)->isChecked(), QString(name) == c.option);
        EXPECT_EQ(box("txtDB")->isEnabled(), c.factor);
        EXPECT_EQ(field(box("txtDB")), c.factor ? kEnabled() : kDisabled());
        EXPECT_EQ(box("txtSalvageValue")->isEnabled(), c.salvage);
        EXPECT_EQ(field(box("txtSalvageValue")), c.salvage ? kEnabled() : kDisabled());
        // Declining Balance alone moves the focus, to the factor box it has just enabled; with the
        // other methods the focus stays on the life box where the loop put it.
        EXPECT_EQ(QApplication::focusWidget(), c.focusToFactor ? box("txtDB") : box("txtPeriods"));
        // Nothing else changes: texts, schedule and grid stay.
        EXPECT_EQ(box("txtSalvageValue")->text(), "100");
        EXPECT_EQ(box("txtDB")->text(), "2.5");
        EXPECT_EQ(gridRows(), kSlRows);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// The boxes are checked in the order cost, life, salvage, factor, and the first bad one gives the
// single message. With cost 1000 and both life and salvage empty, for instance, the life is named.
// Salvage and factor count only for the methods that read them.
TEST_F(DepreciationWindow, CalculateValidatesInOrder)
{
    struct Case {
        const char* option;
        const char* cost;
        const char* salvage;
        const char* life;
        const char* factor;
        const char* message;
    };
    const char* const cost = "Please enter valid Initial Cost";
    const char* const life = "Please enter valid Life period";
    const char* const salvage = "Please enter valid Salvage Value";
    const char* const factor = "Please enter valid Declining Balance factor";
    // A number written for reading gets the plain form under the message.
    const std::string hint = "\nType amounts as plain numbers, for example 1000 or -1000.50.";
    // These strings own the characters that the c_str() pointers in the table refer to, so they
    // must be declared before it and stay unchanged while the loop runs.
    const std::string costHinted = cost + hint;
    const std::string salvageHinted = salvage + hint;
    const char* const partLife = "A life must be a whole number of periods";
    const std::string range = ": an amount must lie between -922337203685477 and 922337203685477";
    const std::string costOutOfRange = cost + range;
    const std::string salvageOutOfRange = salvage + range;
    // Three kinds of bad amount are told apart. A number with a separator, currency sign or inner
    // blank gets the hint on plain numbers; text that is no number, such as abc or 1e400x, gets
    // the bare message; a well-formed number that is too large gets the range. -1e309 belongs to
    // the last kind although it does not even fit a double. An oversized factor gets the bare
    // message, as the range is about amounts.
    const Case cases[] = {
        {"rdoSL", "", "", "", "", cost},
        {"rdoSL", "abc", "100", "3", "", cost},
        {"rdoMACRS", "100,000", "", "3", "", costHinted.c_str()},
        {"rdoSL", "$1000", "100", "3", "", costHinted.c_str()},
        {"rdoSL", "1e20", "100", "3", "", costOutOfRange.c_str()}, // beyond the range of amounts
        {"rdoSL", "-1e309", "100", "3", "", costOutOfRange.c_str()},
        {"rdoSL", "1e400x", "100", "3", "", cost},
        {"rdoSL", "1000", "", "", "", life},
        {"rdoSOYD", "1000", "", "", "", life},
        {"rdoDB", "1000", "", "", "", life},
        {"rdoDDB", "1000", "", " ", "", life},
        {"rdoMACRS", "1000", "", "x", "", life},
        {"rdoSL", "1000", "100", "-1", "", life}, // a negative life
        {"rdoSL", "1000", "100", "40000", "", life}, // beyond 16 bits
        {"rdoSL", "1000", "100", "2.5", "", partLife}, // never rounded to 2
        {"rdoMACRS", "1000", "", "3.5", "", partLife},
        {"rdoSL", "1000", "", "3", "", salvage},
        {"rdoSOYD", "1000", "1 00", "3", "", salvageHinted.c_str()},
        {"rdoSL", "1000", "1e20", "3", "", salvageOutOfRange.c_str()},
        {"rdoDB", "1000", "", "3", "", factor}, // the salvage is not read
        {"rdoDB", "1000", "", "3", "1.5x", factor},
        {"rdoDB", "1000", "", "3", "1e400", factor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " cost '" << c.cost << "' salvage '" << c.salvage << "' life '"
                                        << c.life << "' factor '" << c.factor << "'");
        // One window serves the whole table, so the message of the row before has to go before
        // exactly one is expected.
        dialogs.clearCalls();
        calculate(c.option, c.cost, c.salvage, c.life, c.factor);
        expectOnlyMessage(c.message, MessageIcon::Information);
        // No row of the table gives a valid calculation, so the grid must still have just its
        // header and one empty row.
        EXPECT_EQ(grid()->rows(), 2);
        EXPECT_TRUE(w.schedule().empty());
    }
}

// A straight line salvage above the cost is warned of once for those inputs,
// then computed; other inputs above the cost warn again.
TEST_F(DepreciationWindow, StraightLineSalvageAboveTheCostWarnsOnce)
{
    const QString warning = QStringLiteral("The salvage value is above the initial cost, so the straight line "
                                           "depreciation is negative: the book value rises each period.");
    // The sequence is the test: the second and fourth steps repeat the inputs before them and must
    // stay silent, while the third changes the salvage from 1300 to 1600 and must warn again. The
    // fifth has its salvage below the cost.
    const struct {
        const char* method;
        const char* cost;
        const char* salvage;
        bool warns;
    } steps[] = {
        {"rdoSL", "1000", "1300", true},  {"rdoSL", "1000", "1300", false}, {"rdoSL", "1000", "1600", true},
        {"rdoSL", "1000", "1600", false}, {"rdoSL", "1000", "100", false},  {"rdoSOYD", "1000", "1300", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.method << " " << step.cost << " " << step.salvage);
        dialogs.clearCalls();
        calculate(step.method, QString::fromLatin1(step.cost), QString::fromLatin1(step.salvage), QStringLiteral("3"));
        if (step.warns) {
            expectOnlyMessage(warning, MessageIcon::Warning);
        } else if (std::string(step.method) == "rdoSL") {
            EXPECT_TRUE(dialogs.messages().empty());
        }
        // Life 3 gives periods 0 to 3. Asserted for the warned steps as well, so the warning
        // informs and does not stop the calculation.
        ASSERT_EQ(w.schedule().size(), 4u); // computed all the same
    }
    dialogs.clearCalls();
    // (1000 - 1300) / 3 = -100 a period, and taking away a negative amount raises the book value
    // from 1000 to 1300, the salvage.
    calculate("rdoSL", QStringLiteral("1000"), QStringLiteral("1300"), QStringLiteral("3"));
    EXPECT_EQ(gridRows(),
              (QStringList{"0|0.00|1000.00", "1|-100.00|1100.00", "2|-100.00|1200.00", "3|-100.00|1300.00"}));
}

TEST_F(DepreciationWindow, CalculateShowsTheSchedule)
{
    struct Case {
        const char* option;
        const char* cost;
        const char* salvage;
        const char* life;
        const char* factor;
        // The expected rows start at period 0, so a life of n gives n + 1 of them and a life of 0
        // just the starting row. MACRS runs one period longer: life 3 ends with period 4, whose
        // 74.10 brings the book value to 0.
        QStringList rows;
    };
    // Sum of Years Digits for life 3 divides by 1 + 2 + 3 = 6, so the 900 to write off falls as
    // 3/6, 2/6 and 1/6: 450, 300, 150. Declining Balance with factor 1.5 and life 5 takes 1.5 / 5
    // = 30 % of the current book value: 300 of 1000, then 210 of 700. Double Declining Balance
    // with life 4 takes 2 / 4 = 50 % and stops after the fourth period at 62.50, not at zero.
    const Case cases[] = {
        {"rdoSL", "1000", "100", "3", "", kSlRows},
        {"rdoSL", " 1000 ", "100", "3", "junk", kSlRows}, // the factor is not read
        {"rdoSOYD",
         "1000",
         "100",
         "3",
         "",
         {"0|0.00|1000.00", "1|450.00|550.00", "2|300.00|250.00", "3|150.00|100.00"}},
        {"rdoDB",
         "1000",
         "junk",
         "5",
         "1.5",
         {"0|0.00|1000.00", "1|300.00|700.00", "2|210.00|490.00", "3|147.00|343.00", "4|102.90|240.10",
          "5|72.03|168.07"}},
        {"rdoDDB",
         "1000",
         "",
         "4",
         "",
         {"0|0.00|1000.00", "1|500.00|500.00", "2|250.00|250.00", "3|125.00|125.00", "4|62.50|62.50"}},
        {"rdoMACRS",
         "1000",
         "",
         "3",
         "",
         {"0|0.00|1000.00", "1|333.30|666.70", "2|444.50|222.20", "3|148.10|74.10", "4|74.10|0.00"}},
        {"rdoSL", "1000", "0", "3", "", {"0|0.00|1000.00", "1|333.33|666.67", "2|333.33|333.33", "3|333.33|0.00"}},
        {"rdoSL", "1000", "100", "0", "", {"0|0.00|1000.00"}},
        {"rdoDDB", "1000", "", "0", "", {"0|0.00|1000.00"}},
        // A whole life may be written with a point or an exponent (a part
        // period is refused, see CalculateValidatesInOrder).
        {"rdoSL", "900", "0", "2.0", "", {"0|0.00|900.00", "1|450.00|450.00", "2|450.00|0.00"}},
        {"rdoSL",
         "900",
         "100",
         "4e0",
         "",
         {"0|0.00|900.00", "1|200.00|700.00", "2|200.00|500.00", "3|200.00|300.00", "4|200.00|100.00"}},
        {"rdoDB", "1000", "", "2", "2", {"0|0.00|1000.00", "1|1000.00|0.00", "2|0.00|0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.cost << " " << c.life);
        calculate(c.option, c.cost, c.salvage, c.life, c.factor);
        // The record is not cleared anywhere in this test, so one message in any case also fails
        // the cases after it. Texts such as junk sit in boxes the method does not read and must
        // pass unnoticed.
        EXPECT_TRUE(dialogs.calls().empty());
        // The rows are texts with two decimals, while the book value is carried more finely: for
        // 1000 over 3 periods, three times the printed 333.33 would leave 0.01, yet the last row
        // must read 0.00.
        EXPECT_EQ(gridRows(), c.rows);
        EXPECT_EQ(w.schedule().size(), static_cast<std::size_t>(c.rows.size()));
    }
}

// The Calculate button is not clicked here: Return in the life box must give the same rows as
// calculate() does. No method is chosen either, as the window starts on Straight Line.
TEST_F(DepreciationWindow, EnterInAnInputBoxCalculates)
{
    enter("txtInitialCost", "1000");
    enter("txtSalvageValue", "100");
    enter("txtPeriods", "3");
    QTest::keyClick(box("txtPeriods"), Qt::Key_Return);
    EXPECT_EQ(gridRows(), kSlRows);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(DepreciationWindow, MacrsWithAnUnsupportedLifeKeepsThePreviousSchedule)
{
    calculate("rdoSL", "1000", "100", "3");
    // A life inside the range but not in the list, one below it and one above it. Zero is worth
    // its own case, because the other methods accept it and show the starting row.
    for (const char* life : {"4", "0", "21"}) {
        dialogs.clearCalls();
        calculate("rdoMACRS", "1000", "", life);
        // This message comes without an icon, unlike the Information of a bad input and the
        // Warning of an arithmetic limit.
        expectOnlyMessage("MACRS only defined for life of 3, 5, 7, 10, 15, and 20", MessageIcon::None);
        EXPECT_EQ(gridRows(), kSlRows);
        EXPECT_EQ(w.schedule().size(), 4u);
    }
}

// A declining-balance factor above the life is refused, naming the limit, and
// the schedule shown before stays. The first case used to show 1000, -500,
// 250: q = 1 - 3/2 = -0.5, a rate of 150 % a period.
TEST_F(DepreciationWindow, FactorAboveTheLifeIsRefusedNamingTheLimit)
{
    struct Case {
        const char* option;
        const char* life;
        const char* factor;
        QString message;
    };
    // The limit is a rate of factor / life = 1. A factor of 10.5 over 10 periods is just beyond it
    // at 1.05. Double Declining Balance has its factor fixed at 2, so a life of 1 would mean a
    // rate of 2, and the message names the shortest life instead of a factor.
    const Case cases[] = {
        {"rdoDB", "2", "3",
         "The Declining Balance factor must not be larger than the life: at most 2 for a life of 2 periods"},
        {"rdoDB", "10", "10.5",
         "The Declining Balance factor must not be larger than the life: at most 10 for a life of 10 periods"},
        // A part period is refused before the factor is looked at.
        {"rdoDB", "2.5", "2.4", "A life must be a whole number of periods"},
        {"rdoDDB", "1", "", "Double Declining Balance needs a life of at least 2 periods"},
    };
    // The schedule that each refusal below has to leave in the grid and in schedule().
    calculate("rdoSL", "1000", "100", "3");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " life " << c.life << " factor " << c.factor);
        dialogs.clearCalls();
        calculate(c.option, "1000", "", c.life, c.factor);
        expectOnlyMessage(c.message, MessageIcon::Information);
        EXPECT_EQ(gridRows(), kSlRows);
        EXPECT_EQ(w.schedule().size(), 4u);
    }
    // At the limit the whole cost goes in the first period.
    dialogs.clearCalls();
    calculate("rdoDB", "1000", "", "2", "2");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(gridRows(), (QStringList{"0|0.00|1000.00", "1|1000.00|0.00", "2|0.00|0.00"}));
}

// The largest amount of the README's range, with salvage 0, is written off in
// full: (922337203685477.5807 - 0) / 1 in one period.
TEST_F(DepreciationWindow, StraightLineTakesTheLargestAmount)
{
    struct Case {
        const char* cost;
        const char* life;
        QStringList rows;
        bool salvageAboveCost = false; // warned of, then computed
    };
    // 922337203685477.5807 is 2^63 - 1 ten-thousandths, the largest amount that a 64-bit integer
    // with four decimals can hold. In the second row the cost is negative, so a salvage of 0 lies
    // above it and brings the warning. In the third, 922337203685477.5807 - 461168601842738.8125 =
    // 461168601842738.7682, shown as .77, although the depreciation beside it reads .81.
    const Case cases[] = {
        {"922337203685477.5807", "1", {"0|0.00|922337203685477.58", "1|922337203685477.58|0.00"}},
        {"-922337203685477.5807", "1", {"0|0.00|-922337203685477.58", "1|-922337203685477.58|0.00"}, true},
        // R(C)/2 = 461168601842738.8125 in doubles.
        {"922337203685477.5807",
         "2",
         {"0|0.00|922337203685477.58", "1|461168601842738.81|461168601842738.77", "2|461168601842738.81|0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        dialogs.clearCalls();
        calculate("rdoSL", c.cost, "0", c.life);
        // Counts the recorded calls without comparing their text, which
        // StraightLineSalvageAboveTheCostWarnsOnce covers.
        EXPECT_EQ(dialogs.calls().size(), c.salvageAboveCost ? 1u : 0u);
        EXPECT_EQ(gridRows(), c.rows);
    }
}

TEST_F(DepreciationWindow, ArithmeticLimitsAreToldAndChangeNothing)
{
    const QString lead = "The calculation could not be completed: ";
    struct Case {
        const char* option;
        const char* cost;
        const char* salvage;
        const char* life;
        const char* factor;
        QString message;
    };
    // These inputs pass the checks on each box and fail later. 32767 is a valid life but one
    // period more than a schedule holds. Two amounts inside the range can differ by more than it:
    // 900000000000000 - -900000000000000 = 1800000000000000. A factor of -100 is below the life
    // and so not refused as too large, yet over one period it gives a rate of -100, which turns
    // 100000000000000 into an amount a hundred times larger.
    const Case cases[] = {
        {"rdoSL", "1000", "0", "32767", "", lead + "a depreciation schedule holds at most 32766 periods."},
        {"rdoDDB", "1000", "", "32767", "", lead + "a depreciation schedule holds at most 32766 periods."},
        {"rdoSOYD", "1000", "0", "256", "", lead + "Sum of Years Digits allows a life of at most 255 periods."},
        {"rdoSL", "900000000000000", "-900000000000000", "3", "", lead + "an amount of the schedule is too large."},
        {"rdoDB", "100000000000000", "", "1", "-100", lead + "an amount of the schedule is too large."},
    };
    calculate("rdoSL", "1000", "100", "3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.clearCalls();
        calculate(c.option, c.cost, c.salvage, c.life, c.factor);
        // Told as a Warning, while the refusals of a single input come as Information; the rows of
        // the first calculation must still be there afterwards.
        expectOnlyMessage(c.message, MessageIcon::Warning);
        EXPECT_EQ(gridRows(), kSlRows);
    }
}

TEST_F(DepreciationWindow, LongestScheduleFillsTheGridAtOnce)
{
    // The boxes are filled step by step rather than through calculate(), so that the typing stays
    // out of the measured time.
    click("rdoSL");
    enter("txtInitialCost", "32766");
    enter("txtSalvageValue", "0");
    enter("txtPeriods", "32766");
    QElapsedTimer timer;
    timer.start();
    click("butCalculate");
    // Run inside the measured span, so that repaints and layout work the click has only queued are
    // counted as well.
    QApplication::processEvents();
    const qint64 elapsed = timer.elapsed();
    EXPECT_TRUE(dialogs.calls().empty());
    // 32766 periods, the row for period 0 and the header. Grid row r therefore holds period r - 1,
    // which is why the last period stands in row 32767.
    ASSERT_EQ(grid()->rows(), 32768);
    EXPECT_EQ(grid()->cellText(32767, 0), "32766");
    EXPECT_EQ(grid()->cellText(32767, 1), "1.00");
    EXPECT_EQ(grid()->cellText(32767, 2), "0.00");
    // Cost and life are both 32766, so each period takes 1.00; row 16384 is period 16383, and
    // 32766 - 16383 = 16383 is left. A row in the middle shows that the fill is right there too,
    // not just at its end.
    EXPECT_EQ(grid()->cellText(16384, 2), "16383.00");
    // Far above what a bulk fill takes, far below a widget item per cell.
    EXPECT_LT(elapsed, 1500);
}

TEST_F(DepreciationWindow, SaveWritesTheSixLines)
{
    struct Case {
        const char* option;
        const char* factor;
        const char* cost;
        const char* salvage;
        const char* life;
        QByteArray bytes;
    };
    // The lines are the tag, the method, the factor, the cost, the salvage and the life, each
    // closed by CR LF. An empty box still gives its empty line, because a reader finds the values
    // by their position. The texts go out as typed, blanks and invalid ones included, so saving
    // needs neither a calculation nor valid inputs.
    const Case cases[] = {
        {"rdoSL", "", "", "", "", "[Depreciation]\r\nSL\r\n\r\n\r\n\r\n\r\n"},
        {"rdoSL", "", "1000", "100", "3", "[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n"},
        // The disabled salvage box keeps its text, and so does the file.
        {"rdoDB", "1.5", "2000", "50", "5", "[Depreciation]\r\nDB\r\n1.5\r\n2000\r\n50\r\n5\r\n"},
        {"rdoSOYD", "", " 1e3", "abc", "3 ", "[Depreciation]\r\nSOYD\r\n\r\n 1e3\r\nabc\r\n3 \r\n"},
        {"rdoDDB", "", "1000", "", "4", "[Depreciation]\r\nDDB\r\n\r\n1000\r\n\r\n4\r\n"},
        {"rdoMACRS", "", "10000", "", "10", "[Depreciation]\r\nMACRS\r\n\r\n10000\r\n\r\n10\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        click(c.option);
        enter("txtDB", c.factor);
        enter("txtInitialCost", c.cost);
        enter("txtSalvageValue", c.salvage);
        enter("txtPeriods", c.life);
        // A new name for each case, so that the file proposed by the next save can be told from
        // the ones before.
        const QString path = dir.filePath(QString("case%1.tvm").arg(++n));
        dialogs.clearCalls();
        // Queued before miSave(), which raises the dialog and needs the answer while it runs.
        dialogs.answerSaveFile(path);
        w.miSave();
        ASSERT_EQ(dialogs.calls().size(), 1u); // the save dialog, no message
        EXPECT_EQ(dialogs.calls()[0].kind, Kind::SaveFile);
        EXPECT_EQ(dialogs.calls()[0].filter, "TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");
        // The fixed name the first time, then the file the window was saved to.
        EXPECT_EQ(dialogs.calls()[0].proposedName,
                  n == 1 ? QString("depreciation.tvm") : dir.filePath(QString("case%1.tvm").arg(n - 1)));
        EXPECT_EQ(readBytes(path), c.bytes);
    }
}

TEST_F(DepreciationWindow, SaveCancelledOrBlankWritesNothing)
{
    // The empty string stands for a cancelled dialog. The blank one is a path of spaces, which
    // must not become a file name.
    for (const QString& answer : {QString(), QString("   ")}) {
        dialogs.answerSaveFile(answer);
        w.miSave();
    }
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(DepreciationWindow, FailedSaveIsToldAndLeavesWhatWasThere)
{
    // Two ways for a write to fail: the target is an existing folder, or the folder it should go
    // into does not exist.
    const QString folder = dir.filePath("folder.tvm");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString inMissingFolder = dir.filePath("missing/depreciation.tvm");
    for (const QString& path : {folder, inMissingFolder}) {
        dialogs.clearCalls();
        dialogs.answerSaveFile(path);
        w.miSave();
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        // Only the start of the text is fixed here; what follows it is left open.
        EXPECT_TRUE(messages[0].text.startsWith("The file could not be saved")) << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].title, "TIMEVAL");
        EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    }
    // The failed save must neither replace the folder nor create the path that was missing.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
}

TEST_F(DepreciationWindow, OpenRestoresMethodAndTextsWithoutASchedule)
{
    // The salvage of 50 is put into a box that Declining Balance disables. It does not enter the
    // calculation, but it has to survive the trip through the file.
    calculate("rdoDB", "2000", "50", "5", "1.5");
    const QStringList computed = gridRows();
    const QString path = dir.filePath("db.tvm");
    dialogs.answerSaveFile(path);
    w.miSave();

    // The second window has dialogs of its own, so that the save dialog recorded for the first one
    // does not count against it.
    ScriptedDialogs otherDialogs;
    frmDepreciation other(otherDialogs);
    open(other);
    other.miOpen(path);
    EXPECT_TRUE(otherDialogs.calls().empty());
    EXPECT_TRUE(find<QRadioButton>("rdoDB", &other)->isChecked());
    QLineEdit* factor = find<QLineEdit>("txtDB", &other);
    QLineEdit* salvage = find<QLineEdit>("txtSalvageValue", &other);
    EXPECT_TRUE(factor->isEnabled());
    EXPECT_EQ(field(factor), kEnabled());
    EXPECT_EQ(factor->text(), "1.5");
    EXPECT_FALSE(salvage->isEnabled());
    EXPECT_EQ(field(salvage), kDisabled());
    EXPECT_EQ(salvage->text(), "50");
    EXPECT_EQ(find<QLineEdit>("txtInitialCost", &other)->text(), "2000");
    EXPECT_EQ(find<QLineEdit>("txtPeriods", &other)->text(), "5");
    FlexGrid* otherGrid = find<FlexGrid>("theGrid", &other);
    // Opening restores inputs, not results: the grid keeps its empty row and the schedule stays
    // empty until Calculate is clicked.
    EXPECT_EQ(otherGrid->rows(), 2);
    EXPECT_EQ(otherGrid->cellText(1, 2), "");
    EXPECT_TRUE(other.schedule().empty());

    // Calculate then reproduces the schedule.
    test::click(&other, "butCalculate");
    // Equal rows show that the method and the texts it reads came back in a form the calculation
    // takes as before.
    EXPECT_EQ(test::gridRows(*otherGrid), computed);

    // Saving the opened window writes the same bytes.
    const QString again = dir.filePath("again.tvm");
    otherDialogs.answerSaveFile(again);
    other.miSave();
    EXPECT_EQ(readBytes(again), readBytes(path));
}

TEST_F(DepreciationWindow, OpenSelectsByTheExactToken)
{
    struct Case {
        QByteArray token;
        const char* option;
        bool factor;
        bool salvage;
    };
    // The method must match to the letter: db in lower case is not read as DB, and the window
    // shows Straight Line instead. The other lines of such a file are still loaded, which the
    // checks on the texts show.
    const Case cases[] = {
        {"SOYD", "rdoSOYD", false, true}, {"DDB", "rdoDDB", false, false}, {"MACRS", "rdoMACRS", false, false},
        {"db", "rdoSL", false, true},     {"SL ", "rdoSL", false, true},   {"DB", "rdoDB", true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token.toStdString());
        const QString path = dir.filePath(QString("t%1.tvm").arg(++n));
        writeBytes(path, "[Depreciation]\r\n" + c.token + "\r\n2\r\n1000\r\n100\r\n7\r\n");
        ScriptedDialogs fresh;
        // A window for each case, so that a method selected by one file cannot be mistaken for the
        // effect of the next.
        frmDepreciation window(fresh);
        window.miOpen(path);
        // The boxes follow the loaded method just as they follow a click, while the texts of
        // factor and salvage are filled in even where their box is disabled.
        EXPECT_TRUE(find<QRadioButton>(c.option, &window)->isChecked());
        EXPECT_EQ(find<QLineEdit>("txtDB", &window)->isEnabled(), c.factor);
        EXPECT_EQ(find<QLineEdit>("txtSalvageValue", &window)->isEnabled(), c.salvage);
        EXPECT_EQ(find<QLineEdit>("txtDB", &window)->text(), "2");
        EXPECT_EQ(find<QLineEdit>("txtSalvageValue", &window)->text(), "100");
        EXPECT_TRUE(fresh.calls().empty());
    }
}

TEST_F(DepreciationWindow, OpenOfAFaultyFileLeavesTheWindowAsItWas)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        // False leaves the file uncreated, for the case of a missing one.
        bool write;
        // An empty message means that nothing may be said at all.
        QString message;
    };
    const QString incomplete = "The depreciation file is incomplete; nothing was read from it.";
    // A file with the right tag but fewer than six lines is told as incomplete. A file with
    // another tag, or an empty one, is passed over in silence, and a file that does not exist is
    // named.
    const Case cases[] = {
        {"five.tvm", "[Depreciation]\r\nDB\r\n2\r\n1000\r\n100\r\n", true, incomplete},
        {"tag.tvm", "[Depreciation]", true, incomplete},
        {"other.tvm", "[Cash Flow]\r\n5\r\n-1000\r\n", true, QString()},
        {"empty.tvm", "", true, QString()},
        {"missing.tvm", "", false, "Cannot read the file " + dir.filePath("missing.tvm")},
    };
    // A marker: five.tvm carries a cost of 1000 and the method DB, so a window that applied lines
    // before finding the file short would no longer show 77 and Straight Line.
    enter("txtInitialCost", "77");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        if (c.write)
            writeBytes(path, c.bytes);
        dialogs.clearCalls();
        w.miOpen(path);
        if (c.message.isEmpty())
            EXPECT_TRUE(dialogs.calls().empty());
        else
            expectOnlyMessage(c.message, MessageIcon::Warning);
        EXPECT_TRUE(option("rdoSL")->isChecked());
        EXPECT_EQ(box("txtInitialCost")->text(), "77");
        EXPECT_EQ(box("txtDB")->text(), "");
        EXPECT_FALSE(box("txtDB")->isEnabled());
    }
    dialogs.clearCalls();
    // A path of blanks is ignored without a message, as it is when saving.
    w.miOpen("  ");
    EXPECT_TRUE(dialogs.calls().empty());
}

// A box holds 32767 characters: a longer line would be cut (a cost of 100
// followed by zeros would open as 1), so the file is refused whole.
TEST_F(DepreciationWindow, OpenRefusesALineLongerThanABoxAndChangesNothing)
{
    // 3 + 32767 = 32770 characters, three more than a box holds.
    const QByteArray tooLong = "100" + QByteArray(32767, '0');
    struct Case {
        QByteArray bytes;
        int line;
    };
    const Case cases[] = {
        {"[Depreciation]\r\nDB\r\n2\r\n" + tooLong + "\r\n100\r\n7\r\n", 4},
        {"[Depreciation]\r\nDB\r\n" + tooLong + "\r\n1000\r\n100\r\n7\r\n", 3},
        {"[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n" + tooLong, 6},
    };
    enter("txtInitialCost", "77");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = dir.filePath("long.tvm");
        writeBytes(path, c.bytes);
        dialogs.clearCalls();
        w.miOpen(path);
        expectOnlyMessage(QString("The file %1 was not opened: line %2 is longer than 32767 characters, the most a box "
                                  "can hold.")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(c.line),
                          MessageIcon::Warning);
        EXPECT_TRUE(option("rdoSL")->isChecked());
        EXPECT_EQ(box("txtInitialCost")->text(), "77");
        EXPECT_EQ(box("txtPeriods")->text(), "");
    }
    // As long as a box holds: taken whole.
    const QString path = dir.filePath("longest.tvm");
    // 32763 zeros and 4 digits make exactly 32767 characters, the longest text accepted. The zeros
    // lead, so the number is still 1000.
    const QByteArray longest = QByteArray(32763, '0') + "1000";
    writeBytes(path, "[Depreciation]\r\nSL\r\n\r\n" + longest + "\r\n100\r\n3\r\n");
    dialogs.clearCalls();
    w.miOpen(path);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(box("txtInitialCost")->text(), QString::fromLatin1(longest));
    EXPECT_EQ(box("txtPeriods")->text(), "3");
}

// A file keeps the boxes' texts as typed, so an amount of 32767 characters opens
// and is refused at Calculate, as out of range.
TEST_F(DepreciationWindow, OpenedAmountsTooLargeAreRefusedAtCalculate)
{
    // Both texts are exactly 32767 characters long, the minus sign included, so they pass the
    // length check of miOpen() and it is their value that Calculate has to refuse.
    const QByteArray huge = "1" + QByteArray(32766, '0');
    const QByteArray hugeBelow = "-1" + QByteArray(32765, '0');
    const QString range = QStringLiteral(": an amount must lie between -922337203685477 and 922337203685477");
    struct Case {
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"[Depreciation]\r\nSL\r\n\r\n" + huge + "\r\n100\r\n3\r\n", "Please enter valid Initial Cost" + range},
        {"[Depreciation]\r\nSOYD\r\n\r\n1000\r\n" + hugeBelow + "\r\n3\r\n",
         "Please enter valid Salvage Value" + range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const QString path = dir.filePath("huge.tvm");
        writeBytes(path, c.bytes);
        dialogs.clearCalls();
        w.miOpen(path);
        // Opening does not judge the numbers, so it stays silent. The calls are cleared before it
        // and not between it and the click, so the one message expected further down has to come
        // from Calculate.
        EXPECT_TRUE(dialogs.calls().empty());
        click("butCalculate");
        expectOnlyMessage(c.message, MessageIcon::Information);
        EXPECT_TRUE(w.schedule().empty());
    }
}

TEST_F(DepreciationWindow, OpenRefusesAnOversizedFile)
{
    const QString path = dir.filePath("large.tvm");
    // The life line alone has 2 << 20 = 2097152 characters. It is also longer than a box, yet the
    // message expected is the one for an unreadable file and names no line, so the size of the
    // file has to be judged before its lines.
    writeBytes(path, "[Depreciation]\r\nDB\r\n2\r\n1000\r\n100\r\n" + QByteArray(2 << 20, '7') + "\r\n");
    w.miOpen(path);
    expectOnlyMessage("Cannot read the file " + path, MessageIcon::Warning);
    EXPECT_TRUE(option("rdoSL")->isChecked());
    EXPECT_EQ(box("txtPeriods")->text(), "");
}

// The report prints the inputs beside the schedule they gave, as at the last
// Calculate, whatever the boxes hold since. The first case is the one where
// the boxes used to be printed above the rows of another calculation.
TEST_F(DepreciationWindow, PrintShowsTheInputsOfTheLastCalculation)
{
    struct Case {
        const char* what;
        // What is done to the window before printing. It is stored as a callable because the cases
        // differ in their steps and not just in their values; each begins with a calculation, so
        // none depends on the case before.
        std::function<void()> steps;
        QStringList lines; // every text of the report, top to bottom, "y x text"
    };
    // The [*] is Qt's placeholder for the mark of a modified document; the report must show the
    // title without it, followed by the file's name without its folder.
    w.setWindowTitle(QStringLiteral("Depreciation 1[*]"));
    w.setCurrentFile(dir.filePath("machine.tvd"));
    // Builds the report of the calculation behind kSlRows. Text lines are 200 units apart, and the
    // table has its columns at 0, 1500 and 3000.
    const auto slReport = [](const QString& method) {
        return QStringList{"0 0 Created with TIMEVAL",
                           "200 0 Depreciation 1  -  machine.tvd",
                           "600 0 Method: ",
                           "600 col20 " + method,
                           "800 0 Initial Cost:",
                           "800 col20 1000",
                           "1000 0 Salvage Value: ",
                           "1000 col20 100",
                           "1200 0 Life: ",
                           "1200 col20 3",
                           "1600 0 Period",
                           "1600 1500 Depreciation",
                           "1600 3000 Book Value",
                           "1800 0 0",
                           "1800 1500 0.00",
                           "1800 3000 1000.00",
                           "2000 0 1",
                           "2000 1500 300.00",
                           "2000 3000 700.00",
                           "2200 0 2",
                           "2200 1500 300.00",
                           "2200 3000 400.00",
                           "2400 0 3",
                           "2400 1500 300.00",
                           "2400 3000 100.00"};
    };
    // In the first two cases the window ends up with other inputs than the schedule, and the
    // report must still be the straight line one. The third has no salvage line, so its table
    // begins at 1400 instead of 1600. Its rate is 1.50 / 2 = 0.75: 750.00 of 1000, then 187.50 of
    // the 250 left. The factor is printed as 1.50, neither shortened to 1.5 nor taken from the 2
    // typed afterwards.
    const Case cases[] = {
        {"method and boxes changed after the calculation",
         [this] {
             calculate("rdoSL", "1000", "100", "3");
             click("rdoDDB");
             enter("txtInitialCost", "5000");
             enter("txtPeriods", "7");
         },
         slReport("SL")},
        {"a refused Calculate keeps the inputs of the one before",
         [this] {
             calculate("rdoSL", "1000", "100", "3");
             calculate("rdoSOYD", "2000", "x", "5");
         },
         slReport("SL")},
        {"a later Calculate prints its own inputs, the factor as typed",
         [this] {
             calculate("rdoSL", "1000", "100", "3");
             calculate("rdoDB", "1000", "", "2", "1.50");
             enter("txtDB", "2");
         },
         {"0 0 Created with TIMEVAL",
          "200 0 Depreciation 1  -  machine.tvd",
          "600 0 Method: ",
          "600 col20 DB  Factor: 1.50",
          "800 0 Initial Cost:",
          "800 col20 1000",
          "1000 0 Life: ",
          "1000 col20 2",
          "1400 0 Period",
          "1400 1500 Depreciation",
          "1400 3000 Book Value",
          "1600 0 0",
          "1600 1500 0.00",
          "1600 3000 1000.00",
          "1800 0 1",
          "1800 1500 750.00",
          "1800 3000 250.00",
          "2000 0 2",
          "2000 1500 187.50",
          "2000 3000 62.50"}},
    };
    // Column 20 counted from 1 starts after 19 characters. The position depends on the job's
    // character width, so it is replaced by the word col20 before the comparison.
    const int col20 = 19 * test::RecordingPrintJob::kCharWidth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.steps();
        dialogs.clearCalls();
        dialogs.answerPrinter(true);
        w.miPrint();
        ASSERT_TRUE(dialogs.messages().empty());
        const auto* job = dialogs.lastPrintJob();
        // Asserted, because the lines below read from the job.
        ASSERT_NE(job, nullptr);
        QStringList lines;
        // The last two text lines of a page belong to the footer; texts from this height down are
        // left out of the comparison.
        const int footer = test::RecordingPrintJob::kPageHeight - 2 * test::RecordingPrintJob::kLineHeight;
        // The first page; the chart's page after it is another test's subject,
        // as is the footer.
        for (const auto& t : job->texts())
            if (t.page == 0 && t.y < footer)
                lines << QString::number(t.y) + " " + (t.x == col20 ? QString("col20") : QString::number(t.x)) + " " +
                             t.text;
        EXPECT_EQ(lines, c.lines);
        // The last text of the whole job is the footer of the chart's page, which shows that the
        // chart followed and that the page total counts it.
        EXPECT_EQ(job->texts().back().text, QStringLiteral("Page 2 of 2"));
    }
}

TEST_F(DepreciationWindow, PrintBeforeAnyCalculationAndCancelled)
{
    dialogs.answerPrinter(false);
    w.miPrint();
    // Cancelling the printer dialog must end the print before any job is made.
    EXPECT_TRUE(dialogs.printJobs().empty());
    EXPECT_TRUE(dialogs.messages().empty());

    dialogs.answerPrinter(true);
    w.miPrint();
    const auto texts = dialogs.lastPrintJob()->texts();
    // Title line, headings, no rows; the footer; then the chart's page: its
    // title (the chart tells what to enter) and its footer.
    ASSERT_EQ(texts.size(), 13u + 2u + 1u + 2u);
    // The indexes follow from that count: 12 is the last heading and 15 the first text after the
    // first page's footer. The headings stand at 1600 as in a full straight line report.
    EXPECT_EQ(texts[12].text, "Book Value");
    EXPECT_EQ(texts[12].y, 1600);
    EXPECT_EQ(texts[15].text, "Book value");
    EXPECT_EQ(texts[15].page, 1);
    EXPECT_EQ(texts.back().text, "Page 2 of 2");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(DepreciationWindow, PrintsToAPdfThroughTheRealPrinter)
{
    calculate("rdoSL", "12000", "0", "120"); // more rows than one page holds
    const QString pdf = dir.filePath("report.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    // Ownership passes from the printer to the job and from the job to the dialogs, so the test
    // keeps just the path to find the result.
    dialogs.answerPrinterWith(std::make_unique<QtPrintJob>(std::move(printer)));
    w.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    // Read as soon as miPrint() returns, so the job must have finished writing the document by
    // then.
    const QByteArray bytes = readBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 1000);
    // Qt writes the page tree plainly: the rows went on to a second page.
    const QRegularExpressionMatch count = QRegularExpression("/Count (\\d+)").match(QString::fromLatin1(bytes));
    ASSERT_TRUE(count.hasMatch());
    EXPECT_GE(count.captured(1).toInt(), 2);
}

} // namespace
} // namespace tv
