// Unsaved work kept in the recovery folder while the program runs, offered
// and restored at the next start, also after the program was killed.
#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoStack>

#include "ShellTestSupport.h"
#include "cashflow/frmCashFlow.h"
#include "platform/DocumentState.h"
#include "shell/RecoveryOffer.h"
#include "shell/RecoveryWriter.h"
#include "support/FileHelpers.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

// The analysis as Save would write it.
std::string analysisOf(const DocumentWindow* window)
{
    const tv::DocumentState* state = window->documentState();
    return state ? state->bytes(state->take()) : std::string();
}

// Each test has a data folder of its own: every main window it makes, the
// one in the killed process too, keeps its entries there.
class Recovery : public MainWindow {
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        MainWindow::SetUp();
    }
    void TearDown() override
    {
        next.reset();
        MainWindow::TearDown();
        qputenv("XDG_DATA_HOME", saved_);
    }

    DocumentWindow* cashFlowWith(DocumentWindow* window, const char* amount)
    {
        find<QLineEdit>(window, "txtCashFlow")->setFocus();
        replace(window, "txtCashFlow", QString::fromLatin1(amount));
        pressEnter(window, "txtCashFlow");
        return window;
    }
    // The entries of the folders under the recovery root: their analyses.
    QStringList entries() const
    {
        QStringList found;
        const QDir root(main ? main->recovery().root() : QString());
        for (const QString& session : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& name : QDir(root.filePath(session)).entryList({"*.tvm"}, QDir::Files))
                found << root.filePath(session + "/" + name);
        return found;
    }
    // Waits at most the two seconds a change may stay unwritten.
    bool waitForEntries(qsizetype count)
    {
        QElapsedTimer timer;
        timer.start();
        while (entries().size() != count && timer.elapsed() < 2000)
            QTest::qWait(20);
        return entries().size() == count;
    }
    // The program ends as a signal ends it: what it kept stays for the next start.
    void endUnexpectedly()
    {
        main->recovery().keepAll();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A start after that: a main window of its own, offered what was left.
    void startAgain()
    {
        next = std::make_unique<frmMain>(nextDialogs);
        next->setExitHandler([] {});
        next->show();
        offerRecovery(*next, nextDialogs);
    }
    std::vector<DocumentWindow*> nextWindows() const
    {
        std::vector<DocumentWindow*> windows;
        for (QMdiSubWindow* sub : next->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            windows.push_back(qobject_cast<DocumentWindow*>(sub->widget()));
        return windows;
    }
    void expectOffer(const ScriptedDialogs::Call& call, const char* text)
    {
        EXPECT_EQ(call.kind, ScriptedDialogs::Kind::Question);
        EXPECT_EQ(call.text, QString::fromLatin1(text));
        EXPECT_EQ(call.title, "TIMEVAL");
        EXPECT_EQ(call.icon, MessageIcon::Question);
        EXPECT_EQ(call.buttons, (std::vector<Button>{Button::Recover, Button::Discard, Button::Later}));
        EXPECT_EQ(call.defaultButton, Button::Recover);
        EXPECT_EQ(call.escapeButton, Button::Later);
    }

    QTemporaryDir data;
    QTemporaryDir files;
    ScriptedDialogs nextDialogs;
    std::unique_ptr<frmMain> next;

private:
    QByteArray saved_;
};

TEST_F(Recovery, UnsavedWorkIsWrittenWithinTwoSecondsAndGoesWithSaveDiscardAndClose)
{
    DocumentWindow* window = cashFlowWith(main->openDocument(DocKind::CashFlow), "-1000");
    // Nothing while typing: the timer writes.
    EXPECT_TRUE(entries().empty());
    ASSERT_TRUE(waitForEntries(1));
    const QString entry = entries().front();
    EXPECT_EQ(readBytes(entry).toStdString(), analysisOf(window));
    const QString sidecar = entry.chopped(4) + ".txt";
    EXPECT_EQ(readBytes(sidecar), "title=Cash%20Flow%20Analysis%201\nfile=\n");

    // Another change is written too.
    cashFlowWith(window, "250");
    QTest::qWait(main->recovery().delay() + 200);
    EXPECT_EQ(readBytes(entry).toStdString(), analysisOf(window));

    // Save: gone at once.
    const QString path = files.filePath("saved.tvm");
    dialogs.answerSaveFile(path);
    window->miSave();
    EXPECT_TRUE(entries().empty());

    // Changed after the save: kept with its file name.
    cashFlowWith(window, "10");
    ASSERT_TRUE(waitForEntries(1));
    EXPECT_EQ(readBytes(entries().front().chopped(4) + ".txt"),
              "title=Cash%20Flow%20Analysis%201\nfile=" + QUrl::toPercentEncoding(path) + "\n");

    // Discard at the close: gone.
    dialogs.answerQuestion(Button::Discard);
    closeWindow(window);
    EXPECT_TRUE(entries().empty());

    // A window closed by a clean end of the program: its folder goes.
    cashFlowWith(main->openDocument(DocKind::CashFlow), "5");
    ASSERT_TRUE(waitForEntries(1));
    const QString session = main->recovery().sessionFolder();
    main.reset();
    EXPECT_FALSE(QDir(session).exists());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Recovery, TheNextStartOffersAndRestoresTheWorkExactly)
{
    // One window saved once and changed since, one never saved, two with nothing to lose.
    main->openDocument(DocKind::CashFlow);
    DocumentWindow* cashFlow = cashFlowWith(main->openDocument(DocKind::CashFlow), "-1000");
    const QString path = files.filePath("mine.tvm");
    dialogs.answerSaveFile(path);
    cashFlow->miSave();
    cashFlowWith(cashFlow, "400");
    DocumentWindow* depreciation = main->openDocument(DocKind::Depreciation);
    replace(depreciation, "txtInitialCost", "900");
    main->openDocument(DocKind::Calculator);
    ASSERT_TRUE(waitForEntries(2));
    const std::string cashFlowBytes = analysisOf(cashFlow);
    const std::string depreciationBytes = analysisOf(depreciation);
    const QString caption = captionOf(cashFlow);
    ASSERT_EQ(caption, "Cash Flow Analysis 2*");
    endUnexpectedly();

    nextDialogs.answerQuestion(Button::Recover);
    startAgain();
    ASSERT_EQ(nextDialogs.calls().size(), 1u);
    expectOffer(nextDialogs.calls()[0],
                "TIMEVAL found 2 unsaved analyses from a session that ended unexpectedly. Recover them?");
    const std::vector<DocumentWindow*> windows = nextWindows();
    ASSERT_EQ(windows.size(), 2u);
    struct Expected {
        const char* caption;
        QString file;
        std::string bytes;
    };
    const Expected expected[] = {{"Cash Flow Analysis 2*", path, cashFlowBytes},
                                 {"Depreciation Analysis 1*", QString(), depreciationBytes}};
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(shownTitle(next->subWindowOf(windows[k])), QString::fromLatin1(expected[k].caption));
        EXPECT_EQ(windows[k]->currentFile(), expected[k].file);
        EXPECT_TRUE(windows[k]->isModified());
        EXPECT_EQ(analysisOf(windows[k]), expected[k].bytes);
        // What was recovered is where the window's history starts.
        EXPECT_FALSE(windows[k]->undoStack()->canUndo());
    }
    EXPECT_EQ(qobject_cast<frmCashFlow*>(windows[0])->series().count(), 2);
    EXPECT_EQ(find<QLineEdit>(windows[1], "txtInitialCost")->text(), "900");

    // Kept again by the new program, and what was left is gone.
    const QDir root(next->recovery().root());
    const QStringList sessions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(root.filePath(sessions.front()), next->recovery().sessionFolder());
    EXPECT_EQ(QDir(next->recovery().sessionFolder()).entryList({"*.tvm"}, QDir::Files).size(), 2);
    EXPECT_TRUE(nextDialogs.allAnswersUsed());
    // A recovered window's number is not given again.
    EXPECT_EQ(shownTitle(next->subWindowOf(next->openDocument(DocKind::CashFlow))), "Cash Flow Analysis 3");
}

