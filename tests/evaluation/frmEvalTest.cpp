/*
 * Drives the window that compares alternatives through its own widgets: text is typed and buttons
 * are clicked by object name, then grids, labels, lists and accessors such as alternatives() are
 * read back. EvalWindow hands the window a ScriptedDialogs, so an answer has to be queued before
 * the click that asks for it, and what was asked or told is checked in its record afterwards. That
 * record is shared by the steps of a test, so it is cleared between them. The tests follow the
 * data from the entry boxes to the flow list, by Add to the screening tables and by Evaluate to
 * the increments and the result. EvalEditing starts from three alternatives already evaluated, to
 * show what an edit makes stale.
 */
#include "evaluation/frmEval.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "platform/FlexGrid.h"
#include "support/FileHelpers.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::ScriptedDialogs;

// Update is expected to refuse with this same text as Add, "was not added" included, so a change
// of wording for one of the two needs a second constant here.
const QString kRateNotFound = QStringLiteral(
    "Could not determine the interest rate (IRR) for the supplied cash flow. The alternative was not added.");

// GoogleTest builds a new fixture object for each test, so a test starts with a new window and a
// new dialog record, and nothing typed in one test reaches the next.
class EvalWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.show();
        // hasFocus() and QApplication::focusWidget() depend on the application having an active
        // window. Without this line the checks on where the focus goes after Add or Insert could
        // fail although the window set it correctly.
        QApplication::setActiveWindow(&w);
    }

    template <typename T> T* child(const char* name) { return test::find<T>(&w, QString::fromLatin1(name)); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    FlexGrid* grid(const char* name) { return child<FlexGrid>(name); }
    QListWidget* list() { return child<QListWidget>("lstCashFlow"); }

    // Replaces a text box's text by typing.
    void type(const char* name, const QString& text) { test::replace(&w, QString::fromLatin1(name), text); }
    void click(const char* name) { test::click(&w, QString::fromLatin1(name)); }

    // Goes by the box and the button, so the entry is stored as the text typed, not as a number.
    // It lands at the end of the list, where its index is its period: the first insert is period
    // 0.
    void insert(const QString& flow)
    {
        type("txtCashFlow", flow);
        click("butInsertCashFlow");
    }
    // The MARR has to be in its box already, because Add refuses without one. The flows are
    // appended to what the list holds, so entries left by a refused Add or an earlier insert()
    // would come before them. A successful Add empties the list, which is why several calls in a
    // row work.
    void add(const QString& name, std::initializer_list<const char*> flows)
    {
        type("txtName", name);
        for (const char* f : flows)
            insert(QString::fromLatin1(f));
        click("butAdd");
    }

    QStringList listTexts()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    // Data rows of a grid, cells joined by TAB.
    QStringList rows(const char* name) { return test::gridRows(*grid(name), QStringLiteral("\t")); }

    // Both counts are needed: messages() leaves out yes/no questions, which calls() includes, so
    // an unexpected question fails the last check. The record is cleared at the end so that the
    // next step counts from zero. A failed ASSERT leaves this helper alone, not the calling test,
    // and then the record is not cleared.
    void expectOnlyMessage(const QString& text, MessageIcon icon)
    {
        const auto messages = dialogs.messages();
        // The count may be wrong because it is zero, so the failure text looks at messages[0] just
        // when there is one.
        ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? std::string() : messages[0].text.toStdString());
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(messages[0].icon, icon);
        EXPECT_EQ(dialogs.calls().size(), 1u);
        dialogs.clearCalls();
    }

    // Clear, answered; the question is asserted.
    void clearAnswering(bool yes, const QString& question)
    {
        // The answer is queued first because the click returns after the question has been dealt
        // with; queued later, it would come too late for this click.
        dialogs.answerYesNo(yes);
        click("butClear");
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::YesNo);
        EXPECT_EQ(dialogs.calls()[0].text, question);
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Clear"));
        EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::None);
        dialogs.clearCalls();
    }
    QString label(const char* name) { return child<QLabel>(name)->text(); }

    // Declared before w on purpose: members are built in this order and destroyed in reverse, so
    // the dialogs exist when the window is constructed with them and are still there while it is
    // destroyed. Swapping the two lines would hand w an object not yet built.
    ScriptedDialogs dialogs;
    frmEval w{dialogs};
};

TEST_F(EvalWindow, ControlsCaptionsAndLoad)
{
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Evaluation of Alternatives"));
    // Compared with the application's palette rather than a fixed colour, so the test holds under
    // a light or a dark theme and fails if the window sets a background of its own.
    EXPECT_EQ(w.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));

    const std::pair<const char*, const char*> labels[] = {{"Label1", "MARR:"},
                                                          {"Label3", "%"},
                                                          {"Label2", "Alternative Name:"},
                                                          {"Label4", "Initial Cost:"},
                                                          {"Label5", "Annual Cash Flow:"},
                                                          {"Label6", "Salvage Value:"},
                                                          {"Label8", "Life:"},
                                                          {"Label10", "Cash Flow"},
                                                          {"Label7", "i*"},
                                                          {"Label9", "Retain?"}};
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(child<QLabel>(name)->text(), QString::fromLatin1(caption));

    const std::pair<const char*, const char*> buttons[] = {{"butSetCashFlow", "Set Cash Flow >>"},
                                                           {"butInsertCashFlow", "Insert"},
                                                           {"butListClear", "Clear All"},
                                                           {"butAdd", "Add"},
                                                           {"butClear", "Clear"},
                                                           {"butEval", "Evaluate"}};
    for (const auto& [name, caption] : buttons) {
        EXPECT_EQ(child<QPushButton>(name)->text(), QString::fromLatin1(caption));
        EXPECT_EQ(child<QPushButton>(name)->accessibleName(), QString::fromLatin1(caption));
    }
    // A text box has no caption to be read out, so it needs an accessible name set for it. Most
    // are checked just for having one; the exact words matter for the two below.
    for (const char* name :
         {"txtMARR", "txtName", "txtInitial", "txtAnnual", "txtSalvage", "txtLife", "txtCashFlow", "txtResult"})
        EXPECT_FALSE(box(name)->accessibleName().isEmpty()) << name;
    EXPECT_EQ(box("txtMARR")->accessibleName(), QStringLiteral("MARR"));
    EXPECT_EQ(box("txtLife")->accessibleName(), QStringLiteral("Life"));
    for (const char* name : {"Frame1", "Frame2", "Frame3"})
        EXPECT_NE(child<QGroupBox>(name), nullptr);

    EXPECT_TRUE(box("txtResult")->isReadOnly());
    // SetUp has shown the window, so false here means that the radio buttons are hidden. Before
    // show(), isVisible() is false for children that are not hidden too, and the check would prove
    // nothing. rdoCashFlow is still the checked one of the pair.
    EXPECT_FALSE(child<QRadioButton>("rdoValues")->isVisible());
    EXPECT_FALSE(child<QRadioButton>("rdoCashFlow")->isVisible());
    EXPECT_TRUE(child<QRadioButton>("rdoCashFlow")->isChecked());

    // Load cuts the alternatives' tables back to their header rows.
    EXPECT_EQ(grid("theGrid")->rows(), 1);
    // rows() counts the header row, so 1 means no data rows. This differs from the state after a
    // Clear, where gridAnalysis keeps its four rows with nothing in them.
    EXPECT_EQ(grid("gridAnalysis")->rows(), 1);
    EXPECT_TRUE(w.alternatives().empty());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(EvalWindow, TabOrderFollowsReadingOrder)
{
    // A control added to the window has to be entered here at its place in the reading order, or
    // the walk below stops matching from that index on.
    const char* order[] = {"txtMARR",      "txtName",          "txtInitial",  "txtAnnual",         "txtSalvage",
                           "txtLife",      "butSetCashFlow",   "txtCashFlow", "butInsertCashFlow", "butListClear",
                           "lstCashFlow",  "butUpdate",        "butAdd",      "lstAlternatives",   "theGrid",
                           "gridAnalysis", "butClear",         "butRemove",   "butMoveUp",         "butMoveDown",
                           "gridEval",     "gridEvalAnalysis", "butEval",     "txtResult"};
    QWidget* current = w.findChild<QWidget*>(QString::fromLatin1(order[0]));
    for (std::size_t i = 1; i < std::size(order); ++i) {
        current = current->nextInFocusChain();
        // The focus chain also runs through labels, frames and hidden widgets, which Tab does not
        // stop at, so these are stepped over. Being disabled is not tested: butUpdate belongs to
        // the order although nothing is chosen yet, while a real Tab press passes it by.
        while (current->focusPolicy() == Qt::NoFocus || !current->isVisible())
            current = current->nextInFocusChain();
        EXPECT_EQ(current->objectName(), QString::fromLatin1(order[i])) << i;
    }
}

