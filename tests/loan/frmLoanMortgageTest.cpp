/*
 * Drives the loan window through its boxes, buttons and file commands and checks the grid rows,
 * messages, saved bytes, printed texts and graph drawing that result. The fixture builds the
 * window on scripted dialogs, which record each call until a test clears it, so a message left
 * unread shows up in the next check. Its graph presenter copies what a graph window holds instead
 * of showing it; a test clicks Graph and then reads those copies. The tests of the graph window at
 * the end do without the fixture, and the last of them lets the modal wait happen and ends it from
 * a timer.
 */
#include <variant>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "loan/frmLoanGraph.h"
#include "loan/frmLoanMortgage.h"
#include "platform/FlexGrid.h"
#include "platform/Surface.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::ScriptedDialogs;

// GoogleTest builds a new fixture for each TEST_F, so the window starts without a loan and the
// counters at 0. Within one test the copies from the presenter keep the values of the last graph
// shown, also when a later click on Graph is refused.
class LoanWindow : public ::testing::Test {
protected:
    LoanWindow() : window(dialogs)
    {
        // Graph shows its window here instead of waiting modally.
        window.setGraphPresenter([this](frmLoanGraph& graph) {
            // The presenter takes copies because the graph window lives for one Graph command;
            // reading it after the click would reach a destroyed object. The owner is kept as a
            // bare pointer, to be compared by address.
            ++graphsShown;
            shownOwner = graph.parentWidget();
            shownTitle = graph.windowTitle();
            list1 = graph.List1();
            list2 = graph.List2();
            maxValue = graph.maxValue();
            surfaceOps = graph.surface().ops();
        });
    }

    QLineEdit* box(const char* name) { return test::find<QLineEdit>(&window, name); }
    FlexGrid* grid() { return test::find<FlexGrid>(&window, "theGrid"); }
    QPushButton* button(const char* name) { return test::find<QPushButton>(&window, name); }

    // Types the three inputs without calculating, so a test can trigger the calculation another
    // way, such as Enter in a box.
    void enter(const QString& loan, const QString& rate, const QString& years)
    {
        // The first element has to spell out std::pair: the list's element type is deduced from
        // it, here a pair of const char* and QString, and the bare braces after it convert to that
        // type.
        for (const auto& [name, text] : {std::pair{"txtLoan", loan}, {"txtInterest", rate}, {"txtYears", years}})
            test::replace(&window, name, text);
    }
    // Types the texts and clicks Calculate. After a refusal the boxes hold the refused texts while
    // the grid still shows the earlier loan.
    void calculate(const QString& loan, const QString& rate, const QString& years)
    {
        enter(loan, rate, years);
        test::click(&window, "butCalculate");
    }
    // Row 0 is the header, so once a loan is calculated row(n) is month n.
    QStringList row(int r) { return test::gridRow(*grid(), r); }
    // Checks that exactly one message came since the calls were last cleared, then clears them so
    // that the next step counts from zero. The return type must be void, as ASSERT_EQ leaves by a
    // plain return; that ends this helper and not the calling test.
    void expectOnlyMessage(const QString& text, MessageIcon icon = MessageIcon::Information)
    {
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u) << text.toStdString();
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(messages[0].icon, icon);
        dialogs.clearCalls();
    }

    // Must stay declared before window: members are constructed in this order and destroyed in
    // reverse, and window is built on these dialogs.
    ScriptedDialogs dialogs;
    frmLoanMortgage window;
    int graphsShown = 0;
    QWidget* shownOwner = nullptr;
    QString shownTitle;
    QStringList list1;
    QStringList list2;
    // Starts at -1, a value no test expects, so a check against 0 can't pass on a field the
    // presenter never set.
    Money maxValue = Money::fromWhole(-1);
    std::vector<Surface::Op> surfaceOps;
};

