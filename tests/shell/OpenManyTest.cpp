// Many files opened at once (the command line, a drop, several chosen in
// Open): one message for those refused, no window left by a refused file,
// a file already open brought to the front, and Cancel of the progress.
#include <sys/stat.h>

#include <functional>
#include <vector>

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QMenu>

#include "ShellTestSupport.h"
#include "core/AnalysisFile.h"
#include "support/FileHelpers.h"

namespace tv::test {
namespace {

// A small complete file that opens as a cash flow window; the tests write it under several names,
// so windows are told apart by path and not by content.
const QByteArray kCashFlowFile = "[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n";

// The progress of the test: it records where it was and cancels when told.
struct ScriptedProgress : OpenProgress {
    // Deleting the copy constructor suppresses the implicit default one, which make_unique needs.
    ScriptedProgress() = default;
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;
    // The progress is closed by being destroyed. onClose has to be set by then: calling an empty
    // function throws, and a throw from a destructor ends the program.
    ~ScriptedProgress() override { onClose(); }
    // Points at the fixture's list, since the progress itself is gone by the time the test looks;
    // it must be set before the first call of reached.
    std::vector<int>* seen = nullptr;
    // Calls count up from 0, so -1 matches none of them and nothing is cancelled.
    int cancelAt = -1;
    std::function<void()> onClose;
    // Returns false to stop the batch. The number is noted first, so the call that cancels is in
    // the record too.
    bool reached(int done) override
    {
        seen->push_back(done);
        return done != cancelAt;
    }
};

class OpenMany : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // The tests use a list under a name of their own, cleared before and after each test, so
        // that entries can be counted from zero.
        main->recentFiles() = RecentFiles(QStringLiteral("timeval-openmany-test"));
        main->recentFiles().clear();
        // Each batch that shows a progress adds its total here, so the size of totals tells how
        // many did. cancelAt is read when the progress is made and must be set before the files
        // are opened.
        main->setOpenProgressMaker([this](int total) {
            totals.push_back(total);
            auto progress = std::make_unique<ScriptedProgress>();
            progress->seen = &seen;
            progress->cancelAt = cancelAt;
            // Notes how many dialogs had been shown when the progress went away; 0 means that it
            // closed before the message.
            progress->onClose = [this] { callsWhenProgressClosed = dialogs.calls().size(); };
            return progress;
        });
        // Fixes the digit grouping of the messages, as in "and 1,000 more", whatever the locale of
        // the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::system());
        main->recentFiles().clear();
        MainWindow::TearDown();
    }

    // Writes the file into the test's temporary folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) { return writeFileIn(folder.path(), name, bytes); }
    int windowCount() const { return static_cast<int>(subWindows().size()); }

    QTemporaryDir folder;
    std::vector<int> totals;
    std::size_t callsWhenProgressClosed = 0;
    std::vector<int> seen;
    int cancelAt = -1;
};