TEST_F(EvalWindow, SetCashFlowBuildsTheList)
{
    struct Case {
        const char* life;
        QStringList expected;
    };
    // A life of n gives n + 1 entries, periods 0 to n. For life 4 that is -1000, three times 300,
    // and 300 + 200 = 500, as the salvage value joins the last annual flow. Life 0 has the initial
    // cost alone, without salvage. Life 2.5 runs to period 3, with the 500 there, and a life below
    // 0 gives no entry, not even the initial cost.
    const Case cases[] = {{"4", {"-1000", "300", "300", "300", "500"}},
                          {"0", {"-1000"}},
                          {"1", {"-1000", "500"}},
                          {"2.5", {"-1000", "300", "300", "500"}},
                          {"-0.5", {}}};
    // The list is not emptied between cases, so each click has to replace what the case before
    // left. The last case shows it best: four entries from life 2.5 must be gone afterwards.
    for (const Case& c : cases) {
        type("txtInitial", "-1000");
        type("txtAnnual", "300");
        type("txtSalvage", "200");
        type("txtLife", QString::fromLatin1(c.life));
        click("butSetCashFlow");
        EXPECT_EQ(listTexts(), c.expected) << c.life;
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// The entries 7 and 8 are markers that no Set Cash Flow here could produce. They must outlast each
// refusal, whatever its reason: a word, an empty box, a number too large or a life too long.
// Values have to be checked before the list is touched.
TEST_F(EvalWindow, AFailedSetCashFlowLeavesTheListAsItWas)
{
    // It used to empty the list first, so a typing slip lost every entry.
    insert("7");
    insert("8");
    type("txtInitial", "-1000");
    type("txtAnnual", "300");
    type("txtSalvage", "200");
    type("txtLife", "four");
    click("butSetCashFlow");
    expectOnlyMessage("Please enter valid values", MessageIcon::Warning);
    EXPECT_EQ(listTexts(), (QStringList{"7", "8"}));

    type("txtLife", "4");
    type("txtSalvage", "");
    click("butSetCashFlow");
    expectOnlyMessage("Please enter valid values", MessageIcon::Warning);
    EXPECT_EQ(listTexts(), (QStringList{"7", "8"}));

    // An amount beyond the range of numbers is said to be out of range.
    type("txtSalvage", QStringLiteral("1") + QString(32766, u'0'));
    // The salvage box now holds 1 and 32766 zeros, 32767 characters, which is as much as a
    // QLineEdit takes by default. As a number it is 10^32766, while a double ends near 1.8 x
    // 10^308, so the text is well formed and still has no value.
    click("butSetCashFlow");
    expectOnlyMessage("Please enter valid values: a value is out of range", MessageIcon::Warning);
    EXPECT_EQ(listTexts(), (QStringList{"7", "8"}));

    // A life too long for the list's 16-bit count is refused, the list kept.
    type("txtSalvage", "200");
    type("txtLife", "40000");
    click("butSetCashFlow");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The limit named is 32766, not 32767, because a life of n needs n + 1 entries: 32766 + 1 =
    // 32767 is the largest signed 16-bit number. The rest of the wording is left open here.
    EXPECT_TRUE(dialogs.messages()[0].text.contains("32766"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    dialogs.clearCalls();
    EXPECT_EQ(listTexts(), (QStringList{"7", "8"}));

    // A good one replaces the list.
    type("txtLife", "1");
    click("butSetCashFlow");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(listTexts(), (QStringList{"-1000", "500"}));
}

TEST_F(EvalWindow, InsertAppendsTheTextAsTypedAndClearAllEmpties)
{
    // Insert does not judge the text: blanks, letters and even an empty entry go into the list
    // unchanged. Whether an entry is a number is decided at Add, which can then name the period at
    // fault.
    insert(" 12abc ");
    insert("");
    type("txtCashFlow", "-5");
    test::pressEnter(&w, QStringLiteral("txtCashFlow")); // Enter inserts too
    EXPECT_EQ(listTexts(), (QStringList{" 12abc ", "", "-5"}));
    // The box is emptied and keeps the focus, so that a column of flows can be typed with Enter
    // alone, without going back to the box by mouse or Tab.
    EXPECT_TRUE(box("txtCashFlow")->text().isEmpty());
    EXPECT_TRUE(box("txtCashFlow")->hasFocus());

    click("butListClear");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(EvalWindow, AddChecksTheMarrFirstThenTheName)
{
    // These two flows have a rate of 50 %, so the refusals below can come from the MARR and the
    // name alone. They stay in the list through the refusals and are what the last Add takes.
    insert("-100");
    insert("150");
    click("butAdd"); // MARR and name both empty
    expectOnlyMessage("Please Enter MARR", MessageIcon::Information);
    type("txtMARR", "ten");
    type("txtName", "A");
    click("butAdd");
    expectOnlyMessage("Please Enter MARR", MessageIcon::Information);
    type("txtMARR", "10");
    type("txtName", "");
    // The name is empty and the MARR now valid, so the second check is reached. With both boxes
    // empty, as at first, the MARR message alone appears: one fault is reported at a time.
    click("butAdd");
    expectOnlyMessage("Please Alternative Name", MessageIcon::Information);
    EXPECT_TRUE(w.alternatives().empty());
    EXPECT_EQ(list()->count(), 2);

    // "|" would split a column header in two.
    type("txtName", "A|B");
    click("butAdd");
    expectOnlyMessage("Please enter an Alternative Name without \"|\"", MessageIcon::Information);
    EXPECT_TRUE(w.alternatives().empty());

    // A name of blanks is a name.
    type("txtName", "  ");
    click("butAdd");
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w.alternatives().size(), 1u);
    EXPECT_EQ(w.alternatives()[0].name, "  ");
}

TEST_F(EvalWindow, AListEntryThatIsNoNumberAddsNothing)
{
    type("txtMARR", "10");
    type("txtName", "A");
    // Add takes its flows from the list, so this life of 4 does not clash with the three entries.
    // It is typed to show later that a refused Add leaves the box filled, where a successful one
    // empties it.
    type("txtLife", "4");
    insert("-1000");
    insert("300");
    // Two letters O, not zeros. It is the third entry and the message says period 2, because
    // periods are counted from 0.
    insert("3OO");
    click("butAdd");
    expectOnlyMessage(QStringLiteral("Please enter valid cash flows: the entry for period 2, \"3OO\", is not a number"),
                      MessageIcon::Warning);
    EXPECT_TRUE(w.alternatives().empty());
    EXPECT_EQ(listTexts(), (QStringList{"-1000", "300", "3OO"}));

    // A number too large for a cash flow is out of range, not "no number".
    list()->item(2)->setText(QStringLiteral("-1e309"));
    // -1e309 is written as a proper number but lies below the lowest double, about -1.8e308. The
    // message thus depends on telling an overflow apart from text that can not be read.
    click("butAdd");
    expectOnlyMessage(
        QStringLiteral("Please enter valid cash flows: the entry for period 2, \"-1e309\", is out of range"),
        MessageIcon::Warning);
    EXPECT_TRUE(w.alternatives().empty());
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("A"));
    EXPECT_EQ(box("txtLife")->text(), QStringLiteral("4"));
    EXPECT_EQ(grid("theGrid")->rows(), 1);
}

// A pasted entry of the longest a box holds is quoted by its first 59
// characters and an ellipsis, so the box stays smaller than the screen.
TEST_F(EvalWindow, LongEntriesAreQuotedShortInMessages)
{
    // One digit and 32766 letters make 32767 characters, the default limit of a QLineEdit. The
    // quoted form is 59 characters and the ellipsis, 60 in all.
    const QString longest = QStringLiteral("3") + QString(32766, u'O');
    const QString quoted = longest.left(59) + QChar(0x2026);
    // Measures the expected text, not the one shown: the wording with empty quotes plus at most 60
    // characters. The equality check that follows carries the bound over to the real message.
    auto expectBounded = [](const QString& text, const QString& wording) {
        EXPECT_LE(text.size(), wording.size() + 60);
    };
    type("txtMARR", "10");
    type("txtName", "A");
    insert("-1000");
    // setText() puts the text in at once, where type() would send tens of thousands of key
    // presses.
    box("txtCashFlow")->setText(longest);
    click("butInsertCashFlow");
    ASSERT_EQ(list()->count(), 2);
    click("butAdd");
    const QString listEntry = QStringLiteral("Please enter valid cash flows: the entry for period 1, \"") + quoted +
                              QStringLiteral("\", is not a number");
    expectBounded(listEntry,
                  QStringLiteral("Please enter valid cash flows: the entry for period 1, \"\", is not a number"));
    expectOnlyMessage(listEntry, MessageIcon::Warning);

    click("butListClear");
    box("txtName")->setText(longest);
    // These flows have two rates, 10 % and 20 %, so the alternative is judged by its present
    // worth. That is needed further down, where a MARR of -100 % has to produce the message
    // quoting its name.
    for (const char* flow : {"-100", "230", "-132"})
        insert(QString::fromLatin1(flow));
    click("butAdd");
    ASSERT_EQ(w.alternatives().size(), 1u);
    // Edit > Undo names the step by the name's beginning, not the whole name.
    const QString step = w.undoStack()->undoText();
    // The cut applies to the whole step text, so "Add " takes 4 of the 59 characters and 55 of the
    // name remain before the ellipsis.
    EXPECT_EQ(step, (QStringLiteral("Add ") + longest).left(59) + QChar(0x2026));
    dialogs.clearCalls();
    // At -100 % the factor 1 + r is 0, and dividing later flows by its powers gives no present
    // worth.
    type("txtMARR", "-100");
    click("butEval");
    const QString judged =
        QStringLiteral("The calculation could not be completed: alternative ") + quoted +
        QStringLiteral(" is judged by its present worth, which a MARR of -100 % or below does not give.");
    expectOnlyMessage(judged, MessageIcon::Warning);

    // Remove works on the chosen row, so a row is chosen first. The question is answered with No,
    // and the alternative has to be still there at the end.
    child<QListWidget>("lstAlternatives")->setCurrentRow(0);
    dialogs.clearCalls();
    dialogs.answerYesNo(false);
    click("butRemove");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Remove the alternative ") + quoted + QStringLiteral("?"));
    EXPECT_EQ(w.alternatives().size(), 1u);
}

// Names of 32767 characters stand in the headings, the notes, the present
// worth line and the result by their beginnings.
TEST_F(EvalWindow, LongNamesAreShownShortInHeadingsAndNotes)
{
    const QString x = QStringLiteral("X") + QString(32766, u'x');
    const QString y = QStringLiteral("Y") + QString(32766, u'y');
    const QString shortX = x.left(59) + QChar(0x2026);
    const QString shortY = y.left(59) + QChar(0x2026);
    type("txtMARR", "12");
    // One name per kind of note: X has two rates, while Y has none, since 100 - 250 d + 170 d^2
    // with d = 1 / (1 + r) has the discriminant 62500 - 68000, which is below 0. Both are retained
    // at 12 %, so Evaluate has a pair to put in its headings.
    for (const auto& [name, flows] :
         {std::pair{x, QStringList{"-100", "230", "-132"}}, std::pair{y, QStringList{"100", "-250", "170"}}}) {
        box("txtName")->setText(name);
        for (const QString& flow : flows)
            insert(flow);
        click("butAdd");
    }
    ASSERT_EQ(w.alternatives().size(), 2u);
    EXPECT_EQ(grid("gridAnalysis")->formatString(),
              shortX + QStringLiteral("             |") + shortY + QStringLiteral("             "));
    EXPECT_EQ(label("lblRatesNote"),
              QStringLiteral("Alternative ") + shortX +
                  QStringLiteral(" has several rates of return; it is judged by its present worth at the MARR\n"
                                 "Alternative ") +
                  shortY + QStringLiteral(" has no rate of return; it is judged by its present worth at the MARR"));
    click("butEval");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(grid("gridEvalAnalysis")->formatString(), shortY + QStringLiteral(" to ") + shortX + "     ");
    EXPECT_EQ(grid("gridEval")->formatString(), grid("gridEvalAnalysis")->formatString());
    EXPECT_EQ(label("lblPresentWorth"), QStringLiteral("Present worth agrees: ") + shortY);
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: ") + shortY);
}

TEST_F(EvalWindow, AddScreensEveryAlternative)
{
    type("txtMARR", "10");
    type("txtName", "A");
    type("txtInitial", "-1000");
    type("txtAnnual", "300");
    type("txtSalvage", "200");
    type("txtLife", "4");
    // Add reads the list, not the four value boxes, so this step has to come between typing the
    // values and adding.
    click("butSetCashFlow");
    click("butAdd");
    EXPECT_TRUE(dialogs.calls().empty());
    // The entry fields are emptied and the name has the focus; the MARR stays.
    for (const char* name : {"txtName", "txtInitial", "txtAnnual", "txtSalvage", "txtLife"})
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    EXPECT_TRUE(box("txtName")->hasFocus());
    EXPECT_EQ(box("txtMARR")->text(), QStringLiteral("10"));
    EXPECT_EQ(list()->count(), 0);

    add("B", {"-2000", "700", "700", "700", "900"});
    EXPECT_TRUE(dialogs.calls().empty());

    FlexGrid* flows = grid("theGrid");
    EXPECT_EQ(flows->formatString(), QStringLiteral("A             |B             "));
    EXPECT_EQ(flows->cols(), 2);
    EXPECT_EQ(rows("theGrid"), (QStringList{"-1000\t-2000", "300\t700", "300\t700", "300\t700", "500\t900"}));
    FlexGrid* analysis = grid("gridAnalysis");
    EXPECT_EQ(analysis->formatString(), flows->formatString());
    // The four rows are rate, decision, present worth and annual worth. For A at 10 %: 300 x
    // 3.16987 + 200 x 0.683013 - 1000 = 87.56, and 87.56 x 0.315471 = 27.62 a year over its 4
    // periods.
    EXPECT_EQ(rows("gridAnalysis"), (QStringList{"13.66\t17.66", "Retain\tRetain", "87.56\t355.51", "27.62\t112.15"}));
    EXPECT_EQ(label("Label11"), QStringLiteral("PW at MARR"));
    EXPECT_EQ(label("Label12"), QStringLiteral("AW at MARR"));
    EXPECT_TRUE(label("lblRatesNote").isEmpty());

    // At 15 % the next Add rescreens A out.
    type("txtMARR", "15");
    add("C", {"-100", "60", "70"});
    EXPECT_EQ(flows->formatString(), QStringLiteral("A             |B             |C             "));
    // C lives 2 periods, so its cells for periods 3 and 4 are empty rather than 0. The last column
    // being empty shows as a TAB at the end of the row.
    EXPECT_EQ(rows("theGrid"),
              (QStringList{"-1000\t-2000\t-100", "300\t700\t60", "300\t700\t70", "300\t700\t", "500\t900\t"}));
    // A's rate is the same 13.66 as before, but its decision has changed although nothing about A
    // was entered: an Add screens the alternatives already held at the MARR now in the box. The
    // worth rows are left out of this comparison.
    EXPECT_EQ(rows("gridAnalysis").mid(0, 2), (QStringList{"13.66\t17.66\t18.88", "Eliminate\tRetain\tRetain"}));
}

TEST_F(EvalWindow, AMarrEqualToTheRateRetains)
{
    type("txtMARR", "50");
    add("X", {"-100", "150"});
    // -100 + 150 / 1.5 is exactly 0, so rate and MARR tie, and a tie counts as earning the MARR.
    // Both worths print as 0.00, without a minus sign.
    EXPECT_EQ(rows("gridAnalysis"), (QStringList{"50.00", "Retain", "0.00", "0.00"}));
    // A rate that differs from the MARR by rounding alone ties with it:
    // 1120 / 1000 - 1 comes out 11.999999999999988 %.
    type("txtMARR", "12");
    add("Y", {"-1000", "1120"});
    EXPECT_EQ(rows("gridAnalysis").mid(0, 2), (QStringList{"50.00\t12.00", "Retain\tRetain"}));
}

TEST_F(EvalWindow, ClearAsksThenDropsTheAlternativesAndKeepsTheRest)
{
    // Nothing to lose: no question.
    type("txtMARR", "10");
    click("butClear");
    EXPECT_TRUE(dialogs.calls().empty());

    add("A", {"-1000", "300", "300", "300", "500"});
    // With one alternative the question has the singular and no "all". The answer is No, so A is
    // still held and the later question counts three.
    clearAnswering(false, "Clear 1 alternative?");
    add("B", {"-2000", "700", "700", "700", "900"});
    add("C", {"-100", "60", "70"});
    click("butEval");
    // Taken before the question so that a No can be compared with the full tables, not just with
    // the number of alternatives.
    const QStringList screening = rows("gridAnalysis");
    const QStringList evaluation = rows("gridEval");
    const QString result = box("txtResult")->text();

    // No keeps everything as it was.
    type("txtName", "next");
    insert("-5");
    clearAnswering(false, "Clear all 3 alternatives?");
    EXPECT_EQ(w.alternatives().size(), 3u);
    EXPECT_EQ(rows("gridAnalysis"), screening);
    EXPECT_EQ(rows("gridEval"), evaluation);
    EXPECT_EQ(box("txtResult")->text(), result);

    clearAnswering(true, "Clear all 3 alternatives?");
    EXPECT_TRUE(w.alternatives().empty());
    // No alternative: no header text, no flow rows, and the four rows of the
    // screening table with nothing in them; the evaluation goes too.
    for (const char* name : {"theGrid", "gridAnalysis"})
        EXPECT_EQ(grid(name)->formatString(), QString()) << name;
    EXPECT_EQ(grid("theGrid")->rows(), 1);
    EXPECT_EQ(rows("gridAnalysis"), QStringList(4, QString()));
    // One empty data row, where theGrid above has none and the screening table has four: the three
    // kinds of table are emptied to different heights, and these checks hold them to it.
    EXPECT_EQ(rows("gridEval"), QStringList{QString()});
    EXPECT_EQ(rows("gridEvalAnalysis"), QStringList{QString()});
    EXPECT_TRUE(box("txtResult")->text().isEmpty());
    EXPECT_TRUE(label("lblPresentWorth").isEmpty());
    EXPECT_EQ(box("txtMARR")->text(), QStringLiteral("10"));
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("next"));
    EXPECT_EQ(listTexts(), QStringList{"-5"});
}

TEST_F(EvalWindow, AnAlternativeWithoutARateIsRefusedAlone)
{
    type("txtMARR", "10");
    add("A", {"-1000", "300", "300", "300", "500"});
    add("B", {"-2000", "700", "700", "700", "900"});
    // Kept for comparison, since a refused Add must not rescreen or redraw the columns of A and B.
    const QStringList flows = rows("theGrid");
    const QStringList screening = rows("gridAnalysis");

    // A cost typed without its minus sign: every flow positive.
    type("txtName", "P");
    type("txtInitial", "1000");
    type("txtAnnual", "300");
    type("txtSalvage", "200");
    type("txtLife", "4");
    // The list becomes 1000, 300, 300, 300, 500. Without a negative flow the present worth is
    // above 0 at every rate over -100 %, so there is no rate to find. Unlike Y in the tests on
    // present worth, which has both signs, such a flow is refused.
    click("butSetCashFlow");
    click("butAdd");
    expectOnlyMessage(kRateNotFound, MessageIcon::Warning);
    ASSERT_EQ(w.alternatives().size(), 2u);
    EXPECT_EQ(w.alternatives()[0].name, "A");
    EXPECT_EQ(w.alternatives()[1].name, "B");
    EXPECT_EQ(rows("theGrid"), flows);
    EXPECT_EQ(rows("gridAnalysis"), screening);
    // The boxes and the list keep what was typed, to be corrected.
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("P"));
    EXPECT_EQ(box("txtInitial")->text(), QStringLiteral("1000"));
    EXPECT_EQ(box("txtLife")->text(), QStringLiteral("4"));
    EXPECT_EQ(listTexts(), (QStringList{"1000", "300", "300", "300", "500"}));

    // Corrected, it goes in.
    type("txtInitial", "-1000");
    click("butSetCashFlow");
    click("butAdd");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(w.alternatives().size(), 3u);

    // An empty list has the single flow 0: refused the same way.
    type("txtName", "E");
    click("butAdd");
    expectOnlyMessage(kRateNotFound, MessageIcon::Warning);
    EXPECT_EQ(w.alternatives().size(), 3u);
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("E"));
}