// Pins the wording, fonts and arrangement of the fresh window. The labels are found by object
// name, so renaming one breaks this test even if the screen looks the same.
TEST_F(LoanWindow, ControlsAndCaptions)
{
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Loan Amount:"},
        {"Label2", "Annual Nominal Interest Rate:"},
        {"Label3", "%"},
        {"Label4", "Length:"},
        {"Label5", "years"},
        {"Label15", "t:"},
        {"Label16", "U(t):"},
        {"Label17", "A(t):"},
        {"Label18", "E(t):"},
        {"Label19", "I(t):"},
        {"Label20", "C(t):"},
        {"Label21", "S(t):"},
        {"Label22", "f(t):"},
        {"Label23", "F(t):"},
        {"Label6", "Month"},
        {"Label7", "Unpaid Balance"},
        {"Label8", "Monthly Payment"},
        {"Label9", "Equity Portion of the Payment"},
        {"Label10", "Interest Charge Contained in the Payment"},
        {"Label11", "Total Payment to Date"},
        {"Label12", "Total Equity to Date"},
        {"Label13", " Percentage of Interest Charge"},
        {"Label14", " Percentage of Cumulative Interest Charge"},
        {"Label24", "Q(t):"},
        {"Label25", "Total Interest to Date"},
        {"Label26", "H(t):"},
        {"Label27", "Percentage of Equity Portion"},
    };
    for (const auto& [name, caption] : labels) {
        const auto* label = window.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption)) << name;
        // Dropping the five letters of "Label" leaves the number: "Label15" gives 15 and "Label6"
        // gives 6. The rule for bold symbols is put in terms of these numbers.
        const int number = QString::fromLatin1(name).mid(5).toInt();
        // The symbols are bold: Label15 to Label23, Label24 (Q) and Label26 (H).
        EXPECT_EQ(label->font().bold(), (number >= 15 && number <= 23) || number == 24 || number == 26) << name;
    }
    // The legend reads t, U, A down the first column, E, I, C the second, S, f, F the third.
    const auto* t = window.findChild<QLabel*>("Label15");
    const auto* a = window.findChild<QLabel*>("Label17");
    const auto* e = window.findChild<QLabel*>("Label18");
    const auto* f = window.findChild<QLabel*>("Label23");
    // The positions are compared after show(), because Qt applies a window's layout when it is
    // shown; earlier geometry may still be the default one.
    window.show();
    EXPECT_EQ(t->x(), a->x());
    EXPECT_LT(t->y(), a->y());
    EXPECT_LT(t->x(), e->x());
    EXPECT_EQ(t->y(), e->y());
    EXPECT_EQ(a->y(), f->y());
    EXPECT_LT(e->x(), f->x());
    EXPECT_GE(e->x(), window.findChild<QLabel*>("Label8")->geometry().right());

    for (const char* name : {"txtLoan", "txtInterest", "txtYears"}) {
        ASSERT_NE(box(name), nullptr) << name;
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    }
    EXPECT_EQ(box("txtLoan")->accessibleName(), QStringLiteral("Loan Amount"));
    EXPECT_EQ(button("butCalculate")->text(), QStringLiteral("Calculate"));
    EXPECT_EQ(button("butGraph")->text(), QStringLiteral("Graph"));

    ASSERT_NE(grid(), nullptr);
    // Ten bars part eleven captions, hence the eleven columns below. Counted from 0, U(t) is
    // column 1, A(t) column 2 and S(t) column 7, the indices other tests pass to cellText(). The
    // padding blanks are part of the comparison.
    EXPECT_EQ(grid()->formatString(),
              QStringLiteral("t     |U(t)                |A(t)                |E(t)                |"
                             "I(t)                |C(t)                |Q(t)                |S(t)                |"
                             "f(t)                |F(t)                |H(t)                "));
    EXPECT_EQ(grid()->cols(), 11);
    EXPECT_EQ(grid()->rows(), 2); // the header and one empty row
    EXPECT_EQ(grid()->cellText(1, 0), QString());

    // Q(t) and H(t), every column of the grid is explained: a fourth line.
    const auto* q = window.findChild<QLabel*>("Label24");
    const auto* h = window.findChild<QLabel*>("Label26");
    // It starts in the second column, under the longer meanings.
    EXPECT_EQ(q->x(), e->x());
    EXPECT_GT(q->y(), a->y());
    EXPECT_EQ(h->x(), f->x());
    EXPECT_EQ(h->y(), q->y());

    // The window takes the desktop palette's colour.
    EXPECT_EQ(window.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Everything fits the window's size of 11700 x 7200 twips.
    EXPECT_LE(window.minimumSizeHint().width(), 780);
    // At 15 twips a pixel, 11700 x 7200 twips are the 780 x 480 pixels used as bounds.
    EXPECT_LE(window.minimumSizeHint().height(), 480);
}

TEST_F(LoanWindow, TabOrderFollowsReadingOrder)
{
    QWidget* current = box("txtLoan");
    const char* order[] = {"txtInterest", "txtYears", "txtExtraPayment", "butCalculate", "butGraph", "theGrid"};
    // Each widget reached becomes the start of the next search, so the names must come in exactly
    // this order; one stray widget in between shifts the comparisons after it.
    for (const char* name : order) {
        QWidget* next = current->nextInFocusChain();
        // The focus chain also holds widgets that Tab skips, such as labels, so the walk goes on
        // until one accepts Tab. The chain is a ring, and the guard of 100 steps ends the search
        // when no widget in it qualifies.
        for (int guard = 0; guard < 100 && !(next->focusPolicy() & Qt::TabFocus); ++guard)
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName(), QString::fromLatin1(name));
        current = next;
    }
}