TEST_F(Recovery, LaterKeepsTheWorkForTheNextStartAndDiscardRemovesIt)
{
    cashFlowWith(main->openDocument(DocKind::CashFlow), "-1000");
    ASSERT_TRUE(waitForEntries(1));
    const QString root = main->recovery().root();
    endUnexpectedly();

    const char* offer = "TIMEVAL found 1 unsaved analysis from a session that ended unexpectedly. Recover it?";
    for (const Button answer : {Button::Later, Button::Discard}) {
        nextDialogs.clearCalls();
        nextDialogs.answerQuestion(answer);
        startAgain();
        ASSERT_EQ(nextDialogs.calls().size(), 1u);
        expectOffer(nextDialogs.calls()[0], offer);
        EXPECT_TRUE(nextWindows().empty());
        next.reset();
    }
    // Discarded: the next start asks nothing and nothing is left.
    nextDialogs.clearCalls();
    startAgain();
    EXPECT_TRUE(nextDialogs.calls().empty());
    next.reset();
    EXPECT_TRUE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Recovery, TheWorkOfAProgramStillRunningIsNotOffered)
{
    DocumentWindow* window = cashFlowWith(main->openDocument(DocKind::CashFlow), "-1000");
    ASSERT_TRUE(waitForEntries(1));
    const std::string before = analysisOf(window);

    // A second program started meanwhile.
    startAgain();
    EXPECT_TRUE(nextDialogs.calls().empty());
    EXPECT_TRUE(nextWindows().empty());
    next.reset();
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(readBytes(entries().front()).toStdString(), before);
}