TEST_F(EvalWindow, SeveralRatesOrNoneAreShownAndJudgedByPresentWorth)
{
    type("txtMARR", "12");
    add("X", {"-100", "230", "-132"});
    add("Y", {"100", "-250", "170"});
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w.alternatives().size(), 2u);
    // X: 10 % and 20 %, present worth +0.13 at 12 %; Y: no rate, present
    // worth 100 - 223.21 + 135.52 = 12.31 at 12 %. Annual worths with
    // (A/P, 12 %, 2) = 0.591698: 0.1276 x 0.591698 = 0.08, 12.309 x 0.591698 = 7.28.
    EXPECT_EQ(rows("gridAnalysis"), (QStringList{"10.00 / 20.00\tN/A", "Retain\tRetain", "0.13\t12.31", "0.08\t7.28"}));
    EXPECT_EQ(
        label("lblRatesNote"),
        QStringLiteral("Alternative X has several rates of return; it is judged by its present worth at the MARR\n"
                       "Alternative Y has no rate of return; it is judged by its present worth at the MARR"));

    click("butEval");
    EXPECT_TRUE(dialogs.calls().empty());
    // The increment Y - X is 200, -480, 302, which has no rate either, as 480^2 = 230400 is less
    // than 4 x 200 x 302 = 241600. Its present worth at 12 % is 12.31 - 0.13 = 12.18, above 0, so
    // Y wins.
    EXPECT_EQ(grid("gridEvalAnalysis")->formatString(), QStringLiteral("Y to X     "));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: Y"));
    EXPECT_EQ(label("lblPresentWorth"), QStringLiteral("Present worth agrees: Y"));

    // At 25 % X is out (present worth -0.48).
    type("txtMARR", "25");
    click("butEval");
    // Y stays at 25 %: 100 - 250 / 1.25 + 170 / 1.5625 = 100 - 200 + 108.80 = 8.80. The rates
    // shown do not depend on the MARR and are as before.
    EXPECT_EQ(rows("gridAnalysis").mid(0, 2), (QStringList{"10.00 / 20.00\tN/A", "Eliminate\tRetain"}));

    // At -100 % there is no present worth to judge them by: nothing changes.
    const QStringList screening = rows("gridAnalysis");
    const QString result = box("txtResult")->text();
    type("txtMARR", "-100");
    click("butEval");
    expectOnlyMessage(QStringLiteral("The calculation could not be completed: alternative X is judged by its present "
                                     "worth, which a MARR of -100 % or below does not give."),
                      MessageIcon::Warning);
    EXPECT_EQ(rows("gridAnalysis"), screening);
    EXPECT_EQ(box("txtResult")->text(), result);
    // The message names X, not the Z being added, because an Add screens the alternatives in order
    // and X is the first without a present worth at -100 %. Z is not taken in, and its name stays
    // in the box.
    add("Z", {"-100", "230", "-132"});
    expectOnlyMessage(QStringLiteral("The calculation could not be completed: alternative X is judged by its present "
                                     "worth, which a MARR of -100 % or below does not give."),
                      MessageIcon::Warning);
    EXPECT_EQ(w.alternatives().size(), 2u);
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("Z"));
}

