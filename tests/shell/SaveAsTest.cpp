// File > Save As: always asks for a name, proposing the window's own file,
// and makes the file it wrote the window's.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUuid>

#include "ShellTestSupport.h"
#include "platform/DocumentState.h"
#include "shell/MainCommands.h"
#include "shell/RecentFiles.h"
#include "support/FileHelpers.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// Each test saves into a temporary folder of its own and keeps its recent files under a random
// settings name, so neither files nor lists carry over from one test to the next.
class SaveAs : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // Recent files of a test go to settings of their own, never the user's.
        main->recentFiles() =
            RecentFiles(QStringLiteral("timeval-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        // A fatal failure in SetUp keeps the test body from running, so no test tries to save
        // without a folder.
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // Must come before the base TearDown, which destroys main and leaves the pointer null.
        main->recentFiles().clear();
        MainWindow::TearDown();
    }

    QAction* saveAs() const { return main->commandAction(Command::SaveAs); }
    QString newestRecent() const
    {
        // The list has its newest entry first; an empty list gives an empty string.
        const auto entries = main->recentFiles().entries();
        return entries.empty() ? QString() : entries.front().path;
    }
    // Save As through the menu item, answered with `name`; the name proposed.
    QString saveAsAnswering(const QString& name)
    {
        // Forgets earlier calls, so that calls()[0] below is the question of this Save As even
        // when a test uses the helper several times.
        dialogs.clearCalls();
        dialogs.answerSaveFile(name);
        saveAs()->trigger();
        EXPECT_FALSE(dialogs.calls().empty());
        // ASSERT cannot be used in a function that returns a value, so this check keeps the lines
        // below from indexing an empty list.
        if (dialogs.calls().empty())
            return QString();
        EXPECT_EQ(dialogs.calls()[0].kind, Kind::SaveFile);
        EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*"));
        return dialogs.calls()[0].proposedName;
    }

    QTemporaryDir folder;
};

TEST_F(SaveAs, IsInTheFileMenuAfterSaveAndEnabledForAWindowThatSaves)
{
    ASSERT_NE(saveAs(), nullptr);
    EXPECT_EQ(saveAs()->objectName(), QStringLiteral("miSaveAs"));
    EXPECT_EQ(saveAs()->text(), QStringLiteral("Save &As..."));
    EXPECT_EQ(saveAs()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_FALSE(saveAs()->isEnabled()) << "no window";
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = main->openDocument(info.kind);
        ASSERT_EQ(main->activeDocument(), window) << info.caption;
        // The window just opened is the active one, so the action must follow its kind: enabled
        // exactly when the kind has a file kind, which is also when the window has a document
        // state.
        EXPECT_EQ(saveAs()->isEnabled(), info.fileKind.has_value()) << info.caption;
        EXPECT_EQ(window->documentState() != nullptr, info.fileKind.has_value()) << info.caption;
    }
}

// Every kind that saves: the first Save As proposes the kind's name, the
// next the window's own file; each makes the new file the window's (its
// file, its footer, Recent Files) and writes what Save writes.
TEST_F(SaveAs, ProposesTheWindowsFileAndMakesTheNewFileItsOwn)
{
    for (const DocKindInfo& info : documentKinds()) {
        if (!info.fileKind)
            continue;
        SCOPED_TRACE(info.caption);
        DocumentWindow* window = main->openDocument(info.kind);
        ASSERT_NE(window->documentState(), nullptr);
        // The kind's index in the name keeps the kinds from writing over each other's files in the
        // shared folder.
        const QString first = folder.filePath(QStringLiteral("first-%1.tvm").arg(indexOf(info.kind)));
        EXPECT_EQ(saveAsAnswering(first), window->documentState()->rules().proposedName);
        const QByteArray bytes = readBytes(first);
        EXPECT_TRUE(bytes.startsWith(QByteArray::fromStdString(std::string(analysisTag(*info.fileKind)) + "\r\n")));
        EXPECT_EQ(window->currentFile(), first);
        EXPECT_EQ(newestRecent(), first);

        const QString second = folder.filePath(QStringLiteral("second-%1.tvm").arg(indexOf(info.kind)));
        EXPECT_EQ(saveAsAnswering(second), first);
        // Nothing was changed between the two saves, so both files must hold the same bytes.
        EXPECT_EQ(readBytes(second), bytes);
        EXPECT_EQ(window->currentFile(), second);
        EXPECT_TRUE(window->reportFooter().contains(QFileInfo(second).fileName()));
        EXPECT_EQ(newestRecent(), second);
        EXPECT_FALSE(window->isModified());
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

TEST_F(SaveAs, CancelledLeavesEverythingAsItWas)
{
    DocumentWindow* loan = main->openDocument(DocKind::Loan);
    const QString saved = folder.filePath(QStringLiteral("loan.tvm"));
    // The first save gives the window a file and a recent entry, and the edit after it an unsaved
    // change, so the cancelled Save As has something it could spoil.
    EXPECT_EQ(saveAsAnswering(saved), QStringLiteral("loan.tvm"));
    replace(loan, "txtLoan", QStringLiteral("2500"));
    ASSERT_TRUE(loan->isModified());
    const QByteArray bytes = readBytes(saved);

    // An empty name stands for a cancelled dialog; the window's own file must still have been
    // proposed.
    EXPECT_EQ(saveAsAnswering(QString()), saved);
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(loan->currentFile(), saved);
    EXPECT_TRUE(loan->isModified());
    EXPECT_EQ(captionOf(loan), QStringLiteral("Loan / Mortgage Analysis 1*"));
    // The bytes were read after the edit to 2500 but before the cancelled Save As, so equal bytes
    // mean the edit did not reach the file.
    EXPECT_EQ(readBytes(saved), bytes);
    EXPECT_EQ(newestRecent(), saved);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1);
}

} // namespace
} // namespace tv::test