TEST_F(Recovery, AnEntryThatCannotBeReadIsLeftOutAndSaidOnce)
{
    cashFlowWith(main->openDocument(DocKind::CashFlow), "-1000");
    ASSERT_TRUE(waitForEntries(1));
    const QString session = main->recovery().sessionFolder();
    endUnexpectedly();
    // An analysis its reader refuses (a line too long), an analysis without its sidecar, a sidecar without a title.
    writeBytes(session + "/7.tvm", "[Cash Flow]\r\n10\r\n" + QByteArray(40000, '1') + "\r\n");
    writeBytes(session + "/7.txt", "title=Cash%20Flow%20Analysis%207\nfile=\n");
    writeBytes(session + "/8.tvm", "[Cash Flow]\r\n10\r\n-100\r\n");
    writeBytes(session + "/9.tvm", "[Cash Flow]\r\n10\r\n-100\r\n");
    writeBytes(session + "/9.txt", "file=\n");

    nextDialogs.answerQuestion(Button::Recover);
    startAgain();
    ASSERT_EQ(nextDialogs.calls().size(), 2u);
    expectOffer(nextDialogs.calls()[0],
                "TIMEVAL found 1 unsaved analysis from a session that ended unexpectedly. Recover it?");
    EXPECT_EQ(nextDialogs.calls()[1].kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(nextDialogs.calls()[1].text, "3 unsaved analyses could not be read and were left out.");
    ASSERT_EQ(nextWindows().size(), 1u);
    EXPECT_EQ(shownTitle(next->subWindowOf(nextWindows()[0])), "Cash Flow Analysis 1*");
    EXPECT_FALSE(QDir(session).exists());
}

TEST_F(Recovery, AKilledProgramsWorkIsOfferedAndRestoredAtTheNextStart)
{
    struct Case {
        const char* mode;
        void (QProcess::*end)();
    };
    for (const Case& c : {Case{"kill", &QProcess::kill}, Case{"term", &QProcess::terminate}}) {
        SCOPED_TRACE(c.mode);
        QProcess child;
        child.start(QStringLiteral(TIMEVAL_RECOVERY_CHILD),
                    {QCoreApplication::applicationName(), QString::fromLatin1(c.mode)});
        ASSERT_TRUE(child.waitForStarted(5000));
        QByteArray said;
        QElapsedTimer timer;
        timer.start();
        while (!said.contains("ready") && timer.elapsed() < 10000 && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains("ready")) << child.readAllStandardError().toStdString();

        // While it runs, its work is its own.
        nextDialogs.clearCalls();
        startAgain();
        EXPECT_TRUE(nextDialogs.calls().empty());
        next.reset();

        (child.*c.end)();
        ASSERT_TRUE(child.waitForFinished(5000));
        if (QString::fromLatin1(c.mode) == "kill")
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        else
            EXPECT_EQ(child.exitCode(), 0);

        nextDialogs.answerQuestion(Button::Recover);
        startAgain();
        ASSERT_EQ(nextDialogs.calls().size(), 1u);
        EXPECT_EQ(nextDialogs.calls()[0].text,
                  "TIMEVAL found 1 unsaved analysis from a session that ended unexpectedly. Recover it?");
        ASSERT_EQ(nextWindows().size(), 1u);
        DocumentWindow* window = nextWindows()[0];
        EXPECT_EQ(shownTitle(next->subWindowOf(window)), "Cash Flow Analysis 1*");
        EXPECT_TRUE(window->currentFile().isEmpty());
        EXPECT_EQ(analysisOf(window), "[Cash Flow]\r\n0\r\n-1500 \r\n");
        // The restored window is this program's work now: it goes with this one.
        nextDialogs.answerQuestion(Button::Discard);
        next->close();
        next.reset();
        EXPECT_TRUE(entries().empty());
    }
}

} // namespace
} // namespace tv::test
