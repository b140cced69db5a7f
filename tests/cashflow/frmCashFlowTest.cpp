/*
 * Drives the cash flow window through its real widgets, with scripted dialogs answering in place
 * of the user and recorded print jobs in place of a printer. A fixture opens a fresh window for
 * each test; a test queues dialog answers, types and clicks, then compares the mode and measures
 * shown, the series, the diagram and the dialogs raised. An answer has to be queued before the
 * action that asks for it, and one left unused fails the test. Further tests follow the same state
 * into saved files, opened files, undo texts, clipboard pastes, printed reports and PDF, PNG, SVG
 * and CSV output.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "DiagramText.h"
#include "cashflow/frmCashFlow.h"
#include "core/NumberCells.h"
#include "core/NumericText.h"
#include "platform/ExportCommands.h"
#include "platform/GridExport.h"
#include "platform/QtPrintJob.h"
#include "platform/ReportExport.h"
#include "platform/Surface.h"
#include "platform/SurfaceExport.h"
#include "platform/Units.h"
#include "support/FileHelpers.h"
#include "support/PdfTools.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;
using Lines = std::vector<std::string>;

// The wanted texts are written out in full here instead of being taken from the window, so a
// change of wording shows up as a failing comparison.
const QString kFilter = QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");
const QString kInvalidValue = QStringLiteral("Invalid Cash Flow Value");
// The bounds named to the user are whole units. An amount of 922337203685477.5808 already draws
// this message, although its whole part equals the upper bound.
const QString kOutOfRange =
    QStringLiteral("Cash Flow Value Out of Range: an amount must lie between -922337203685477 and 922337203685477");
const QString kInvalidRate = QStringLiteral("Invalid Interest Rate");
// A rate of -100 % gives this: the growth factor 1 + i becomes 0, and a worth from period 1 on
// would be divided by it.
const QString kRateFailure = QStringLiteral(
    "The calculation could not be completed: the interest factors cannot be computed at this interest rate.");
const QString kRangeFailure =
    QStringLiteral("The calculation could not be completed: the present, future or annual worth is too large to show.");
// Periods count from 0, so the last one is 32 while the number of amounts is 33.
const QString kSeriesFull =
    QStringLiteral("The cash flow series is full: it holds 33 periods, 0 to 32, and no more can be added.");

// Gives the number the paste question has to name, using splitNumberCells on the clipboard text
// itself. For "-1000\r\n300\r\n400\r\n500\r\n" the question must speak of 4 amounts, the line end
// after 500 adding no fifth.
int splitCount(const QString& text)
{
    return int(splitNumberCells(text.toStdString()).size());
}

// Writes a recorded drawing as one string per line or text, in the same form test::describe gives
// for the plain diagram, so that the two can be compared as lists and a mismatch is readable. The
// order of the operations is kept and therefore compared too. Operations of other kinds add no
// string, so a comparison says nothing about them.
Lines describe(const Surface& surface)
{
    Lines lines;
    for (const Surface::Op& op : surface.ops()) {
        // get_if returns null when the operation holds another kind, so the chain tries the kinds
        // one after the other.
        if (const auto* l = std::get_if<Surface::Line>(&op))
            lines.push_back(test::lineText(l->x1, l->y1, l->x2, l->y2,
                                           test::hexColor(l->color.red(), l->color.green(), l->color.blue())));
        else if (const auto* t = std::get_if<Surface::Text>(&op))
            lines.push_back(test::labelText(t->x, t->y, t->text.toStdString(),
                                            test::hexColor(t->color.red(), t->color.green(), t->color.blue())));
    }
    return lines;
}

// Base of the tests here: one shown window wired to one ScriptedDialogs, plus helpers that find
// widgets by object name. Renaming a widget in the window therefore breaks the tests that look it
// up.
class CashFlowWindow : public ::testing::Test {
protected:
    void SetUp() override { w = open(dialogs); }

    // An answer that was queued but never asked for fails the test here. That is how a question
    // the window no longer asks is noticed, even where a test doesn't look at the calls.
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswersUsed()); }

    // Static and with the dialogs passed in, so that a test can open a second window whose calls
    // are recorded apart from the first one's. The dialogs must outlive the window, which goes on
    // asking them after it is built.
    static std::unique_ptr<frmCashFlow> open(ScriptedDialogs& d)
    {
        auto window = std::make_unique<frmCashFlow>(d);
        window->show();
        // Focus and key events need a window that is really on screen, so the wait comes before a
        // test touches it. EXPECT is used because the ASSERT macros return without a value and
        // can't stand in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // A null window means the fixture's own. The default can't be written as w.get(), since a
    // default argument may not use a non-static member.
    QLineEdit* edit(const char* name, frmCashFlow* window = nullptr)
    {
        return test::find<QLineEdit>(window ? window : w.get(), QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) { return test::find<QPushButton>(w.get(), QString::fromLatin1(name)); }
    std::string textOf(const char* name, frmCashFlow* window = nullptr)
    {
        return test::text(window ? window : w.get(), QString::fromLatin1(name)).toStdString();
    }
    void click(const char* name) { test::click(w.get(), QString::fromLatin1(name)); }

    // Types into the cash flow field, replacing what it holds, and presses Enter.
    void enter(const QString& text)
    {
        test::replace(w.get(), QStringLiteral("txtCashFlow"), text);
        test::pressEnter(w.get(), QStringLiteral("txtCashFlow"));
    }
    // Types into the Interest box without finishing the edit.
    void typeRate(const QString& text)
    {
        // Focus is given first so that a later click, Tab or button press takes it away again,
        // which is what ends the edit.
        edit("txtInterest")->setFocus(Qt::MouseFocusReason);
        test::replace(w.get(), QStringLiteral("txtInterest"), text);
    }
    // Clear, answering its question when the series holds amounts.
    void clearAll()
    {
        // The window asks only when there are amounts to lose. Queueing an answer for an empty
        // series would leave it unused and fail the test in TearDown.
        if (w->series().count() > 0)
            dialogs.answerYesNo(true);
        click("butClear");
    }
    // The three measures and the window's own record of the rate they were
    // computed at, which must be what the Interest box shows.
    void expectMeasuresAtShownRate() { EXPECT_EQ(w->interestInEffect(), edit("txtInterest")->text()); }
    // The answer is queued before the click because the click runs the whole dialog before it
    // returns. A null string plays a cancelled dialog, which is different from a text that is no
    // number.
    void selectRate(const QString& answer)
    {
        dialogs.answerInput(answer);
        click("butInterest");
    }

    // "P<period> A+ U- <+ >-": the period field and which mode buttons are on.
    std::string state()
    {
        auto on = [this](const char* name) { return button(name)->isEnabled() ? "+" : "-"; };
        // Checked on each call, so a test that reads the state also proves that the period box and
        // the window's own period agree.
        EXPECT_EQ(textOf("txtPeriod"), std::to_string(w->period())); // the box shows the period held
        return "P" + textOf("txtPeriod") + " A" + on("butAdd") + " U" + on("butUpdate") + " <" + on("butPrev") + " >" +
               on("butNext");
    }
    // Present, future and annual worth in that order, as the rounded texts on screen. Three empty
    // strings mean nothing is computed, which is not the same as "0.00".
    std::vector<std::string> measures(frmCashFlow* window = nullptr)
    {
        return {textOf("txtPW", window), textOf("txtFW", window), textOf("txtAW", window)};
    }

    // The common starting point: -1000, 300, 400, 500 at 10 %, which shows -21.04, -28.00 and
    // -8.46. The window is left adding at period 4, so one "<" views 500 at period 3 and two view
    // 400 at period 2.
    void enterFourAmountsAtTen()
    {
        selectRate(QStringLiteral("10"));
        for (const char* amount : {"-1000", "300", "400", "500"})
            enter(QString::fromLatin1(amount));
        // Forgets the Select dialog just used, so that a test can count and index the calls of its
        // own actions from 0.
        dialogs.clearCalls();
    }

    // Declared before w because members are destroyed in reverse order: the window goes first,
    // while the dialogs it refers to still exist.
    ScriptedDialogs dialogs;
    std::unique_ptr<frmCashFlow> w;
};

// Object names are what the other tests find widgets by, and accessible names are what a screen
// reader speaks, so both are fixed along with the captions.
TEST_F(CashFlowWindow, ControlsCarryTheirNamesCaptionsAndAccessibleNames)
{
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"Label6", "Interest:"}, {"Label7", "%"},    {"Label1", "Period:"}, {"Label2", "Cash Flow:"},
        {"Label3", "PW = "},     {"Label4", "FW ="}, {"Label5", "AW ="}};
    for (const auto& [name, caption] : labels) {
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        // ASSERT ends the test here, because the next line would otherwise go through a null
        // pointer.
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption)) << name;
    }
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"butInterest", "Select"}, {"butPrev", "<"},        {"butNext", ">"},     {"butAdd", "Add"},
        {"butUpdate", "Update"},   {"butRemove", "Remove"}, {"butClear", "Clear"}};
    for (const auto& [name, caption] : buttons) {
        EXPECT_EQ(button(name)->text(), QString::fromLatin1(caption)) << name;
        EXPECT_EQ(button(name)->accessibleName(), QString::fromLatin1(caption)) << name;
    }
    // A line edit has no caption of its own to be read out, so each field needs a name set for it.
    // The measures keep the "=" of the label beside them.
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"txtInterest", "Interest"}, {"txtPeriod", "Period"}, {"txtCashFlow", "Cash Flow"},
        {"txtPW", "PW ="},           {"txtFW", "FW ="},       {"txtAW", "AW ="}};
    for (const auto& [name, accessible] : fields)
        EXPECT_EQ(edit(name)->accessibleName(), QString::fromLatin1(accessible)) << name;
    EXPECT_TRUE(edit("txtPeriod")->isReadOnly());
    EXPECT_TRUE(edit("txtPW")->isReadOnly()); // a result, not an entry
    // The alignment value also carries a vertical flag, so it is masked down to the horizontal
    // part before it is compared.
    EXPECT_EQ(edit("txtInterest")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    for (const char* name : {"Frame1", "Frame2"})
        EXPECT_NE(w->findChild<QGroupBox*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("OuterPic")), nullptr);
    EXPECT_NE(w->findChild<SurfaceView*>(QStringLiteral("Picture1")), nullptr);
    EXPECT_NE(w->findChild<QScrollBar*>(QStringLiteral("HScroll1")), nullptr);
    EXPECT_EQ(w->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cash Flow"));
}

// Compares positions with each other more than with fixed numbers, so the arrangement is held
// while fonts and button sizes may differ between platforms.
TEST_F(CashFlowWindow, LayoutPutsDiagramOnTopMeasuresLeftEntryCentreClearRight)
{
    // A widget's own position is relative to its parent, and the entry controls sit inside a group
    // box. Mapping to the window puts the rectangles in one coordinate system, so they can be
    // compared.
    auto rectOf = [this](const char* name) {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return QRect(widget->mapTo(w.get(), QPoint(0, 0)), widget->size());
    };
    const QRect outer = rectOf("OuterPic");
    const QRect bar = rectOf("HScroll1");
    const QRect measures = rectOf("Frame1");
    const QRect entry = rectOf("Frame2");
    const QRect clear = rectOf("butClear");
    EXPECT_EQ(outer.size(), twipsToPixels(11055, 3975));
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, so one more means
    // that the bar touches the frame without a gap.
    EXPECT_EQ(bar.top(), outer.bottom() + 1);
    EXPECT_EQ(bar.width(), outer.width());
    EXPECT_GT(measures.top(), bar.bottom());
    EXPECT_LT(measures.right(), entry.left());
    EXPECT_LT(entry.right(), clear.left());
    // Clear reaches at least the middle of the entry group, which places it in the lower part of
    // the right-hand column.
    EXPECT_GE(clear.bottom(), entry.center().y());
    // All within the client area of an 11700 x 7200 twip window.
    const QRect client(QPoint(0, 0), twipsToPixels(11700 - 120, 7200 - 480));
    for (const QRect& r : {outer, bar, measures, entry, clear})
        EXPECT_TRUE(client.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    // The entry controls sit inside their group.
    for (const char* name : {"txtInterest", "butInterest", "txtPeriod", "butPrev", "butNext", "txtCashFlow", "butAdd",
                             "butUpdate", "butRemove"})
        EXPECT_TRUE(entry.contains(rectOf(name))) << name;
}

// Reads the order from the focus chain instead of sending Tab keys, so it doesn't depend on a
// platform setting that lets Tab skip buttons.
TEST_F(CashFlowWindow, TabOrderFollowsReadingOrder)
{
    const std::vector<QString> expected = {"HScroll1",    "txtPW",     "txtFW",     "txtAW",   "txtInterest",
                                           "butInterest", "txtPeriod", "butPrev",   "butNext", "txtCashFlow",
                                           "butAdd",      "butUpdate", "butRemove", "butClear"};
    std::vector<QString> seen;
    QWidget* start = w->findChild<QWidget*>(QStringLiteral("HScroll1"));
    QWidget* current = start;
    // The focus chain is a ring through the widgets of the window, so the walk ends when it is
    // back at the scroll bar. The limit of 40 stops it if the ring turns round through named
    // widgets without meeting the start; 14 names are expected.
    do {
        // The chain also holds widgets such as labels and frames, which Tab passes over, so only
        // the names on the list are collected.
        if (std::find(expected.begin(), expected.end(), current->objectName()) != expected.end())
            seen.push_back(current->objectName());
        current = current->nextInFocusChain();
    } while (current != start && seen.size() < 40);
    EXPECT_EQ(seen, expected);
}

// Follows one series from the empty window through adding, viewing, updating and stepping back.
// Each block continues from the state the one before it left, so the order of the steps matters.
TEST_F(CashFlowWindow, SessionByKeysAndClicks)
{
    // After load: period 0, interest 0, empty measures, only Add of the mode buttons.
    EXPECT_EQ(state(), "P0 A+ U- <- >-");
    EXPECT_EQ(textOf("txtInterest"), "0");
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(button("butRemove")->isEnabled());
    EXPECT_TRUE(button("butClear")->isEnabled());

    selectRate(QStringLiteral("10"));
    // ASSERT, since the next lines read the first call and there must be one.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Enter Interest Amount"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Interest"));
    EXPECT_EQ(dialogs.calls()[0].defaultAnswer, QStringLiteral("0"));
    EXPECT_EQ(textOf("txtInterest"), "10");
    // With a rate chosen and no amounts the worths are 0.00. The annual worth spreads a worth over
    // the periods after 0; there is none yet, so it reads N/A, and it still does with an amount at
    // period 0 alone.
    EXPECT_EQ(measures(), (std::vector<std::string>{"0.00", "0.00", "N/A"}));

    enter("-1000");
    EXPECT_EQ(state(), "P1 A+ U- <+ >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-1000.00", "-1000.00", "N/A"}));
    EXPECT_EQ(textOf("txtCashFlow"), "");
    EXPECT_TRUE(edit("txtCashFlow")->hasFocus());

    enter("300");
    EXPECT_EQ(state(), "P2 A+ U- <+ >-");
    // PW = -1000 + 300/1.1 = -727.27 and FW = -1000 * 1.1 + 300 = -800. Over a single period the
    // annual worth is PW * 1.1, so it equals FW.
    EXPECT_EQ(measures(), (std::vector<std::string>{"-727.27", "-800.00", "-800.00"}));

    enter(" 400 "); // blanks around the number are allowed
    enter("500");
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));

    // From the free period 4 this goes to the last amount and changes the mode: Add goes off,
    // Update comes on, and the field fills with the amount in view.
    click("butPrev");
    EXPECT_EQ(state(), "P3 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "500");
    // The step past the last amount leads back to adding, with an empty field so that the amount
    // just viewed isn't added a second time by accident.
    click("butNext");
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_EQ(textOf("txtCashFlow"), "");

    click("butPrev");
    click("butPrev");
    EXPECT_EQ(state(), "P2 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "400");
    enter("450"); // Enter updates in viewing mode
    EXPECT_EQ(state(), "P2 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "450");
    EXPECT_EQ(w->series().count(), 4);
    EXPECT_EQ(w->series().amount(2), Money::fromWhole(450));
    // PW = -1000 + 300/1.1 + 450/1.21 + 500/1.331 = 20.29, FW = -1331 + 363 + 495 + 500 = 27, and
    // AW = 20.2855 * 0.4021148 = 8.16.
    EXPECT_EQ(measures(), (std::vector<std::string>{"20.29", "27.00", "8.16"}));

    click("butUpdate"); // the button does the same
    EXPECT_EQ(w->series().amount(2), Money::fromWhole(450));

    click("butPrev");
    click("butPrev");
    EXPECT_EQ(state(), "P0 A- U+ <- >+");
    EXPECT_EQ(textOf("txtCashFlow"), "-1000");
    // Three clicks view periods 1, 2 and 3; the fourth lands on the free period 4, where the
    // window adds again.
    for (int k = 0; k < 4; ++k)
        click("butNext");
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_TRUE(dialogs.messages().empty());
}

// Tries a bad amount first while adding and then while viewing. Neither the series nor the mode
// may move in either case.
TEST_F(CashFlowWindow, InvalidAmountIsRefusedWithItsMessageInBothModes)
{
    enter("1,000");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The window's message, with the plain form a written amount gets.
    EXPECT_EQ(dialogs.messages()[0].text,
              kInvalidValue + QStringLiteral("\nType amounts as plain numbers, for example 1000 or -1000.50."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Invalid Value"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(textOf("txtCashFlow"), "1,000"); // left for correction
    EXPECT_EQ(w->series().count(), 0);
    EXPECT_EQ(state(), "P0 A+ U- <- >-");

    // Replaces the refused text, is accepted as period 0, and "<" then brings it into view, so the
    // next Enter is an update.
    enter("7");
    click("butPrev");
    dialogs.clearCalls();
    // An empty field is refused too and doesn't delete the amount: period 0 keeps its 7. The hint
    // about plain numbers is left out, as nothing was written that it could help with.
    enter("");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kInvalidValue);
    EXPECT_EQ(w->series().amount(0), Money::fromWhole(7));
    EXPECT_EQ(state(), "P0 A- U+ <- >+");
}

// Runs the test below once per answer to the Remove question; the parameter is that answer.
class RemoveAnswered : public CashFlowWindow, public ::testing::WithParamInterface<bool> { };

// Changes the rate and removes in one go. The rate typed just before must count whichever way the
// question is answered, so the measures are at 0 % in both runs.
TEST_P(RemoveAnswered, AsksAndRecomputesEitherWay)
{
    const bool yes = GetParam();
    enterFourAmountsAtTen();
    click("butPrev");
    click("butPrev");
    typeRate(QStringLiteral("0")); // in effect once the focus leaves for Remove
    dialogs.answerYesNo(yes);
    click("butRemove");

    // Exactly one dialog: the change of rate on the way to the button takes effect without a
    // question or message.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::YesNo);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Remove Cash Flow for Period 2 and all following periods?"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Remove"));
    EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::None);
    if (yes) {
        // At 0 %: -1000 + 300.
        EXPECT_EQ(w->series().count(), 2);
        // Reading a period past the end of the series gives a zero amount, so this shows that 400
        // is gone from its slot and not merely left out of the count.
        EXPECT_EQ(w->series().amount(2), Money());
        EXPECT_EQ(measures(), (std::vector<std::string>{"-700.00", "-700.00", "-700.00"}));
        EXPECT_EQ(state(), "P2 A+ U- <+ >-");
        // Period 2 is now the free one, so passing it as the highlighted period lights up nothing,
        // the same as in the window while it adds.
        EXPECT_EQ(test::describe(cashFlowDiagram(w->series(), 2)), describe(w->diagram()));
    } else {
        // Period, field and mode stay as they were; at 0 % the measures are
        // the plain sums: 200, 200 and 200 / 3.
        EXPECT_EQ(w->series().count(), 4);
        EXPECT_EQ(state(), "P2 A- U+ <+ >+");
        EXPECT_EQ(textOf("txtCashFlow"), "400");
        EXPECT_EQ(measures(), (std::vector<std::string>{"200.00", "200.00", "66.67"}));
    }
}

// Bool() supplies false and true, so both answers are run.
INSTANTIATE_TEST_SUITE_P(Window, RemoveAnswered, ::testing::Bool());

// After Remove answered Yes the window adds at the first free period, so the
// next Enter, ">" and Add all put the amount where the series now ends (the
// 700 typed after removing from period 2 used to land at period 2 while the
// box said 3, or vanish into a slot outside the series).
TEST_F(CashFlowWindow, RemoveThenEnterAddsWhereTheSeriesNowEnds)
{
    // One way of removing and then adding again. Each case starts from the same four amounts, so
    // the cases don't depend on one another.
    struct Case {
        int stepsBack; // "<" clicks from adding at period 4
        const char* afterRemove; // the window's state after Yes
        bool byButton; // the 700 added by Add instead of Enter
        std::vector<std::string> measuresAfter; // at 10 %
    };
    const std::vector<Case> cases = {
        // Issue example: remove from period 2, then 700 goes to period 2.
        // Hand calculation at 10 % for -1000, 300, 700:
        //   PW = -1000 + 300/1.1 + 700/1.21 = -1000 + 272.7273 + 578.5124 = -148.7603
        //   FW = -1000 * 1.21 + 300 * 1.1 + 700 = -180
        //   AW = PW * A/P(10 %, 2) = -148.7603 * 0.5761905 = -85.7143
        {2, "P2 A+ U- <+ >-", false, {"-148.76", "-180.00", "-85.71"}},
        // From period 0 the series is emptied; 700 alone is all three worths.
        {4, "P0 A+ U- <- >-", true, {"700.00", "700.00", "N/A"}},
        // Already adding at period 4: nothing to remove, 700 becomes period 4.
        // PW = -21.0368 + 700/1.4641 = -21.0368 + 478.1094 = 457.0726;
        // FW = -28 * 1.1 + 700 = 669.2; AW = 457.0726 * 0.3154708 = 144.1932
        {0, "P4 A+ U- <+ >-", false, {"457.07", "669.20", "144.19"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepsBack);
        clearAll();
        enterFourAmountsAtTen();
        for (int k = 0; k < c.stepsBack; ++k)
            click("butPrev");
        // Adding starts at period 4, so 2 steps back means removing from period 2. That leaves
        // periods 0 and 1, and the same number is therefore also the count afterwards and the
        // place of the next amount.
        const int removedFrom = 4 - c.stepsBack;
        // The question comes even with no step back, when period 4 holds nothing to remove;
        // otherwise this answer would be left over and fail the test at its end.
        dialogs.answerYesNo(true);
        click("butRemove");
        EXPECT_EQ(state(), c.afterRemove);
        EXPECT_EQ(w->series().count(), removedFrom);
        EXPECT_EQ(textOf("txtCashFlow"), "");
        EXPECT_FALSE(button("butNext")->isEnabled()); // no ">" past the series' end

        // The box was just found empty, so typing without replacing gives exactly 700.
        if (c.byButton) {
            test::type(w.get(), QStringLiteral("txtCashFlow"), QStringLiteral("700"));
            click("butAdd");
        } else {
            enter(QStringLiteral("700"));
        }
        EXPECT_EQ(w->series().count(), removedFrom + 1);
        EXPECT_EQ(w->series().amount(removedFrom), Money::fromWhole(700));
        EXPECT_EQ(w->period(), removedFrom + 1);
        EXPECT_EQ(measures(), c.measuresAfter);
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

// Clear asks before it drops amounts, No being the default; an empty series
// is cleared unasked.
TEST_F(CashFlowWindow, ClearAsksBeforeDroppingThePeriods)
{
    // One Clear: how many amounts there are, what is answered, and the question wanted. An empty
    // optional says that no question may come.
    struct Case {
        int amounts;
        std::optional<bool> answer; // none: no question expected
        QString question;
    };
    const std::vector<Case> cases = {
        {12, true, QStringLiteral("Clear all 12 periods?")}, // the example
        {12, false, QStringLiteral("Clear all 12 periods?")},
        {1, true, QStringLiteral("Clear the 1 period?")},
        {0, std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amounts);
        // The declined case leaves its 12 amounts in the window, so the next case has to clear
        // them before it can start from nothing.
        while (w->series().count() > 0)
            clearAll();
        selectRate(QStringLiteral("10"));
        // Amounts are 100, 200 and so on, so the twelfth is 1200 at period 11, which is looked up
        // after a declined Clear.
        for (int k = 0; k < c.amounts; ++k)
            enter(QString::number(100 * (k + 1)));
        // A text typed but not entered. Clear has to leave it alone, as it does the rate.
        edit("txtCashFlow")->setText(QStringLiteral("55"));
        const std::string before = state();
        const std::vector<std::string> measuresBefore = measures();
        dialogs.clearCalls();
        if (c.answer)
            dialogs.answerYesNo(*c.answer);
        click("butClear");

        if (c.answer) {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].kind, Kind::YesNo);
            EXPECT_EQ(dialogs.calls()[0].text, c.question);
            EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Clear"));
            EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::None);
            EXPECT_EQ(dialogs.calls()[0].byDefault, DefaultAnswer::No);
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
        }
        // No question counts as Yes: an empty series is cleared without being asked about.
        if (c.answer.value_or(true)) {
            // Cleared: series, measures and diagram; the texts stay.
            EXPECT_EQ(state(), "P0 A+ U- <- >-");
            EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
            EXPECT_EQ(w->series().count(), 0);
            EXPECT_TRUE(w->diagram().ops().empty());
        } else {
            EXPECT_EQ(state(), before);
            EXPECT_EQ(measures(), measuresBefore);
            EXPECT_EQ(w->series().count(), c.amounts);
            // Only a case with 12 amounts is declined, so period 11 exists here and must still
            // hold the last of them.
            EXPECT_EQ(w->series().amount(11), Money::fromWhole(1200));
        }
        EXPECT_EQ(textOf("txtInterest"), "10");
        EXPECT_EQ(textOf("txtCashFlow"), "55");
    }
}

// Period k holds k + 1 after the filling loop, so period 32 holds 33, and a wrongly accepted 34
// would be seen at once.
TEST_F(CashFlowWindow, ThirtyThirdAmountSwitchesToViewingAndAFurtherAddIsRefused)
{
    for (int k = 1; k <= 33; ++k)
        enter(QString::number(k));
    EXPECT_EQ(w->series().count(), 33);
    // After the last amount that fits, the window doesn't move on to a free period but views
    // period 32, the one just filled.
    EXPECT_EQ(state(), "P32 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "33");
    EXPECT_TRUE(dialogs.messages().empty());

    // ">" still leads to period 33, one past the last that can be filled, with Add switched on.
    // The refusal comes only when an amount is entered there.
    click("butNext");
    EXPECT_EQ(state(), "P33 A+ U- <+ >-");
    // Enter says the series is full and changes nothing; the Add button says
    // the same and goes back to viewing the last period.
    enter("34");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kSeriesFull);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(w->series().count(), 33);
    EXPECT_EQ(w->series().amount(32), Money::fromWhole(33));
    EXPECT_EQ(state(), "P33 A+ U- <+ >-");
    EXPECT_EQ(textOf("txtCashFlow"), "34");
    // Enter left the window at period 33 with the text kept, while Add goes back to period 32. The
    // two differ only in where they leave the window, not in what they refuse.
    click("butAdd");
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, kSeriesFull);
    EXPECT_EQ(w->series().amount(32), Money::fromWhole(33));
    EXPECT_EQ(state(), "P32 A- U+ <+ >+");
}

// A full series is replaced only where the user chose to look: Enter on the
// period the last Add (or a file) left in view says the series is full, the
// same as Add, and keeps everything; Update, or Enter after "<" or ">", replaces.
TEST_F(CashFlowWindow, EnterOnAFullSeriesReplacesOnlyAChosenPeriod)
{
    for (int k = 1; k <= 33; ++k)
        enter(QString::number(k));
    ASSERT_EQ(state(), "P32 A- U+ <+ >+");
    // Add is the default button although the state above shows it switched off. Which button is
    // the default decides what Enter means, so Enter here reports a full series instead of
    // replacing period 32.
    EXPECT_TRUE(button("butAdd")->isDefault());
    EXPECT_FALSE(button("butUpdate")->isDefault());

    // One Enter on the full series with what must hold afterwards. The last three fields give the
    // whole state wanted, not the difference from the step before.
    struct Step {
        const char* before; // a button clicked first, or none
        const char* typed;
        bool full; // the series-full message instead of a change
        int period; // the period shown after
        int amount32; // period 32's amount after
        int amount31;
    };
    // The steps build on one another. 99 and -5 are refused because period 32 came into view by
    // itself. "<" chooses period 31, which becomes 310; ">" chooses period 32, which becomes 320.
    // Another ">" reaches the free period 33, where 0 would be an addition and is refused.
    const Step steps[] = {
        {nullptr, "99", true, 32, 33, 32},      {nullptr, "-5", true, 32, 33, 32},
        {"butPrev", "310", false, 31, 33, 310}, {"butNext", "320", false, 32, 320, 310},
        {"butNext", "0", true, 33, 320, 310},
    };
    // Total of messages wanted so far, raised only in steps that are refused. The comparison after
    // each step therefore also catches a message that came where none was due.
    std::size_t messages = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.before ? s.before : "-") + " " + s.typed);
        if (s.before)
            click(s.before);
        enter(QString::fromLatin1(s.typed));
        if (s.full) {
            ASSERT_EQ(dialogs.messages().size(), ++messages);
            EXPECT_EQ(dialogs.messages().back().text, kSeriesFull);
            EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("TIMEVAL"));
            EXPECT_EQ(dialogs.messages().back().icon, MessageIcon::Information);
            EXPECT_EQ(textOf("txtCashFlow"), s.typed); // the typed text stays
        }
        EXPECT_EQ(dialogs.messages().size(), messages);
        EXPECT_EQ(w->period(), s.period);
        EXPECT_EQ(w->series().count(), 33);
        EXPECT_EQ(w->series().amount(32), Money::fromWhole(s.amount32));
        EXPECT_EQ(w->series().amount(31), Money::fromWhole(s.amount31));
    }
    // index() counts the steps done, so index() - 1 is the latest. The refused 0 at period 33 came
    // after the update of period 32 and must not have put a step on the stack.
    EXPECT_EQ(w->undoStack()->text(w->undoStack()->index() - 1), QStringLiteral("Update Period 32"));

    // Update stays on its button for the period the last Add left in view.
    click("butAdd"); // from the new-period slot back to period 32, unchosen
    ASSERT_EQ(dialogs.messages().size(), ++messages);
    EXPECT_EQ(state(), "P32 A- U+ <+ >+");
    test::replace(w.get(), QStringLiteral("txtCashFlow"), QStringLiteral("77"));
    click("butUpdate");
    EXPECT_EQ(w->series().amount(32), Money::fromWhole(77));
    EXPECT_EQ(dialogs.messages().size(), messages);

    // After "<", Update is the default button Enter runs.
    click("butPrev");
    EXPECT_TRUE(button("butUpdate")->isDefault());
    EXPECT_FALSE(button("butAdd")->isDefault());
}

// A rate typed into the Interest box takes effect when the edit ends (Enter,
// or the focus leaving the box), never later.
TEST_F(CashFlowWindow, TypedRateTakesEffectWhenTheEditEnds)
{
    // The three ways an edit ends: Enter, Tab, and a click into another field.
    enum class End {
        Enter,
        Tab,
        ClickElsewhere
    };
    // A rate, the way its edit ends, and what has to show afterwards. The amounts stay the same
    // throughout, so differences come from the rate alone.
    struct Case {
        End end;
        const char* rate;
        std::vector<std::string> measures;
        QString message; // empty: none
    };
    const std::vector<Case> cases = {
        // Issue example: -1000, 300, 400, 500 at 10 %, by hand:
        //   PW = -1000 + 300/1.1 + 400/1.21 + 500/1.331 = -21.0368
        //   FW = -1000 * 1.331 + 300 * 1.21 + 400 * 1.1 + 500 = -28
        //   AW = PW * A/P(10 %, 3) = -21.0368 * 0.4021148 = -8.4592
        {End::Enter, "10", {"-21.04", "-28.00", "-8.46"}, QString()},
        // At 0 % the worths are plain sums: 200, 200 and 200 / 3.
        {End::Tab, "0", {"200.00", "200.00", "66.67"}, QString()},
        {End::ClickElsewhere, "abc", {"", "", ""}, kInvalidRate},
        {End::Enter, "-100", {"", "", ""}, kRateFailure},
        // Back to a usable rate after a failure.
        {End::ClickElsewhere, "10", {"-21.04", "-28.00", "-8.46"}, QString()},
    };
    // Starts at 5 % so that the first case, 10 %, is a real change; its measures could otherwise
    // have been there from the start.
    selectRate(QStringLiteral("5"));
    for (const char* amount : {"-1000", "300", "400", "500"})
        enter(QString::fromLatin1(amount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::vector<std::string> before = measures();
        dialogs.clearCalls();
        typeRate(QString::fromLatin1(c.rate));
        EXPECT_EQ(measures(), before); // still typing
        switch (c.end) {
        case End::Enter:
            test::pressEnter(w.get(), QStringLiteral("txtInterest"));
            break;
        case End::Tab:
            QTest::keyClick(edit("txtInterest"), Qt::Key_Tab);
            break;
        case End::ClickElsewhere:
            QTest::mouseClick(edit("txtCashFlow"), Qt::LeftButton);
            break;
        }
        // Enter may leave the focus in the box, while after Tab or a click it must be gone. The
        // condition asks for that in these two cases only.
        EXPECT_FALSE(c.end != End::Enter && edit("txtInterest")->hasFocus());
        EXPECT_EQ(measures(), c.measures);
        // The window records the rate as the text that was typed, even when it is "abc" and
        // nothing could be computed from it.
        EXPECT_EQ(w->interestInEffect(), QString::fromLatin1(c.rate));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().empty());
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text, c.message);
        }
        // Leaving the box again without a change asks nothing more.
        edit("txtInterest")->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(edit("txtCashFlow"), Qt::LeftButton);
        // Still the same number as before: leaving the box with an unchanged bad rate doesn't
        // bring the message a second time.
        EXPECT_EQ(dialogs.messages().size(), c.message.isEmpty() ? 0u : 1u);
    }
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_EQ(w->series().count(), 4);
}

// The report never prints a rate beside measures computed at another: a rate
// still being typed has not been computed, so Print, Print Preview and Export
// all print the last computation, at the rate it was made at.
TEST_F(CashFlowWindow, EveryRoadPrintsTheRateTheMeasuresWereComputedAt)
{
    enterFourAmountsAtTen();
    typeRate(QStringLiteral("0"));
    // Only Print asks for a printer; the preview made afterwards needs no answer, and one queued
    // for it would be left over.
    dialogs.answerPrinter(true);
    w->miPrint();
    previewReport(dialogs, w->exportSourcesWithFooter());
    // Takes the report through the export's own function, the third way to the same pages, and
    // compares it with Print and Print Preview.
    test::RecordingPrintJob exported;
    ASSERT_TRUE(w->exportSourcesWithFooter().report(exported));
    ASSERT_EQ(dialogs.printJobs().size(), 2u);
    for (const test::RecordingPrintJob* job : {dialogs.printJobs()[0], dialogs.printJobs()[1], &exported}) {
        // The four result rows stand at y = 4300, 4540, 4780 and 5020, so this band picks out the
        // measures and the rate and nothing of the table below.
        std::vector<std::string> texts;
        for (const auto& t : job->texts())
            if (t.y >= 4300 && t.y <= 5020)
                texts.push_back(t.text.toStdString());
        // The box reads 0 by now, at which the present worth would be 200.00. The printed 10% has
        // to match the printed -21.04, not the text being typed.
        EXPECT_EQ(texts,
                  (std::vector<std::string>{"PW: ", "-21.04", "FW: ", "-28.00", "AW: ", "-8.46", "i:  ", "10%"}));
    }
    EXPECT_EQ(dialogs.printJobs()[0]->texts().size(), exported.texts().size());
    EXPECT_TRUE(dialogs.messages().empty());
}

// A cancelled Select keeps the rate and the measures; an answer that is no
// number is shown and empties the measures with its message.
TEST_F(CashFlowWindow, SelectCancelledKeepsTheRateAndANonNumberIsTold)
{
    enterFourAmountsAtTen();
    selectRate(QString()); // cancelled
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Input);
    EXPECT_EQ(textOf("txtInterest"), "10");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));
    expectMeasuresAtShownRate();

    dialogs.clearCalls();
    selectRate(QStringLiteral("ten percent"));
    // The answer is shown as it was given, so that it can be corrected, while the measures are
    // emptied so that none stands beside a rate it doesn't belong to.
    EXPECT_EQ(textOf("txtInterest"), "ten percent");
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kInvalidRate);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Invalid Value"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    expectMeasuresAtShownRate();
    EXPECT_EQ(w->series().count(), 4);
}

// An Add that fails leaves the series exactly as it was, the amount in its
// box for correction, and the measures of the series as it stands.
TEST_F(CashFlowWindow, FailedAddLeavesTheSeriesAsItWas)
{
    // The rate, the amounts entered before, the amount that must be refused, and the message and
    // measures that belong to the refusal.
    struct Case {
        const char* rate;
        std::vector<const char*> earlier;
        const char* amount;
        QString message;
        std::vector<std::string> measuresAfter;
    };
    // In the first case one amount of 9e14 lies below the limit of about 9.2e14, but at 0 % two of
    // them add up to 1.8e15. Each amount is valid by itself, so only the computed worth can show
    // the trouble, and by then the amount must not stay in the series.
    const std::vector<Case> cases = {
        // Issue example: an amount whose worths leave the Money range
        // (9e14 + 9e14 at 0 % is past about 9.2e14).
        {"0",
         {"900000000000000"},
         "900000000000000",
         kRangeFailure,
         {"900000000000000.00", "900000000000000.00", "N/A"}},
        // A rate that is no number.
        {"10%", {"-1000", "300"}, "400", kInvalidRate, {"", "", ""}},
        // -100 % divides by zero from period 1 on; -1000 alone is its own worth.
        {"-100", {"-1000"}, "300", kRateFailure, {"-1000.00", "-1000.00", "N/A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        clearAll();
        selectRate(QString::fromLatin1(c.rate));
        for (const char* amount : c.earlier)
            enter(QString::fromLatin1(amount));
        // A copy, not a reference, or it would change together with the window. It is taken after
        // the earlier amounts, so the case needn't say how many of them the rate let through.
        const CashFlowSeries before = w->series();
        const std::string stateBefore = state();
        dialogs.clearCalls();
        enter(QString::fromLatin1(c.amount));

        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(w->series().count(), before.count());
        // Goes through the full capacity and not only up to the count, so an amount left behind in
        // a slot past the end is found as well.
        for (int k = 0; k < kCashFlowCapacity; ++k)
            EXPECT_EQ(w->series().amount(k), before.amount(k)) << k;
        EXPECT_EQ(state(), stateBefore);
        EXPECT_EQ(textOf("txtCashFlow"), c.amount);
        EXPECT_EQ(measures(), c.measuresAfter);
        // The count as highlighted period means the free one, so nothing is lit. The drawing must
        // be that of the old series, without a trace of the refused amount.
        EXPECT_EQ(test::describe(cashFlowDiagram(before, before.count())), describe(w->diagram()));
    }
    // Computable amounts at a usable rate bring the measures back.
    clearAll();
    selectRate(QStringLiteral("10"));
    enter("-1000");
    enter("1100");
    // 1100 one period after -1000 is exactly 10 %: PW = -1000 + 1100/1.1 = 0, so the future and
    // annual worth are 0 as well.
    EXPECT_EQ(measures(), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
}

// Writes out the drawing of one amount by hand in both colourings, and then leaves larger series
// to a comparison with cashFlowDiagram.
TEST_F(CashFlowWindow, DiagramFollowsTheSeriesAndTheHighlightedPeriod)
{
    enter("1000");
    // Only period 0 exists, so the axis runs from x = 500 to itself. The arrow rises from the axis
    // at y = 2000 to its tip at y = 500, as y grows downwards, and each stroke of the head goes 64
    // sideways and 64 down from there.
    const Lines notHighlighted = {
        test::lineText(500, 2000, 500, 2000, test::kAxis),  test::lineText(500, 2000, 500, 500, test::kArrow),
        test::lineText(500, 500, 436, 564, test::kArrow),   test::lineText(500, 500, 564, 564, test::kArrow),
        test::labelText(564, 314, " 1000 ", test::kAmount), test::labelText(500, 2050, "0", test::kPeriod),
    };
    EXPECT_EQ(describe(w->diagram()), notHighlighted);
    click("butPrev");
    // Coordinates and order are as before; arrow, amount and period number change colour, while
    // the axis keeps its own.
    const Lines highlighted = {
        test::lineText(500, 2000, 500, 2000, test::kAxis),    test::lineText(500, 2000, 500, 500, test::kArrowHi),
        test::lineText(500, 500, 436, 564, test::kArrowHi),   test::lineText(500, 500, 564, 564, test::kArrowHi),
        test::labelText(564, 314, " 1000 ", test::kAmountHi), test::labelText(500, 2050, "0", test::kPeriodHi),
    };
    EXPECT_EQ(describe(w->diagram()), highlighted);

    // Only the first ">" moves, from viewing period 0 to the free period 1. After each Enter the
    // window is already adding at the end, where ">" is switched off.
    for (const char* amount : {"-1000", "300", "400"}) {
        click("butNext");
        enter(QString::fromLatin1(amount));
    }
    click("butPrev");
    click("butPrev");
    // Replayed exactly as the plain drawing gives it, highlight on period 2.
    EXPECT_EQ(describe(w->diagram()), test::describe(cashFlowDiagram(w->series(), 2)));
    // The drawing surface has its full width with only four amounts in it. The scroll range is
    // worked out from this width, so it must not shrink with the series.
    EXPECT_EQ(w->diagram().width(), 17115);
    EXPECT_EQ(w->diagram().height(), 3975);
    EXPECT_EQ(w->diagram().background(), QColor(Qt::white));
    EXPECT_EQ(w->findChild<SurfaceView*>(QStringLiteral("Picture1"))->size(), twipsToPixels(17115, 3975));
}

// The bar counts in twips and the picture is placed in pixels, so the positions are converted
// before they are compared.
TEST_F(CashFlowWindow, ScrollBarSlidesTheDiagramWithinItsFrame)
{
    auto* bar = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* picture = w->findChild<QWidget*>(QStringLiteral("Picture1"));
    auto* frame = w->findChild<QFrame*>(QStringLiteral("OuterPic"));
    // The visible width is what lies inside the frame's border. At 15 twips a pixel, 11055 twips
    // are 737 pixels; less 4 for the border that is 733 pixels, or 10995 twips.
    const int inner = pixelsToTwipsX(frame->contentsRect().width());
    EXPECT_EQ(frame->width() - frame->contentsRect().width(), 4); // a two-pixel border each side
    // Sets up the bar's range and steps, so it is called before they are read. Calling it again
    // must not move the diagram.
    w->activated();
    EXPECT_EQ(bar->minimum(), 0);
    // The range ends where the right edge of the drawing meets the right edge of the frame: 17115
    // - 10995 = 6120.
    EXPECT_EQ(bar->maximum(), 17115 - inner); // about 6120 at 96 dpi
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->pageStep(), inner);
    // An arrow click moves by a fifth of what is visible, 10995 / 5 = 2199 twips at 96 dpi.
    EXPECT_EQ(bar->singleStep(), roundToInt16(inner / 5.0).value());
    EXPECT_FALSE(bar->invertedAppearance());
    EXPECT_EQ(picture->x(), 0);

    bar->setValue(3000);
    // The picture moves left as the value grows, hence the minus sign: 3000 twips are 200 pixels
    // at 96 dpi, so x becomes -200.
    EXPECT_EQ(picture->x(), -twipsToPixelsX(3000));
    w->activated(); // set up again: the position survives
    EXPECT_EQ(bar->value(), 3000);
    EXPECT_EQ(picture->x(), -twipsToPixelsX(3000));
    enter("5"); // and survives redraws
    EXPECT_EQ(picture->x(), -twipsToPixelsX(3000));

    bar->setValue(0);
    // Key events act on the bar only through its own key handling, so it gets the focus first.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right); // the thumb moves right, the drawing left: later periods
    EXPECT_EQ(bar->value(), bar->singleStep());
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    // Two steps are 4398 twips at 96 dpi, still inside the range of 6120. The minimum keeps the
    // line right at a resolution where the bar would stop at its end.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), 2 * bar->singleStep()));
    QTest::keyClick(bar, Qt::Key_Home); // the start of the diagram
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(picture->x(), 0);
    QTest::keyClick(bar, Qt::Key_End); // its end
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(picture->x(), -twipsToPixelsX(bar->maximum()));
}

// Clicks real positions on the bar, which depend on how the style lays out arrows, trough and
// thumb.
TEST_F(CashFlowWindow, ScrollBarArrowsAndTroughMoveTheNaturalWayByMouse)
{
    auto* bar = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    w->activated();
    // If the range were no longer than one step, the first arrow click would stop at the end and
    // the test couldn't tell a step from a jump.
    ASSERT_GT(bar->maximum(), bar->singleStep());
    const int middle = bar->height() / 2;
    // Inside this test the lambda hides the fixture's click by name; it takes an x position on the
    // bar, halfway down its height.
    const auto click = [&](int x) { QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, middle)); };
    // The right arrow goes to later periods, the left one back to earlier.
    click(bar->width() - 3);
    EXPECT_EQ(bar->value(), bar->singleStep());
    click(2);
    EXPECT_EQ(bar->value(), 0);
    // The trough right of the thumb pages towards the end, left of it back
    // (a page is wider than what is left, so each reaches the far end).
    click(bar->width() - bar->height() - 4);
    // A page of 10995 twips is more than the 6120 there are to scroll, so one click in the trough
    // reaches the end. The click lands one bar height and 4 pixels from the right, because the
    // arrow button is about as wide as the bar is high.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), bar->pageStep()));
    click(bar->height() + 4);
    EXPECT_EQ(bar->value(), 0);
}

// Holds the file format to the byte, since files saved earlier have to open again.
TEST_F(CashFlowWindow, SaveWritesTheFileByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cashflow.tvm"));
    test::writeBytes(path, "old content that is replaced without a question");
    enterFourAmountsAtTen();
    dialogs.answerSaveFile(path);
    w->miSave();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.calls()[0].filter, kFilter);
    EXPECT_EQ(dialogs.calls()[0].proposedName, QStringLiteral("cashflow.tvm"));
    // The tag, the rate as typed, then an amount to a line with CR LF. Each amount ends in a
    // blank, and one that isn't negative has a leading blank where the minus sign would stand.
    EXPECT_EQ(test::bytesIfAny(path), QByteArray("[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n 400 \r\n 500 \r\n"));

    clearAll();
    // The edit isn't ended before Save runs. The text goes into the file as it stands, trailing
    // zero included, and an empty series leaves the file with two lines.
    typeRate(QStringLiteral("7.50"));
    dialogs.answerSaveFile(path);
    w->miSave();
    EXPECT_EQ(test::bytesIfAny(path), QByteArray("[Cash Flow]\r\n7.50\r\n"));
    EXPECT_TRUE(dialogs.messages().empty());
}

// A null answer is a cancelled dialog, and a name of blanks counts as none. Neither may create a
// file or raise a message.
TEST_F(CashFlowWindow, SaveCancelledOrBlankWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enter("1");
    for (const QString& answer : {QString(), QStringLiteral("   ")}) {
        dialogs.answerSaveFile(answer);
        w->miSave();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CashFlowWindow, FailedSaveSaysSoAndLeavesWhatWasThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("cashflow.tvm"));
    // A folder of that name makes the write fail on each platform without needing special
    // permissions.
    ASSERT_TRUE(QDir().mkdir(folder));
    enter("1");
    dialogs.answerSaveFile(folder);
    w->miSave();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Only the beginning is compared, so the text after it can differ from system to system.
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("The file could not be saved")));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// What one window saves another must open with the same amounts, rate text, measures and drawing,
// and without a question or message.
TEST_F(CashFlowWindow, SaveAndOpenRoundTripThroughTwoWindows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("trip.tvm"));
    selectRate(QStringLiteral("7.50"));
    // Picks amounts that a careless text form would lose: a fraction, a zero in the middle of the
    // series, and a value with four decimals.
    for (const char* amount : {"-1000", "300.5", "0", "-0.0001", "400"})
        enter(QString::fromLatin1(amount));
    dialogs.answerSaveFile(path);
    w->miSave();

    // The second window has its own dialogs, so its silence can be checked. They are declared
    // before the window and therefore destroyed after it.
    ScriptedDialogs otherDialogs;
    std::unique_ptr<frmCashFlow> other = open(otherDialogs);
    other->miOpen(path);
    EXPECT_TRUE(otherDialogs.calls().empty());
    EXPECT_EQ(other->series().count(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(other->series().amount(k), w->series().amount(k)) << k;
    EXPECT_EQ(textOf("txtInterest", other.get()), "7.50");
    EXPECT_EQ(textOf("txtPeriod", other.get()), "5");
    EXPECT_EQ(measures(other.get()), measures());
    EXPECT_EQ(describe(other->diagram()), describe(w->diagram()));
    EXPECT_TRUE(other->findChild<QPushButton*>(QStringLiteral("butAdd"))->isEnabled());
    EXPECT_FALSE(other->findChild<QPushButton*>(QStringLiteral("butUpdate"))->isEnabled());
}

TEST_F(CashFlowWindow, RateWithALineBreakIsSavedOnItsOwnLine)
{
    // A pasted rate can hold a line break; reopening the file must not find
    // a period in it that was never entered.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pasted.tvm"));
    selectRate(QStringLiteral("5\r\n-1000"));
    dialogs.clearCalls(); // the rate is no number
    dialogs.answerSaveFile(path);
    w->miSave();
    // Both of its characters are written as blanks: a line feed ends a line too.
    EXPECT_EQ(test::bytesIfAny(path), QByteArray("[Cash Flow]\r\n5  -1000\r\n"));

    ScriptedDialogs otherDialogs;
    std::unique_ptr<frmCashFlow> other = open(otherDialogs);
    other->miOpen(path);
    // No period came out of the rate. The box shows it on one line, with a blank for the CR and
    // another for the LF.
    EXPECT_EQ(other->series().count(), 0);
    EXPECT_EQ(textOf("txtInterest", other.get()), "5  -1000");
}

// An unreadable line doesn't stop the opening. The amounts around it close up, so the file's gaps
// don't become periods of zero.
TEST_F(CashFlowWindow, OpenReplaysClearAndAddSkippingLinesThatAreNoNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("gaps.tvm"));
    test::writeBytes(path, "[Cash Flow]\r\n10\r\n-1000 \r\n\r\n 300 \r\nabc\r\n 400 \r\n 500 ");
    enter("99"); // replaced by the file's content
    w->miOpen(path);
    // One message for all the lines that are no number, not one per line.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              kInvalidValue +
                  QStringLiteral("\n\n2 lines of the file are not numbers and were skipped: lines 4 and 6."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Invalid Value"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    // The four amounts of the file only: the 99 held before was dropped without a question, since
    // the one call above is the message about skipped lines.
    EXPECT_EQ(w->series().count(), 4);
    EXPECT_EQ(w->series().amount(0), Money::fromWhole(-1000));
    EXPECT_EQ(w->series().amount(3), Money::fromWhole(500));
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));
}

TEST_F(CashFlowWindow, OpenSaysWhichLinesHoldANumberOutOfRange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.tvm"));
    test::writeBytes(path, "[Cash Flow]\r\n10\r\n-1000\r\n1" + QByteArray(32766, '0') + "\r\nx\r\n1e400\r\n 300 ");
    w->miOpen(path);
    // The lines that are no number and those too large each have one message.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    // The lines that are no number are told first and the ones out of range after them, each kind
    // with its own line numbers counted from the top of the file.
    EXPECT_EQ(dialogs.messages()[0].text,
              kInvalidValue + QStringLiteral("\n\nLine 5 of the file is not a number and was skipped."));
    EXPECT_EQ(dialogs.messages()[1].text,
              kOutOfRange + QStringLiteral("\n\n2 lines of the file hold numbers out of range and were skipped: "
                                           "lines 4 and 6."));
    EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("Invalid Value"));
    EXPECT_EQ(w->series().count(), 2);
}

// Fixes the wording for one, several and too many bad lines, and how lines are counted when they
// end in a lone CR.
TEST_F(CashFlowWindow, OpenNamesHowManyLinesAreNoNumberAndTheFirstFive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The bytes that follow the first two lines, the detail wanted in the message, and the number
    // of periods read.
    struct Case {
        QByteArray body; // after the tag and the rate
        QString detail; // empty: no message
        int periods;
    };
    const Case cases[] = {
        {" 1 \r\n 2 ", QString(), 2},
        {"x", QStringLiteral("Line 3 of the file is not a number and was skipped."), 0},
        {" 1 \r\n1,5\r\n 2 \r\n- 3",
         QStringLiteral("2 lines of the file are not numbers and were skipped: lines 4 and 6."), 2},
        {"a\rb\rc\rd\re",
         QStringLiteral("5 lines of the file are not numbers and were skipped: lines 3, 4, 5, 6 and 7."), 0},
        {" 1 \r\r\r\r\r\r 2 \r",
         QStringLiteral("5 lines of the file are not numbers and were skipped: lines 4, 5, 6, 7 and 8."), 2},
        {" 1 \r\r\r\r\r\r\r 2 ",
         QStringLiteral("6 lines of the file are not numbers and were skipped: lines 4, 5, 6, 7, 8 and more."), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const QString path = dir.filePath(QStringLiteral("lines.tvm"));
        test::writeBytes(path, "[Cash Flow]\r\n10\r\n" + c.body);
        dialogs.clearCalls();
        w->miOpen(path);
        if (c.detail.isEmpty()) {
            EXPECT_TRUE(dialogs.calls().empty());
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text, kInvalidValue + QStringLiteral("\n\n") + c.detail);
            EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Invalid Value"));
        }
        EXPECT_EQ(w->series().count(), c.periods);
    }
}

// A text box holds 32767 characters: a longer line would be cut and open as
// another value (1.000...0e3 as 1, a rate of 10.00...0 as 1), so the file is
// refused whole and the window keeps what it held.
TEST_F(CashFlowWindow, OpenRefusesALineLongerThanABoxAndChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enterFourAmountsAtTen();
    // As many zeros as a whole box can hold, so any further character makes the line too long.
    const QByteArray zeros(32767, '0');
    struct Case {
        QByteArray bytes;
        int line;
    };
    const Case cases[] = {
        {"[Cash Flow]\r\n10\r\n 1." + zeros + "e3 \r\n", 3},
        {"[Cash Flow]\r\n10." + zeros + "\r\n 5 \r\n", 2},
        {"[Cash Flow]\r\n10\r\n 5 \r\n\r\n" + QByteArray(40000, ' '), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = dir.filePath(QStringLiteral("long.tvm"));
        test::writeBytes(path, c.bytes);
        dialogs.clearCalls();
        w->miOpen(path);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  QStringLiteral("The file %1 was not opened: line %2 is longer than 32767 characters, the most a box "
                                 "can hold.")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(c.line));
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
        // The four amounts from before the loop are still there after each refusal, so the lines
        // are checked before the old series is cleared.
        EXPECT_EQ(w->series().count(), 4);
        EXPECT_EQ(textOf("txtInterest"), "10");
        EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));
    }
    // A line of exactly 32767 characters goes into its box whole.
    const QString path = dir.filePath(QStringLiteral("longest.tvm"));
    // 32763 zeros and the 4 digits of 1000 make 32767, the longest line allowed. The value is at
    // the end, so cutting off even one character would change it.
    test::writeBytes(path, "[Cash Flow]\r\n10\r\n" + QByteArray(32763, '0') + "1000\r\n");
    dialogs.clearCalls();
    w->miOpen(path);
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w->series().count(), 1);
    EXPECT_EQ(w->series().amount(0), Money::fromWhole(1000));
}

// The first line has to be the tag exactly. A refused file must leave the amounts and measures of
// the window untouched.
TEST_F(CashFlowWindow, OpenRefusesAFileWithoutTheTagAndKeepsTheWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enterFourAmountsAtTen();
    // In turn: a blank after the tag, another tag, an empty file, and a byte order mark written
    // twice.
    const std::vector<QByteArray> files = {"[Cash Flow] \r\n10\r\n 5 \r\n", "[Replacement]\r\n", "",
                                           "\xEF\xBB\xBF\xEF\xBB\xBF[Cash Flow]\r\n10\r\n 5 \r\n"};
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString path = dir.filePath(QStringLiteral("f%1.tvm").arg(n++));
        test::writeBytes(path, bytes);
        dialogs.clearCalls();
        w->miOpen(path);
        ASSERT_EQ(dialogs.messages().size(), 1u) << bytes.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Not an TIMEVAL Cash Flow Save File"));
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
        EXPECT_EQ(w->series().count(), 4);
        EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));
    }
}

// A file that is too long is not refused: the periods that fit are read and the rest is told
// about.
TEST_F(CashFlowWindow, OpenReadsOnlyTheFirst33PeriodsAndSaysSoOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray bytes = "[Cash Flow]\r\n0\r\n";
    // Line k of the amounts holds k, so period 32 must end up with 33; a later amount written over
    // it would show as a higher number.
    for (int k = 1; k <= 40; ++k)
        bytes += " " + QByteArray::number(k) + " \r\n";
    const QString path = dir.filePath(QStringLiteral("long.tvm"));
    test::writeBytes(path, bytes);
    w->miOpen(path);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("The file holds more than 33 periods; only the first 33, periods 0 to 32, were read."));
    EXPECT_EQ(w->series().count(), 33);
    EXPECT_EQ(w->series().amount(32), Money::fromWhole(33));
    // The same state as after typing the thirty-third amount by hand: viewing period 32, not
    // waiting for another.
    EXPECT_EQ(state(), "P32 A- U+ <+ >+");

    // Blank lines after a full series are not worth a word.
    QByteArray full = "[Cash Flow]\r\n0\r\n";
    for (int k = 1; k <= 33; ++k)
        full += " " + QByteArray::number(k) + " \r\n";
    // Two lines without a number after amount 33, one empty and one of blanks. Among the amounts
    // they would be reported; after a full series they are neither skipped lines nor further
    // periods.
    full += "\r\n  \r\n";
    const QString fullPath = dir.filePath(QStringLiteral("full.tvm"));
    test::writeBytes(fullPath, full);
    dialogs.clearCalls();
    ScriptedDialogs otherDialogs;
    std::unique_ptr<frmCashFlow> other = open(otherDialogs);
    other->miOpen(fullPath);
    EXPECT_TRUE(otherDialogs.calls().empty());
    EXPECT_EQ(other->series().count(), 33);
}

// Opening puts three amounts in at a rate that can't be used. Reporting after each of them would
// give the same message three times over.
TEST_F(CashFlowWindow, OpenReportsAFailingRateOnceNotPerLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QByteArray interest;
        QString message;
    };
    for (const Case& c : {Case{"abc", kInvalidRate}, Case{"-100", kRateFailure}}) {
        const QString path = dir.filePath(QStringLiteral("rate.tvm"));
        test::writeBytes(path, "[Cash Flow]\r\n" + c.interest + "\r\n-1000 \r\n 300 \r\n 400 \r\n");
        dialogs.clearCalls();
        w->miOpen(path);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.interest.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        // The amounts are kept although no worth can be computed, unlike an Add by hand, which is
        // undone in that case. Correcting the rate is then enough.
        EXPECT_EQ(w->series().count(), 3);
        EXPECT_EQ(textOf("txtInterest"), c.interest.toStdString());
        EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    }
    // Outside a file, each failing command says so again.
    dialogs.clearCalls();
    // The rate of the last case, -100, is still in effect, so this single Add fails and has to say
    // so once more.
    enter("500");
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// A file with just tag and rate is valid. Opening it replaces the four amounts by an empty series.
TEST_F(CashFlowWindow, OpenOfAnEmptySeriesLeavesTheWindowEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("empty.tvm"));
    test::writeBytes(path, "[Cash Flow]\r\n7.50\r\n");
    enterFourAmountsAtTen();
    w->miOpen(path);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(w->series().count(), 0);
    EXPECT_EQ(state(), "P0 A+ U- <- >-");
    EXPECT_EQ(textOf("txtInterest"), "7.50");
    // Empty and not 0.00, as in a window just opened; choosing a rate with Select on an empty
    // series does show zeros.
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(w->diagram().ops().empty());
}

// Whatever keeps a file from being read, the window reports it once and keeps the amount it had.
TEST_F(CashFlowWindow, OpenOfAFileThatCannotBeReadSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString large = dir.filePath(QStringLiteral("large.tvm"));
    // The line of 71680 blanks would also be too long for a box. The message wanted is the one
    // about the size of the file, so that is what has to be checked first.
    test::writeBytes(large, "[Cash Flow]\r\n10\r\n" + QByteArray(70 * 1024, ' '));
    struct Case {
        QString path;
        QString message;
    };
    // A missing file and a folder give the same message; the large file gets one of its own.
    const std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("missing.tvm")), QStringLiteral("The file could not be read.")},
        {dir.path(), QStringLiteral("The file could not be read.")},
        {large, QStringLiteral("The file is too large to be a cash flow analysis file.")},
    };
    enter("5");
    for (const Case& c : cases) {
        dialogs.clearCalls();
        w->miOpen(c.path);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.path.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(w->series().count(), 1);
    }
    dialogs.clearCalls();
    w->miOpen(QStringLiteral("  ")); // a blank name does nothing
    EXPECT_TRUE(dialogs.calls().empty());
}

// Cancelling the printer dialog ends the command there: no job is created and no message follows.
TEST_F(CashFlowWindow, PrintCancelledPrintsNothing)
{
    enter("5");
    dialogs.answerPrinter(false);
    w->miPrint();
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Printer);
    EXPECT_TRUE(dialogs.printJobs().empty());
}

TEST_F(CashFlowWindow, PrintShowsTheFieldsAsTheyAreAndTheTable)
{
    enterFourAmountsAtTen();
    // Puts a text there that no computation gives, which shows that the report takes the field as
    // displayed and doesn't compute the measure again.
    edit("txtPW")->setText(QStringLiteral("typed")); // printed as shown
    dialogs.answerPrinter(true);
    w->miPrint();
    const test::RecordingPrintJob* job = dialogs.lastPrintJob();
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->ended());
    std::vector<std::string> texts;
    for (const auto& t : job->texts())
        texts.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text.toStdString());
    // Labels stand at x = 0 and values at 1680, with rows 240 apart: PW at 4300, FW at 4540, and
    // so on. The table starts at 5740 with its heading, and amounts are printed in the form the
    // save file uses.
    const std::vector<std::string> expected = {
        "0,0 Created with TIMEVAL", "0,200 Cash Flow", "0,4300 PW: ", "1680,4300 typed",
        "0,4540 FW: ", "1680,4540 -28.00", "0,4780 AW: ", "1680,4780 -8.46", "0,5020 i:  ", "1680,5020 10%",
        "0,5740 Period", "1680,5740 Cash Flow", "0,5980  0 ", "1680,5980 -1000 ", "0,6220  1 ", "1680,6220  300 ",
        "0,6460  2 ", "1680,6460  400 ", "0,6700  3 ", "1680,6700  500 ",
        // The footer on the last lines of the page: title, date, page of pages.
        "0,14880 Cash Flow  -  " + QDate::currentDate().toString(Qt::ISODate).toStdString(), "10200,14880 Page 1 of 3"};
    // More texts than these must follow, as the chart pages come after the first one. The first
    // page is then compared text by text.
    ASSERT_GT(texts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + std::ptrdiff_t(expected.size())), expected);
    ASSERT_FALSE(job->ops().empty());
    // The third operation, after the two heading texts: the diagram is drawn between the heading
    // and the results.
    const auto* image = std::get_if<test::RecordingPrintJob::Image>(&job->ops()[2]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->y, 400);
    EXPECT_EQ(image->width, 17115);
    // Then the charts, a page each, the second with the break-even amount and
    // the table of its values.
    const std::vector<std::string> charts(texts.begin() + std::ptrdiff_t(expected.size()), texts.end());
    // Looks for parts of texts anywhere on the chart pages. Their positions and computed values
    // can move without failing this test, but each heading and page number has to be there.
    for (const char* const line : {"0,240 Present worth profile", "10200,14880 Page 2 of 3",
                                   "0,240 Break-even and sensitivity", " Present worth at each change (%)",
                                   " Periods 1 on", " holds no amount yet: choose a period", "10200,14880 Page 3 of 3"})
        EXPECT_TRUE(std::any_of(charts.begin(), charts.end(), [&line](const std::string& text) {
            return text.find(line) != std::string::npos;
        })) << line;
    int pictures = 0;
    for (const auto& op : job->ops())
        pictures += std::holds_alternative<test::RecordingPrintJob::Image>(op) ? 1 : 0;
    EXPECT_EQ(pictures, 3); // the diagram and the two charts
}

// Sends the same print command through Qt's own PDF printing instead of the recorder, to show that
// the report also draws on a real device.
TEST_F(CashFlowWindow, PrintRendersThroughARealPrinterToPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    enterFourAmountsAtTen();
    // The job takes over the printer, so the output format and file name have to be set before it
    // is handed on.
    dialogs.answerPrinterWith(std::make_unique<QtPrintJob>(std::move(printer)));
    w->miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    const QByteArray bytes = test::bytesIfAny(path);
    // PDF files begin with these characters. Together with the size check below, this tells a
    // written report from an empty or broken file.
    EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(16).toStdString();
    EXPECT_GT(bytes.size(), 1000);
}

// Checks that the exports come from the drawing on screen: the table as CSV, the diagram as PNG
// pixels, and its texts in the SVG.
TEST_F(CashFlowWindow, FourAmountDiagramAsPngAndSvgFromTheScreensDrawing)
{
    enterFourAmountsAtTen();
    const ExportSources sources = w->exportSources();
    // The amounts go to CSV as period and amount.
    ASSERT_EQ(sources.tables.size(), 1u);
    EXPECT_EQ(exportCsv(sources), "Period,Amount\r\n0,-1000\r\n1,300\r\n2,400\r\n3,500\r\n");
    ASSERT_TRUE(sources.drawing);
    const std::shared_ptr<const Surface> drawing = sources.drawing();
    // Compares addresses, not contents: the export gets the window's own drawing object, so the
    // two can't drift apart.
    ASSERT_EQ(drawing.get(), &w->diagram()); // the very drawing the screen shows

    QImage png;
    ASSERT_TRUE(png.loadFromData(surfacePng(*drawing), "PNG"));
    // Cropped to the drawing with a margin: four periods, not the whole strip.
    const QRect area = surfaceExportArea(*drawing);
    // The area is in twips. The picture has twice the pixels that area takes on screen, in each
    // direction.
    EXPECT_EQ(png.size(), twipsToPixels(area.width(), area.height()) * 2);
    EXPECT_LT(area.width(), 3000);
    // The drawing's bounds with 120 twips added on each side, cut to the 17115 x 3975 surface so
    // that the margin can't reach outside it.
    EXPECT_EQ(area, drawing->bounds().adjusted(-120, -120, 120, 120) & QRect(0, 0, 17115, 3975));
    // The picture is the screen's, twice as large: every dark pixel of the
    // screen image has dark pixels at its place in the export.
    const QPoint offset(twipsToPixelsX(area.left()) * 2, twipsToPixelsY(area.top()) * 2);
    const QImage screen = drawing->toImage();
    int dark = 0;
    int matched = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            // Only clearly dark pixels of the screen are followed. Pale edge pixels differ with
            // the scale and would make the comparison depend on smoothing.
            if (qGray(screen.pixel(x, y)) > 100)
                continue;
            ++dark;
            bool near = false;
            // Screen pixel (x, y) becomes the square from 2x to 2x + 1 and 2y to 2y + 1 in the
            // export. Searching from -1 to 2 allows one more pixel around it for rounding and
            // smoothing.
            for (int dy = -1; dy <= 2 && !near; ++dy)
                for (int dx = -1; dx <= 2 && !near; ++dx) {
                    // The export begins at the corner of the cropped area and not at the corner of
                    // the surface, so that corner, also doubled, is taken off.
                    const QPoint p = QPoint(2 * x + dx, 2 * y + dy) - offset;
                    near = png.rect().contains(p) && qGray(png.pixel(p)) < 160;
                }
            matched += near;
        }
    // Makes sure there was something to compare; a blank screen image would otherwise pass with 0
    // of 0.
    EXPECT_GT(dark, 100);
    // Text drawn at double size isn't an exact enlargement of the small letters, so up to about 5
    // % of the dark pixels may lack a partner.
    EXPECT_GE(matched, dark * 95 / 100);

    const QByteArray svg = surfaceSvg(*drawing, QStringLiteral("Cash Flow 1"));
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd()) {
        reader.readNext();
        // Child elements are included because the words of an SVG text may sit in elements nested
        // inside it.
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    for (const auto& op : drawing->ops())
        if (const auto* t = std::get_if<Surface::Text>(&op)) {
            EXPECT_TRUE(texts.contains(t->text)) << t->text.toStdString();
        }
    EXPECT_TRUE(texts.contains(QStringLiteral(" 1000 ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3")));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

// The PDF is read back as text and pages, and the preview is compared with the print, so the
// report is shown to be the same whichever way it leaves the window.
TEST_F(CashFlowWindow, ReportAsPdfAndInThePreviewIsThePrintedOne)
{
    enterFourAmountsAtTen();
    const QByteArray pdf = reportPdf(w->exportSources().report);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(test::pdfPages(pdf), 3); // the analysis, then a page per chart
    const QString text = test::pdfText(pdf);
    for (const QString& expected :
         {QStringLiteral("Created with TIMEVAL"), QStringLiteral("PW:"), QStringLiteral("Period"),
          QStringLiteral("Cash Flow"), QStringLiteral("-1000"), QString::fromStdString(textOf("txtPW")),
          QStringLiteral("Present worth profile"), QStringLiteral("IRR "), QStringLiteral("Break-even and sensitivity"),
          QStringLiteral("Present worth at each change")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The spacing between the columns depends on how the text is taken out of the PDF, so any run
    // of blanks is accepted between period 3 and its 500.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b3\\s+500\\b")))); // the last row

    // Print Preview draws what Print prints.
    previewReport(dialogs, w->exportSourcesWithFooter());
    dialogs.answerPrinter(true);
    w->miPrint();
    // Jobs are kept in the order they were made: the preview first, then the print. The count is
    // checked before either is used.
    ASSERT_EQ(dialogs.printJobs().size(), 2u);
    const auto preview = dialogs.printJobs()[0]->texts();
    const auto printed = dialogs.printJobs()[1]->texts();
    ASSERT_EQ(preview.size(), printed.size());
    for (std::size_t i = 0; i < preview.size(); ++i) {
        // The same words at the same heights, in the same order, are what is asked for here.
        EXPECT_EQ(preview[i].text, printed[i].text);
        EXPECT_EQ(preview[i].y, printed[i].y);
    }
}

// A number written for reading keeps the window's message and gets the
// plain form under it; other texts that are no number get the message alone.
TEST_F(CashFlowWindow, AWrittenAmountIsRefusedWithThePlainForm)
{
    const QString hinted =
        kInvalidValue + QStringLiteral("\nType amounts as plain numbers, for example 1000 or -1000.50.");
    // Three groups of refused text: numbers with a currency sign or thousands separators, which
    // get the hint; texts that are no number, which don't; and proper numbers too large for an
    // amount, which are called out of range instead.
    const struct {
        const char* typed;
        QString message;
    } cases[] = {{"$100", hinted},
                 {"1,000", hinted},
                 {"-1,000.50", hinted},
                 {"abc", kInvalidValue},
                 {"", kInvalidValue},
                 // A number too large for an amount is out of range, not "invalid".
                 {"1e400", kOutOfRange},
                 {"-1e309", kOutOfRange},
                 {"922337203685477.5808", kOutOfRange}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clearCalls();
        enter(QString::fromLatin1(c.typed));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Invalid Value"));
        EXPECT_EQ(w->series().count(), 0);
    }
}

// A column of numbers pasted into the Cash Flow box (Ctrl+V) becomes the next
// periods' amounts after one question, or nothing is added and one message
// says why; a single number pastes as text.
TEST_F(CashFlowWindow, PastedColumnAddsEveryAmountOrNone)
{
    const QString kHint = QStringLiteral("Type amounts as plain numbers, for example 1000 or -1000.50.");
    // One paste into a window that already holds some amounts. The box holds 7 before each paste,
    // so its text afterwards shows whether the paste was taken, refused or inserted as text.
    struct Case {
        const char* name;
        int held; // amounts entered first: 1, 2, ...
        QString clipboard;
        std::optional<bool> answer; // the question's answer, none when not asked
        QString message; // the one message, or none
        std::vector<int> added; // the amounts after those held
        const char* boxText; // the Cash Flow box after
    };
    // Tabs, line ends, commas and semicolons all separate entries. In "spreadsheet cells" the
    // amounts are taken row by row: 10, 20, 30, 40. With 30 held, 4 more would need 34 places and
    // are refused whole, while 3 fill the series, so the window views period 32 and the box shows
    // its 3. The entry too large is quoted by its first 59 characters and an ellipsis.
    const Case cases[] = {
        {"lines", 0, QStringLiteral("-1000\r\n300\r\n400\r\n500\r\n"), true, QString(), {-1000, 300, 400, 500}, ""},
        {"spreadsheet cells after two periods",
         2,
         QStringLiteral("10\t20\n30\t40\n"),
         true,
         QString(),
         {10, 20, 30, 40},
         ""},
        {"CSV declined", 0, QStringLiteral("1,2,3"), false, QString(), {}, "7"},
        {"one bad entry",
         0,
         QStringLiteral("100\n$200\n300"),
         std::nullopt,
         QStringLiteral("Entry 2 (\"$200\") on the clipboard is not a number. Nothing was added.\n") + kHint,
         {},
         "7"},
        {"two bad entries",
         0,
         QStringLiteral("1;x;2;y"),
         std::nullopt,
         QStringLiteral("2 entries on the clipboard are not numbers: 2 (\"x\"), 4 (\"y\"). Nothing was added."),
         {},
         "7"},
        {"an entry too large",
         0,
         QStringLiteral("100\n1") + QString(32766, QLatin1Char('0')) + QStringLiteral("\n300"),
         std::nullopt,
         QStringLiteral("Entry 2 (\"1") + QString(58, QLatin1Char('0')) +
             QStringLiteral("\u2026\") on the clipboard is out of range. Nothing was added."),
         {},
         "7"},
        {"entries too large and not numbers",
         0,
         QStringLiteral("1e400;x;-1e309;2"),
         std::nullopt,
         QStringLiteral("Entry 2 (\"x\") on the clipboard is not a number. 2 entries on the clipboard are out of "
                        "range: 1 (\"1e400\"), 3 (\"-1e309\"). Nothing was added."),
         {},
         "7"},
        {"more than fits",
         30,
         QStringLiteral("1\n2\n3\n4"),
         std::nullopt,
         QStringLiteral("The clipboard holds 4 amounts, but only 3 more fit: the window holds at most 33. Nothing "
                        "was added."),
         {},
         "7"},
        {"exactly fills", 30, QStringLiteral("1\n2\n3"), true, QString(), {1, 2, 3}, "3"},
        {"a single number is text", 0, QStringLiteral("42"), std::nullopt, QString(), {}, "742"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs d;
        auto window = open(d);
        // The fixture's helpers work on w, so the case's own window is put there for the time
        // being and the fixture's window waits in the local variable.
        w.swap(window);
        for (int k = 1; k <= c.held; ++k)
            enter(QString::number(k));
        // The rate takes effect when the focus goes to the Cash Flow box below, so the measures
        // after a paste are computed at 10 %.
        typeRate(QStringLiteral("10"));
        test::replace(w.get(), QStringLiteral("txtCashFlow"), QStringLiteral("7"));
        edit("txtCashFlow")->setFocus();
        // Puts the cursor behind the 7 without selecting it. A single number is then inserted
        // there, which gives "742"; with the 7 selected it would be replaced.
        edit("txtCashFlow")->end(false);
        if (c.answer)
            d.answerYesNo(*c.answer);
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(edit("txtCashFlow"), Qt::Key_V, Qt::ControlModifier);

        // Counts the dialogs accounted for so far. The question comes first if there is one, then
        // a message, and the total afterwards must leave no other call.
        std::size_t calls = 0;
        if (c.answer) {
            ASSERT_GT(d.calls().size(), calls);
            const auto& asked = d.calls()[calls++];
            EXPECT_EQ(asked.kind, Kind::YesNo);
            EXPECT_EQ(asked.text, QStringLiteral("Add %1 amounts from the clipboard?").arg(splitCount(c.clipboard)));
            EXPECT_EQ(asked.title, QStringLiteral("Paste"));
            EXPECT_EQ(asked.icon, MessageIcon::Question);
            // Yes is the default here, where the question before Clear has No: a paste adds
            // amounts and drops none.
            EXPECT_EQ(asked.byDefault, DefaultAnswer::Yes);
        }
        if (!c.message.isEmpty()) {
            ASSERT_GT(d.calls().size(), calls);
            EXPECT_EQ(d.calls()[calls].kind, Kind::Message);
            EXPECT_EQ(d.calls()[calls++].text, c.message);
        }
        EXPECT_EQ(d.calls().size(), calls);
        ASSERT_EQ(w->series().count(), c.held + int(c.added.size()));
        for (int k = 0; k < c.held; ++k)
            EXPECT_EQ(w->series().amount(k), Money::fromWhole(k + 1));
        for (std::size_t k = 0; k < c.added.size(); ++k)
            EXPECT_EQ(w->series().amount(c.held + int(k)), Money::fromWhole(c.added[k]));
        EXPECT_EQ(textOf("txtCashFlow"), c.boxText);
        if (!c.added.empty()) {
            // The measures follow, and the paste is one step.
            EXPECT_FALSE(textOf("txtPW").empty());
            // The latest step names the number of amounts pasted, so a single Undo covers the
            // whole column and not just its last entry.
            EXPECT_EQ(w->undoStack()->text(w->undoStack()->index() - 1),
                      QStringLiteral("Paste %1 Amounts").arg(c.added.size()));
        }
        // The fixture's final check looks only at its own dialogs, so the ones made for this case
        // are checked here.
        EXPECT_TRUE(d.allAnswersUsed());
        // Puts the fixture's window back. The case's window is then destroyed at the end of the
        // round before its dialogs d, which were declared first.
        w.swap(window);
    }
}

} // namespace
} // namespace tv