TEST_F(OpenMany, OneMessageListsEachRefusedFileWithItsReasonAfterTheRestAreOpen)
{
    // The limit is asked of the format, so the test follows a change to it. The large file holds
    // that many digits after a 13-byte header line and is thus 13 bytes over.
    const long long largest = analysisFormat(AnalysisKind::CashFlow).maxBytes;
    const QString good1 = write(QStringLiteral("good1.tvm"), kCashFlowFile);
    const QString good2 = write(QStringLiteral("good2.tvm"), kCashFlowFile);
    struct Refused {
        QString path;
        const char* reason;
    };
    // One file for each reason. The long one stays within the size limit but has 40000 characters
    // on its third line, so the line is what it is refused for.
    const Refused refused[] = {
        {folder.filePath(QStringLiteral("gone.tvm")), "not found"},
        {folder.path(), "a folder"},
        {QStringLiteral("/dev/null"), "a device or a pipe"},
        {write(QStringLiteral("notes.txt"), "hello\r\n"), "not an analysis file"},
        {write(QStringLiteral("large.tvm"), "[Cash Flow]\r\n" + QByteArray(static_cast<qsizetype>(largest), '1')),
         "too large"},
        {write(QStringLiteral("long.tvm"), "[Cash Flow]\r\n10\r\n" + QByteArray(40000, '1') + "\r\n"),
         "line 3 is longer than 32767 characters"},
    };
    // The refused files stand between the two good ones, which shows that a refusal does not stop
    // the batch: eight names in all.
    QStringList names{good1};
    QString expected = QStringLiteral("These files could not be opened:\r\n");
    for (const Refused& file : refused) {
        names.append(file.path);
        // The heading ends with a line break and each entry begins with one, which leaves a blank
        // line between heading and list. Entries keep the order of the names given.
        expected += QStringLiteral("\r\n%1: %2").arg(QDir::toNativeSeparators(file.path), QLatin1String(file.reason));
    }
    names.append(good2);

    main->openFiles(names);

    // Only the good files have windows, each holding its file.
    ASSERT_EQ(windowCount(), 2);
    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).at(0)->currentFile(), good1);
    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).at(1)->currentFile(), good2);
    // The counter stands at 2, so refused files have not used up numbers.
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 2);
    // The last one opened is in front, and the area takes input again.
    EXPECT_EQ(main->activeDocument(), main->documents().createdWindows(DocKind::CashFlow).at(1).data());
    EXPECT_TRUE(main->mdiArea()->viewport()->isEnabled());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(dialogs.calls()[0].text, expected);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::Warning);
    // The progress saw every file; Recent Files has both good ones.
    EXPECT_EQ(totals, std::vector<int>{static_cast<int>(names.size())});
    // The progress is asked once for each of the eight files, refused ones included.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(names.size()));
    // It was closed before the message, which would otherwise show under it.
    EXPECT_EQ(callsWhenProgressClosed, 0u);
    ASSERT_EQ(main->recentFiles().entries().size(), 2);
    // The newest entry comes first, so the file opened last is at the top.
    EXPECT_EQ(main->recentFiles().entries()[0].path, good2);
}

TEST_F(OpenMany, SeveralChosenInOpenAreOpenedAsOneBatch)
{
    const QString good1 = write(QStringLiteral("good1.tvm"), kCashFlowFile);
    const QString good2 = write(QStringLiteral("good2.tvm"), kCashFlowFile);
    const QString notes = write(QStringLiteral("notes.txt"), "hello\r\n");
    const QString gone = folder.filePath(QStringLiteral("gone.tvm"));
    // The answer mixes good and refused files, and the message below must list the refused ones in
    // the order chosen: notes before gone.
    dialogs.answerOpenFiles({good1, notes, gone, good2});

    press(Qt::Key_O, Qt::ControlModifier);

    ASSERT_EQ(windowCount(), 2);
    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).at(0)->currentFile(), good1);
    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).at(1)->currentFile(), good2);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*"));
    EXPECT_EQ(dialogs.calls()[1].kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(dialogs.calls()[1].text,
              QStringLiteral("These files could not be opened:\r\n\r\n%1: not an analysis file\r\n%2: not found")
                  .arg(QDir::toNativeSeparators(notes), QDir::toNativeSeparators(gone)));
    EXPECT_EQ(dialogs.calls()[1].icon, MessageIcon::Warning);
    // One progress for all four files, not one for each.
    EXPECT_EQ(totals, std::vector<int>{4});
    // The next Open starts where the first chosen file is.
    EXPECT_EQ(main->lastOpenName(), good1);

    // One file chosen alone is answered as before, by a message of its own.
    dialogs.clearCalls();
    // A single file does not go through the batch: no progress is made, so totals still has one
    // entry, and the message has its own wording and the Information icon.
    dialogs.answerOpenFiles({notes});
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(totals.size(), 1u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Not a valid TIMEVAL file: %1").arg(QDir::toNativeSeparators(notes)));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(windowCount(), 2);
}

TEST_F(OpenMany, MoreThanTenRefusedAreTheFirstTenAndHowManyMore)
{
    // Ten is the last count listed in full. With 11 the first ten are listed and "and 1 more"
    // follows; 1010 leaves 1000, which is written with a thousands separator.
    const struct {
        int missing;
        const char* more;
    } cases[] = {{10, nullptr}, {11, "and 1 more"}, {1010, "and 1,000 more"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        dialogs.clearCalls();
        QStringList names;
        QString expected = QStringLiteral("These files could not be opened:\r\n");
        for (int k = 0; k < c.missing; ++k) {
            names.append(folder.filePath(QStringLiteral("gone%1.tvm").arg(k)));
            // Only gone0 to gone9 are expected by name; the line with the rest follows directly,
            // without a blank line.
            if (k < 10)
                expected += QStringLiteral("\r\n%1: not found").arg(names.back());
        }
        if (c.more)
            expected += QStringLiteral("\r\n") + QLatin1String(c.more);

        main->openFiles(names);

        EXPECT_EQ(windowCount(), 0);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, expected);
    }
}

TEST_F(OpenMany, AFileAlreadyOpenIsBroughtToTheFrontNotOpenedTwice)
{
    const QString first = write(QStringLiteral("first.tvm"), kCashFlowFile);
    const QString second = write(QStringLiteral("second.tvm"), kCashFlowFile);
    const QString third = write(QStringLiteral("third.tvm"), kCashFlowFile);
    main->openFiles({first, second});
    ASSERT_EQ(windowCount(), 2);
    DocumentWindow* firstWindow = main->documents().createdWindows(DocKind::CashFlow).at(0);
    // Minimised so that bringing the file to the front must also restore its window.
    main->subWindowOf(firstWindow)->showMinimized();

    // The first again by another name of the same file, after a new one.
    main->openFiles({third, folder.path() + QStringLiteral("/./first.tvm")});

    EXPECT_EQ(windowCount(), 3);
    // The file that was already open gets neither a window nor a number, so only the third file
    // raises the counter.
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 3);
    // The file named last ends up in front although its window is older than the one just opened.
    EXPECT_EQ(main->activeDocument(), firstWindow);
    EXPECT_FALSE(main->subWindowOf(firstWindow)->isMinimized());
    EXPECT_TRUE(dialogs.messages().empty());
    // The entry has the plain path, without the "/./" it was asked for with, and moves back to the
    // top.
    EXPECT_EQ(main->recentFiles().entries().at(0).path, first);
}

