/*
 * Drives opening and saving of a document file through a window whose whole record is a list of
 * text lines. The window fills a DocumentFile with its messages, its functions for reading and
 * writing, and callbacks that log to `events`. The helpers then do the work: on opening they read,
 * parse and apply, and on saving they ask for a name, write and take the file as the current one.
 * The tests compare the log, the recorded dialogs, the window's state and the bytes on disk.
 */
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/DocumentFiles.h"
#include "platform/FileIO.h"
#include "support/FileHelpers.h"
#include "support/ScriptedDialogs.h"

using namespace tv;
using tv::test::ScriptedDialogs;

namespace {

using Lines = std::vector<std::string>;

// A window whose record is the lines of a three-line cash flow file, so the
// preamble gives every outcome a reader can have.
class LinesWindow : public DocumentWindow {
public:
    // Sets up the description that miOpen and miSave pass on. The callbacks capture `this`, so the
    // description must not be used after the window is gone.
    explicit LinesWindow(Dialogs& dialogs) : DocumentWindow(dialogs)
    {
        file.kind = AnalysisKind::CashFlow;
        file.proposedName = QStringLiteral("lines.tvm");
        file.unreadable = {QStringLiteral("Unreadable %1"), MessageIcon::Warning};
        file.tooLarge = {QStringLiteral("Too large %1"), MessageIcon::Information};
        file.notThisKind = {QStringLiteral("Not lines"), MessageIcon::Information};
        // %1 takes the file's name and %2 the reason; the last % is plain text and has to survive
        // the filling in.
        file.malformed = {QStringLiteral("%1: %2%"), MessageIcon::Warning};
        file.saved = [this] { events.push_back("saved"); };
        // Logs how many dialog calls had been made by then. "refused after 0" therefore proves
        // that this callback runs before the message box appears.
        file.refused = [this] { events.push_back("refused after " + std::to_string(this->dialogs().calls().size())); };
        file.record = [this] { return lines; };
        file.write = joinAnalysisLines;
        // Asks for three lines, so a file with only a tag and one value is malformed.
        file.read = [](std::string_view bytes) { return readAnalysisLines(bytes, AnalysisKind::CashFlow, 3); };
        file.apply = [this](Lines& read) {
            events.push_back("applied");
            lines = read;
        };
    }
    void miSave() override { saveDocumentFile(*this, file); }
    void miOpen(const QString& name) override { openDocumentFile(*this, file, name); }
    void miPrint() override { }
    // Hides the base class's function to give the recording type. The cast holds only if the
    // window was built with ScriptedDialogs, as it is in each test here.
    ScriptedDialogs& dialogs() { return static_cast<ScriptedDialogs&>(DocumentWindow::dialogs()); }

