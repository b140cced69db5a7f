// Undo and Redo through the Edit menu: each command of each savable window
// is one step, named in the menu; the mark follows the step last saved; the
// results shown are always those of the inputs shown.
#include <functional>
#include <tuple>
#include <variant>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUndoStack>

#include "ShellTestSupport.h"
#include "cashflow/frmCashFlow.h"
#include "depreciation/frmDepreciation.h"
#include "platform/DocumentState.h"
#include "platform/FlexGrid.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

// Fixture that drives each document window as a user does, by keys, boxes and the Edit menu.
// `dialogs` is made public because the lambdas in kSteps stand outside the class and have to queue
// their answers through an Undo&.
class Undo : public MainWindow {
public:
    using MainWindow::dialogs;
    DocumentWindow* newWindow(DocKind kind)
    {
        // The key opens the window through the main window's own command, so the window returned
        // is the active one and the one the Edit menu speaks for.
        press(kindInfo(kind).key);
        return main->activeDocument();
    }
    // The text is committed by Enter in the box it was typed in. Where a test needs text typed but
    // not yet taken as a step, it calls replace alone.
    void enter(DocumentWindow* window, const char* box, const QString& text)
    {
        find<QLineEdit>(window, box)->setFocus();
        replace(window, box, text);
        pressEnter(window, box);
    }
    // Finds an action by object name. A name that no action carries gives null, which the callers
    // dereference, so the names used here must match the object names set by the main window.
    QAction* item(const char* name) const { return main->findChild<QAction*>(QString::fromLatin1(name)); }
    // The item as the open menu shows it, access key left out; "" when it is off.
    QString shown(const char* name) const
    {
        // Opening the menu is what brings its items up to date, so the signal is sent by hand. It
        // is not a mere look: text typed but not yet committed becomes a step here, as the typing
        // test below relies on.
        emit main->findChild<QMenu*>(QStringLiteral("mnuEdit"))->aboutToShow();
        QAction* action = item(name);
        // An item that is off gives the empty string whatever its text, so a single comparison
        // checks both that the item is on and what it names.
        return action->isEnabled() ? action->text().remove(QLatin1Char('&')) : QString();
    }
    // Turns the inputs of the window into bytes, so two states compare as two strings. Results are
    // not judged by this; they are compared apart through results() or noSchedule().
    static std::string record(DocumentWindow* window)
    {
        const tv::DocumentState* state = window->documentState();
        return state->bytes(state->take());
    }
    // Saves through Ctrl+S and requires the window to count as unmodified afterwards. The ASSERT
    // leaves this function alone, so a failed save is reported but the calling test runs on.
    void save(DocumentWindow* window)
    {
        // The answer has to be queued before the key that asks for it. The counter rises first, so
        // the files are 1.tvm, 2.tvm and so on, and no save in a test meets a file of an earlier
        // one.
        dialogs.answerSaveFile(folder.filePath(QStringLiteral("%1.tvm").arg(++saves)));
        press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(window->isModified());
    }
    // Removed with its files when the fixture goes, at the end of each test.
    QTemporaryDir folder;
    int saves = 0;
};

// What a window shows as the results of its inputs.
QStringList results(DocumentWindow* window)
{
    // One list serves every kind: a box the window lacks is skipped, and a window with no grid
    // adds no rows. Two lists are comparable only when they come from the same window.
    QStringList shown;
    for (const char* box : {"txtPW", "txtFW", "txtAW", "txtESL", "txtMinEUAC"})
        if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box)))
            shown << edit->text();
    for (const FlexGrid* grid : window->findChildren<FlexGrid*>())
        shown << gridRows(*grid);
    // The cash flow window also shows results as a drawing. Its labels are compared as text, while
    // lines and other shapes enter through the number of drawing operations alone, so an arrow
    // lost or left over still changes the list.
    if (const auto* cashFlow = qobject_cast<frmCashFlow*>(window)) {
        for (const Surface::Op& op : cashFlow->diagram().ops())
            if (const auto* label = std::get_if<Surface::Text>(&op))
                shown << label->text;
        shown << QString::number(cashFlow->diagram().ops().size());
    }
    return shown;
}

// The depreciation window shows no schedule, as a new one does.
bool noSchedule(DocumentWindow* window)
{
    // Both the schedule held by the window and the grid on the screen must be empty, so a cleared
    // schedule with old rows still displayed fails. The empty grid is the single row "||".
    const auto* depreciation = qobject_cast<frmDepreciation*>(window);
    const auto* grid = window->findChild<FlexGrid*>();
    return depreciation && depreciation->schedule().empty() && gridRows(*grid) == QStringList({"||"});
}

