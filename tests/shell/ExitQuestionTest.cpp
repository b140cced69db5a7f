// Ending the program with several windows holding work: one question listing
// them, each with a box to save it; Save Selected, Discard All and Cancel.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "ShellTestSupport.h"
#include "cashflow/frmCashFlow.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

class ExitQuestion : public MainWindow {
public:
    DocumentWindow* cashFlowWith(const char* amount)
    {
        DocumentWindow* window = main->openDocument(DocKind::CashFlow);
        find<QLineEdit>(window, "txtCashFlow")->setFocus();
        replace(window, "txtCashFlow", QString::fromLatin1(amount));
        pressEnter(window, "txtCashFlow");
        return window;
    }
    DocumentWindow* depreciationWith(const char* cost)
    {
        DocumentWindow* window = main->openDocument(DocKind::Depreciation);
        replace(window, "txtInitialCost", QString::fromLatin1(cost));
        return window;
    }
    // Three windows holding work in Window-list order, and a calculator that holds none.
    std::vector<DocumentWindow*> threeWindows()
    {
        DocumentWindow* first = cashFlowWith("-100");
        main->openDocument(DocKind::Calculator);
        DocumentWindow* second = cashFlowWith("7");
        DocumentWindow* third = depreciationWith("900");
        return {first, second, third};
    }
    bool isOpen(DocumentWindow* window) const { return main->subWindowOf(window) != nullptr; }

    QTemporaryDir folder;
};

void expectListing(const ScriptedDialogs::Call& call)
{
    EXPECT_EQ(call.kind, Kind::SaveSelected);
    EXPECT_EQ(call.text, "3 windows have unsaved changes. Save the checked ones before TIMEVAL ends?");
    EXPECT_EQ(call.title, "TIMEVAL");
    ASSERT_EQ(call.listed.size(), 3u);
    const char* titles[] = {"Cash Flow Analysis 1", "Cash Flow Analysis 2", "Depreciation Analysis 1"};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(call.listed[k].title, QString::fromLatin1(titles[k]));
        EXPECT_TRUE(call.listed[k].savable);
    }
}

TEST_F(ExitQuestion, ExitFileMenuCloseBoxCtrlXAndSessionEndAskOnceForAll)
{
    const std::vector<DocumentWindow*> windows = threeWindows();
    // Cancel keeps everything, whichever way the end was asked for.
    const std::vector<std::function<void()>> ends = {
        [&] { main->commandAction(Command::Exit)->trigger(); },
        [&] { main->close(); },
        [&] {
            // A button has the focus: Ctrl+X is Exit.
            main->mdiArea()->setActiveSubWindow(main->subWindowOf(windows[0]));
            find<QWidget>(windows[0], "butAdd")->setFocus();
            QTest::keyClick(find<QWidget>(windows[0], "butAdd"), Qt::Key_X, Qt::ControlModifier);
        },
        [&] { EXPECT_FALSE(main->answerSessionEnd()); },
    };
    for (const auto& end : ends) {
        dialogs.clearCalls();
        dialogs.answerSaveSelected(Button::Cancel);
        end();
        EXPECT_EQ(exits, 0);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectListing(dialogs.calls()[0]);
        for (DocumentWindow* window : windows) {
            EXPECT_TRUE(isOpen(window));
            EXPECT_TRUE(window->isModified());
        }
    }
    EXPECT_EQ(qobject_cast<frmCashFlow*>(windows[1])->series().count(), 1);
    EXPECT_EQ(find<QLineEdit>(windows[2], "txtInitialCost")->text(), "900");

    // Discard All ends without another word and writes nothing.
    dialogs.clearCalls();
    dialogs.answerSaveSelected(Button::Discard);
    main->close();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ExitQuestion, SaveSelectedSavesTheCheckedWindowsAndAStoppedSaveCancelsTheEnd)
{
    const std::vector<DocumentWindow*> windows = threeWindows();
    const QString first = folder.filePath("first.tvm");
    const QString third = folder.filePath("third.tvm");

    // The third's save dialog is cancelled: the first stays saved, the end is off.
    dialogs.answerSaveSelected(Button::Save, {true, false, true});
    dialogs.answerSaveFile(first);
    dialogs.answerSaveFile("");
    main->commandAction(Command::Exit)->trigger();
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_FALSE(windows[0]->isModified());
    EXPECT_EQ(windows[0]->currentFile(), first);
    EXPECT_TRUE(windows[1]->isModified());
    EXPECT_TRUE(windows[2]->isModified());
    const std::vector<ScriptedDialogs::Call> calls = dialogs.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, Kind::SaveFile);
    EXPECT_EQ(calls[2].kind, Kind::SaveFile);
    EXPECT_EQ(calls[2].proposedName, "depreciation.tvm");

    // Asked again, only the two still holding work are listed; saving the
    // third and leaving the second out ends the program.
    dialogs.clearCalls();
    dialogs.answerSaveSelected(Button::Save, {false, true});
    dialogs.answerSaveFile(third);
    main->commandAction(Command::Exit)->trigger();
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    ASSERT_EQ(dialogs.calls()[0].listed.size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, "2 windows have unsaved changes. Save the checked ones before TIMEVAL ends?");
    EXPECT_EQ(dialogs.calls()[0].listed[0].title, "Cash Flow Analysis 2");
    EXPECT_EQ(dialogs.calls()[0].listed[1].title, "Depreciation Analysis 1");
    EXPECT_TRUE(QFile::exists(third));
    EXPECT_FALSE(windows[2]->isModified());
    EXPECT_TRUE(windows[1]->isModified());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

} // namespace
} // namespace tv::test