    DocumentFile<Lines> file;
    // Differs from the lines in the readable test file, so a refused file can be told from an
    // applied one.
    Lines lines{"[Cash Flow]", "10", "-1000"};
    std::vector<std::string> events;
};

// The names in a folder as the system holds them (Qt skips those that are
// not valid UTF-8).
std::vector<std::string> namesIn(const QByteArray& folder)
{
    std::vector<std::string> names;
    DIR* opened = ::opendir(folder.constData());
    // A folder that cannot be opened gives an empty list, which fails the comparison in the test
    // that uses it.
    if (opened == nullptr)
        return names;
    while (const dirent* entry = ::readdir(opened)) {
        // Copied at once, because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(opened);
    return names;
}

} // namespace

TEST(DocumentFiles, OpenAnswersEachOutcomeOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 65,536 bytes. The cases below add a first line or one more character, so each of those files
    // is longer than this.
    const std::string large(64 * 1024, 'x');
    struct Case {
        const char* what;
        std::string bytes; // no file when empty
        // When true, a file that is too large is judged by its first line: with the right tag it
        // is "too large", otherwise it is "not this kind". When false, its size alone decides.
        bool judgeByFirstLine;
        QString message; // "<name>" stands for the file's name
        MessageIcon icon;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"missing", "", false, "Unreadable <name>", MessageIcon::Warning, {}},
        {"too large", "[Cash Flow]\r\n" + large, false, "Too large <name>", MessageIcon::Information, {}},
        {"too large, a tag", "[Cash Flow]\r\n" + large, true, "Too large <name>", MessageIcon::Information, {}},
        {"too large, no tag", "x\r\n" + large, true, "Not lines", MessageIcon::Information, {}},
        {"too large, no line end", large + "x", true, "Not lines", MessageIcon::Information, {}},
        {"not this kind", "[Depreciation]\r\n", false, "Not lines", MessageIcon::Information, {}},
        {"malformed",
         "[Cash Flow]\r\n10\r\n",
         false,
         "<name>: the file ends before its line 3%",
         MessageIcon::Warning,
         {"refused after 0"}},
        {"line too long",
         "[Cash Flow]\r\n" + std::string(kLongestAnalysisLine + 1, '1') + "\r\n5\r\n",
         false,
         "The file <name> was not opened: line 2 is longer than 32767 characters, the most a box can hold.",
         MessageIcon::Warning,
         {"refused after 0"}},
        {"read", "[Cash Flow]\r\n12\r\n-5\r\n", false, "", MessageIcon::None, {"applied"}},
    };
    // Gives each case its own file. arg() fills the lowest numbered marker, so the first name is
    // "f0 %2.tvm" and the %2 stays in it.
    int n = 0;
    for (const Case& c : cases) {
        // A name holding "%2" keeps it: the reason goes only where the text asks.
        const QString name = dir.filePath(QStringLiteral("f%1 %2.tvm").arg(n++));
        if (!c.bytes.empty())
            test::writeBytes(name, QByteArray::fromStdString(c.bytes));
        ScriptedDialogs dialogs;
        LinesWindow window(dialogs);
        window.file.tooLargeJudgedByFirstLine = c.judgeByFirstLine;
        // Starts out modified, so that a successful open is seen to clear the mark and a refused
        // one to leave it.
        window.setModified(true);
        window.miOpen(name);

        const std::vector<ScriptedDialogs::Call> messages = dialogs.messages();
        // The counts are equal only if each call was a message, so no file dialog or other box was
        // shown on the way.
        ASSERT_EQ(dialogs.calls().size(), messages.size()) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty()) << c.what;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].text, QString(c.message).replace(QStringLiteral("<name>"), name)) << c.what;
            EXPECT_EQ(messages[0].title, kAppTitle) << c.what;
            EXPECT_EQ(messages[0].icon, c.icon) << c.what;
        }
        EXPECT_EQ(window.events, c.events) << c.what;
        const bool read = c.message.isEmpty();
        // A refused file changes nothing: there is no current file, the work stays modified and
        // the lines are the ones the window began with.
        EXPECT_EQ(window.currentFile(), read ? name : QString()) << c.what;
        EXPECT_EQ(window.isModified(), !read) << c.what;
        const Lines held = read ? Lines{"[Cash Flow]", "12", "-5"} : Lines{"[Cash Flow]", "10", "-1000"};
        EXPECT_EQ(window.lines, held) << c.what;
    }
}