// One row of the table below. `before` builds a state that is then saved, `act` must add exactly
// one step to the history, and `step` is the text expected after "Undo " and "Redo ".
struct StepCase {
    const char* step; // the step's name, as the menu names it
    DocKind kind;
    std::function<void(Undo&, DocumentWindow*)> before; // the state saved before the step
    std::function<void(Undo&, DocumentWindow*)> act;
    bool resultsClearedOnUndo = false; // the results shown were of the inputs undone
};

// Sets the rate to 10 and adds the amounts to successive periods from 0. After {"-1000", "600"}
// periods 0 and 1 are filled and the window waits for period 2, which is why the next amount is
// named "Add Period 2".
void amounts(Undo& t, DocumentWindow* w, std::initializer_list<const char*> list)
{
    t.enter(w, "txtInterest", QStringLiteral("10"));
    for (const char* amount : list)
        t.enter(w, "txtCashFlow", QString::fromLatin1(amount));
}
// Each value adds a year, counted from 0: {"10000", "8000"} fills years 0 and 1, so a further
// value is "Add Year 2" and removing the last is "Remove Year 1".
void rows(Undo& t, DocumentWindow* w, std::initializer_list<const char*> list)
{
    for (const char* value : list)
        t.enter(w, "txtMV", QString::fromLatin1(value));
}
// Three steps, the last of which completes the inputs, so that a schedule is on show when the
// state is saved.
void depreciationInputs(Undo& t, DocumentWindow* w)
{
    t.enter(w, "txtInitialCost", QStringLiteral("1000"));
    t.enter(w, "txtSalvageValue", QStringLiteral("100"));
    t.enter(w, "txtPeriods", QStringLiteral("5"));
}

// Flows are written as one string and split at the spaces: "-1000 600 700" gives three entries,
// each committed with Enter. Names and flows make no step until butAdd takes the alternative as a
// whole.
void alternatives(Undo& t, DocumentWindow* w, std::initializer_list<std::pair<const char*, const char*>> list)
{
    t.enter(w, "txtMARR", QStringLiteral("10"));
    for (const auto& [name, flows] : list) {
        replace(w, "txtName", QString::fromLatin1(name));
        for (const QString& flow : QString::fromLatin1(flows).split(QLatin1Char(' ')))
            t.enter(w, "txtCashFlow", flow);
        click(w, QStringLiteral("butAdd"));
    }
}
// Adds A (150 against 100) and B (210 against 150), then asks for the results. They are on show
// before the save, so undoing a later step has results to bring back.
void ratios(Undo& t, DocumentWindow* w)
{
    for (const auto& [name, benefits, costs] : {std::tuple{"A", "150", "100"}, std::tuple{"B", "210", "150"}}) {
        replace(w, "txtName", QString::fromLatin1(name));
        replace(w, "txtBenefits", QString::fromLatin1(benefits));
        t.enter(w, "txtCosts", QString::fromLatin1(costs));
        click(w, QStringLiteral("butAdd"));
    }
    click(w, QStringLiteral("butResults"));
}
// Rows count from 0 in the order the alternatives were added, so 0 is the first one. Selecting is
// not a step: the cases that choose a row and then act still expect one step in all.
void choose(DocumentWindow* w, int row)
{
    find<QListWidget>(w, "lstAlternatives")->setCurrentRow(row);
}
void loanInputs(Undo& t, DocumentWindow* w)
{
    t.enter(w, "txtLoan", QStringLiteral("1000"));
    t.enter(w, "txtInterest", QStringLiteral("6"));
    t.enter(w, "txtYears", QStringLiteral("1"));
}

