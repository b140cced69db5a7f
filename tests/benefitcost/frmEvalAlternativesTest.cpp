/*
 * Drives the benefit/cost window through its own boxes, buttons and grid and checks what the user
 * would see after each action. The base fixture opens a window on scripted dialogs, so a question
 * is answered from the script and recorded for the test to inspect; a second fixture builds on it
 * for selecting, updating, removing, moving, saving and printing. Three things have to agree
 * throughout: the list of names, the stored alternatives and the evaluation in the grid. Adding
 * leaves a shown evaluation standing, while updating, removing and moving refresh it. Answers have
 * to be scripted before the click that raises the question.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "benefitcost/frmEvalAlternatives.h"
#include "platform/FlexGrid.h"
#include "platform/Units.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::ScriptedDialogs;

// The constructor looks the controls up by object name once; the pointers are borrowed from the
// window and stay good as long as it lives. GoogleTest builds a new fixture for each test, so no
// alternatives or recorded calls carry over.
class BenefitCostWindow : public ::testing::Test {
protected:
    BenefitCostWindow() : window(dialogs)
    {
        window.show();
        name = test::find<QLineEdit>(&window, "txtName");
        benefits = test::find<QLineEdit>(&window, "txtBenefits");
        costs = test::find<QLineEdit>(&window, "txtCosts");
        list = test::find<QListWidget>(&window, "lstAlternatives");
        grid = test::find<FlexGrid>(&window, "theGrid");
    }

    // Types over all three boxes and clicks, as a user would. It reports nothing, so a refused
    // entry shows only in the recorded dialogs and in the list not growing.
    void add(const QString& n, const QString& b, const QString& c)
    {
        test::replace(&window, "txtName", n);
        test::replace(&window, "txtBenefits", b);
        test::replace(&window, "txtCosts", c);
        test::click(&window, "butAdd");
    }

    void results() { test::click(&window, "butResults"); }

    // The header is left out, so index 0 is the first alternative's own row.
    std::vector<QStringList> gridRows() const { return test::gridTable(*grid); }

    // Declared before window because members are built in this order and destroyed in reverse: the
    // window is handed this object in the constructor's initializer list and must not outlive it.
    ScriptedDialogs dialogs;
    frmEvalAlternatives window;
    QLineEdit* name;
    QLineEdit* benefits;
    QLineEdit* costs;
    QListWidget* list;
    FlexGrid* grid;
};

TEST_F(BenefitCostWindow, LoadsWithHeaderAndOneEmptyRow)
{
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 2);
    ASSERT_EQ(grid->cols(), 5);
    EXPECT_EQ(grid->cellText(0, 0), QString(40, ' '));
    EXPECT_EQ(grid->cellText(0, 3), "B/C Ratio          ");
    EXPECT_EQ(grid->cellText(0, 4), "Result" + QString(24, ' '));
    EXPECT_EQ(list->count(), 0);
}

TEST_F(BenefitCostWindow, AddEmptiesTheBoxesListsTheNameAndFocusesTheName)
{
    add("A", "150", "100");
    add("B", "210", "150");
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "B");
    EXPECT_TRUE(name->text().isEmpty() && benefits->text().isEmpty() && costs->text().isEmpty());
    // focusWidget() asks the window which child holds its focus, which works even when the window
    // is not the active one on the desktop, unlike hasFocus().
    EXPECT_EQ(window.focusWidget(), name);
    EXPECT_EQ(grid->rows(), 2) << "adding leaves the grid alone";

    results();
    // An alternative gives two rows: its own figures, then the comparison with the one kept so
    // far. B - A is (210 - 150) / (150 - 100) = 60 / 50 = 1.20, above 1, so B takes over.
    const std::vector<QStringList> expected{{"A", "150", "100", "1.50", ""},
                                            {"A - Do nothing", "150", "100", "1.50", "Keep A"},
                                            {"B", "210", "150", "1.40", ""},
                                            {"B - A", "60", "50", "1.20", "Keep B"}};
    EXPECT_EQ(gridRows(), expected);
}

TEST_F(BenefitCostWindow, AddRefusesInvalidValuesAndKeepsWhatWasTyped)
{
    const QString invalid = QStringLiteral("Please use valid values");
    const QString tooLarge = QStringLiteral(
        "Please use valid values: benefits and costs must lie between -922337203685477 and 922337203685477");
    struct Typed {
        QString name, benefits, costs, message;
    };
    // The mixed entries fix which complaint wins. A text that is no number comes first (1e400 with
    // abc gives the plain message), then an amount out of range, and the empty name last (with
    // 1e400 it gives the long message). 1e400 and -1e309 are beyond even a double, yet must be
    // reported as too large rather than as unreadable.
    const Typed cases[] = {{"", "150", "100", invalid},      {"A", "", "100", invalid},
                           {"A", "150", "abc", invalid},     {"A", "1e400", "100", tooLarge},
                           {"A", "150", "-1e309", tooLarge}, {"A", "1e400", "abc", invalid},
                           {"", "1e400", "100", tooLarge},   {"A", "150", "1.2.3", invalid}};
    for (const Typed& t : cases) {
        dialogs.clearCalls();
        add(t.name, t.benefits, t.costs);
        ASSERT_EQ(dialogs.calls().size(), 1u) << t.name.toStdString() << t.benefits.toStdString();
        const auto& call = dialogs.calls()[0];
        EXPECT_EQ(call.text, t.message);
        EXPECT_EQ(call.title, "TIMEVAL");
        EXPECT_EQ(call.icon, MessageIcon::Warning);
        EXPECT_EQ(name->text(), t.name);
        EXPECT_EQ(benefits->text(), t.benefits);
        EXPECT_EQ(costs->text(), t.costs);
    }
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(window.alternatives().empty());
}

TEST_F(BenefitCostWindow, BlankNameIsAcceptedAsTyped)
{
    // Only an empty name is refused: two spaces count as a name and are stored untrimmed, while
    // the spaces around 1 do not stop it being read as a number.
    add("  ", " 1 ", "2");
    ASSERT_EQ(window.alternatives().size(), 1u);
    EXPECT_EQ(window.alternatives()[0].name, "  ");
}

TEST_F(BenefitCostWindow, ResultsWithNothingLeavesTheHeaderRowOnlyAndRerunsCleanly)
{
    results();
    EXPECT_EQ(grid->rows(), 1);
    add("A", "200", "150");
    add("B", "120", "100");
    results();
    // The second click must replace the rows, not append to them. B - A is -80 / -50 = 1.60: A
    // costs 50 more and brings 80 more, so the dearer A stays.
    results();
    const std::vector<QStringList> expected{{"A", "200", "150", "1.33", ""},
                                            {"A - Do nothing", "200", "150", "1.33", "Keep A"},
                                            {"B", "120", "100", "1.20", ""},
                                            {"B - A", "-80", "-50", "1.60", "Keep A"}};
    EXPECT_EQ(gridRows(), expected);
}

// The baseline is "Do nothing" until an alternative's own ratio is at least 1.
// Hand calculations: A 50/100 = 0.50 and B 60/200 = 0.30 are both below 1;
// B 150/100 = 1.50 is kept; C - B 110/100 = 1.10 > 1.
TEST_F(BenefitCostWindow, ResultsStartFromDoNothingAndTheLastRowNamesTheChoice)
{
    struct Entry {
        QString name, benefits, costs;
    };
    struct Case {
        std::vector<Entry> entries;
        std::vector<QStringList> expected;
    };
    const Case cases[] = {
        {{{"A", "50", "100"}, {"B", "60", "200"}},
         {{"A", "50", "100", "0.50", ""},
          {"A - Do nothing", "50", "100", "0.50", "Do nothing"},
          {"B", "60", "200", "0.30", ""},
          {"B - Do nothing", "60", "200", "0.30", "Do nothing"}}},
        {{{"A", "50", "100"}, {"B", "150", "100"}, {"C", "260", "200"}},
         {{"A", "50", "100", "0.50", ""},
          {"A - Do nothing", "50", "100", "0.50", "Do nothing"},
          {"B", "150", "100", "1.50", ""},
          {"B - Do nothing", "150", "100", "1.50", "Keep B"},
          {"C", "260", "200", "1.30", ""},
          {"C - B", "110", "100", "1.10", "Keep C"}}},
        {{{"A", "150", "100"}}, {{"A", "150", "100", "1.50", ""}, {"A - Do nothing", "150", "100", "1.50", "Keep A"}}},
    };
    for (const Case& c : cases) {
        // Each case needs its own window, because the fixture's would still hold the previous
        // alternatives. add() is bound to the fixture's window, so the boxes are filled directly
        // here.
        ScriptedDialogs freshDialogs;
        frmEvalAlternatives fresh(freshDialogs);
        fresh.show();
        for (const Entry& e : c.entries) {
            test::find<QLineEdit>(&fresh, "txtName")->setText(e.name);
            test::find<QLineEdit>(&fresh, "txtBenefits")->setText(e.benefits);
            test::find<QLineEdit>(&fresh, "txtCosts")->setText(e.costs);
            test::click(&fresh, "butAdd");
        }
        // -1 means that no evaluation is shown; after Results it is the number of alternatives
        // that went into it.
        EXPECT_EQ(fresh.evaluatedCount(), -1);
        test::click(&fresh, "butResults");
        EXPECT_TRUE(freshDialogs.calls().empty());
        EXPECT_EQ(fresh.evaluatedCount(), static_cast<int>(c.entries.size()));
        EXPECT_EQ(test::gridTable(*test::find<FlexGrid>(&fresh, "theGrid")), c.expected)
            << c.entries.front().name.toStdString() << " first, " << c.entries.size() << " alternatives";
    }
}

TEST_F(BenefitCostWindow, AddingAfterResultsKeepsTheShownEvaluation)
{
    add("A", "50", "100");
    results();
    add("B", "150", "100");
    // Adding does not evaluate: the count still says 1, and the three rows are the header and A's
    // two.
    EXPECT_EQ(window.evaluatedCount(), 1);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->cellText(2, 4), "Do nothing");
    results();
    EXPECT_EQ(window.evaluatedCount(), 2);
    EXPECT_EQ(grid->cellText(grid->rows() - 1, 4), "Keep B");
}

// What the grid must show for the alternatives as they stand.
std::vector<QStringList> evaluationOf(const std::vector<BCAlternative>& alternatives)
{
    // The expected rows come from evaluateBenefitCost itself, so a comparison with them shows that
    // the grid matches the stored alternatives, not that the arithmetic is right; the literal
    // tables cover that.
    std::vector<QStringList> rows;
    for (const BCResultRow& r : evaluateBenefitCost(alternatives).rows)
        rows.push_back({QString::fromStdString(r.name), QString::fromStdString(r.benefits),
                        QString::fromStdString(r.costs), QString::fromStdString(r.ratio),
                        QString::fromStdString(r.result)});
    return rows;
}

class BenefitCostEdit : public BenefitCostWindow {
protected:
    // A 150 / 100, B 210 / 150, C 300 / 200: each kept in turn.
    void addThree()
    {
        // The increments are 60 / 50 = 1.20 for B - A and 90 / 50 = 1.80 for C - B, so the choice
        // moves on at each step and ends at C.
        add("A", "150", "100");
        add("B", "210", "150");
        add("C", "300", "200");
    }
    QStringList names() const
    {
        QStringList shown;
        for (int k = 0; k < list->count(); ++k)
            shown << list->item(k)->text();
        return shown;
    }
    bool enabled(const char* name) const { return test::find<QPushButton>(&window, name)->isEnabled(); }
    // Results follow every change once shown, and are never left standing for
    // other alternatives.
    void expectResultsCurrent(bool shown)
    {
        // With shown set, the count and the rows must both match the alternatives of this moment;
        // otherwise the grid must still look as it did on loading, with the header and one blank
        // row.
        if (shown) {
            EXPECT_EQ(window.evaluatedCount(), static_cast<int>(window.alternatives().size()));
            EXPECT_EQ(gridRows(), evaluationOf(window.alternatives()));
        } else {
            EXPECT_EQ(window.evaluatedCount(), -1);
            EXPECT_EQ(grid->rows(), 2);
            EXPECT_EQ(grid->cellText(1, 0), "");
        }
    }
};

TEST_F(BenefitCostEdit, SelectingPutsTheValuesBackAndUpdateReplacesIt)
{
    addThree();
    EXPECT_FALSE(enabled("butUpdate"));
    // Before Results and after it: the grid stays empty, or follows at once.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "after Results" : "before Results");
        if (shown)
            results();
        // Cleared first, or the edits made before would hide whether selecting sets the flag.
        window.setModified(false);
        list->setCurrentRow(1);
        EXPECT_EQ(name->text(), shown ? "B2" : "B");
        EXPECT_EQ(benefits->text(), shown ? "160" : "210");
        EXPECT_EQ(costs->text(), "150");
        EXPECT_TRUE(enabled("butUpdate") && enabled("butRemove") && enabled("butMoveUp") && enabled("butMoveDown"));
        EXPECT_FALSE(window.isModified()) << "selecting changes nothing";

        // Each pass changes the alternative: an Update that changes nothing is no change.
        const QString newName = shown ? "B3" : "B2";
        test::replace(&window, "txtName", newName);
        test::replace(&window, "txtBenefits", shown ? "170" : "160");
        test::click(&window, "butUpdate");
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_TRUE(window.isModified());
        EXPECT_EQ(names(), (QStringList{"A", newName, "C"}));
        EXPECT_EQ(list->currentRow(), 1);
        ASSERT_EQ(window.alternatives().size(), 3u);
        // BCAlternative takes the name, then costs, then benefits, the reverse of the order of the
        // two boxes.
        EXPECT_EQ(window.alternatives()[1],
                  (BCAlternative{newName.toStdString(), Money::fromWhole(150), Money::fromWhole(shown ? 170 : 160)}));
        expectResultsCurrent(shown);
        // Clearing the selection makes the next setCurrentRow(1) a real change; a QListWidget does
        // not signal a row that is already current, so the second pass would not test the filling
        // of the boxes.
        list->setCurrentRow(-1);
    }
    // B3 - A: 20 / 50 = 0.40 keeps A; C - A: 150 / 100 = 1.50 keeps C.
    EXPECT_EQ(gridRows()[3], (QStringList{"B3 - A", "20", "50", "0.40", "Keep A"}));
    // Index 5 is the last of six rows, two for each alternative. C is compared with A, not B3,
    // because A was kept: (300 - 150) / (200 - 100) = 1.50.
    EXPECT_EQ(gridRows()[5], (QStringList{"C - A", "150", "100", "1.50", "Keep C"}));

    // Invalid values leave the alternative as it was.
    list->setCurrentRow(1);
    test::replace(&window, "txtCosts", "abc");
    test::click(&window, "butUpdate");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Please use valid values");
    EXPECT_EQ(window.alternatives()[1].costs, Money::fromWhole(150));
}

TEST_F(BenefitCostEdit, RemoveAsksNamingTheAlternativeAndNoKeepsIt)
{
    addThree();
    results();
    list->setCurrentRow(1);
    window.setModified(false);

    dialogs.answerYesNo(false);
    test::click(&window, "butRemove");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const ScriptedDialogs::Call& question = dialogs.calls()[0];
    EXPECT_EQ(question.kind, ScriptedDialogs::Kind::YesNo);
    EXPECT_EQ(question.text, "Remove the alternative B?");
    EXPECT_EQ(question.title, "Remove");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.byDefault, DefaultAnswer::No);
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(window.isModified());
    expectResultsCurrent(true);

    dialogs.clearCalls();
    dialogs.answerYesNo(true);
    test::click(&window, "butRemove");
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(names(), (QStringList{"A", "C"}));
    EXPECT_TRUE(window.isModified());
    EXPECT_TRUE(name->text().isEmpty() && benefits->text().isEmpty() && costs->text().isEmpty());
    // Removing leaves nothing selected, so both buttons are off; the || makes the check fail if
    // either one is still enabled.
    EXPECT_FALSE(enabled("butRemove") || enabled("butUpdate"));
    expectResultsCurrent(true);
}

// A name as long as the box holds is quoted by its first 59 characters.
TEST_F(BenefitCostEdit, RemoveQuotesALongNameShort)
{
    // 32767 is the default maximum length of a QLineEdit, and a non-ASCII letter shows that the
    // name is cut by characters, not by UTF-8 bytes.
    const QString longest(32767, QChar(0x00e9));
    add("A", "150", "100");
    name->setText(longest);
    test::replace(&window, "txtBenefits", "210");
    test::replace(&window, "txtCosts", "150");
    test::click(&window, "butAdd");
    ASSERT_EQ(window.alternatives().size(), 2u);
    list->setCurrentRow(1);
    dialogs.answerYesNo(false);
    test::click(&window, "butRemove");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Remove the alternative ") + longest.left(59) + QChar(0x2026) + QStringLiteral("?"));
    EXPECT_EQ(window.alternatives().size(), 2u);
}

// The comparison goes in the order of the list, so moving changes the results.
TEST_F(BenefitCostEdit, MoveUpAndDownReorderAndTheResultsFollow)
{
    addThree();
    results();
    struct Step {
        int select;
        const char* button;
        QStringList order;
        int selected;
    };
    // Each step starts from the order the step before left: C goes from the end to the front in
    // two moves and back in two, so the last order is the one the test began with.
    const Step steps[] = {
        {2, "butMoveUp", {"A", "C", "B"}, 1},
        {1, "butMoveUp", {"C", "A", "B"}, 0},
        {0, "butMoveDown", {"A", "C", "B"}, 1},
        {1, "butMoveDown", {"A", "B", "C"}, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.order.join(' ').toStdString());
        list->setCurrentRow(step.select);
        window.setModified(false);
        test::click(&window, step.button);
        EXPECT_EQ(names(), step.order);
        EXPECT_EQ(list->currentRow(), step.selected);
        EXPECT_TRUE(window.isModified());
        expectResultsCurrent(true);
        // Up is off at index 0 and Down at index 2, the last of three, so a move past either end
        // cannot be asked for.
        EXPECT_EQ(enabled("butMoveUp"), step.selected > 0);
        EXPECT_EQ(enabled("butMoveDown"), step.selected < 2);
    }
    // C first: B - C is -90 / -50 = 1.80, so the dearer C stays.
    list->setCurrentRow(2);
    test::click(&window, "butMoveUp");
    list->setCurrentRow(1);
    test::click(&window, "butMoveUp");
    // A has been turned down before this: A - C is -150 / -100 = 1.50, so C is still the kept one
    // when B is reached.
    EXPECT_EQ(gridRows().back(), (QStringList{"B - C", "-90", "-50", "1.80", "Keep C"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

// Save writes every alternative in order; Open in a new window gives them
// back (results cleared until Results), and saving it again writes the same
// bytes. A broken file leaves the window as it was.
TEST_F(BenefitCostEdit, SaveAndOpenGiveBackTheSameAlternatives)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    add("Bridge A", "150", "100");
    // A fraction and a negative amount of the smallest unit are values that a careless conversion
    // to text would lose. Ferry - Bridge A is -89.75 / -100.0001, about 0.90, so Ferry is kept.
    add("Ferry", "60.25", "-0.0001");
    results();
    const QString first = dir.filePath(QStringLiteral("first.tvm"));
    dialogs.answerSaveFile(first);
    window.miSave();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].proposedName, "benefitcost.tvm");
    // After the heading, an alternative takes three lines in the order name, benefits, costs. A
    // number ends with a space and starts with one unless a minus sign stands there; lines end
    // with CR LF.
    EXPECT_EQ(test::readBytes(first),
              QByteArray("[Benefit Cost]\r\nBridge A\r\n 150 \r\n 100 \r\nFerry\r\n 60.25 \r\n-0.0001 \r\n"));
    EXPECT_FALSE(window.isModified());
    EXPECT_EQ(window.currentFile(), first);

    ScriptedDialogs openedDialogs;
    frmEvalAlternatives opened(openedDialogs);
    opened.miOpen(first);
    EXPECT_TRUE(openedDialogs.calls().empty());
    EXPECT_EQ(opened.alternatives(), window.alternatives());
    EXPECT_FALSE(opened.isModified());
    EXPECT_EQ(opened.evaluatedCount(), -1);
    test::click(&opened, "butResults");
    EXPECT_EQ(test::gridTable(*test::find<FlexGrid>(&opened, "theGrid")), gridRows());
    const QString second = dir.filePath(QStringLiteral("second.tvm"));
    openedDialogs.answerSaveFile(second);
    opened.miSave();
    // The first save proposed a fixed name; once a file has been opened, its path is proposed
    // instead.
    EXPECT_EQ(openedDialogs.calls().back().proposedName, first);
    EXPECT_EQ(test::readBytes(second), test::readBytes(first));

    const QString broken = dir.filePath(QStringLiteral("broken.tvm"));
    test::writeBytes(broken, "[Benefit Cost]\r\nX\r\n1\r\n1\r\nY\r\nten\r\n1\r\n");
    openedDialogs.clearCalls();
    opened.miOpen(broken);
    ASSERT_EQ(openedDialogs.calls().size(), 1u);
    EXPECT_EQ(openedDialogs.calls()[0].text, "The file " + broken +
                                                 " can not be read as a Benefit Cost Analysis Save File: line 6 is "
                                                 "not a number.\r\nNothing was loaded.");
    EXPECT_EQ(openedDialogs.calls()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(opened.alternatives(), window.alternatives());
    EXPECT_EQ(opened.currentFile(), second);
}

TEST_F(BenefitCostEdit, PrintPrintsTheBenefitCostReport)
{
    addThree();
    results();
    dialogs.answerPrinter(true);
    window.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_NE(dialogs.lastPrintJob(), nullptr);
    QStringList printed;
    for (const auto& text : dialogs.lastPrintJob()->texts())
        printed << text.text;
    // Bridge is the one text that must be absent. contains() compares whole entries, so the others
    // must each be printed as a text of their own; the choice is C because 90 / 50 = 1.80.
    for (const char* expected : {"Benefit / Cost Evaluation", "Bridge", "C - B", "Choice:", "Keep C"})
        EXPECT_EQ(printed.contains(QString::fromLatin1(expected)), std::string(expected) != "Bridge") << expected;
}

// The editing buttons fit where the controls always were (the frame's right
// edge, the Results button's foot), overlapping none of them, so nothing is
// cut at the window's size.
TEST_F(BenefitCostEdit, TheEditingButtonsFitBesideTheOtherControls)
{
    const QRect extent(0, 0, twipsToPixelsX(11400 + 120), twipsToPixelsY(6435 + 120));
    // Direct children only, because geometry() is relative to the parent; a control inside Frame1
    // would give coordinates of another origin.
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls)
        EXPECT_TRUE(extent.contains(control->geometry())) << control->objectName().toStdString();
    for (const char* name : {"butRemove", "butMoveUp", "butMoveDown"}) {
        const QWidget* button = test::find<QWidget>(&window, name);
        EXPECT_EQ(button->parentWidget(), &window) << name;
        for (const QWidget* control : controls)
            EXPECT_TRUE(control == button || !control->geometry().intersects(button->geometry()))
                << name << " over " << control->objectName().toStdString();
    }
    const QWidget* frame = test::find<QWidget>(&window, "Frame1");
    const QWidget* update = test::find<QWidget>(&window, "butUpdate");
    // rect() starts at 0, 0 and a child's geometry() uses the same origin, so the two compare
    // without mapping; frame->geometry() would be in the window's coordinates.
    EXPECT_TRUE(frame->rect().contains(update->geometry()));
    for (const QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(control == update || !control->geometry().intersects(update->geometry()))
            << control->objectName().toStdString();
}

} // namespace
} // namespace tv