TEST(DocumentFiles, SaveAsksWritesAndOwnsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedDialogs dialogs;
    LinesWindow window(dialogs);
    window.setModified(true);
    const QString saved = dir.filePath(QStringLiteral("kept.tvm"));
    struct Case {
        const char* what;
        QString answer;
        QString proposed;
        bool failed;
        QString current;
    };
    // The cases run in this order on one window, so each starts from the state the one before
    // left. "again" expects the saved path as the proposed name in place of the default.
    const Case cases[] = {
        {"cancelled", QString(), QStringLiteral("lines.tvm"), false, QString()},
        {"a folder", dir.path(), QStringLiteral("lines.tvm"), true, QString()},
        {"saved", saved, QStringLiteral("lines.tvm"), false, saved},
        {"again", saved, saved, false, saved},
    };
    for (const Case& c : cases) {
        dialogs.clearCalls();
        window.events.clear();
        // Queues the answer to the next save dialog; an empty name stands for a cancelled one.
        dialogs.answerSaveFile(c.answer);
        window.miSave();
        ASSERT_FALSE(dialogs.calls().empty()) << c.what;
        EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::SaveFile) << c.what;
        EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*"));
        EXPECT_EQ(dialogs.calls()[0].proposedName, c.proposed) << c.what;
        ASSERT_EQ(dialogs.calls().size(), c.failed ? 2u : 1u) << c.what;
        if (c.failed) {
            // Saving to the folder directly gives the same error text, so the wording need not be
            // spelled out here.
            EXPECT_EQ(dialogs.calls()[1].text, saveFileSafely(c.answer, "")) << c.what;
            EXPECT_EQ(dialogs.calls()[1].icon, MessageIcon::Warning) << c.what;
        }
        const bool written = !c.failed && !c.answer.isEmpty();
        EXPECT_EQ(window.events, written ? std::vector<std::string>{"saved"} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(window.currentFile(), c.current) << c.what;
        // A cancelled or failed save keeps the modified mark. Once a save succeeds it is cleared,
        // and adding a line below does not set it again.
        EXPECT_EQ(window.isModified(), c.current.isEmpty()) << c.what;
        // Adds a line after each case, also where nothing was written. By the fourth case three
        // have been added, which is why the file ends with three lines of " 5 ", their spaces
        // kept.
        window.lines.push_back(" 5 ");
    }
    EXPECT_EQ(test::readBytes(saved), QByteArray("[Cash Flow]\r\n10\r\n-1000\r\n 5 \r\n 5 \r\n 5 \r\n"));
}

TEST(DocumentFiles, SaveKeepsANameThatIsNotUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The bytes e9 and ff do not form valid UTF-8 here, so a plain conversion to QString and back
    // could not restore this name.
    const QByteArray path = QFile::encodeName(dir.path()) + "/caf\xe9 \xff.tvm";
    // Made with the system's own call so that exactly these bytes become the name. Mode 0640 is
    // looked for again after the save.
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0640);
    ASSERT_GE(fd, 0);
    // Lines end in LF alone. They are read all the same, and the save writes CR LF, as the final
    // content shows.
    const QByteArray lf = "[Cash Flow]\n12\n-5\n";
    ASSERT_EQ(::write(fd, lf.constData(), static_cast<std::size_t>(lf.size())), lf.size());
    ::close(fd);

    ScriptedDialogs dialogs;
    LinesWindow window(dialogs);
    // The same QString serves for opening and for the save dialog's answer, so it must lead back
    // to the original bytes both times.
    const QString name = fileNameFromBytes(path);
    window.miOpen(name);
    ASSERT_EQ(window.lines, (Lines{"[Cash Flow]", "12", "-5"}));
    window.lines.push_back(" 7 ");
    window.setModified(true);
    dialogs.answerSaveFile(name);
    window.miSave();

    EXPECT_EQ(dialogs.messages().size(), 0u);
    EXPECT_EQ(window.events, (std::vector<std::string>{"applied", "saved"}));
    EXPECT_FALSE(window.isModified());
    // The same bytes name holds the new content, with the rights it had, and
    // no other file (a mangled name, a temporary one) is left beside it.
    QFile saved;
    const int readFd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readFd, 0);
    // Reads through a descriptor opened by the bytes name, so the check does not depend on Qt's
    // encoding of names. AutoCloseHandle lets the QFile close the descriptor.
    ASSERT_TRUE(saved.open(readFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(saved.readAll(), QByteArray("[Cash Flow]\r\n12\r\n-5\r\n 7 \r\n"));
    struct stat st { };
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(namesIn(QFile::encodeName(dir.path())), std::vector<std::string>{"caf\xe9 \xff.tvm"});
    ::unlink(path.constData()); // Qt cannot remove it with the folder
}