TEST_F(EvalWindow, EvaluateChoosesB)
{
    type("txtMARR", "10");
    add("A", {"-1000", "300", "300", "300", "500"});
    add("B", {"-2000", "700", "700", "700", "900"});
    click("butEval");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(grid("gridEval")->formatString(), QStringLiteral("B to A     "));
    // B less A, period by period: -2000 + 1000 = -1000, then 700 - 300 and 900 - 500, both 400.
    // The extra 1000 earns 21.86 %, above the MARR of 10 %, so the increment is accepted and B
    // takes A's place.
    EXPECT_EQ(rows("gridEval"), (QStringList{"-1000", "400", "400", "400", "400"}));
    EXPECT_EQ(grid("gridEvalAnalysis")->formatString(), QStringLiteral("B to A     "));
    EXPECT_EQ(rows("gridEvalAnalysis"), (QStringList{"21.86", "Yes"}));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: B"));

    EXPECT_EQ(label("lblPresentWorth"), QStringLiteral("Present worth agrees: B"));

    // The MARR changed without an Add or Clear: Evaluate screens again, and at
    // 25 % neither earns it (it chose A at 13.66 % before).
    type("txtMARR", "25");
    click("butEval");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(rows("gridAnalysis").mid(0, 2), (QStringList{"13.66\t17.66", "Eliminate\tEliminate"}));
    EXPECT_EQ(grid("gridEvalAnalysis")->formatString(), QString());
    // After an Evaluate without a pair to compare, the table has its two rows, empty, whereas an
    // Add or a Clear leaves one empty row.
    EXPECT_EQ(rows("gridEvalAnalysis"), QStringList(2, QString()));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("No alternative earns the MARR"));
    EXPECT_EQ(label("lblPresentWorth"), QStringLiteral("Present worth agrees: no alternative earns the MARR"));

    // At 15 % B alone is retained and chosen.
    type("txtMARR", "15");
    click("butEval");
    EXPECT_EQ(rows("gridAnalysis").mid(0, 2), (QStringList{"13.66\t17.66", "Eliminate\tRetain"}));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: B"));

    // An Add empties the results: they belonged to the alternatives before it.
    add("C", {"-100", "60", "70"});
    EXPECT_EQ(rows("gridEval"), QStringList{QString()});
    EXPECT_EQ(grid("gridEval")->formatString(), QString());
    EXPECT_EQ(rows("gridEvalAnalysis"), QStringList{QString()});
    EXPECT_TRUE(box("txtResult")->text().isEmpty());
    EXPECT_TRUE(label("lblPresentWorth").isEmpty());
}

