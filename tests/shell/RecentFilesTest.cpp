// Recent Files kept by more than one running TIMEVAL, by hand, or nowhere.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include "ShellTestSupport.h"
#include "shell/RecentFiles.h"
#include "support/FileHelpers.h"

namespace tv::test {
namespace {

// A random name gives each caller a settings file of its own, so lists left by other tests or
// earlier runs cannot mix in.
QString newOrganization()
{
    return QStringLiteral("timeval-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The application name has to be the one RecentFiles stores under, or the tests would look at a
// different file.
QString settingsFileOf(const QString& organization)
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, QStringLiteral("timeval")).fileName();
}

QStringList pathsIn(const RecentFiles& recent)
{
    QStringList result;
    for (const RecentFile& file : recent.entries())
        result.append(file.path);
    return result;
}

// The child's next line is `what` and the trial's number.
bool said(QProcess& child, const char* what, int trial)
{
    // Waits up to 10 seconds for each piece of output; a timeout or an ended child gives false.
    // Exactly one line is taken per call, so calls must follow the child's order: "ready 0",
    // "added 0", "ready 1" and so on.
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(10000))
            return false;
    }
    return child.readLine().trimmed() == QByteArray(what) + ' ' + QByteArray::number(trial);
}

TEST(RecentFilesSharing, TwoProgramsAddingAtOnceKeepBothEntries)
{
    // The settings folder test_main gave this program, for the children too.
    const QString base = newOrganization();
    const QString settingsFolder = QFileInfo(QFileInfo(settingsFileOf(base)).absolutePath()).absolutePath();
    QTemporaryDir barriers;
    ASSERT_TRUE(barriers.isValid());

    constexpr int kTrials = 100;
    const QStringList names{QStringLiteral("first"), QStringLiteral("second")};
    QProcess first;
    QProcess second;
    const QList<QProcess*> children{&first, &second};
    for (int i = 0; i < 2; ++i) {
        // The child reads these five by position and exits with 2 if the number differs. Both
        // children get the same organization and barrier folder, and differ only in the name they
        // add.
        children[i]->start(QStringLiteral(TIMEVAL_RECENT_CHILD),
                           {settingsFolder, base, barriers.path(), names[i], QString::number(kTrials)});
        ASSERT_TRUE(children[i]->waitForStarted(10000));
    }
    int lost = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        for (QProcess* child : children)
            ASSERT_TRUE(said(*child, "ready", trial)) << child->readAllStandardError().toStdString();
        // Written only after both children are waiting, so that their additions overlap as closely
        // as possible. A child gives up after 10 seconds without its barrier file.
        writeBytes(barriers.filePath(QStringLiteral("go%1").arg(trial)), "go");
        for (QProcess* child : children)
            ASSERT_TRUE(said(*child, "added", trial)) << child->readAllStandardError().toStdString();

        const QString organization = base + QStringLiteral("-%1").arg(trial);
        QStringList kept = pathsIn(RecentFiles(organization));
        // Either program may have been first, so the order is not fixed; sorting puts "first"
        // before "second".
        kept.sort();
        if (kept != QStringList{QStringLiteral("/trial%1/first.tvm").arg(trial),
                                QStringLiteral("/trial%1/second.tvm").arg(trial)})
            ++lost;
        // Each trial has its own organization and so its own file, removed here to keep the
        // settings folder from filling up.
        QFile::remove(settingsFileOf(organization));
    }
    for (QProcess* child : children) {
        ASSERT_TRUE(child->waitForFinished(10000));
        EXPECT_EQ(child->exitCode(), 0);
    }
    EXPECT_EQ(lost, 0) << "trials of " << kTrials << " that lost an entry";
}

TEST(RecentFilesStore, AListWithoutItsSizeLineIsReadFromItsNumberedEntries)
{
    RecentFiles recent(newOrganization());
    const QString settingsFile = settingsFileOf(recent.organization());
    // Nothing has been stored for this new organization yet, so its folder is made before the file
    // is written into it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    // As a hand edit leaves it: no size= line, and a number missing.
    writeBytes(settingsFile, "[RecentFiles]\n"
                             "1\\path=/a/x.tvm\n"
                             "1\\kind=Cash Flow\n"
                             "2\\path=/b/y.tvm\n"
                             "2\\kind=Replacement\n"
                             "4\\path=/c/z.tvm\n"
                             "4\\kind=Depreciation\n");
    // The gap at 3 neither ends the list nor leaves an empty entry: 1, 2 and 4 come back in that
    // order. The object was made before the file was written, so entries() has to pick up content
    // that arrived later.
    const QList<RecentFile> read{
        {QStringLiteral("/a/x.tvm"), QStringLiteral("Cash Flow")},
        {QStringLiteral("/b/y.tvm"), QStringLiteral("Replacement")},
        {QStringLiteral("/c/z.tvm"), QStringLiteral("Depreciation")},
    };
    EXPECT_EQ(recent.entries(), read);

    // A change keeps them, and writes the list whole again.
    EXPECT_EQ(recent.add(QStringLiteral("/d/w.tvm"), QStringLiteral("Cash Flow")), QString());
    // The added entry goes to the front, and the others keep their order behind it.
    EXPECT_EQ(pathsIn(recent), (QStringList{QStringLiteral("/d/w.tvm"), QStringLiteral("/a/x.tvm"),
                                            QStringLiteral("/b/y.tvm"), QStringLiteral("/c/z.tvm")}));
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, recent.organization(),
                             QStringLiteral("timeval"));
    EXPECT_EQ(settings.value(QStringLiteral("RecentFiles/size")).toInt(), 4);
    recent.clear();
}