TEST_F(LoanWindow, CalculateFillsOneRowAMonth)
{
    calculate("100000", "12", "1");
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(grid()->rows(), 13);
    // Month 1 by hand: 12 % a year is 1 % a month, so interest is 1000.00 on 100000. The payment
    // of 8884.88 leaves 7884.88 of equity and a balance of 92115.12. Interest is 1000 / 8884.88 =
    // 11.26 % of the payment, and the last column is the rest, 88.74 %.
    EXPECT_EQ(row(1), (QStringList{"1", "92115.12", "8884.88", "7884.88", "1000.00", "8884.88", "1000.00", "7884.88",
                                   "11.26", "11.26", "88.74"}));
    // Interest is now taken on the reduced balance: 1 % of 92115.12 is 921.15. From here f(t) and
    // F(t) differ: 921.15 / 8884.88 is 10.37 % for the month, 1921.15 / 17769.76 is 10.81 % to
    // date.
    EXPECT_EQ(row(2), (QStringList{"2", "84151.39", "8884.88", "7963.73", "921.15", "17769.76", "1921.15", "15848.61",
                                   "10.37", "10.81", "89.63"}));
    // Twelve times the shown payment would be 106618.56, yet the total is 106618.55: totals are
    // carried more finely than the two decimals displayed. Summing the rounded texts would miss
    // these figures.
    EXPECT_EQ(row(12), (QStringList{"12", "0.00", "8884.88", "8796.91", "87.97", "106618.55", "6618.55", "100000.00",
                                    "0.99", "6.21", "99.01"}));

    // Enter in a box calculates as well; blanks around numbers are allowed.
    // 31 months typed in years to 15 digits: the last month ends the loan.
    enter(" 1000 ", "6", "2.58333333333333");
    test::pressEnter(&window, "txtYears");
    EXPECT_TRUE(dialogs.calls().empty());
    // 2.58333333333333 x 12 is 30.99999999999996. Cutting off the fraction would give 30 months
    // and 31 rows; the length has to be taken as 31 months, which with the header makes 32 rows.
    ASSERT_EQ(grid()->rows(), 32);
    EXPECT_EQ(grid()->cellText(31, 0), QStringLiteral("31"));
    EXPECT_EQ(grid()->cellText(31, 1), QStringLiteral("0.00"));

    calculate("100000", "12", "0");
    // A length of 0 leaves the header alone, unlike a fresh window, which has one empty row below
    // it. The graph tests rely on this difference.
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LoanWindow, ZeroRateAndZeroLoan)
{
    calculate("120000", "0", "1");
    // At a rate of 0 the usual annuity formula would divide 0 by 0, so the payment has to be the
    // loan over the months: 120000 / 12 = 10000.00, all of it equity.
    EXPECT_EQ(row(1), (QStringList{"1", "110000.00", "10000.00", "10000.00", "0.00", "10000.00", "0.00", "10000.00",
                                   "0.00", "0.00", "100.00"}));
    EXPECT_EQ(row(12).mid(0, 2), (QStringList{"12", "0.00"}));
    calculate("0", "12", "1");
    // With no loan the payment is 0 and the percentages have nothing to divide by. The expected
    // convention is 0.00 for both interest shares and 100.00 for the equity share.
    EXPECT_EQ(row(5),
              (QStringList{"5", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "100.00"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LoanWindow, RefusedInputsKeepThePreviousRows)
{
    calculate("100000", "12", "1");
    struct Case {
        QString loan, rate, years, message;
        MessageIcon icon;
    };
    const QString notNumeric = QStringLiteral("Please enter numeric values for all fields");
    // Each case breaks one rule. In the last one the payment is about 1.291e13: 71 payments come
    // to about 9.17e14, still within the limit of 922337203685477, but 72 come to about 9.30e14.
    // So the running total is what leaves the range, and the message names month 72.
    const Case cases[] = {
        {"", "12", "1", notNumeric, MessageIcon::Information},
        {"100000", "12", "", notNumeric, MessageIcon::Information},
        // A written amount gets the plain form under the message.
        {"100,000", "12", "1",
         notNumeric + QStringLiteral("\nType amounts as plain numbers, for example 1000 or -1000.50."),
         MessageIcon::Information},
        {"$100000", "12", "1",
         notNumeric + QStringLiteral("\nType amounts as plain numbers, for example 1000 or -1000.50."),
         MessageIcon::Information},
        {"100000", "12%", "1", notNumeric, MessageIcon::Information},
        {"100000", "12", "one", notNumeric, MessageIcon::Information},
        {"1e20", "12", "1", "The Loan Amount must lie between -922337203685477 and 922337203685477",
         MessageIcon::Information},
        {"100000", "1e400", "1", "The Annual Nominal Interest Rate is too large to be calculated",
         MessageIcon::Information},
        {"100000", "12", "1e400", "The Length must not exceed 32767 months (2730.58 years)", MessageIcon::Information},
        {"100000", "12", "2731", "The Length must not exceed 32767 months (2730.58 years)", MessageIcon::Information},
        // (1.025)^32760 is beyond the double range.
        {"100000", "30", "2730",
         "The calculation could not be completed: the interest over this length is beyond the range of numbers.",
         MessageIcon::Warning},
        {"900000000000000", "12", "10",
         "The calculation could not be completed: the amounts of month 72 are beyond the range of amounts.",
         MessageIcon::Warning},
    };
    for (const Case& c : cases) {
        calculate(c.loan, c.rate, c.years);
        expectOnlyMessage(c.message, c.icon);
        // Asserted before the cells are read, because row 12 must exist. Month 1's balance and
        // month 12's equity together show that neither end of the earlier schedule was overwritten
        // by a partly finished calculation.
        ASSERT_EQ(grid()->rows(), 13) << c.message.toStdString();
        EXPECT_EQ(grid()->cellText(1, 1), QStringLiteral("92115.12"));
        EXPECT_EQ(grid()->cellText(12, 7), QStringLiteral("100000.00"));
    }
}

// Terms whose schedule would not pay the loan back are refused with a message
// and the previous rows stay. The first two are the examples:
// at -3 % the payment was P / n = 100000 / 12 while the balance followed the
// real rate; 2.55 years is 2.55 x 12 = 30.6 months, whose month 31 owed a
// negative balance. The nearest whole-month lengths are 30 / 12 = 2.5 and
// 31 / 12 = 2.58333333333333 years.
TEST_F(LoanWindow, TermsThatDoNotRepayTheLoanAreRefused)
{
    calculate("100000", "12", "1");
    struct Case {
        QString loan, rate, years, message;
    };
    const QString negative = QStringLiteral("The Annual Nominal Interest Rate must not be negative");
    // The suggested lengths are whole months over 12 with 15 significant digits, for example 31 /
    // 12 as 2.58333333333333, and texts of that form must be accepted when typed back. The
    // tolerance therefore lies between two bounds: 2.5833 years misses 31 months by 0.0004 and is
    // refused, while 2730.58333333333 years misses 32767 by about 4e-11 and passes.
    const Case cases[] = {
        {"100000", "-3", "1", negative},
        {"1000", "6", "2.55",
         "The Length must be a whole number of months: 2.55 years is 30.6 months.\n"
         "The nearest whole-month lengths are 2.5 years (30 months) and 2.58333333333333 years (31 months)."},
        {"100000", "-0.0001", "1", negative},
        {"100000", "-3", "2.55", negative}, // the rate is told first
        {"100000", "12", "0.05",
         "The Length must be a whole number of months: 0.05 years is 0.6 months.\n"
         "The nearest whole-month lengths are 0 years (0 months) and 0.0833333333333333 years (1 month)."},
        {"100000", "12", "2730.55",
         "The Length must be a whole number of months: 2730.55 years is 32766.6 months.\n"
         "The nearest whole-month lengths are 2730.5 years (32766 months) and 2730.58333333333 years (32767 months)."},
        // 2.5833 x 12 = 30.9996: four decimals of a month short.
        {"100000", "12", "2.5833",
         "The Length must be a whole number of months: 2.5833 years is 30.9996 months.\n"
         "The nearest whole-month lengths are 2.5 years (30 months) and 2.58333333333333 years (31 months)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate.toStdString() + " % over " + c.years.toStdString() + " years");
        calculate(c.loan, c.rate, c.years);
        expectOnlyMessage(c.message);
        ASSERT_EQ(grid()->rows(), 13);
        EXPECT_EQ(grid()->cellText(12, 7), QStringLiteral("100000.00"));
    }
    // Accepted: a rate of -0, whole months, and lengths that give no month.
    for (const char* years : {"2.5", "2730.58333333333", "0", "-2.55"}) {
        SCOPED_TRACE(years);
        // A rate of -0 equals 0, so it doesn't count as negative. The length -2.55 is -30.6
        // months, no whole number, but a length below zero yields no rows, and the whole-month
        // rule is not applied to it.
        calculate("1000", "-0", years);
        EXPECT_TRUE(dialogs.calls().empty());
    }
    // Stands after the loop and so describes the last length, -2.55: no months, the header alone.
    EXPECT_EQ(grid()->rows(), 1);
}

TEST_F(LoanWindow, LongestLoan)
{
    calculate("250000", "6", "2730");
    EXPECT_TRUE(dialogs.calls().empty());
    // 2730 x 12 = 32760 months, 7 below the limit of 32767, plus the header row.
    ASSERT_EQ(grid()->rows(), 32761);
    EXPECT_EQ(grid()->cellText(32760, 0), QStringLiteral("32760"));
    EXPECT_EQ(grid()->cellText(32760, 1), QStringLiteral("0.00"));
    // 32760 rounded equity parts add up to the loan within a cent.
    EXPECT_NEAR(grid()->cellText(32760, 7).toDouble(), 250000.0, 0.0101);
    // Over so many months the first payment is practically interest alone: 250000 x 0.5 % =
    // 1250.00. The equity in it is far below a cent, so the repayment happens near the end of the
    // schedule.
    EXPECT_EQ(grid()->cellText(1, 2), QStringLiteral("1250.00"));
}

// Typing in a box marks the window; Save writes the three texts, Open in a
// new window puts them back and calculates at once, and saving that window
// writes the same bytes.
TEST_F(LoanWindow, SaveAndOpenGiveBackTheLoanCalculated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QString loan, rate, years;
        QByteArray bytes;
        bool calculates;
    };
    const Case cases[] = {
        {"1000", "6", "1", "[Loan]\r\n1000\r\n6\r\n1\r\n", true},
        // Inputs that do not calculate open with nothing shown, and no message.
        {" 25e3 ", "x", "0.1", "[Loan]\r\n 25e3 \r\nx\r\n0.1\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        // The saving window gets dialogs of its own, so its calls can't mix with those of the
        // fixture's window that opens the file.
        ScriptedDialogs savedDialogs;
        frmLoanMortgage saved(savedDialogs);
        EXPECT_FALSE(saved.isModified());
        for (const auto& [name, text] : {std::pair{"txtLoan", c.loan}, {"txtInterest", c.rate}, {"txtYears", c.years}})
            test::replace(&saved, name, text);
        EXPECT_TRUE(saved.isModified());
        test::click(&saved, "butCalculate");
        // Calculating with "x" as the rate raises a message. It is cleared here so that the single
        // call counted below is the save dialog.
        savedDialogs.clearCalls();
        const QString first = dir.filePath(QStringLiteral("first.tvm"));
        savedDialogs.answerSaveFile(first);
        saved.miSave();
        // The boxes are written exactly as typed, one to a line with CR LF after the tag line: the
        // blanks around 25e3 stay and nothing is turned into a number first.
        EXPECT_EQ(test::readBytes(first), c.bytes);
        EXPECT_FALSE(saved.isModified());
        EXPECT_EQ(savedDialogs.calls().size(), 1u);
        EXPECT_EQ(savedDialogs.calls()[0].proposedName, "loan.tvm");

        // Over a window showing another loan: none of it stays.
        calculate("500", "12", "2");
        dialogs.clearCalls();
        // The window holds a typed loan that was not saved, yet opening is expected to raise no
        // dialog at all: neither a question about that loan nor a message about inputs that can't
        // be calculated.
        window.miOpen(first);
        EXPECT_TRUE(dialogs.calls().empty());
        // Filling the boxes from the file must not count as typing, or a window just opened would
        // appear changed.
        EXPECT_FALSE(window.isModified());
        EXPECT_EQ(window.currentFile(), first);
        EXPECT_EQ(box("txtLoan")->text(), c.loan);
        EXPECT_EQ(box("txtInterest")->text(), c.rate);
        EXPECT_EQ(box("txtYears")->text(), c.years);
        const FlexGrid* savedGrid = test::find<FlexGrid>(&saved, "theGrid");
        EXPECT_EQ(test::gridTable(*grid()), test::gridTable(*savedGrid));
        // Calculated, one year gives 12 rows and the header. Otherwise the grid must fall back to
        // the header and one empty row, as in a fresh window, although it showed 24 months just
        // before.
        EXPECT_EQ(grid()->rows(), c.calculates ? 13 : 2);
        for (const char* value : {"lblPaymentValue", "lblTotalInterestValue", "lblTotalPaidValue"})
            EXPECT_EQ(test::find<QLabel>(&window, value)->text(), test::find<QLabel>(&saved, value)->text());

        const QString second = dir.filePath(QStringLiteral("second.tvm"));
        dialogs.answerSaveFile(second);
        window.miSave();
        EXPECT_EQ(test::readBytes(second), c.bytes);
        // Saving an opened loan still asks for a name, now proposing the file it came from instead
        // of "loan.tvm".
        EXPECT_EQ(dialogs.calls().back().proposedName, first);
    }
}

TEST_F(LoanWindow, OpenRefusesABrokenFileAndKeepsTheLoan)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    calculate("1000", "6", "1");
    const auto before = test::gridTable(*grid());
    struct Case {
        QByteArray bytes;
        QString message;
        MessageIcon icon;
    };
    const QString path = dir.filePath(QStringLiteral("broken.tvm"));
    // A complete file has four lines, the tag and three texts. The first case stops after three;
    // the second has the right length but another tag, and is reported as the wrong kind of file.
    const Case cases[] = {
        {"[Loan]\r\n1000\r\n6\r\n",
         "The file " + path +
             " can not be read as a Loan Analysis Save File: the file ends before its line 4.\r\n"
             "Nothing was loaded.",
         MessageIcon::Warning},
        {"[Depreciation]\r\n1000\r\n6\r\n1\r\n", "Not an TIMEVAL Loan Analysis Save File", MessageIcon::Information},
    };
    for (const Case& c : cases) {
        test::writeBytes(path, c.bytes);
        window.miOpen(path);
        expectOnlyMessage(c.message, c.icon);
        EXPECT_EQ(box("txtLoan")->text(), "1000");
        EXPECT_EQ(test::gridTable(*grid()), before);
        // A refused file must not become the current one, just as its texts must not reach the
        // boxes.
        EXPECT_TRUE(window.currentFile().isEmpty());
    }
}

// Print prints the report of the last Calculate.
TEST_F(LoanWindow, PrintPrintsTheLoanReport)
{
    calculate("1000", "6", "1");
    dialogs.clearCalls();
    dialogs.answerPrinter(true);
    window.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_NE(dialogs.lastPrintJob(), nullptr);
    QStringList printed;
    for (const auto& text : dialogs.lastPrintJob()->texts())
        printed << text.text;
    // contains() on a QStringList compares whole entries, so "6 %" and "1 years" must each be
    // printed as one text. The total of 1032.80 comes from the finer payment of about 86.0664;
    // twelve times the shown 86.07 would be 1032.84.
    for (const char* expected : {"Loan / Mortgage", "Loan Amount:", "1000", "6 %", "1 years", "86.07", "1032.80"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
}

// Picks the texts out of the mixed drawing operations and keeps their order, which lets the tests
// address a text by its index.
std::vector<Surface::Text> textsOf(const std::vector<Surface::Op>& ops)
{
    std::vector<Surface::Text> texts;
    for (const auto& op : ops)
        if (const auto* t = std::get_if<Surface::Text>(&op))
            texts.push_back(*t);
    return texts;
}

// The lines drawn: each line, and each curve's segments from point to point
// (a curve of one point as a line to itself).
std::vector<Surface::Line> linesOf(const std::vector<Surface::Op>& ops)
{
    std::vector<Surface::Line> lines;
    for (const auto& op : ops) {
        if (const auto* l = std::get_if<Surface::Line>(&op))
            lines.push_back(*l);
        if (const auto* c = std::get_if<Surface::Polyline>(&op)) {
            const auto& p = c->points;
            // Twelve points give k from 1 to 11, so eleven segments. A single point starts at k =
            // 0 and joins itself, and an empty curve starts at 1 and adds nothing.
            for (std::size_t k = p.size() == 1 ? 0 : 1; k < p.size(); ++k)
                lines.push_back(
                    Surface::Line{p[k == 0 ? 0 : k - 1].x, p[k == 0 ? 0 : k - 1].y, p[k].x, p[k].y, c->color});
        }
    }
    return lines;
}

TEST_F(LoanWindow, GraphOfTheTwelveMonthLoan)
{
    calculate("100000", "12", "1");
    test::click(&window, "butGraph");
    ASSERT_EQ(graphsShown, 1);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(shownTitle, QStringLiteral("Loan Graph"));
    EXPECT_EQ(shownOwner, window.window());
    EXPECT_EQ(list1.size(), 12);
    EXPECT_EQ(list1.front(), QStringLiteral("7884.88"));
    EXPECT_EQ(list1.back(), QStringLiteral("100000.00"));
    EXPECT_EQ(list2.front(), QStringLiteral("92115.12"));
    EXPECT_EQ(list2.back(), QStringLiteral("0.00"));
    EXPECT_EQ(maxValue, Money::fromWhole(100000));

    const auto lines = linesOf(surfaceOps);
    // The order fixes the indices used below: 0 to 3 the frame, 4 to 14 the equity, 15 to 25 the
    // balance, 26 and 27 the legend.
    ASSERT_EQ(lines.size(), 4u + 22u + 2u); // frame, two curves of 11 segments, legend
    EXPECT_EQ(lines[0].x1, 1000);
    EXPECT_EQ(lines[0].y1, 4000);
    EXPECT_EQ(lines[0].x2, 7000);
    EXPECT_EQ(lines[0].y2, 4000);
    EXPECT_EQ(lines[4].x2 - lines[4].x1, 545); // 6000 / 11 months between month 1 and 12
    EXPECT_EQ(lines[25].x2, 7000);
    const QColor black(Qt::black);
    const QColor equity(0, 0, 192);
    const QColor balance(192, 0, 0);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(lines[k].color, black);
    // The equity's 11 segments, then the balance's.
    for (std::size_t k = 4; k < 26; ++k)
        EXPECT_EQ(lines[k].color, k < 15 ? equity : balance);

    struct Expected {
        int x, y;
        const char* text;
        QColor color;
    };
    // The places can be worked out. An amount label starts at 900 less 100 for each character:
    // "$20,000" has 7 and starts at 200. Steps are 600 apart from 3900 upwards. Month 7 lies at
    // 1000 + 6 x 545.45 = 4273, and its number starts half a character earlier, at 4223. "ebp" is
    // 400 above the balance there: 2706 - 400 = 2306.
    const Expected expected[] = {
        {3182, 2793, "S(t)", equity},
        {3182, 2007, "U(t)", balance},
        {4273, 2306, "ebp", black},
        {4223, 4100, "7", black},
        {700, 3900, "$0", black},
        {200, 3300, "$20,000", black},
        {200, 2700, "$40,000", black},
        {200, 2100, "$60,000", black},
        {200, 1500, "$80,000", black},
        {100, 900, "$100,000", black},
        {950, 4100, "1", black},
        {6900, 4100, "12", black},
        {3700, 4550, "Months", black},
        {1000, 100, "Plot of Unpaid Balance and Cumulative Equity", black},
        {1400, 550, "S(t) cumulative equity", equity},
        {4400, 550, "U(t) unpaid balance", balance},
    };
    const auto texts = textsOf(surfaceOps);
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        EXPECT_EQ(texts[k].x, expected[k].x) << expected[k].text;
        EXPECT_EQ(texts[k].y, expected[k].y) << expected[k].text;
        EXPECT_EQ(texts[k].text, QString::fromLatin1(expected[k].text));
        EXPECT_EQ(texts[k].color, expected[k].color) << expected[k].text;
    }
}

TEST_F(LoanWindow, GraphReadsTheLoanTextAtTheClick)
{
    calculate("100000", "12", "1");
    box("txtLoan")->setText(QStringLiteral("100,000"));
    test::click(&window, "butGraph");
    // Graph takes the leading number of the box, so "100,000" reads as 100, a text that Calculate
    // refuses. The rows still come from the earlier calculation, as setText() doesn't recalculate.
    EXPECT_EQ(maxValue, Money::fromWhole(100));
    box("txtLoan")->setText(QStringLiteral("$100000"));
    test::click(&window, "butGraph");
    // "$100000" doesn't begin with a number and reads as 0, which leaves the drawing without a
    // scale.
    EXPECT_EQ(maxValue, Money());
    // Nothing to scale by: the frame, "$0", the months and the legend, no curve.
    EXPECT_EQ(linesOf(surfaceOps).size(), 6u);
    EXPECT_EQ(textsOf(surfaceOps).size(), 7u);
    box("txtLoan")->setText(QStringLiteral("1e300"));
    test::click(&window, "butGraph");
    expectOnlyMessage(QStringLiteral("The Loan Amount must lie between -922337203685477 and 922337203685477"));
    // The third click ends in the message before any graph is presented, so the count stays at the
    // two earlier ones.
    EXPECT_EQ(graphsShown, 2);
}

TEST_F(LoanWindow, GraphWithoutRows)
{
    // Before any calculation the grid's empty row gives one empty text each.
    box("txtLoan")->setText(QStringLiteral("5000"));
    test::click(&window, "butGraph");
    EXPECT_EQ(list1, QStringList{QString()});
    EXPECT_EQ(list2, QStringList{QString()});
    EXPECT_EQ(linesOf(surfaceOps).size(), 8u); // frame, a point for each curve, legend
    auto texts = textsOf(surfaceOps);
    // Six amounts from $0 to $5,000, the first and last month, "Months", the title and two legend
    // texts. Index 5 is therefore the top amount and index 7 the month count.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[5].text, QStringLiteral("$5,000"));
    EXPECT_EQ(texts[7].text, QStringLiteral("1"));

    // After a length of 0 the lists are empty: the same drawing, counting 0.
    calculate("5000", "12", "0");
    test::click(&window, "butGraph");
    EXPECT_TRUE(list1.isEmpty());
    EXPECT_TRUE(list2.isEmpty());
    EXPECT_EQ(linesOf(surfaceOps).size(), 6u);
    texts = textsOf(surfaceOps);
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[7].text, QStringLiteral("0"));
    EXPECT_TRUE(dialogs.calls().empty());
}

// The labels S(t) and U(t) sit a third of the way along and appear when the count divides by 3. 31
// leaves a remainder of 1, while the 12 months above do show them.
TEST_F(LoanWindow, ThirtyOneMonthsHaveNoCurveLabels)
{
    calculate("100000", "12", "2.58333333333333");
    test::click(&window, "butGraph");
    EXPECT_EQ(list1.size(), 31);
    const auto texts = textsOf(surfaceOps);
    for (const auto& text : texts) {
        EXPECT_NE(text.text, QStringLiteral("S(t)"));
        EXPECT_NE(text.text, QStringLiteral("U(t)"));
    }
    EXPECT_EQ(linesOf(surfaceOps)[4].x2 - linesOf(surfaceOps)[4].x1, 200); // 6000 / 30 steps
}

TEST(LoanGraphWindow, FreshWindow)
{
    frmLoanGraph graph;
    EXPECT_EQ(graph.windowTitle(), QStringLiteral("Loan Graph"));
    EXPECT_TRUE(graph.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(graph.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    auto* view = graph.findChild<SurfaceView*>("theGraph");
    ASSERT_NE(view, nullptr);
    // Compares addresses: the view must show the graph's own surface and not a copy, or later
    // drawing would not reach the screen.
    EXPECT_EQ(&view->surface(), &graph.surface());
    EXPECT_EQ(graph.surface().width(), 7935);
    EXPECT_EQ(graph.surface().height(), 5055);
    EXPECT_EQ(graph.surface().background(), QColor(Qt::white));
    EXPECT_TRUE(graph.surface().ops().empty());
    EXPECT_TRUE(graph.List1().isEmpty());
    EXPECT_TRUE(graph.List2().isEmpty());
}

// The rightmost column holding a mark that is not the drawing's field.
int rightmostMark(const QImage& image)
{
    // The top left pixel is taken as the field's colour, so the drawing must leave that corner
    // unmarked.
    const QRgb field = image.pixel(0, 0);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != field)
                return x;
    // An image of one colour gives -1, which the caller's check against half the width turns into
    // a failure.
    return -1;
}

TEST(LoanGraphWindow, ALargerWindowShowsTheGraphEnlarged)
{
    frmLoanGraph graph;
    graph.List1() = {QStringLiteral("50"), QStringLiteral("100")};
    graph.List2() = {QStringLiteral("50"), QStringLiteral("0")};
    graph.setMaxValue(Money::fromWhole(100));
    // The lists and the maximum have to be set before this call, which draws from them.
    graph.drawGraph();
    graph.show();
    auto* view = graph.findChild<SurfaceView*>("theGraph");
    ASSERT_NE(view, nullptr);
    const QSize own = view->size();
    EXPECT_EQ(view->enlargement(), 1.0);
    const int ownRight = rightmostMark(view->grab().toImage());
    ASSERT_GT(ownRight, own.width() / 2);

    // Twice as wide, one and a half times as tall: enlarged by 1.5, centred.
    graph.resize(graph.width() + own.width(), graph.height() + own.height() / 2);
    // The new size reaches the view through events, so they are processed before it is measured.
    QApplication::processEvents();
    EXPECT_EQ(view->size(), QSize(own.width() * 2, own.height() + own.height() / 2));
    EXPECT_NEAR(view->enlargement(), 1.5, 0.01);
    const int grownRight = rightmostMark(view->grab().toImage());
    // The smaller ratio, 1.5 by height, sets the scale, and the width left over is split evenly.
    // For a view once 500 wide, now 1000, the margin is (1000 - 750) / 2 = 125, and a mark at 400
    // moves to 125 + 600 = 725.
    const double expected = (view->width() - own.width() * 1.5) / 2 + ownRight * 1.5;
    EXPECT_NEAR(grownRight, expected, 3.0);
}

TEST(LoanGraphWindow, GraphIsShownModallyAndClosesByKeyboard)
{
    ScriptedDialogs dialogs;
    // No presenter is set here, so Graph takes its own path and waits modally.
    frmLoanMortgage window(dialogs);
    window.show();
    window.findChild<QLineEdit*>("txtLoan")->setText(QStringLiteral("100000"));
    window.findChild<QLineEdit*>("txtInterest")->setText(QStringLiteral("12"));
    window.findChild<QLineEdit*>("txtYears")->setText(QStringLiteral("1"));
    test::click(&window, "butCalculate");

    // A QPointer turns null when its object is destroyed, which is how the end of the graph window
    // is observed after the click.
    QPointer<frmLoanGraph> seen;
    bool modal = false;
    bool centred = false;
    int ops = 0;
    // The timer must be started before the click, because the click doesn't return while the modal
    // window is open. It fires in that window's own event loop, and the findings are stored in
    // locals as the window is gone afterwards.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<frmLoanGraph*>(QApplication::activeModalWidget());
        if (!seen) {
            // Not the modal window looked for: close whatever is open so the
            // test fails instead of waiting for ever.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top))
                    dialog->reject();
            return;
        }
        modal = seen->isModal() && seen->isVisible();
        // Compares the centre of the window with its frame against the centre of the usable
        // screen; the horizontal and vertical offsets are added together.
        const QPoint offset = seen->frameGeometry().center() - seen->screen()->availableGeometry().center();
        centred = offset.manhattanLength() <= 8; // the frame is known only once shown
        ops = static_cast<int>(seen->surface().ops().size());
        // Escape rejects the dialog, ends the modal wait and lets the click below return.
        QTest::keyClick(seen, Qt::Key_Escape);
    });
    test::click(&window, "butGraph");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(centred);
    EXPECT_EQ(ops, 4 + 2 + 2 + 16); // frame, a polyline a curve, legend lines, texts
    // Made afresh for each Graph command and gone when closed.
    EXPECT_TRUE(seen.isNull());
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
} // namespace tv
