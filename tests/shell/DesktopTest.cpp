// The program as the desktop meets it: the command line, files dropped on the
// main window, and File > Recent Files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include "ShellTestSupport.h"
#include "platform/DocumentState.h"
#include "platform/FileIO.h"
#include "shell/DocumentKinds.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"
#include "support/FileHelpers.h"

namespace tv::test {
namespace {

// Expected when a file is chosen through the Open dialog, where the menu test sees it followed by
// a colon and the path. Files from the command line or a drop are refused in other words, gathered
// into one message.
const QString kNotValid = QStringLiteral("Not a valid TIMEVAL file");

// Besides being input, these three texts are the exact bytes the windows are expected to write
// back in NamesThatAreNotUtf8AndFilesWithOtherLineEndsOpen. Each blank, empty line and CR LF
// therefore counts: a tidier spelling that still opened would fail that comparison.
const QByteArray kCashFlowFile = "[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n";
const QByteArray kReplacementFile =
    "[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0.1 \r\n 0 \r\n[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n";
const QByteArray kDepreciationFile = "[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n";

// Recent files of a test go to settings of their own, never the user's.
RecentFiles privateRecentFiles()
{
    // The list is stored under an organization name, so a random one gives each call a settings
    // file that no other test or run shares. Whoever calls this must also call clear() on the list
    // when done.
    return RecentFiles(QStringLiteral("timeval-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

QStringList captions(const frmMain& main)
{
    // Creation order does not change when another window becomes active, so a test can compare the
    // whole list whichever window is in front.
    QStringList result;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList(QMdiArea::CreationOrder))
        result.append(shownTitle(sub));
    return result;
}

QStringList messageTexts(const ScriptedDialogs& dialogs)
{
    // Only message boxes are gathered, in the order they were shown. An empty result does not rule
    // out a file dialog or a question; tests that mean no dialog at all look at dialogs.calls()
    // instead.
    QStringList result;
    for (const auto& call : dialogs.messages())
        result.append(call.text);
    return result;
}

QStringList recentPaths(const RecentFiles& recent)
{
    // Keeps the order of entries(), newest first, and leaves out the kind, so that a test can
    // compare the order alone.
    QStringList result;
    for (const RecentFile& file : recent.entries())
        result.append(file.path);
    return result;
}

// ---- reading the command line

TEST(CommandLine, HelpAndVersionEndTheProgramWithTheirText)
{
    // The first element stands for the program's own name, as in argv, and is not read as a file.
    // An exit code that is set means the program should end; comparing it with 0 also fails when
    // it is unset.
    const CommandLine version = readCommandLine({QStringLiteral("timeval"), QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // TIMEVAL_VERSION must be a plain string literal, because the compiler joins it here with the
    // literals on either side.
    EXPECT_EQ(version.output, QStringLiteral("timeval " TIMEVAL_VERSION "\n"));
    EXPECT_EQ(programVersion(), QStringLiteral(TIMEVAL_VERSION));

    for (const char* option : {"--help", "-h", "--help-all"}) {
        SCOPED_TRACE(option);
        const CommandLine help = readCommandLine({QStringLiteral("timeval"), QString::fromLatin1(option)});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.output.startsWith(QStringLiteral("Usage: timeval [options] [FILE...]\n")))
            << help.output.toStdString();
        for (const char* shown : {"--help", "--version", "--no-splash", "Analysis files (.tvm)"})
            EXPECT_TRUE(help.output.contains(QString::fromLatin1(shown))) << shown;
        EXPECT_TRUE(help.error.isEmpty());
    }
}

TEST(CommandLine, AnUnknownOptionIsAMistake)
{
    // The list goes in raw, so -style, an option QApplication normally takes out of its arguments,
    // is still there. It counts as a mistake, but toolkitOptionSeen tells it from a plain unknown
    // option such as --splash-off below, which leaves the flag false.
    const CommandLine toolkit =
        readCommandLine({QStringLiteral("timeval"), QStringLiteral("-style"), QStringLiteral("fusion")});
    EXPECT_EQ(toolkit.exitCode, 1);
    EXPECT_TRUE(toolkit.toolkitOptionSeen);

    const CommandLine line = readCommandLine({QStringLiteral("timeval"), QStringLiteral("--splash-off")});
    EXPECT_FALSE(line.toolkitOptionSeen);
    EXPECT_EQ(line.exitCode, 1);
    EXPECT_TRUE(line.output.isEmpty());
    // The message names the option without its leading dashes and goes to error, while output
    // stays empty, so the caller can send the two to different streams.
    EXPECT_EQ(line.error, QStringLiteral("timeval: Unknown option 'splash-off'.\n"
                                         "Try 'timeval --help' for more information.\n"));
}

TEST(CommandLine, FilesAreNamedAbsolutelyInTheirOrder)
{
    // Relative names are resolved against the working directory, so the expected paths are built
    // from it when the test runs rather than written out.
    const QString here = QDir::currentPath();
    struct Case {
        QStringList arguments;
        bool splash;
        QStringList files;
    };
    // Paths are cleaned as text: sub/../c.tvm becomes c.tvm in the working directory, although the
    // test makes no folder sub. A file URL is decoded, so %20 turns into a blank. After a bare --
    // everything is a file name, so the last case keeps the splash and yields a file called
    // --no-splash.
    const Case cases[] = {
        {{}, true, {}},
        {{QStringLiteral("--no-splash")}, false, {}},
        {{QStringLiteral("/data/b.tvm"), QStringLiteral("a.tvm")},
         true,
         {QStringLiteral("/data/b.tvm"), here + QStringLiteral("/a.tvm")}},
        {{QStringLiteral("one two.tvm"), QStringLiteral("--no-splash"), QStringLiteral("sub/../c.tvm")},
         false,
         {here + QStringLiteral("/one two.tvm"), here + QStringLiteral("/c.tvm")}},
        {{QStringLiteral("file:///data/with%20blank.tvm")}, true, {QStringLiteral("/data/with blank.tvm")}},
        {{QStringLiteral("--"), QStringLiteral("--no-splash")}, true, {here + QStringLiteral("/--no-splash")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = readCommandLine(QStringList{QStringLiteral("timeval")} + c.arguments);
        // No exit code means the start-up should go on, and then the options are what counts.
        EXPECT_FALSE(line.exitCode.has_value());
        EXPECT_EQ(line.options.splash, c.splash);
        EXPECT_EQ(line.options.files, c.files);
    }
}

// The installed program answers --help and --version on a machine without a
// display, and a mistake with exit status 1 before any window.
TEST(CommandLine, TheProgramAnswersWithoutADisplay)
{
    // QT_QPA_PLATFORM goes as well as the two display variables: a platform such as offscreen, set
    // for the test run, would let the child start its toolkit without a display and hide that it
    // needed one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Under the sanitizers the child's exit status is what is tested; its
    // leaks are the toolkit's start-up and tear-down, not this program's.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // The setting is added after a colon, so that sanitizer options already in the environment
    // stay in force for the child.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan.isEmpty() ? QStringLiteral("detect_leaks=0") : asan + QStringLiteral(":detect_leaks=0"));
    // Runs the built program to its end and returns exit status, standard output and standard
    // error. The wait is limited to 20 seconds; it is checked with EXPECT because ASSERT would
    // need a function that returns nothing. If the child is still running then, the QProcess
    // destructor kills it.
    auto run = [&](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TIMEVAL_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(20000));
        return std::tuple{program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
                          QString::fromLocal8Bit(program.readAllStandardError())};
    };
    const auto [versionStatus, versionOut, versionErr] = run({QStringLiteral("--version")});
    EXPECT_EQ(versionStatus, 0);
    EXPECT_EQ(versionOut, QStringLiteral("timeval " TIMEVAL_VERSION "\n"));
    const auto [helpStatus, helpOut, helpErr] = run({QStringLiteral("--help")});
    EXPECT_EQ(helpStatus, 0);
    EXPECT_TRUE(helpOut.startsWith(QStringLiteral("Usage: timeval [options] [FILE...]"))) << helpOut.toStdString();

    // The same wording as in AnUnknownOptionIsAMistake, but seen from outside: the mistake is on
    // standard error and standard output stays empty.
    const auto [wrongStatus, wrongOut, wrongErr] = run({QStringLiteral("--bogus")});
    EXPECT_EQ(wrongStatus, 1);
    EXPECT_TRUE(wrongOut.isEmpty());
    EXPECT_EQ(wrongErr,
              QStringLiteral("timeval: Unknown option 'bogus'.\nTry 'timeval --help' for more information.\n"));

    // The toolkit's own options are the toolkit's: with them, the mistake
    // is still found, once the toolkit has started.
    const auto [mixedStatus, mixedOut, mixedErr] =
        run({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")});
    EXPECT_EQ(mixedStatus, 1);
    // The text is searched for rather than compared whole, so further lines that the started
    // toolkit puts on standard error do no harm.
    EXPECT_TRUE(mixedErr.contains(QStringLiteral("timeval: Unknown option 'bogus'."))) << mixedErr.toStdString();
}

TEST(About, ShowsTheVersion)
{
    frmAbout about;
    auto* version = about.findChild<QLabel*>(QStringLiteral("lblVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version " TIMEVAL_VERSION));
    EXPECT_EQ(version->accessibleName(), version->text());
    auto* okay = about.findChild<QPushButton*>(QStringLiteral("butOkay"));
    // The label must stand to the right of the button, within its height, and end in the left half
    // of the form. QRect::right() is the last column inside: a button at x 10 with width 80 has
    // right() 89, so the label may start at 90.
    EXPECT_GT(version->x(), okay->geometry().right());
    EXPECT_GE(version->y(), okay->y());
    EXPECT_LE(version->geometry().bottom(), okay->geometry().bottom());
    EXPECT_LE(version->geometry().right(), about.width() / 2);
}

// ---- opening files through the start-up

class StartupOpen : public ::testing::Test {
protected:
    // Each test gets a main window that is not yet shown, since showing it is the work of
    // startTimeval. The private list replaces the user's before any file is opened, so nothing a
    // test opens can reach the real settings.
    void SetUp() override
    {
        main = std::make_unique<frmMain>(dialogs);
        main->recentFiles() = privateRecentFiles();
        cashFlow = writeFileIn(folder.path(), QStringLiteral("study.tvm"), kCashFlowFile);
        replacement = writeFileIn(folder.path(), QStringLiteral("machine.tvm"), kReplacementFile);
        depreciation = writeFileIn(folder.path(), QStringLiteral("truck.tvm"), kDepreciationFile);
        // Differs from kCashFlowFile in the lower-case heading and in having no cash flows after
        // the rate line. The tests expect it to be refused as no analysis file.
        bad = writeFileIn(folder.path(), QStringLiteral("notes.tvm"), "[cash flow]\r\n10\r\n");
        // Only the path is made; nothing is written there, so this is the missing file.
        missing = folder.filePath(QStringLiteral("gone.tvm"));
    }
    void TearDown() override
    {
        // The list is cleared while the window that holds it still exists. After the window is
        // gone, the deferred deletions are sent by hand, because no event loop runs here that
        // would carry out a deleteLater.
        main->recentFiles().clear();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Members are destroyed in reverse order, so the folder and the dialogs outlive the main
    // window even if TearDown has not reset it.
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmMain> main;
    QString cashFlow, replacement, depreciation, bad, missing;
};

TEST_F(StartupOpen, EachFileOpensAsOpenDoesAndABadOneDoesNotStopTheRest)
{
    // The two files that cannot be opened stand between good ones, so a start-up that gave up at
    // the first failure would miss the replacement and depreciation windows.
    const CommandLine line = readCommandLine(
        {QStringLiteral("timeval"), QStringLiteral("--no-splash"), cashFlow, bad, replacement, missing, depreciation});
    ASSERT_FALSE(line.exitCode.has_value());
    int waits = 0;
    // The third argument is the wait for the splash. With --no-splash it must not be called, which
    // the counter shows.
    startTimeval(*main, line.options, [&] { ++waits; });

    EXPECT_EQ(waits, 0);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(captions(*main),
              (QStringList{QStringLiteral("Cash Flow Analysis 1"), QStringLiteral("Replacement Analysis 1"),
                           QStringLiteral("Depreciation Analysis 1")}));
    // Each window read its file.
    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).at(0)->currentFile(), cashFlow);
    EXPECT_EQ(main->documents().createdWindows(DocKind::Replacement).at(0)->currentFile(), replacement);
    EXPECT_EQ(main->documents().createdWindows(DocKind::Depreciation).at(0)->currentFile(), depreciation);
    // Once the rest are open, one message names the file that is no
    // analysis and the missing one, each with its reason.
    EXPECT_EQ(messageTexts(dialogs),
              QStringList{QStringLiteral("These files could not be opened:\r\n\r\n%1: not an analysis file\r\n"
                                         "%2: not found")
                              .arg(bad, missing)});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    for (const auto& call : dialogs.calls())
        EXPECT_EQ(call.kind, ScriptedDialogs::Kind::Message); // no open dialog
    // Files from the command line leave the last name of the Open dialog untouched.
    EXPECT_TRUE(main->lastOpenName().isEmpty());
    // The file named last ends up in front, although others were refused on the way.
    EXPECT_EQ(main->activeDocument(), main->documents().createdWindows(DocKind::Depreciation).at(0).data());
    // What was opened is remembered, newest first.
    EXPECT_EQ(recentPaths(main->recentFiles()), (QStringList{depreciation, replacement, cashFlow}));
}

// A file written by the system under a name of bytes (not valid UTF-8).
QByteArray writeByteNamed(const QString& folder, const QByteArray& name, const QByteArray& bytes)
{
    // Only the folder goes through encodeName. The name is joined on as raw bytes and handed to
    // the system's open, so no conversion to or from QString can alter it. The path is returned
    // even when writing failed; the EXPECT checks have then already marked the test as failed.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0) << path.constData();
    if (fd >= 0) {
        EXPECT_EQ(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())), bytes.size());
        ::close(fd);
    }
    return path;
}

TEST_F(StartupOpen, NamesThatAreNotUtf8AndFilesWithOtherLineEndsOpen)
{
    // Three variations on the usual files: LF line ends here, a UTF-8 byte order mark with CR LF
    // in the depreciation file, and a byte order mark with LF in the replacement file.
    QByteArray lf = kCashFlowFile;
    lf.replace("\r\n", "\n");
    // The byte E9 would have to be followed by continuation bytes in UTF-8, but a full stop comes
    // next; FF in the other name occurs nowhere in UTF-8. Neither name can be decoded in the
    // ordinary way.
    const QByteArray cafe = writeByteNamed(folder.path(), "caf\xe9.tvm", lf);
    const QByteArray truck = writeByteNamed(folder.path(), "\xff\xfe truck.tvm", "\xEF\xBB\xBF" + kDepreciationFile);
    QByteArray machine = "\xEF\xBB\xBF" + kReplacementFile;
    machine.replace("\r\n", "\n");
    const QString machineName = writeFileIn(folder.path(), QStringLiteral("machine-lf.tvm"), machine);

    // These names go in as a raw argv, since a list of QStrings would skip the very conversion
    // under test. The count passed to commandLineArguments must match the array.
    const char* argv[] = {"timeval", "--no-splash", cafe.constData(), truck.constData()};
    const CommandLine line = readCommandLine(commandLineArguments(4, argv));
    ASSERT_FALSE(line.exitCode.has_value());
    ASSERT_EQ(line.options.files.size(), 2);
    // The names reach the file system as the bytes they were.
    EXPECT_EQ(fileNameBytes(line.options.files.at(0)), cafe);
    EXPECT_EQ(fileNameBytes(line.options.files.at(1)), truck);
    startTimeval(*main, line.options, [] {});
    ASSERT_NE(main->openFile(machineName), nullptr);

    EXPECT_TRUE(messageTexts(dialogs).isEmpty()) << messageTexts(dialogs).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(captions(*main),
              (QStringList{QStringLiteral("Cash Flow Analysis 1"), QStringLiteral("Depreciation Analysis 1"),
                           QStringLiteral("Replacement Analysis 1")}));
    const auto& cashFlows = main->documents().createdWindows(DocKind::CashFlow);
    ASSERT_EQ(cashFlows.size(), 1);
    EXPECT_EQ(fileNameBytes(cashFlows.at(0)->currentFile()), cafe);
    // Each window holds what the CR LF file holds: its analysis writes those bytes.
    const auto written = [](DocumentWindow* window) {
        // A window without a document state gives an empty array, so the comparison fails instead
        // of the test crashing on a null pointer.
        const DocumentState* state = window->documentState();
        return state ? QByteArray::fromStdString(state->bytes(state->take())) : QByteArray();
    };
    // The expected bytes have CR LF and no byte order mark, whatever the file that was read had:
    // neither is carried over from the input.
    EXPECT_EQ(written(cashFlows.at(0)), kCashFlowFile);
    EXPECT_EQ(written(main->documents().createdWindows(DocKind::Depreciation).at(0)), kDepreciationFile);
    EXPECT_EQ(written(main->documents().createdWindows(DocKind::Replacement).at(0)), kReplacementFile);
}

TEST_F(StartupOpen, WithTheSplashTheFilesOpenOnceTheMainWindowIsShown)
{
    const CommandLine line = readCommandLine({QStringLiteral("timeval"), cashFlow});
    ASSERT_FALSE(line.exitCode.has_value());
    int waits = 0;
    // The checks inside the callback run at the moment of the wait: exactly one splash is visible,
    // the main window is still hidden and no document is open yet. The count afterwards proves
    // that they ran, and ran once.
    startTimeval(*main, line.options, [&] {
        ++waits;
        int splashes = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            splashes += qobject_cast<frmSplash*>(widget) && widget->isVisible() ? 1 : 0;
        EXPECT_EQ(splashes, 1);
        EXPECT_FALSE(main->isVisible());
        EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    });
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(captions(*main), QStringList{QStringLiteral("Cash Flow Analysis 1")});
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(StartupOpen, NoFilesOpensNoWindow)
{
    // The options are taken straight from the parser, so this also covers an empty file list
    // passed on to the start-up.
    startTimeval(*main, readCommandLine({QStringLiteral("timeval"), QStringLiteral("--no-splash")}).options, [] {});
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(captions(*main).isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
}

// ---- drag and drop

class Drop : public MainWindow {
protected:
    void SetUp() override
    {
        // The base fixture must run first, because the next line already uses the main window.
        // TearDown goes the other way round and clears the list before the base fixture cleans up.
        MainWindow::SetUp();
        main->recentFiles() = privateRecentFiles();
    }
    void TearDown() override
    {
        main->recentFiles().clear();
        MainWindow::TearDown();
    }

    // Drags the data over the middle of the document area; true when the
    // window takes it.
    bool dragEnter(const QMimeData& data)
    {
        // The event goes straight to the main window rather than to the widget under the pointer.
        // sendEvent returns once it has been handled, so whether it was accepted can be read at
        // once.
        const QPoint where = area()->geometry().center();
        QDragEnterEvent enter(where, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(main.get(), &enter);
        return enter.isAccepted();
    }

    bool drop(const QMimeData& data)
    {
        const QPoint where = area()->geometry().center();
        QDropEvent event(where, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(main.get(), &event);
        // Runs whatever the drop has posted to the event queue, so that the caller sees the
        // windows and messages as they finally stand.
        QCoreApplication::processEvents();
        return event.isAccepted();
    }

    QTemporaryDir folder;
};

TEST_F(Drop, DroppedFilesOpenAsOpenDoes)
{
    const QString cashFlow = writeFileIn(folder.path(), QStringLiteral("a.tvm"), kCashFlowFile);
    // The heading has a blank after it and no data follows; the file must be refused without
    // keeping the third one from opening.
    const QString bad = writeFileIn(folder.path(), QStringLiteral("b.tvm"), "[Cash Flow] \r\n");
    const QString depreciation = writeFileIn(folder.path(), QStringLiteral("c.tvm"), kDepreciationFile);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(cashFlow), QUrl::fromLocalFile(bad), QUrl::fromLocalFile(depreciation)});

    ASSERT_TRUE(dragEnter(data));
    ASSERT_TRUE(drop(data));
    EXPECT_EQ(captions(*main),
              (QStringList{QStringLiteral("Cash Flow Analysis 1"), QStringLiteral("Depreciation Analysis 1")}));
    EXPECT_EQ(main->documents().createdWindows(DocKind::CashFlow).at(0)->currentFile(), cashFlow);
    EXPECT_EQ(main->documents().createdWindows(DocKind::Depreciation).at(0)->currentFile(), depreciation);
    // With a single refused file the message is in the singular; the start-up test, with two,
    // expects "These files" and one line for each.
    const QStringList refused{
        QStringLiteral("This file could not be opened:\r\n\r\n%1: not an analysis file").arg(bad)};
    EXPECT_EQ(messageTexts(dialogs), refused);

    // The same files again bring their windows to the front, the last one
    // dropped in front; the bad file is refused again.
    dialogs.clearCalls();
    ASSERT_TRUE(dragEnter(data));
    ASSERT_TRUE(drop(data));
    EXPECT_EQ(captions(*main).size(), 2);
    // The counter has not moved, so no second window was created, not even one that was closed
    // again.
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 1);
    EXPECT_EQ(main->activeDocument(), main->documents().createdWindows(DocKind::Depreciation).at(0).data());
    EXPECT_EQ(messageTexts(dialogs), refused);
}

TEST_F(Drop, OnlyLocalFilesAreTaken)
{
    QMimeData text;
    text.setText(QStringLiteral("[Cash Flow]"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/study.tvm"))});
    // Neither text that looks like a file's heading nor a web address will do. The drop is sent
    // even though the drag was refused, so the drop handler has to turn it down on its own
    // account.
    for (const QMimeData* data : {&text, &web}) {
        EXPECT_FALSE(dragEnter(*data));
        EXPECT_FALSE(drop(*data));
    }
    EXPECT_TRUE(captions(*main).isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
}

// ---- recent files

class RecentFilesMenuChoice : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        main->recentFiles() = privateRecentFiles();
        // Swapping the list does not rebuild the menu by itself here, so it is refreshed to match
        // the private, still empty list.
        main->refreshRecentFilesMenu();
    }
    void TearDown() override
    {
        main->recentFiles().clear();
        MainWindow::TearDown();
    }

    QMenu* menu() const { return main->recentFilesMenu(); }
    QStringList entryTexts() const
    {
        QStringList result;
        for (QAction* action : menu()->actions()) {
            // Entries are told by their object name, which leaves out the separator and the Clear
            // command in the same menu.
            if (action->objectName().startsWith(QStringLiteral("miRecentFile")))
                result.append(action->text());
        }
        return result;
    }
    // Returns null when the menu has no action of that name. Tests that trigger the result
    // directly rely on the entry being listed.
    QAction* entry(const char* name) const { return menu()->findChild<QAction*>(QString::fromLatin1(name)); }
    QAction* clearAction() const { return entry("miClearRecentFiles"); }

    void open(const QString& path)
    {
        // The answer has to be waiting before the key is pressed, because the dialog is asked
        // while the key is being handled. The same goes for save.
        dialogs.answerOpenFile(path);
        press(Qt::Key_O, Qt::ControlModifier);
    }
    void save(const QString& path)
    {
        dialogs.answerSaveFile(path);
        press(Qt::Key_S, Qt::ControlModifier);
    }

    QString shown(const QString& path) const
    {
        // Builds a path as the menu shows it. With the home folder /home/u, /home/u/a.tvm becomes
        // ~/a.tvm; /home/u2/a.tvm stays as it is, because the slash after the home folder is part
        // of the comparison.
        QString text = QDir::toNativeSeparators(path);
        const QString home = QDir::homePath();
        if (text.startsWith(home + QLatin1Char('/')))
            text = QLatin1Char('~') + text.mid(home.size());
        return text;
    }

    QTemporaryDir folder;
};

TEST_F(RecentFilesMenuChoice, TheMenuSitsBeforeExitAndStartsDisabledAndEmpty)
{
    auto* file = main->findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    const QList<QAction*> actions = file->actions();
    const qsizetype exit = actions.indexOf(main->commandAction(Command::Exit));
    // Guards the two lookups below: Exit must be in the menu, with at least two actions before it.
    ASSERT_GE(exit, 2);
    EXPECT_EQ(actions[exit - 2], menu()->menuAction());
    EXPECT_TRUE(actions[exit - 1]->isSeparator());
    EXPECT_EQ(menu()->title(), QStringLiteral("&Recent Files"));
    EXPECT_FALSE(menu()->menuAction()->isEnabled());
    EXPECT_TRUE(entryTexts().isEmpty());
    ASSERT_NE(clearAction(), nullptr);
    EXPECT_EQ(clearAction()->text(), QStringLiteral("Clear Recent Files"));
    EXPECT_EQ(menu()->actions().last(), clearAction());
}

TEST_F(RecentFilesMenuChoice, OpenedAndSavedFilesAreListedNewestFirstWithTheirKind)
{
    const QString cashFlow = writeFileIn(folder.path(), QStringLiteral("study.tvm"), kCashFlowFile);
    // The ampersand is there on purpose: in a menu text a single one marks the access key, so the
    // menu must double it.
    const QString replacement = writeFileIn(folder.path(), QStringLiteral("machine & tools.tvm"), kReplacementFile);
    open(cashFlow);
    open(replacement);
    press(Qt::Key_F4);
    const QString savedDepreciation = folder.filePath(QStringLiteral("truck.tvm"));
    save(savedDepreciation);
    ASSERT_TRUE(QFileInfo::exists(savedDepreciation));
    // A bad file and a cancelled save leave the list as it is.
    const QString bad = writeFileIn(folder.path(), QStringLiteral("bad.tvm"), "nothing\r\n");
    open(bad);
    save(QString());
    // One message in all: the bad file is reported, and the cancelled save says nothing.
    EXPECT_EQ(messageTexts(dialogs), QStringList{kNotValid + QStringLiteral(": ") + QDir::toNativeSeparators(bad)});

    EXPECT_TRUE(menu()->menuAction()->isEnabled());
    // The replacement of the ampersand runs on the finished text but spares the access key: the &
    // in "&2" has no blank before it, so only the one in the file name is doubled.
    EXPECT_EQ(entryTexts(), (QStringList{
                                QStringLiteral("&1 %1 (Depreciation)").arg(shown(savedDepreciation)),
                                QStringLiteral("&2 %1 (Replacement)")
                                    .arg(shown(replacement))
                                    .replace(QStringLiteral(" & "), QStringLiteral(" && ")),
                                QStringLiteral("&3 %1 (Cash Flow)").arg(shown(cashFlow)),
                            }));
    // The status tip carries the path as it is, without the ~ and the doubled ampersand of the
    // entry's text.
    EXPECT_EQ(entry("miRecentFile3")->statusTip(), cashFlow);

    // Opening the oldest again brings it to the top, once (its window closed
    // first: an open file would only come to the front).
    closeWindow(main->documents().createdWindows(DocKind::CashFlow).at(0));
    entry("miRecentFile3")->trigger();
    EXPECT_EQ(recentPaths(main->recentFiles()), (QStringList{cashFlow, savedDepreciation, replacement}));
    // Numbers are not used again: the first cash flow window is closed, yet the new one is number
    // 2.
    EXPECT_EQ(activeCaption(), QStringLiteral("Cash Flow Analysis 2"));
    // Saving an opened window under a new name lists that name first.
    const QString copy = folder.filePath(QStringLiteral("copy.tvm"));
    save(copy);
    EXPECT_EQ(recentPaths(main->recentFiles()), (QStringList{copy, cashFlow, savedDepreciation, replacement}));
    EXPECT_EQ(entryTexts().first(), QStringLiteral("&1 %1 (Cash Flow)").arg(shown(copy)));
}

TEST_F(RecentFilesMenuChoice, TheListKeepsTheEightNewestAndOutlivesTheWindow)
{
    QStringList paths;
    for (int i = 1; i <= 10; ++i)
        paths.append(writeFileIn(folder.path(), QStringLiteral("f%1.tvm").arg(i), kCashFlowFile));
    for (const QString& path : paths)
        open(path);
    QStringList newestFirst;
    // Ten files, f1 to f10, sit at indices 0 to 9 and are opened in that order. The eight newest
    // are indices 9 down to 2, that is f10 to f3, so f1 and f2 have dropped off.
    for (int i = 9; i >= 2; --i)
        newestFirst.append(paths[i]);
    EXPECT_EQ(recentPaths(main->recentFiles()), newestFirst);
    EXPECT_EQ(entryTexts().size(), RecentFiles::kLimit);
    EXPECT_TRUE(entryTexts().last().startsWith(QStringLiteral("&8 ")));

    // A later run reads the same list from the settings file.
    const QString organization = main->recentFiles().organization();
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization, QStringLiteral("timeval"));
    EXPECT_TRUE(QFileInfo::exists(settings.fileName())) << settings.fileName().toStdString();
    ScriptedDialogs otherDialogs;
    frmMain later(otherDialogs);
    // The second window gets its own list object under the same organization name; that name is
    // all the two have in common. Its menu should hold 8 entries and 2 further actions, 10 in all.
    later.recentFiles() = RecentFiles(organization);
    later.refreshRecentFilesMenu();
    EXPECT_EQ(recentPaths(later.recentFiles()), newestFirst);
    EXPECT_EQ(later.recentFilesMenu()->actions().size(), RecentFiles::kLimit + 2); // separator, Clear
}

TEST_F(RecentFilesMenuChoice, AMissingFileIsReportedAndDropped)
{
    const QString kept = writeFileIn(folder.path(), QStringLiteral("kept.tvm"), kCashFlowFile);
    const QString doomed = writeFileIn(folder.path(), QStringLiteral("doomed.tvm"), kDepreciationFile);
    open(kept);
    open(doomed);
    ASSERT_TRUE(QFile::remove(doomed));
    dialogs.clearCalls();
    const int windowsBefore = static_cast<int>(subWindows().size());

    // The first entry is the doomed file, since it was opened last. Its window is still open, yet
    // the choice must report the missing file instead of bringing that window to the front.
    entry("miRecentFile1")->trigger();

    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("The file %1 can no longer be found. It has been removed from the "
                                               "Recent Files list.")
                                    .arg(QDir::toNativeSeparators(doomed)));
    EXPECT_EQ(messages[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(subWindows().size(), windowsBefore);
    EXPECT_EQ(main->documents().counter(DocKind::Depreciation), 1);
    EXPECT_EQ(recentPaths(main->recentFiles()), QStringList{kept});
    // The remaining file moves up and is numbered 1 again.
    EXPECT_EQ(entryTexts(), QStringList{QStringLiteral("&1 %1 (Cash Flow)").arg(shown(kept))});
}

TEST_F(RecentFilesMenuChoice, ClearEmptiesTheListAndDisablesTheMenu)
{
    open(writeFileIn(folder.path(), QStringLiteral("a.tvm"), kCashFlowFile));
    ASSERT_TRUE(menu()->menuAction()->isEnabled());
    clearAction()->trigger();
    EXPECT_TRUE(main->recentFiles().entries().isEmpty());
    EXPECT_TRUE(entryTexts().isEmpty());
    EXPECT_FALSE(menu()->menuAction()->isEnabled());
    // Only messages are checked here, because the Open dialog used above is itself among the
    // recorded calls.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(RecentFilesStore, EditedSettingsAreReadSafely)
{
    RecentFiles recent = privateRecentFiles();
    {
        // The inner block ends the life of this QSettings object before the list is read, and its
        // destructor writes out pending changes. The array name and the keys path and kind must be
        // those that RecentFiles uses.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, recent.organization(),
                           QStringLiteral("timeval"));
        settings.beginWriteArray(QStringLiteral("RecentFiles"));
        // Only the first and the last path come back. The third cleans to /a/x.tvm, which is
        // already listed, and the second yields no entry.
        const char* paths[] = {"/a/x.tvm", "", "/a/../a/x.tvm", "/b/y.tvm"};
        for (int i = 0; i < 4; ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("path"), QString::fromLatin1(paths[i]));
            settings.setValue(QStringLiteral("kind"), QStringLiteral("Cash Flow"));
        }
        // The array was begun without a size, so it is this call that records how many entries
        // were written.
        settings.endArray();
    }
    EXPECT_EQ(recentPaths(recent), (QStringList{QStringLiteral("/a/x.tvm"), QStringLiteral("/b/y.tvm")}));
    // The path cleans to /b/y.tvm, which is already listed. The entry therefore moves to the top
    // and takes the new kind, and the list stays at two.
    recent.add(QStringLiteral("/b/../b/y.tvm"), QStringLiteral("Replacement"));
    const QList<RecentFile> entries = recent.entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], (RecentFile{QStringLiteral("/b/y.tvm"), QStringLiteral("Replacement")}));
    // There is no fixture here to tidy up, so the test empties its private settings itself.
    recent.clear();
}

} // namespace
} // namespace tv::test