TEST_F(EvalWindow, EvaluateLivesTwoAndThree)
{
    type("txtMARR", "10");
    add("A", {"-100", "60", "70"});
    add("B", {"-200", "90", "90", "110"});
    click("butEval");
    // Compared over 6 periods, the least common multiple of 2 and 3, with each alternative bought
    // again when its life ends. A is -100, 60, -30, 60, -30, 60, 70, where 70 - 100 = -30. B is
    // -200, 90, 90, -90, 90, 90, 110, where 110 - 200 = -90. B less A in period 3 is -90 - 60 =
    // -150.
    EXPECT_EQ(rows("gridEval"), (QStringList{"-100", "30", "120", "-150", "120", "30", "40"}));
    EXPECT_EQ(rows("gridEvalAnalysis"), (QStringList{"22.00", "Yes"}));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: B"));
}

TEST_F(EvalWindow, EvaluateInReversedOrderStillChoosesA)
{
    type("txtMARR", "10");
    add("A", {"-2000", "700", "700", "700", "900"});
    add("B", {"-1000", "300", "300", "300", "500"});
    click("butEval");
    EXPECT_EQ(grid("gridEval")->formatString(), QStringLiteral("B to A     "));
    EXPECT_EQ(rows("gridEval"), (QStringList{"1000", "-400", "-400", "-400", "-400"}));
    // The increment starts with 1000 received and then pays 400 four times, so it is a loan. Its
    // 21.86 % is a cost and has to stay below the MARR of 10 % to be worth taking. It does not,
    // hence "No" at the same rate that gave "Yes" with the order reversed.
    EXPECT_EQ(rows("gridEvalAnalysis"), (QStringList{"21.86", "No"}));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: A"));
}

TEST_F(EvalWindow, EvaluateWithOneOrNoRetainedAlternative)
{
    type("txtMARR", "10");
    click("butEval"); // before any Add
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("No alternative earns the MARR"));
    EXPECT_EQ(grid("gridEval")->rows(), 3); // study period 1: two empty rows

    type("txtMARR", "15");
    add("A", {"-1000", "300", "300", "300", "500"});
    add("B", {"-2000", "700", "700", "700", "900"});
    click("butEval");
    // The header and periods 0 to 4. At 15 % A is out and B has nothing to be compared with, so
    // the rows have the height of the study period and stay empty.
    EXPECT_EQ(grid("gridEval")->rows(), 6);
    EXPECT_EQ(rows("gridEval"), QStringList(5, QString()));
    EXPECT_EQ(rows("gridEvalAnalysis"), QStringList(2, QString()));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: B"));

    type("txtMARR", "30");
    // The same flows as A, so the rate is 13.66 again: equal alternatives under different names
    // are both held.
    add("C", {"-1000", "300", "300", "300", "500"});
    EXPECT_EQ(rows("gridAnalysis").mid(0, 2), (QStringList{"13.66\t17.66\t13.66", "Eliminate\tEliminate\tEliminate"}));
    click("butEval");
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("No alternative earns the MARR"));
}