// Points the window at a list of its own, so these tests neither see nor change the one it started
// with.
class RecentFilesOfTheMenu : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // The base SetUp has to come first, as it provides the window. The menu is refreshed
        // afterwards because its entries still stem from the replaced list.
        main->recentFiles() = RecentFiles(organization);
        main->refreshRecentFilesMenu();
    }
    void TearDown() override
    {
        // Cleared while the window that holds the list still exists.
        main->recentFiles().clear();
        MainWindow::TearDown();
    }

    QStringList entryTips() const
    {
        QStringList result;
        for (QAction* action : main->recentFilesMenu()->actions()) {
            // The prefix leaves out the menu's other actions, such as miClearRecentFiles.
            if (action->objectName().startsWith(QStringLiteral("miRecentFile")))
                result.append(action->statusTip());
        }
        return result;
    }
    void open(const QString& path)
    {
        dialogs.answerOpenFile(path);
        press(Qt::Key_O, Qt::ControlModifier);
    }

    QString organization = newOrganization();
    QTemporaryDir folder;
};

TEST_F(RecentFilesOfTheMenu, OpeningItShowsWhatAnotherProgramAddedMeanwhile)
{
    const QString mine = writeFileIn(folder.path(), QStringLiteral("mine.tvm"), "[Cash Flow]\r\n10\r\n-1000 \r\n");
    open(mine);
    ASSERT_EQ(entryTips(), QStringList{mine});

    // A second object on the same organization stands in for the other program; the window is not
    // told of the change.
    RecentFiles(organization).add(QStringLiteral("/elsewhere/theirs.tvm"), QStringLiteral("Replacement"));
    QMenu* menu = main->recentFilesMenu();
    // popup() returns at once, where exec() would block the test. Showing the menu is what must
    // bring the new entry in, since no refresh is called here.
    menu->popup(main->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(entryTips(), (QStringList{QStringLiteral("/elsewhere/theirs.tvm"), mine}));
    menu->hide();
    EXPECT_TRUE(dialogs.messages().empty());
}

// An entry shows a long path by its beginning and its end, where the file's
// name is; its status tip holds it whole.
TEST_F(RecentFilesOfTheMenu, ALongPathIsShownShortInItsEntry)
{
    const QString path = QStringLiteral("/") + QString(4000, u'd') + QStringLiteral("/R&D.tvm");
    // The path need not exist on disk, as the entry is only listed and never opened.
    RecentFiles(organization).add(path, QStringLiteral("Cash Flow"));
    main->refreshRecentFilesMenu();
    ASSERT_EQ(entryTips(), QStringList{path});
    const QString entry = main->findChild<QAction*>(QStringLiteral("miRecentFile1"))->text();
    EXPECT_TRUE(entry.startsWith(QStringLiteral("&1 /ddd"))) << entry.toStdString();
    EXPECT_TRUE(entry.endsWith(QStringLiteral("/R&&D.tvm (Cash Flow)"))) << entry.toStdString();
    // The ellipsis marks the cut and counts among the 160 characters. The "&" of the name is
    // doubled so that the menu shows it instead of taking it as a shortcut mark, which makes the
    // whole text 3 + 160 + 1 + 12 = 176 characters.
    EXPECT_TRUE(entry.contains(QChar(0x2026)));
    // The path in at most 160 characters, one of them an added "&".
    EXPECT_EQ(entry.size(), QStringLiteral("&1 ").size() + 160 + 1 + QStringLiteral(" (Cash Flow)").size());
}

TEST_F(RecentFilesOfTheMenu, AListThatCannotBeWrittenIsSaidOnce)
{
    // A folder where the settings file should be: nobody can write it, not
    // even root.
    const QString settingsFile = settingsFileOf(organization);
    ASSERT_TRUE(QDir().mkpath(settingsFile));

    const QByteArray study = "[Cash Flow]\r\n10\r\n-1000 \r\n";
    open(writeFileIn(folder.path(), QStringLiteral("a.tvm"), study));
    open(writeFileIn(folder.path(), QStringLiteral("b.tvm"), study));
    // The third change that cannot be stored, after the two opens. Both documents must open all
    // the same, and only the first failure may bring up a message.
    main->findChild<QAction*>(QStringLiteral("miClearRecentFiles"))->trigger();

    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).size(), 2u);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Recent Files cannot be kept: the settings file %1 cannot be read.")
                                    .arg(QDir::toNativeSeparators(settingsFile)));
    EXPECT_EQ(messages[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    // Removed before TearDown, which clears the list and would otherwise meet the folder again.
    ASSERT_TRUE(QDir(settingsFile).removeRecursively());
}

} // namespace
} // namespace tv::test
