// What every document window shares: the modified mark, the question before
// a window holding work closes, Exit through those questions, Ctrl+X in text
// boxes, and the name Save proposes.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ShellTestSupport.h"
#include "benefitcost/frmEvalAlternatives.h"
#include "cashflow/frmCashFlow.h"
#include "evaluation/frmEval.h"
#include "replacement/frmReplacement.h"
#include "support/FileHelpers.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// The filter the save dialogs are expected to carry. Labels and patterns alternate between the
// bars, so this string offers two choices.
const QString kFilter = QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");

// Answers are queued in dialogs before the action that raises the dialog, and the recorded calls
// are read afterwards. The tests work through main, dialogs and exits, which come with the base
// class.
class DocumentState : public MainWindow {
public:
    // Types over what the box holds from its focus, and presses Enter when asked.
    void type(DocumentWindow* window, const char* box, const QString& text, bool enter = false)
    {
        // The focus moves first because later steps depend on it: Enter has to land in this box,
        // and a call without enter leaves the box focused with its text not yet entered.
        find<QLineEdit>(window, box)->setFocus();
        replace(window, box, text);
        if (enter)
            pressEnter(window, box);
    }

    // A cash flow window holding the amounts given.
    DocumentWindow* cashFlowWith(std::initializer_list<const char*> amounts)
    {
        // The window is opened by its key and read back as the active document, so nothing may
        // come between these two steps.
        press(Qt::Key_F2);
        DocumentWindow* window = main->activeDocument();
        // Enter after each amount adds it to the series: {"-1000", "600", "700"} leaves a series
        // of 3.
        for (const char* amount : amounts)
            type(window, "txtCashFlow", QString::fromLatin1(amount), true);
        return window;
    }

    // Gives the window's own line in the Window menu, or a null string when no line matches, so
    // that a comparison with a caption fails instead of crashing.
    QString menuEntry(DocumentWindow* window)
    {
        // Emitting the signal by hand runs whatever is connected to the menu's opening without
        // showing a popup.
        emit main->windowMenu()->aboutToShow();
        const QString caption = shownTitle(main->subWindowOf(window));
        for (QAction* action : main->windowMenu()->actions()) {
            // Only checkable entries can stand for a window here. The match is exact, so an entry
            // that lacks the caption's star is not found.
            if (action->isCheckable() && action->text() == caption)
                return action->text();
        }
        return QString();
    }

    // A caller whose window may already be deleted tests its QPointer before asking this.
    bool isOpen(DocumentWindow* window) const { return main->subWindowOf(window) != nullptr; }

    // Each test gets its own fixture and so its own empty directory, which is removed with its
    // files when the fixture goes.
    QTemporaryDir folder;
};