// Each row runs in a window of its own. A step name may occur more than once, because the same
// command is reached from another kind or another control. Answers are queued before the click
// that asks, and each one must be used up by its row.
const StepCase kSteps[] = {
    {"Add Period 2", DocKind::CashFlow,
     [](Undo& t, DocumentWindow* w) {
         amounts(t, w, {"-1000", "600"});
     },
     [](Undo& t, DocumentWindow* w) { t.enter(w, "txtCashFlow", QStringLiteral("700")); }},
    {"Update Period 1", DocKind::CashFlow,
     [](Undo& t, DocumentWindow* w) {
         amounts(t, w, {"-1000", "600"});
     },
     [](Undo& t, DocumentWindow* w) {
         // With periods 0 and 1 filled the window stands at period 2, so one step back reaches
         // period 1 and Enter there updates instead of adding.
         click(w, QStringLiteral("butPrev"));
         t.enter(w, "txtCashFlow", QStringLiteral("650"));
     }},
    {"Remove Period 1", DocKind::CashFlow,
     [](Undo& t, DocumentWindow* w) {
         amounts(t, w, {"-1000", "600", "500"});
     },
     [](Undo& t, DocumentWindow* w) {
         // Three amounts leave the window at period 3; two steps back reach period 1, which lies
         // in the middle, so undo has to put it back between its neighbours.
         click(w, QStringLiteral("butPrev"));
         click(w, QStringLiteral("butPrev"));
         t.dialogs.answerYesNo(true);
         click(w, QStringLiteral("butRemove"));
     }},
    {"Clear", DocKind::CashFlow,
     [](Undo& t, DocumentWindow* w) {
         amounts(t, w, {"-1000", "600"});
     },
     [](Undo& t, DocumentWindow* w) {
         t.dialogs.answerYesNo(true);
         click(w, QStringLiteral("butClear"));
     }},
    {"Change Interest Rate", DocKind::CashFlow,
     [](Undo& t, DocumentWindow* w) {
         amounts(t, w, {"-1000", "600"});
     },
     [](Undo& t, DocumentWindow* w) { t.enter(w, "txtInterest", QStringLiteral("5")); }},
    {"Change Interest Rate", DocKind::CashFlow,
     [](Undo& t, DocumentWindow* w) {
         amounts(t, w, {"-1000", "600"});
     },
     [](Undo& t, DocumentWindow* w) {
         // The same command as in the row above, reached through the button and its input question
         // instead of the box.
         t.dialogs.answerInput(QStringLiteral("7"));
         click(w, QStringLiteral("butInterest"));
     }},
    {"Change Method", DocKind::Depreciation,
     [](Undo& t, DocumentWindow* w) {
         depreciationInputs(t, w); // SL calculated
     },
     [](Undo&, DocumentWindow* w) { click(w, QStringLiteral("rdoSOYD")); }},
    {"Change Life", DocKind::Depreciation, depreciationInputs,
     [](Undo& t, DocumentWindow* w) { t.enter(w, "txtPeriods", QStringLiteral("8")); }, true},
    {"Change Initial Cost", DocKind::Depreciation, depreciationInputs,
     [](Undo& t, DocumentWindow* w) { t.enter(w, "txtInitialCost", QStringLiteral("2000")); }, true},
    {"Add Year 2", DocKind::Replacement,
     [](Undo& t, DocumentWindow* w) {
         rows(t, w, {"10000", "8000"});
     },
     [](Undo& t, DocumentWindow* w) { rows(t, w, {"6500"}); }},
    {"Remove Year 1", DocKind::Replacement,
     [](Undo& t, DocumentWindow* w) {
         rows(t, w, {"10000", "8000"});
     },
     [](Undo&, DocumentWindow* w) { click(w, QStringLiteral("butRemoveLast")); }},
    {"Clear All", DocKind::Replacement,
     [](Undo& t, DocumentWindow* w) {
         rows(t, w, {"10000", "8000"});
     },
     [](Undo& t, DocumentWindow* w) {
         t.dialogs.answerYesNo(true);
         click(w, QStringLiteral("butClearAll"));
     }},
    {"Change Cost of Capital", DocKind::Replacement, [](Undo&, DocumentWindow*) {},
     [](Undo& t, DocumentWindow* w) {
         // Nothing is entered beforehand, so the state saved is the empty window and the undo goes
         // back to the very start of the history.
         t.dialogs.answerInput(QStringLiteral("12"));
         click(w, QStringLiteral("butCostOfCapital"));
     }},
    {"Add Pump B", DocKind::Evaluation,
     [](Undo& t, DocumentWindow* w) {
         alternatives(t, w, {{"Pump A", "-1000 600 700"}});
     },
     [](Undo& t, DocumentWindow* w) {
         // This enters the MARR of 10 a second time. The unchanged value must not make a step, or
         // the count would rise by two.
         alternatives(t, w, {{"Pump B", "-2000 1300 1300"}});
     }},
    {"Remove Pump A", DocKind::Evaluation,
     [](Undo& t, DocumentWindow* w) {
         alternatives(t, w, {{"Pump A", "-1000 600 700"}, {"Pump B", "-2000 1300 1300"}});
     },
     [](Undo& t, DocumentWindow* w) {
         choose(w, 0);
         t.dialogs.answerYesNo(true);
         click(w, QStringLiteral("butRemove"));
     }},
    {"Move Down Pump A", DocKind::Evaluation,
     [](Undo& t, DocumentWindow* w) {
         alternatives(t, w, {{"Pump A", "-1000 600 700"}, {"Pump B", "-2000 1300 1300"}});
     },
     [](Undo&, DocumentWindow* w) {
         choose(w, 0);
         click(w, QStringLiteral("butMoveDown"));
     }},
    {"Change MARR", DocKind::Evaluation,
     [](Undo& t, DocumentWindow* w) {
         alternatives(t, w, {{"Pump A", "-1000 600 700"}});
     },
     [](Undo& t, DocumentWindow* w) { t.enter(w, "txtMARR", QStringLiteral("25")); }},
    {"Update B", DocKind::BenefitCost, ratios,
     [](Undo&, DocumentWindow* w) {
         // Only the benefits are replaced; name and costs stay as choosing the row left them.
         choose(w, 1);
         replace(w, "txtBenefits", QStringLiteral("260"));
         click(w, QStringLiteral("butUpdate"));
     }},
    {"Remove A", DocKind::BenefitCost, ratios,
     [](Undo& t, DocumentWindow* w) {
         choose(w, 0);
         t.dialogs.answerYesNo(true);
         click(w, QStringLiteral("butRemove"));
     }},
    {"Move Up B", DocKind::BenefitCost, ratios,
     [](Undo&, DocumentWindow* w) {
         choose(w, 1);
         click(w, QStringLiteral("butMoveUp"));
     }},
    {"Change Interest Rate", DocKind::Loan, loanInputs,
     [](Undo& t, DocumentWindow* w) { t.enter(w, "txtInterest", QStringLiteral("8")); }},
    {"Change Years", DocKind::Loan, loanInputs,
     [](Undo& t, DocumentWindow* w) { t.enter(w, "txtYears", QStringLiteral("2")); }},
};