TEST_F(EvalWindow, EvaluateFailuresLeaveTheResultsAsTheyWere)
{
    type("txtMARR", "10");
    add("A", {"-1000", "300", "300", "300", "500"});
    add("B", {"-2000", "700", "700", "700", "900"});
    click("butEval");
    // The grid filled by the good Evaluate, to be found unchanged after one that fails on the
    // MARR.
    const QStringList shown = rows("gridEval");

    // A MARR that is no number when the comparison reads it.
    type("txtMARR", "x");
    click("butEval");
    expectOnlyMessage("Please Enter MARR", MessageIcon::Information);
    EXPECT_EQ(rows("gridEval"), shown);
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: B"));

    // Lives 200 and 199: a study period beyond 16 bits.
    type("txtMARR", "10");
    // 199 and 200 have no common factor, so their least common multiple is 199 x 200 = 39800,
    // above 32767. Adding them works, since screening looks at one alternative at a time; it is
    // the comparison that needs a common study period.
    for (const char* life : {"200", "199"}) {
        type("txtName", QString::fromLatin1(life));
        type("txtInitial", "-100");
        type("txtAnnual", "30");
        type("txtSalvage", "30");
        type("txtLife", QString::fromLatin1(life));
        click("butSetCashFlow");
        click("butAdd");
    }
    EXPECT_TRUE(dialogs.calls().empty());
    // The Adds emptied the results; a failed Evaluate leaves every table as it is.
    EXPECT_TRUE(box("txtResult")->text().isEmpty());
    // A earns 13.66 % and B 17.66 %, so at 20 % both would turn to "Eliminate". A screening
    // written before the study period is found too long would therefore show up in the comparison
    // below. screenedMarr() must stay at the 10 of the last Add as well.
    type("txtMARR", "20");
    const QStringList screening = rows("gridAnalysis");
    click("butEval");
    expectOnlyMessage(QStringLiteral("The calculation could not be completed: the study period, the least common "
                                     "multiple of the lives, would be longer than 32767 periods."),
                      MessageIcon::Warning);
    EXPECT_EQ(rows("gridAnalysis"), screening);
    EXPECT_EQ(rows("gridEval"), QStringList{QString()});
    EXPECT_EQ(grid("gridEval")->formatString(), QString());
    EXPECT_TRUE(box("txtResult")->text().isEmpty());
    EXPECT_EQ(w.evaluatedMarr(), std::nullopt);
    EXPECT_EQ(w.screenedMarr(), std::optional<std::string>("10"));
}

TEST_F(EvalWindow, EvaluateWithoutAnIncrementalRate)
{
    // B less A is 50, 50: B costs less and returns more, so the increment has no negative flow and
    // no rate. Its present worth, 50 + 50 / 1.1 = 95.45, is above 0, and the answer is "Yes".
    type("txtMARR", "10");
    add("A", {"-100", "150"});
    add("B", {"-50", "200"});
    click("butEval");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(rows("gridEvalAnalysis"), (QStringList{"N/A", "Yes"}));
    EXPECT_EQ(box("txtResult")->text(), QStringLiteral("Choose Alternative: B"));
}

TEST_F(EvalWindow, LongStudyPeriodFillsTheWholeGrid)
{
    // Lives 181 and 179: 32399 periods.
    type("txtMARR", "10");
    type("txtSalvage", "0");
    const char* names[] = {"A", "B"};
    const char* lives[] = {"181", "179"};
    const char* costs[] = {"-1000", "-2000"};
    const char* annual[] = {"150", "280"};
    for (int i = 0; i < 2; ++i) {
        type("txtName", QString::fromLatin1(names[i]));
        type("txtInitial", QString::fromLatin1(costs[i]));
        type("txtAnnual", QString::fromLatin1(annual[i]));
        // Typed on each pass because the Add of the pass before has emptied the box, and Set Cash
        // Flow refuses an empty salvage value.
        type("txtSalvage", "0");
        type("txtLife", QString::fromLatin1(lives[i]));
        click("butSetCashFlow");
        click("butAdd");
    }
    ASSERT_TRUE(dialogs.calls().empty());
    click("butEval");
    EXPECT_TRUE(dialogs.calls().empty());
    // The header and periods 0 to 32399, so period t stands in row t + 1. Period 0 is -2000 + 1000
    // = -1000. The last row is 280 - 150 = 130, with no new purchase in it, because the study ends
    // there.
    EXPECT_EQ(grid("gridEval")->rows(), 32401);
    EXPECT_EQ(grid("gridEval")->cellText(1, 0), QStringLiteral("-1000"));
    EXPECT_EQ(grid("gridEval")->cellText(32400, 0), QStringLiteral("130"));
}