// The caption is passed without its star: "Cash Flow Analysis 1" expects "Save changes to Cash
// Flow Analysis 1?".
void expectSaveQuestion(const ScriptedDialogs::Call& call, const QString& caption)
{
    EXPECT_EQ(call.kind, Kind::Question);
    EXPECT_EQ(call.text, QStringLiteral("Save changes to %1?").arg(caption));
    EXPECT_EQ(call.title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(call.icon, MessageIcon::Warning);
    // Comparing vectors checks the order of the buttons as well as which ones are there.
    EXPECT_EQ(call.buttons, (std::vector<Button>{Button::Save, Button::Discard, Button::Cancel}));
    EXPECT_EQ(call.defaultButton, Button::Save);
    EXPECT_EQ(call.escapeButton, Button::Cancel);
}

TEST_F(DocumentState, TheMarkComesWithAnEditAndGoesWithSaveAndOpen)
{
    press(Qt::Key_F2);
    DocumentWindow* window = main->activeDocument();
    EXPECT_EQ(captionOf(window), "Cash Flow Analysis 1");
    EXPECT_FALSE(window->isModified());

    type(window, "txtCashFlow", "-1000", true);
    EXPECT_EQ(captionOf(window), "Cash Flow Analysis 1*");
    EXPECT_EQ(menuEntry(window), "Cash Flow Analysis 1*");

    const QString path = folder.filePath("first.tvm");
    // The answer must be waiting before Ctrl+S, since the dialog is raised while the key press is
    // handled.
    dialogs.answerSaveFile(path);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(captionOf(window), "Cash Flow Analysis 1");
    EXPECT_EQ(menuEntry(window), "Cash Flow Analysis 1");
    EXPECT_EQ(window->currentFile(), path);

    // A rate typed into its box counts as much as an amount.
    type(window, "txtInterest", "12");
    // Enter was not pressed, so the text in the box is enough to bring the mark back.
    EXPECT_EQ(captionOf(window), "Cash Flow Analysis 1*");

    // A window opened from the file holds what it holds: no mark. The file
    // itself is open already, so a copy of it is opened.
    const QString copy = folder.filePath("copy.tvm");
    // The file was written before the 12 was typed, so the copy lacks that rate. The test stops
    // here if the copy fails, because there would be nothing to open.
    ASSERT_TRUE(QFile::copy(path, copy));
    dialogs.answerOpenFile(copy);
    press(Qt::Key_O, Qt::ControlModifier);
    DocumentWindow* opened = main->activeDocument();
    ASSERT_NE(opened, window);
    // The first window is still open and keeps its number, so the opened one is the second of its
    // kind.
    EXPECT_EQ(captionOf(opened), "Cash Flow Analysis 2");
    EXPECT_EQ(opened->currentFile(), copy);
    EXPECT_FALSE(opened->isModified());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The edit receives the fixture as well as the window, so that it can use type(). The label names
// the row in a failure message.
struct EditCase {
    const char* what;
    DocKind kind;
    std::function<void(DocumentState&, DocumentWindow*)> edit;
};

TEST_F(DocumentState, EachKindIsMarkedByTheEditsItWouldSave)
{
    // Builds an edit that types one text into one box. It keeps bare pointers, which is fine for
    // string literals because they live as long as the program.
    auto typeInto = [](const char* box, const char* text) {
        return [box, text](DocumentState& t, DocumentWindow* w) { t.type(w, box, QString::fromLatin1(text)); };
    };
    const std::vector<EditCase> cases = {
        {"depreciation cost typed", DocKind::Depreciation, typeInto("txtInitialCost", "5000")},
        {"depreciation life typed", DocKind::Depreciation, typeInto("txtPeriods", "5")},
        {"depreciation method chosen", DocKind::Depreciation,
         [](DocumentState&, DocumentWindow* w) { click(w, "rdoSOYD"); }},
        {"replacement row added", DocKind::Replacement,
         [](DocumentState& t, DocumentWindow* w) {
             t.type(w, "txtMV", "900");
             // Enter in this second box is what adds the row, so txtMV has to be filled before it.
             t.type(w, "txtAE", "100", true);
         }},
        {"benefit/cost alternative added", DocKind::BenefitCost,
         [](DocumentState& t, DocumentWindow* w) {
             t.type(w, "txtName", "A");
             t.type(w, "txtBenefits", "100");
             t.type(w, "txtCosts", "80");
             click(w, "butAdd");
         }},
    };
    for (const EditCase& c : cases) {
        DocumentWindow* window = main->openDocument(c.kind);
        // The caption is read rather than written out because the windows stay open: the three
        // depreciation rows each get a different number.
        const QString caption = captionOf(window);
        EXPECT_FALSE(caption.endsWith('*')) << c.what;
        c.edit(*this, window);
        EXPECT_EQ(captionOf(window), caption + "*") << c.what;
    }
    // An edit that was refused with a message would show up here, even if its window had been
    // marked.
    EXPECT_TRUE(dialogs.messages().empty());

    // The loan's terms are what its file keeps: typing them marks the
    // window, and Calculate saves nothing new.
    DocumentWindow* loan = main->openDocument(DocKind::Loan);
    type(loan, "txtLoan", "1000");
    EXPECT_EQ(captionOf(loan), "Loan / Mortgage Analysis 1*");
    type(loan, "txtInterest", "6");
    type(loan, "txtYears", "1", true);
    // The caption still ends in a single star: further edits and the calculation do not add
    // another.
    EXPECT_EQ(captionOf(loan), "Loan / Mortgage Analysis 1*");
    EXPECT_TRUE(loan->holdsWork());
}

TEST_F(DocumentState, ClosingAsksAndEachAnswerDoesWhatItSays)
{
    // One row for each way the question can end. An empty saveAnswer stands for a file dialog that
    // is cancelled, which differs from "-", where no file dialog is expected.
    struct Case {
        const char* what;
        Button answer;
        QString saveAnswer; // "-" for no save dialog
        bool closes;
        bool written;
    };
    const QString path = folder.filePath("saved.tvm");
    const Case cases[] = {
        {"Cancel", Button::Cancel, "-", false, false},
        {"Discard", Button::Discard, "-", true, false},
        {"Save, file dialog cancelled", Button::Save, "", false, false},
        {"Save", Button::Save, path, true, true},
    };
    for (const Case& c : cases) {
        // Each pass starts without the file, so finding it afterwards proves that this pass wrote
        // it.
        QFile::remove(path);
        dialogs.clearCalls();
        DocumentWindow* window = cashFlowWith({"-1000", "600", "700"});
        // The pointer turns null when the window is deleted, so it can be tested after closing,
        // when the raw pointer may dangle.
        const QPointer<DocumentWindow> watch = window;
        const QString caption = captionOf(window);
        dialogs.answerQuestion(c.answer);
        if (c.saveAnswer != "-")
            dialogs.answerSaveFile(c.saveAnswer);
        closeWindow(window);

        ASSERT_FALSE(dialogs.questions().empty()) << c.what;
        // The caption was read while marked, and chopped(1) takes off the star: "Cash Flow
        // Analysis 1*" becomes "Cash Flow Analysis 1".
        expectSaveQuestion(dialogs.questions().front(), caption.chopped(1));
        EXPECT_EQ(dialogs.questions().size(), 1u) << c.what;
        // Closed means either already deleted or no longer held by a subwindow. Both count,
        // because deletion can come later than the close.
        EXPECT_EQ(!watch || !isOpen(watch), c.closes) << c.what;
        EXPECT_EQ(QFile::exists(path), c.written) << c.what;
        if (!c.closes) {
            // Kept as it was: the amounts, the mark.
            auto* cashFlow = qobject_cast<frmCashFlow*>(window);
            ASSERT_NE(cashFlow, nullptr);
            EXPECT_EQ(cashFlow->series().count(), 3) << c.what;
            EXPECT_EQ(captionOf(window), caption) << c.what;
            // The window that was kept is now discarded, so that it does not stay open into the
            // next row.
            dialogs.answerQuestion(Button::Discard);
            closeWindow(window);
        }
        EXPECT_TRUE(dialogs.allAnswersUsed()) << c.what;
    }
    // A window that holds nothing closes without a question.
    dialogs.clearCalls();
    press(Qt::Key_F2);
    closeWindow(main->activeDocument());
    // This looks at calls of every kind, not just questions, so a stray message or file dialog
    // would fail it too.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(DocumentState, ARateLeftUnfinishedSaysNothingAsItsWindowCloses)
{
    // The box loses the focus only because its window goes away: no command
    // may run then, whichever way the window closes.
    const QString path = folder.filePath("rate.tvm");
    // Both answers that let the window go are tried. Save adds a file dialog between the question
    // and the close.
    for (const Button answer : {Button::Save, Button::Discard}) {
        dialogs.clearCalls();
        DocumentWindow* window = cashFlowWith({"-1000", "600"});
        const QPointer<DocumentWindow> watch = window;
        type(window, "txtInterest", "A");
        // The test means something only if the box still has the focus when the close begins, so
        // it stops here otherwise.
        ASSERT_TRUE(find<QLineEdit>(window, "txtInterest")->hasFocus());
        dialogs.answerQuestion(answer);
        if (answer == Button::Save)
            dialogs.answerSaveFile(path);
        closeWindow(window);

        EXPECT_TRUE(!watch || !isOpen(watch));
        // The text after << is evaluated only when the check fails, so front() is not reached on
        // an empty list.
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    EXPECT_TRUE(QFile::exists(path));

    // Nor as the program ends.
    dialogs.clearCalls();
    DocumentWindow* window = cashFlowWith({"5"});
    type(window, "txtInterest", "A");
    dialogs.answerQuestion(Button::Discard);
    // Triggering the action leaves the focus in the rate box, so the box loses it only as the
    // program ends.
    main->commandAction(Command::Exit)->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
}

TEST_F(DocumentState, CtrlWAndCtrlF4CloseThroughTheQuestion)
{
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::ControlModifier, Qt::Key_W), QKeyCombination(Qt::ControlModifier, Qt::Key_F4)}) {
        dialogs.clearCalls();
        DocumentWindow* window = cashFlowWith({"5"});
        const QPointer<DocumentWindow> watch = window;
        dialogs.answerQuestion(Button::Cancel);
        // The key goes to whatever has the focus, as it would from the keyboard. After Cancel the
        // focus must still be inside the window for the second press to reach it.
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        ASSERT_EQ(dialogs.questions().size(), 1u);
        EXPECT_TRUE(watch && isOpen(watch));

        dialogs.answerQuestion(Button::Discard);
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        // A deleteLater() waits for the event loop, which does not run here by itself. Flushing it
        // lets the closed window go before the next pass opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!watch || !isOpen(watch));
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

// The benefit/cost window, which keeps no file, asks to discard its
// alternatives; the rate-of-return window, which saves them, asks to save.
TEST_F(DocumentState, WindowsOfAlternativesAskToDiscardThemOrToSaveThem)
{
    DocumentWindow* bc = main->openDocument(DocKind::BenefitCost);
    // Each alternative is typed in full and then added with butAdd, so the window ends up holding
    // three.
    for (const char* name : {"A", "B", "C"}) {
        type(bc, "txtName", QString::fromLatin1(name));
        type(bc, "txtBenefits", "100");
        type(bc, "txtCosts", "80");
        click(bc, "butAdd");
    }
    DocumentWindow* ror = main->openDocument(DocKind::Evaluation);
    type(ror, "txtMARR", "10");
    for (const char* name : {"A", "B", "C"}) {
        type(ror, "txtName", QString::fromLatin1(name));
        // Each alternative gets two flows, -100 and then 150, entered one at a time before butAdd
        // takes them.
        type(ror, "txtCashFlow", "-100", true);
        type(ror, "txtCashFlow", "150", true);
        click(ror, "butAdd");
    }
    ASSERT_EQ(qobject_cast<frmEval*>(ror)->alternatives().size(), 3u);
    EXPECT_EQ(captionOf(ror), "Evaluation of Alternatives 1*");
    EXPECT_TRUE(dialogs.messages().empty());

    // The benefit/cost window saves files, so it asks as the savable kinds do.
    struct Case {
        DocumentWindow* window;
        const char* question;
        std::vector<Button> buttons;
        Button byDefault;
    };
    // Both rows expect the same text because the two kinds share the title and each counts its own
    // windows from 1.
    const Case cases[] = {
        {ror,
         "Save changes to Evaluation of Alternatives 1?",
         {Button::Save, Button::Discard, Button::Cancel},
         Button::Save},
        {bc,
         "Save changes to Evaluation of Alternatives 1?",
         {Button::Save, Button::Discard, Button::Cancel},
         Button::Save},
    };
    for (const Case& c : cases) {
        dialogs.clearCalls();
        // Two answers are queued and used in order: the first close is cancelled and the second
        // discards.
        dialogs.answerQuestion(Button::Cancel);
        dialogs.answerQuestion(Button::Discard);
        const QPointer<DocumentWindow> watch = c.window;
        closeWindow(c.window);
        // The second close needs a live window, so the test stops if Cancel did not keep it.
        ASSERT_TRUE(watch && isOpen(watch)) << c.question;
        closeWindow(c.window);
        EXPECT_TRUE(!watch || !isOpen(watch)) << c.question;
        ASSERT_EQ(dialogs.questions().size(), 2u);
        const ScriptedDialogs::Call call = dialogs.questions().front();
        EXPECT_EQ(call.text, QString::fromLatin1(c.question));
        EXPECT_EQ(call.title, "TIMEVAL");
        EXPECT_EQ(call.buttons, c.buttons);
        EXPECT_EQ(call.defaultButton, c.byDefault);
        EXPECT_EQ(call.escapeButton, Button::Cancel);
    }
}

TEST_F(DocumentState, ExitWithOneWindowHoldingWorkKeepsItsOwnQuestion)
{
    DocumentWindow* window = cashFlowWith({"-100", "50"});
    press(Qt::Key_F8); // the calculator holds no work and is not asked

    dialogs.answerQuestion(Button::Cancel);
    main->commandAction(Command::Exit)->trigger();
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(main->isVisible());
    // With one window holding work, the ordinary question appears and nothing else. The calculator
    // adds no call.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectSaveQuestion(dialogs.calls()[0], "Cash Flow Analysis 1");
    EXPECT_TRUE(isOpen(window));
    EXPECT_TRUE(window->isModified());
    EXPECT_EQ(qobject_cast<frmCashFlow*>(window)->series().count(), 2);

    // The close box asks the same way.
    dialogs.clearCalls();
    dialogs.answerQuestion(Button::Discard);
    main->close();
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Windows are opened but nothing is entered in them, so the program ends without a dialog of any
// kind.
TEST_F(DocumentState, ExitWithNothingToLoseAsksNothing)
{
    press(Qt::Key_F2);
    press(Qt::Key_F5);
    press(Qt::Key_F8);
    main->commandAction(Command::Exit)->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(DocumentState, ASavedWindowLetsExitGoOn)
{
    DocumentWindow* window = cashFlowWith({"1"});
    const QString path = folder.filePath("exit.tvm");
    dialogs.answerQuestion(Button::Save);
    dialogs.answerSaveFile(path);
    main->commandAction(Command::Exit)->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(QFile::exists(path));
    // The document is read after the exit, so this line relies on it outliving the end of the main
    // window.
    EXPECT_FALSE(window->isModified());
}

TEST_F(DocumentState, TheSessionEndAsksOnceAndTheCloseThatFollowsDoesNot)
{
    DocumentWindow* window = cashFlowWith({"1"});
    dialogs.answerQuestion(Button::Cancel);
    EXPECT_FALSE(main->answerSessionEnd());
    EXPECT_TRUE(isOpen(window));

    dialogs.answerQuestion(Button::Discard);
    EXPECT_TRUE(main->answerSessionEnd());
    // No answer is queued for this close, because the session end has already settled what happens
    // to the work.
    main->close();
    EXPECT_EQ(exits, 1);
    // One question came from the cancelled session end and one from the discarded one. A question
    // from close() would make three.
    EXPECT_EQ(dialogs.questions().size(), 2u);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(DocumentState, CtrlXIsCutOrCopyInATextBoxAndExitElsewhere)
{
    DocumentWindow* cashFlow = cashFlowWith({"-1000"});

    // An editable box: Cut.
    QLineEdit* amount = find<QLineEdit>(cashFlow, "txtCashFlow");
    amount->setFocus();
    QTest::keyClicks(amount, "250");
    // Everything is selected so that the cut empties the box and puts exactly "250" on the
    // clipboard.
    amount->selectAll();
    QTest::keyClick(amount, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(amount->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "250");

    // A read-only box: Copy.
    QLineEdit* period = find<QLineEdit>(cashFlow, "txtPeriod");
    // If the box were editable, Ctrl+X would be a cut and the checks below would test something
    // else.
    ASSERT_TRUE(period->isReadOnly());
    period->setFocus();
    period->selectAll();
    QTest::keyClick(period, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(period->text(), "1");
    EXPECT_EQ(QApplication::clipboard()->text(), "1");

    // The calculator's screen: Copy, and the screen keeps its history.
    DocumentWindow* calculator = main->openDocument(DocKind::Calculator);
    auto* screen = find<QPlainTextEdit>(calculator, "txtScreen");
    for (const char* key : {"butFP", "but1", "but0", "butEnter", "but5", "butEnter"})
        click(calculator, key);
    const QString history = screen->toPlainText();
    // An empty history would make the comparisons below pass without showing anything.
    ASSERT_FALSE(history.isEmpty());
    screen->setFocus();
    screen->selectAll();
    QTest::keyClick(screen, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(screen->toPlainText(), history);
    EXPECT_EQ(QApplication::clipboard()->text(), history);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(dialogs.calls().empty());

    // On a button it is Exit, which asks about the cash flow window.
    auto* add = find<QPushButton>(cashFlow, "butAdd");
    // The calculator was opened last and is the active window, so the cash flow window is brought
    // forward before its button takes the focus.
    main->mdiArea()->setActiveSubWindow(main->subWindowOf(cashFlow));
    add->setFocus();
    dialogs.answerQuestion(Button::Cancel);
    QTest::keyClick(add, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 0);
    // Only the cash flow window is asked about, although the calculator has been used as well.
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].text, "Save changes to Cash Flow Analysis 1?");
}

TEST_F(DocumentState, SaveProposesTheWindowsOwnFile)
{
    const QString path = folder.filePath("mine.tvm");
    // A small file with CRLF line ends, opened at the end of the test to see which name a later
    // save proposes.
    writeBytes(path, "[Cash Flow]\r\n10\r\n-100\r\n");

    struct Case {
        DocKind kind;
        const char* fixedName;
    };
    for (const Case& c : {Case{DocKind::CashFlow, "cashflow.tvm"}, Case{DocKind::Replacement, "replacement.tvm"},
                          Case{DocKind::Depreciation, "depreciation.tvm"}}) {
        dialogs.clearCalls();
        main->openDocument(c.kind);
        // The number of the kind goes into the name, so each kind saves to a file of its own.
        const QString saved = folder.filePath(QStringLiteral("k%1.tvm").arg(static_cast<int>(c.kind)));
        dialogs.answerSaveFile(saved);
        // The second dialog is cancelled, since only the name it proposes matters. Ctrl+S is
        // expected to show a dialog even when the window already has a file.
        dialogs.answerSaveFile("");
        press(Qt::Key_S, Qt::ControlModifier);
        press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[0].filter, kFilter);
        EXPECT_EQ(dialogs.calls()[0].proposedName, c.fixedName);
        EXPECT_EQ(dialogs.calls()[1].proposedName, saved);
    }

    // Opened: the file it came from.
    dialogs.clearCalls();
    dialogs.answerOpenFile(path);
    press(Qt::Key_O, Qt::ControlModifier);
    dialogs.answerSaveFile("");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    // Call 0 is the open dialog and call 1 the save dialog, which proposes the full path of the
    // opened file.
    EXPECT_EQ(dialogs.calls()[1].proposedName, path);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

} // namespace
} // namespace tv::test