// Runs each row through save, act, Undo and Redo, comparing inputs, results, mark and menu text at
// each stop. Earlier windows stay open; each new one becomes active, so the menu acts on it.
TEST_F(Undo, EachCommandIsOneNamedStepAndTheMarkFollowsTheStepSaved)
{
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.step);
        DocumentWindow* w = newWindow(c.kind);
        c.before(*this, w);
        save(w);
        // Recorded after the save, so the snapshot is the state the mark must return to.
        const std::string saved = record(w);
        const QStringList savedResults = results(w);
        const int steps = w->undoStack()->count();
        c.act(*this, w);
        const std::string changed = record(w);
        const QStringList changedResults = results(w);
        // Stops the test if the command changed nothing, since the comparisons after Undo would
        // then hold without proving anything.
        ASSERT_NE(changed, saved);
        EXPECT_TRUE(captionOf(w).endsWith(QLatin1Char('*')));
        EXPECT_EQ(w->undoStack()->count(), steps + 1);
        EXPECT_EQ(shown("miUndo"), QStringLiteral("Undo ") + QString::fromLatin1(c.step));
        EXPECT_EQ(shown("miRedo"), QString());

        item("miUndo")->trigger();
        EXPECT_EQ(record(w), saved);
        EXPECT_FALSE(captionOf(w).endsWith(QLatin1Char('*'))) << "back to the state saved";
        EXPECT_FALSE(w->isModified());
        EXPECT_EQ(shown("miRedo"), QStringLiteral("Redo ") + QString::fromLatin1(c.step));
        // Putting the inputs back made no step of its own.
        EXPECT_EQ(w->undoStack()->count(), steps + 1);
        // Undo moves the index and keeps the command for Redo. With three steps before, the act
        // makes count and index 4; Undo leaves the count at 4 and puts the index at 3.
        EXPECT_EQ(w->undoStack()->index(), steps);
        // Never results of other inputs: those shown with these inputs, or none.
        if (c.resultsClearedOnUndo) {
            // For a changed life of 8, the schedule on show was worked out for 8 years. Once Undo
            // puts 5 back, it no longer belongs to the inputs and must be gone.
            EXPECT_TRUE(noSchedule(w));
        } else {
            EXPECT_EQ(results(w), savedResults);
        }

        item("miRedo")->trigger();
        EXPECT_EQ(record(w), changed);
        EXPECT_TRUE(captionOf(w).endsWith(QLatin1Char('*')));
        EXPECT_EQ(shown("miUndo"), QStringLiteral("Undo ") + QString::fromLatin1(c.step));
        EXPECT_EQ(w->undoStack()->count(), steps + 1);
        // Redo never recomputes: a schedule of other inputs is not shown again.
        if (c.kind == DocKind::Depreciation) {
            EXPECT_TRUE(noSchedule(w));
        } else {
            EXPECT_EQ(results(w), changedResults);
        }
    }
    // An answer left in the queue means that a question, such as the one before Clear, was not
    // asked.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Undo, UndoingEveryStepReturnsToTheEmptyWindowAndItsResults)
{
    for (const DocKind kind : {DocKind::CashFlow, DocKind::Depreciation, DocKind::Replacement}) {
        SCOPED_TRACE(kindInfo(kind).menuText);
        DocumentWindow* w = newWindow(kind);
        const std::string empty = record(w);
        const QStringList emptyResults = results(w);
        if (kind == DocKind::CashFlow)
            amounts(*this, w, {"-1000", "300", "400"});
        else if (kind == DocKind::Depreciation)
            depreciationInputs(*this, w);
        else
            rows(*this, w, {"5000", "4000", "3000"});
        // Makes sure there is a history to walk back through; three amounts, three inputs or three
        // rows give at least three steps.
        ASSERT_GE(w->undoStack()->count(), 3);
        // No menu is opened here, so triggering Undo must itself switch the item off at the start
        // of the history, or the loop would not end.
        while (item("miUndo")->isEnabled())
            item("miUndo")->trigger();
        EXPECT_EQ(record(w), empty);
        // The window was not saved, so its unmodified state is the empty one it began with.
        EXPECT_FALSE(w->isModified());
        if (kind != DocKind::Depreciation) {
            EXPECT_EQ(results(w), emptyResults);
        } else {
            EXPECT_TRUE(noSchedule(w));
        }
    }
}