TEST_F(OpenMany, CancelStopsTheRestAndLeavesTheOpenWindows)
{
    QStringList names;
    for (int k = 0; k < 5; ++k)
        names.append(write(QStringLiteral("f%1.tvm").arg(k), kCashFlowFile));
    // The order becomes f0, gone, f1, f2, f3, f4.
    names.insert(1, folder.filePath(QStringLiteral("gone.tvm")));
    cancelAt = 3; // before the third file that is there

    main->openFiles(names);

    // The calls with 0, 1 and 2 let f0, gone and f1 through; the call with 3 stops the batch
    // before f2. That leaves two windows, the second holding names[2], which is f1.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(windowCount(), 2);
    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).at(1)->currentFile(), names[2]);
    // What was refused before the cancel is still told.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // With a single refused file the heading is in the singular.
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("This file could not be opened:\r\n\r\n%1: not found").arg(names[1]));
    // Files not reached before the cancel do not enter the list; f0 and f1 do.
    EXPECT_EQ(main->recentFiles().entries().size(), 2);
}

TEST_F(OpenMany, ARecentFilesEntryThatIsNoLongerAFileIsRemovedWithItsReason)
{
    const QString pipe = folder.filePath(QStringLiteral("pipe.tvm"));
    // A real pipe with no writer. Opening one for reading normally waits for a writer, so the
    // entry has to be recognised by its type before it is opened, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        QString said;
    } cases[] = {
        {folder.filePath(QStringLiteral("gone.tvm")), QStringLiteral("The file %1 can no longer be found.")},
        {folder.path(), QStringLiteral("%1 is now a folder, not a file.")},
        {pipe, QStringLiteral("%1 is now a device or a pipe, not a file.")},
        {QStringLiteral("/dev/null"), QStringLiteral("%1 is now a device or a pipe, not a file.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.clearCalls();
        main->recentFiles().clear();
        // The entry is added directly, since none of these paths could get into the list by being
        // opened. The menu is then rebuilt from the list, and only after that is its first action
        // looked up.
        main->recentFiles().add(c.path, QStringLiteral("Cash Flow"));
        main->refreshRecentFilesMenu();
        QAction* entry = main->recentFilesMenu()->findChild<QAction*>(QStringLiteral("miRecentFile1"));
        ASSERT_NE(entry, nullptr);

        entry->trigger();

        // Triggering the entry removes it, opens no window and shows one message, which gives the
        // reason followed by a sentence about the removal.
        EXPECT_TRUE(main->recentFiles().entries().isEmpty());
        EXPECT_EQ(windowCount(), 0);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  c.said.arg(c.path) + QStringLiteral(" It has been removed from the Recent Files list."));
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    }
}

} // namespace
} // namespace tv::test