TEST_F(EvalWindow, KeyboardAlone)
{
    // Until the window is active there may be no focus widget, and the key events below would have
    // no widget to go to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    box("txtMARR")->setFocus();
    // Keys go to whatever has the focus, not to a box looked up by name, so a wrong Tab order puts
    // the values into the wrong boxes and shows in the result.
    QTest::keyClicks(QApplication::focusWidget(), "10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "A");
    for (const char* value : {"-1000", "300", "200", "4"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), value);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("butSetCashFlow"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(list()->count(), 5);
    // Five Tabs pass txtCashFlow, butInsertCashFlow, butListClear and lstCashFlow and reach
    // butAdd. butUpdate comes before it in the chain but is disabled while no alternative is
    // chosen, so Tab skips it.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("butAdd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w.alternatives().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtName"));
}

TEST_F(EvalWindow, PrintWithNoAlternativeSaysSo)
{
    w.miPrint();
    expectOnlyMessage("No Alternatives to Print", MessageIcon::Information);
    // The message alone would not show that printing stopped there, so the record of print jobs is
    // checked too.
    EXPECT_TRUE(dialogs.printJobs().empty());
}

// Alternatives typed both ways (from the values and entry by entry), saved,
// opened in a new window: the same alternatives, the same tables, and the
// second save the first byte for byte.
TEST_F(EvalWindow, SaveAndOpenGiveBackTheSameAnalysis)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    type("txtMARR", "10");
    type("txtName", "Pump A");
    for (const auto& [name, value] :
         {std::pair{"txtInitial", "-1000"}, {"txtAnnual", "300"}, {"txtSalvage", "100"}, {"txtLife", "4"}})
        type(name, QString::fromLatin1(value));
    click("butSetCashFlow");
    click("butAdd");
    // Entries whose text differs from the number they stand for: blanks around 1e3, and 19
    // decimals where a double keeps about 17 digits. Written out from the numbers, neither would
    // come back as typed.
    add("Pump B", {"-1500", " 1e3 ", "0.1234567890123456789", "700"});
    ASSERT_EQ(w.alternatives().size(), 2u);
    EXPECT_TRUE(w.isModified());

    const QString path = dir.filePath(QStringLiteral("pumps.tvm"));
    dialogs.answerSaveFile(path);
    w.miSave();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(w.isModified());
    const QByteArray saved = test::readBytes(path);
    // The file holds the MARR, the names and the entries as text, with CR LF at each line end.
    // Pump A's last entry is 300 + 100 = 400, since the list is saved and not the four values it
    // was built from. Rates are not in the file, so opening has to work them out again.
    EXPECT_EQ(saved, QByteArray("[Rate of Return]\r\n10\r\n"
                                "[Alternative]\r\nPump A\r\n-1000\r\n300\r\n300\r\n300\r\n400\r\n"
                                "[Alternative]\r\nPump B\r\n-1500\r\n 1e3 \r\n0.1234567890123456789\r\n700\r\n"));

    // Both windows use the one dialog record, so the empty check below covers messages from either
    // of them.
    frmEval opened{dialogs};
    opened.miOpen(path);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(opened.isModified());
    EXPECT_EQ(opened.currentFile(), path);
    EXPECT_EQ(test::text(&opened, QStringLiteral("txtMARR")), QStringLiteral("10"));
    ASSERT_EQ(opened.alternatives().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(opened.alternatives()[i].name, w.alternatives()[i].name);
        EXPECT_EQ(opened.alternatives()[i].entries, w.alternatives()[i].entries);
        EXPECT_EQ(opened.alternatives()[i].flows, w.alternatives()[i].flows);
        EXPECT_EQ(opened.alternatives()[i].ratesPercent, w.alternatives()[i].ratesPercent);
    }
    for (const char* name : {"theGrid", "gridAnalysis"})
        EXPECT_EQ(test::gridTable(*test::find<FlexGrid>(&opened, QString::fromLatin1(name))),
                  test::gridTable(*grid(name)))
            << name;
    EXPECT_EQ(test::find<QListWidget>(&opened, QStringLiteral("lstAlternatives"))->count(), 2);

    const QString again = dir.filePath(QStringLiteral("again.tvm"));
    // Saved to another path, so that the first file's bytes can not be mistaken for the second
    // save's.
    dialogs.answerSaveFile(again);
    opened.miSave();
    EXPECT_EQ(test::readBytes(again), saved);
}

// A refused file is answered with its line, and the window keeps what it had.
TEST_F(EvalWindow, ARefusedFileLoadsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An MARR and an alternative that appear in neither file, so that a partial load would show:
    // both files have a valid MARR of 10 before the line at fault.
    type("txtMARR", "8");
    add("Kept", {"-100", "150"});
    dialogs.clearCalls();
    struct Case {
        QByteArray bytes;
        QString message;
    };
    const QString path = dir.filePath(QStringLiteral("bad.tvm"));
    const Case cases[] = {
        {"[Rate of Return]\r\n10\r\n[Alternative]\r\nA\r\n-1\r\nabc\r\n",
         QStringLiteral("The file %1 can not be read as a Rate of Return Evaluation Save File: line 6 is not a "
                        "number.\r\nNothing was loaded.")
             .arg(path)},
        {"[Rate of Return]\r\n10\r\n[Alternative]\r\nA\r\n1\r\n2\r\n",
         QStringLiteral("The file %1 can not be read as a Rate of Return Evaluation Save File: the alternative on "
                        "line 4 has no negative and positive cash flows.\r\nNothing was loaded.")
             .arg(path)},
    };
    for (const Case& c : cases) {
        test::writeBytes(path, c.bytes);
        w.miOpen(path);
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
        dialogs.clearCalls();
        EXPECT_EQ(box("txtMARR")->text(), QStringLiteral("8"));
        ASSERT_EQ(w.alternatives().size(), 1u);
        EXPECT_EQ(w.alternatives()[0].name, "Kept");
        EXPECT_TRUE(w.currentFile().isEmpty());
    }
}

// Starts with results on screen and the modified flag off, so a test can see an edit clear the one
// and set the other.
class EvalEditing : public EvalWindow {
protected:
    void SetUp() override
    {
        EvalWindow::SetUp();
        type("txtMARR", "10");
        // At 10 % the three are retained, with rates of about 12.32, 13.07 and 11.65 %, so
        // Evaluate has increments to fill its tables with.
        add("A", {"-1000", "500", "700"});
        add("B", {"-2000", "1200", "1200"});
        add("C", {"-500", "200", "400"});
        ASSERT_EQ(w.alternatives().size(), 3u);
        click("butEval");
        // Without a result here the later checks that an edit empties it would pass for nothing. A
        // fatal failure in SetUp keeps GoogleTest from running the test body.
        ASSERT_FALSE(box("txtResult")->text().isEmpty());
        dialogs.clearCalls();
        // The Adds have marked the window as modified. The flag is turned off last, so that what
        // it says later comes from the edit under test.
        w.setModified(false);
    }

    QListWidget* alternativesList() { return child<QListWidget>("lstAlternatives"); }
    void choose(int row)
    {
        QListWidget* list = alternativesList();
        list->setCurrentRow(row);
    }
    QStringList names()
    {
        QStringList out;
        for (const Alternative& a : w.alternatives())
            out << QString::fromStdString(a.name);
        return out;
    }
    QStringList listed()
    {
        QStringList out;
        for (int i = 0; i < alternativesList()->count(); ++i)
            out << alternativesList()->item(i)->text();
        return out;
    }
    // The results of Evaluate are gone and the screening table is that of
    // the alternatives held, in their order, at the MARR in the box.
    void expectNothingStale()
    {
        EXPECT_TRUE(box("txtResult")->text().isEmpty());
        EXPECT_EQ(rows("gridEval"), QStringList{QString()});
        EXPECT_FALSE(w.evaluatedMarr().has_value());
        // The MARR is fixed at 10 here, so this helper fits tests that leave the box as SetUp
        // filled it.
        EXPECT_EQ(w.screenedMarr(), std::optional<std::string>("10"));
        QStringList header;
        // Headings are padded with blanks for the column width, which have to go before they are
        // compared with the names. A short or reordered header fails as well, since the whole list
        // is compared.
        for (int c = 0; c < grid("gridAnalysis")->cols(); ++c)
            header << grid("gridAnalysis")->cellText(0, c).trimmed();
        EXPECT_EQ(header, names());
        EXPECT_EQ(listed(), names());
        EXPECT_TRUE(w.isModified());
    }
};

TEST_F(EvalEditing, ChoosingAnAlternativeBringsItBackAndUpdateReplacesIt)
{
    EXPECT_FALSE(child<QPushButton>("butUpdate")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("butRemove")->isEnabled());
    choose(1);
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("B"));
    EXPECT_EQ(listTexts(), (QStringList{"-2000", "1200", "1200"}));
    // Choosing fills the name and the flow list but changes no alternative, so a file needs no
    // saving because of it.
    EXPECT_FALSE(w.isModified());
    EXPECT_TRUE(child<QPushButton>("butUpdate")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("butMoveUp")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("butMoveDown")->isEnabled());

    type("txtName", "B2");
    // Goes behind the three flows that choosing B brought into the list, so the updated
    // alternative has four. In theGrid the new one is period 3, which is row 4 below the header,
    // in column 1.
    insert("300");
    click("butUpdate");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(names(), (QStringList{"A", "B2", "C"}));
    EXPECT_EQ(w.alternatives()[1].entries, (std::vector<std::string>{"-2000", "1200", "1200", "300"}));
    EXPECT_EQ(grid("theGrid")->cellText(4, 1), QStringLiteral("300"));
    EXPECT_TRUE(box("txtName")->text().isEmpty());
    EXPECT_EQ(list()->count(), 0);
    expectNothingStale();

    // Refused as Add refuses: nothing changes.
    choose(0);
    // Leaves 5 as the single flow. With no negative flow there is no rate, so the Update is
    // refused for the same reason as an Add.
    list()->clear();
    insert("5");
    // The Update of B has set the flag. It is turned off before the click, or the last check could
    // not tell a refused Update from one that counted as a change.
    w.setModified(false);
    click("butUpdate");
    expectOnlyMessage(kRateNotFound, MessageIcon::Warning);
    EXPECT_EQ(w.alternatives()[0].entries, (std::vector<std::string>{"-1000", "500", "700"}));
    EXPECT_FALSE(w.isModified());
}