TEST_F(Undo, TypingIsAChangeAtOnceAndAStepOnceTaken)
{
    DocumentWindow* w = newWindow(DocKind::CashFlow);
    auto* interest = find<QLineEdit>(w, QStringLiteral("txtInterest"));
    interest->setFocus();
    // Typed without Enter: the mark appears at once, while the history stays empty because the
    // text has not been taken yet.
    replace(w, QStringLiteral("txtInterest"), QStringLiteral("12"));
    EXPECT_TRUE(captionOf(w).endsWith(QLatin1Char('*')));
    EXPECT_EQ(w->undoStack()->count(), 0);

    // Ctrl+Z in the box is the box's own undo; the window's history is untouched.
    QTest::keyClick(interest, Qt::Key_Z, Qt::ControlModifier);
    // How much one Ctrl+Z takes back is the box's own affair, so the test asks only that the text
    // changed. What remains must still differ from the starting 0, as the menu then offers it as a
    // step.
    EXPECT_NE(interest->text(), QStringLiteral("12"));
    EXPECT_EQ(w->undoStack()->count(), 0);

    // The menu takes the typing as a step, which Undo then undoes.
    EXPECT_EQ(shown("miUndo"), QStringLiteral("Undo Change Interest Rate"));
    item("miUndo")->trigger();
    EXPECT_EQ(interest->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->isModified());

    // Typing then saving: the typing is a step, and the state saved.
    DocumentWindow* d = newWindow(DocKind::Depreciation);
    find<QLineEdit>(d, QStringLiteral("txtInitialCost"))->setFocus();
    replace(d, QStringLiteral("txtInitialCost"), QStringLiteral("2500"));
    save(d);
    EXPECT_EQ(d->undoStack()->count(), 1);
    // Saving first takes the typed 2500 as a step and then marks that step as the saved one; in
    // the other order the window would be modified right after the save.
    EXPECT_TRUE(d->undoStack()->isClean());
    EXPECT_EQ(d->undoStack()->undoText(), QStringLiteral("Change Initial Cost"));
    // Typed back to the text saved, the box holds no change: the mark goes again.
    replace(d, QStringLiteral("txtInitialCost"), QStringLiteral("2600"));
    EXPECT_TRUE(captionOf(d).endsWith(QLatin1Char('*')));
    replace(d, QStringLiteral("txtInitialCost"), QStringLiteral("2500"));
    EXPECT_FALSE(captionOf(d).endsWith(QLatin1Char('*')));
    EXPECT_FALSE(d->isModified());

    // Typing, then the close question: the step is taken before it is asked.
    replace(d, QStringLiteral("txtInitialCost"), QStringLiteral("3000"));
    // Cancel keeps the window open, so `d` can still be examined after the attempt to close it.
    dialogs.answerQuestion(Button::Cancel);
    closeWindow(d);
    // The steps are 2500 and 3000. The 2600 typed and replaced in between was never committed and
    // left none.
    EXPECT_EQ(d->undoStack()->count(), 2);
    EXPECT_TRUE(d->isModified());
}

TEST_F(Undo, TheEditMenuFollowsTheWindowInFrontAndTheFocusedBox)
{
    QStringList titles;
    for (QAction* menu : main->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles.mid(0, 3), QStringList({"&File", "&Edit", "&Analysis"}));
    EXPECT_EQ(item("miUndo")->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+Z"));
    QStringList redoKeys;
    for (const QKeySequence& key : item("miRedo")->shortcuts())
        redoKeys << key.toString(QKeySequence::PortableText);
    EXPECT_EQ(redoKeys, QStringList({"Ctrl+Shift+Z", "Ctrl+Y"}));
    // Ctrl+X stays Exit's: Cut claims no key.
    EXPECT_TRUE(item("miCut")->shortcut().isEmpty());
    EXPECT_EQ(shown("miUndo"), QString());

    DocumentWindow* first = newWindow(DocKind::CashFlow);
    enter(first, "txtCashFlow", QStringLiteral("-1000"));
    DocumentWindow* calculator = newWindow(DocKind::Calculator);
    // A window without history gives a null stack, so code that asks any window for it has to
    // check first.
    EXPECT_EQ(calculator->undoStack(), nullptr);
    EXPECT_EQ(shown("miUndo"), QString()) << "the calculator keeps no history";
    DocumentWindow* second = newWindow(DocKind::CashFlow);
    // The new window in front has no steps, although the one behind it has; the menu must not
    // offer that one's step.
    EXPECT_EQ(shown("miUndo"), QString());
    main->mdiArea()->setActiveSubWindow(main->subWindowOf(first));
    EXPECT_EQ(shown("miUndo"), QStringLiteral("Undo Add Period 0"));

    // The keys, with the focus outside a text box.
    find<QPushButton>(first, QStringLiteral("butClear"))->setFocus();
    // With the focus on a button, Ctrl+Z reaches the window's history instead of a box's own undo.
    // The one amount goes and comes back, once with each of the two Redo keys.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(qobject_cast<frmCashFlow*>(first)->series().count(), 0);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(qobject_cast<frmCashFlow*>(first)->series().count(), 1);
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(qobject_cast<frmCashFlow*>(first)->series().count(), 1);
    // The keys touched the active window alone.
    EXPECT_EQ(second->undoStack()->count(), 0);

    // Cut, Copy, Paste and Select All act on the box with the focus.
    auto* box = find<QLineEdit>(first, QStringLiteral("txtCashFlow"));
    box->setFocus();
    replace(first, QStringLiteral("txtCashFlow"), QStringLiteral("250"));
    EXPECT_EQ(shown("miCopy"), QString()) << "nothing selected";
    item("miSelectAll")->trigger();
    // The key is part of the text, after a tab, which Qt draws in the shortcut column of the menu.
    EXPECT_EQ(shown("miCopy"), QStringLiteral("Copy\tCtrl+C"));
    item("miCut")->trigger();
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("250"));
    // Pasting twice shows that the clipboard keeps the text Cut put there and that a single number
    // goes in at the cursor: 250, then 250250.
    item("miPaste")->trigger();
    item("miPaste")->trigger();
    EXPECT_EQ(box->text(), QStringLiteral("250250"));

    // A column of numbers takes the paste's own road: one question, then
    // every amount after the one entered, as one step.
    QApplication::clipboard()->setText(QStringLiteral("10\n20\n"));
    // Earlier calls are dropped so that the count below is of this paste alone.
    dialogs.clearCalls();
    dialogs.answerYesNo(true);
    item("miPaste")->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Add 2 amounts from the clipboard?"));
    // One amount was there and two are added. The line break after 20 makes no third amount, and
    // the 250250 left in the box is not added either.
    EXPECT_EQ(qobject_cast<frmCashFlow*>(first)->series().count(), 3);
    EXPECT_EQ(box->text(), QString()) << "ready for the next period, as after Add";
    EXPECT_EQ(shown("miUndo"), QStringLiteral("Undo Paste 2 Amounts"));
}

} // namespace
} // namespace tv::test