TEST_F(EvalEditing, RemoveAsksNamingTheAlternative)
{
    choose(1);
    // No comes first, so that B is still there and still chosen when the second pass answers Yes.
    for (const bool yes : {false, true}) {
        dialogs.answerYesNo(yes);
        click("butRemove");
        ASSERT_EQ(dialogs.calls().size(), 1u);
        const auto& call = dialogs.calls()[0];
        EXPECT_EQ(call.kind, ScriptedDialogs::Kind::YesNo);
        EXPECT_EQ(call.text, QStringLiteral("Remove the alternative B?"));
        EXPECT_EQ(call.title, QStringLiteral("Remove"));
        EXPECT_EQ(call.icon, MessageIcon::Question);
        dialogs.clearCalls();
        if (!yes) {
            EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
            EXPECT_FALSE(box("txtResult")->text().isEmpty());
            EXPECT_FALSE(w.isModified());
        }
    }
    EXPECT_EQ(names(), (QStringList{"A", "C"}));
    // C has moved up into B's column: its period 0 flow of -500 is now in column 1.
    EXPECT_EQ(grid("theGrid")->cellText(1, 1), QStringLiteral("-500"));
    expectNothingStale();
    // After the removal no row is chosen, so a second click can not take away the neighbour by
    // mistake.
    EXPECT_FALSE(child<QPushButton>("butRemove")->isEnabled());
}

TEST_F(EvalEditing, MoveSetsTheOrderOfTheComparison)
{
    // The last row can not move down, and after two moves up it is the first and can not move up.
    // The buttons follow the chosen row's place.
    choose(2);
    EXPECT_FALSE(child<QPushButton>("butMoveDown")->isEnabled());
    click("butMoveUp");
    EXPECT_EQ(names(), (QStringList{"A", "C", "B"}));
    expectNothingStale();
    // Still chosen, so it moves on.
    EXPECT_EQ(alternativesList()->currentRow(), 1);
    click("butMoveUp");
    EXPECT_EQ(names(), (QStringList{"C", "A", "B"}));
    EXPECT_FALSE(child<QPushButton>("butMoveUp")->isEnabled());
    click("butMoveDown");
    EXPECT_EQ(names(), (QStringList{"A", "C", "B"}));
    expectNothingStale();

    // Evaluate then compares in the new order, first against second.
    click("butEval");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(w.evaluatedMarr(), std::optional<std::string>("10"));
    // With the order A, C, B the first column compares the second with the first, so its heading
    // names C, where it would name B in the order of SetUp.
    EXPECT_TRUE(grid("gridEval")->cellText(0, 0).contains(QStringLiteral("C")));
}

// A column of flows pasted into the flow list (Ctrl+V, or Edit > Paste on the
// list or its box) goes to the end of the list after one question, or nothing
// is added and one message says why.
TEST_F(EvalWindow, PastedColumnAddsEveryFlowOrNone)
{
    // 32767 entries, to be added to the one already in the list: 32768 would be one more than it
    // holds.
    const QString big = QStringLiteral("1\n").repeated(32767);
    struct Case {
        const char* name;
        const char* target;
        QString clipboard;
        bool answer; // the question's, where asked
        const char* asked; // the question, or none
        QString message; // the one message, or none
        int listed; // flows in the list after, after the one inserted first
    };
    // Line ends, TABs and commas separate entries, and the line end after the last 60 does not add
    // an empty one. Quotes keep "1,000" together as one entry, which is then refused for its
    // comma. Entries are numbered from 1 here, unlike the periods in Add's message. The refused
    // cases expect no question: the clipboard is checked before asking.
    const Case cases[] = {
        {"column into the list", "lstCashFlow", QStringLiteral("-100\n60\n60\n"), true,
         "Add 3 cash flows from the clipboard?", QString(), 4},
        {"spreadsheet row into the box", "txtCashFlow", QStringLiteral("-100\t60\t60"), true,
         "Add 3 cash flows from the clipboard?", QString(), 4},
        {"declined", "lstCashFlow", QStringLiteral("-100,60"), false, "Add 2 cash flows from the clipboard?", QString(),
         1},
        {"one bad entry", "lstCashFlow", QStringLiteral("-100\n\"1,000\"\n60"), false, nullptr,
         QStringLiteral("Entry 2 (\"1,000\") on the clipboard is not a number. Nothing was added.\nType amounts as "
                        "plain numbers, for example 1000 or -1000.50."),
         1},
        {"a long entry quoted short", "lstCashFlow", QStringLiteral("-100\n") + QString(32767, u'x'), false, nullptr,
         QStringLiteral("Entry 2 (\"") + QString(59, u'x') + QChar(0x2026) +
             QStringLiteral("\") on the clipboard is not a number. Nothing was added."),
         1},
        {"more than fits", "lstCashFlow", big, false, nullptr,
         QStringLiteral("The clipboard holds 32767 cash flows, but only 32766 more fit: the window holds at most "
                        "32767. Nothing was added."),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click("butListClear");
        insert(QStringLiteral("-5"));
        dialogs.clearCalls();
        // Queued just where a question is expected; in the other cases the record shows whether
        // one was asked.
        if (c.asked)
            dialogs.answerYesNo(c.answer);
        QGuiApplication::clipboard()->setText(c.clipboard);
        QWidget* target = child<QWidget>(c.target);
        target->setFocus();
        // Sent to the widget named by the case, because the list and its box have to take a column
        // alike. For the box this means that Ctrl+V must not simply paste the text into it.
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);

        // Counts the records accounted for so far: the question if there is one, then the message.
        // Comparing it with the size at the end catches an extra dialog of either kind.
        std::size_t calls = 0;
        if (c.asked) {
            ASSERT_GT(dialogs.calls().size(), calls);
            const auto& asked = dialogs.calls()[calls++];
            EXPECT_EQ(asked.kind, ScriptedDialogs::Kind::YesNo);
            EXPECT_EQ(asked.text, QString::fromLatin1(c.asked));
            EXPECT_EQ(asked.title, QStringLiteral("Paste"));
            EXPECT_EQ(asked.icon, MessageIcon::Question);
        }
        if (!c.message.isEmpty()) {
            ASSERT_GT(dialogs.calls().size(), calls);
            EXPECT_EQ(dialogs.calls()[calls].kind, ScriptedDialogs::Kind::Message);
            EXPECT_EQ(dialogs.calls()[calls++].text, c.message);
        }
        EXPECT_EQ(dialogs.calls().size(), calls);
        // 4 is the -5 inserted first and three pasted flows; 1 is the -5 alone, after a No or a
        // refusal. As the good entries before a bad one are not kept either, -100 must not be
        // there.
        ASSERT_EQ(list()->count(), c.listed);
        EXPECT_EQ(list()->item(0)->text(), QStringLiteral("-5"));
        if (c.listed == 4) {
            EXPECT_EQ(list()->item(1)->text(), QStringLiteral("-100"));
            EXPECT_EQ(list()->item(3)->text(), QStringLiteral("60"));
        }
    }
    // The pasted flows are an alternative's like typed ones.
    click("butListClear");
    // The list was emptied first, so the alternative is made of the pasted flows alone: -100, 60,
    // 60 has both signs and one rate, and Add accepts it.
    dialogs.answerYesNo(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("-100\n60\n60"));
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_V, Qt::ControlModifier);
    type("txtMARR", QStringLiteral("10"));
    type("txtName", QStringLiteral("A"));
    click("butAdd");
    EXPECT_EQ(child<QListWidget>("lstAlternatives")->count(), 1);
}

} // namespace
} // namespace tv
