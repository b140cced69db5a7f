// What happens to the user's files: a save that cannot be completed says so
// once and leaves whatever was there; Open never writes to the file it reads;
// hostile files are answered at once, reading no more than needed.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "cashflow/frmCashFlow.h"
#include "depreciation/frmDepreciation.h"
#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"
#include "replacement/frmReplacement.h"
#include "shell/DocumentKinds.h"
#include "shell/frmMain.h"
#include "support/FileHelpers.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// ---- Files

std::optional<struct stat> statOf(const QString& path)
{
    struct stat st { };
    // stat follows symbolic links, so a link is judged by what it points to. Failures of different
    // kinds, such as a missing file or a folder that may not be entered, come back as the same
    // empty optional.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// Sets a modification time long past, so any write would show.
void ageFile(const QString& path)
{
    const struct timespec times[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01
    // An ASSERT in a helper ends the helper and not the test that called it: the failure is
    // recorded, but the caller goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// What must not change about a file that is only read or whose save failed.
struct FileState {
    // Stays empty when the state was taken without bytes. Two states compare sensibly only if both
    // were taken with the same setting.
    QByteArray bytes;
    off_t size = 0;
    struct timespec modified { };

    // Pass false for withBytes where the contents can't or shouldn't be read: /dev/zero has no
    // end, a pipe without a writer would block, and a 100 MB file would be slow. Size and
    // modification time then have to show a change. A missing file fails the test and leaves a
    // zeroed state.
    static FileState of(const QString& path, bool withBytes = true)
    {
        FileState state;
        const auto st = statOf(path);
        EXPECT_TRUE(st.has_value()) << path.toStdString();
        if (st) {
            state.size = st->st_size;
            state.modified = st->st_mtim;
        }
        if (withBytes)
            state.bytes = bytesIfAny(path);
        return state;
    }
    // The access time is left out on purpose, since reading a file may move it. The nanoseconds
    // are compared as well, so that a write within the same second as the recorded time still
    // shows.
    bool operator==(const FileState& other) const
    {
        return bytes == other.bytes && size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

QStringList entriesOf(const QString& folder)
{
    // Hidden entries are included so that a leftover temporary file with a leading dot is seen.
    // Sorting by name makes two lists of the same folder compare equal whatever order the file
    // system gives.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Bytes this process has read so far, through any call.
long long bytesReadSoFar()
{
    // The kernel lists name and value pairs here. The rchar count covers what read calls returned,
    // even when it came from the page cache, so reading a cached file is still noticed. The result
    // is useful as a difference between two calls; -1 means the count wasn't found.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// Files may grow to `bytes` while this lives: a disk that is full as far as
// this process can tell.
class FileSizeLimit {
public:
    // The limit holds for the whole process and not for one file, so an object of this class
    // should live just as long as the save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process, which would take the whole test run with
        // it.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
        rlimit limit = saved_;
        // Lowering the soft limit alone leaves the hard limit where it was, so the destructor can
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes back first and the signal handler second. The other way round, a write
        // between the two steps could still hit the small limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

// ---- Windows

// Typing over the selected text, as a person replaces what a box holds.
void typeOver(QWidget& window, const char* name, const char* text, bool enter = false)
{
    QLineEdit* edit = find<QLineEdit>(&window, name);
    if (!edit)
        return;
    // With everything selected, the first key replaces the old text. The text is sent key by key
    // so that the box handles it as typed input, including what it may do on single keys.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
    // Return is what enters an amount into the lists: filling the cash flow window with -1000 and
    // 300, each followed by Return, gives two amounts in its saved file.
    if (enter)
        QTest::keyClick(edit, Qt::Key_Return);
}

// One row for each kind of window that has files. The fill function, the expected bytes and the
// broken bytes belong together: after changing what fill types, saved must be changed to match.
struct SavableKind {
    const char* name;
    DocKind kind;
    // A plain function pointer, so the lambdas in the table can't capture anything. What they need
    // comes in as the window and the scripted dialogs.
    void (*fill)(DocumentWindow&, ScriptedDialogs&);
    QByteArray saved; // what the filled window writes
    QByteArray broken; // carries the tag, but the body is wrong
};

// The row order matters: FailedSave picks rows by index, and the last test of the HostileFiles
// group keeps its texts and icons in this same order. A new row belongs in those arrays at the
// same position.
const SavableKind kKinds[] = {
    {"cash flow", DocKind::CashFlow,
     [](DocumentWindow& w, ScriptedDialogs&) {
         typeOver(w, "txtInterest", "10");
         typeOver(w, "txtCashFlow", "-1000", true);
         typeOver(w, "txtCashFlow", "300", true);
     },
     "[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n", "[Cash Flow]\r\n10\r\nabc\r\n 5 \r\n"},
    {"depreciation", DocKind::Depreciation,
     [](DocumentWindow& w, ScriptedDialogs&) {
         // The SL line and the empty line after it in the saved bytes aren't typed here; they come
         // from the window's state before filling. The broken body stops right after the method,
         // with the amounts missing.
         typeOver(w, "txtInitialCost", "1000");
         typeOver(w, "txtSalvageValue", "100");
         typeOver(w, "txtPeriods", "3");
     },
     "[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n", "[Depreciation]\r\nSL\r\n"},
    {"replacement", DocKind::Replacement,
     [](DocumentWindow& w, ScriptedDialogs& d) {
         // The answer must be queued before the click, because the click is what asks for it. The
         // 10 given here appears in the saved file as 0.1.
         d.answerInput(QStringLiteral("10"));
         click(&w, "butCostOfCapital");
         typeOver(w, "txtMV", "10000", true);
         typeOver(w, "txtMV", "8000");
         typeOver(w, "txtAE", "1000");
         click(&w, "butAdd");
     },
     "[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0.1 \r\n 0 \r\n"
     " 0 \r\n 0 \r\n 0 \r\n 10000 \r\n 0 \r\n"
     " 1000 \r\n 4000 \r\n 2000 \r\n 8000 \r\n 4000 \r\n"
     "[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n",
     "[Replacement]\r\n[Challenger]\r\nFALSE\r\nten\r\n"},
    {"rate of return", DocKind::Evaluation,
     [](DocumentWindow& w, ScriptedDialogs&) {
         // The amounts are entered one by one with Return, and butAdd then turns name and amounts
         // into an alternative. Without that click the saved file would lack its [Alternative]
         // part.
         typeOver(w, "txtMARR", "10");
         typeOver(w, "txtName", "Pump A");
         typeOver(w, "txtCashFlow", "-1000", true);
         typeOver(w, "txtCashFlow", "600", true);
         typeOver(w, "txtCashFlow", "700", true);
         click(&w, "butAdd");
     },
     "[Rate of Return]\r\n10\r\n[Alternative]\r\nPump A\r\n-1000\r\n600\r\n700\r\n",
     "[Rate of Return]\r\n10\r\n[Alternative]\r\nPump A\r\n-1000\r\nten\r\n"},
    {"benefit cost", DocKind::BenefitCost,
     [](DocumentWindow& w, ScriptedDialogs&) {
         typeOver(w, "txtName", "Bridge A");
         typeOver(w, "txtBenefits", "150");
         typeOver(w, "txtCosts", "100");
         click(&w, "butAdd");
     },
     "[Benefit Cost]\r\nBridge A\r\n 150 \r\n 100 \r\n", "[Benefit Cost]\r\nBridge A\r\nten\r\n 100 \r\n"},
    {"loan", DocKind::Loan,
     [](DocumentWindow& w, ScriptedDialogs&) {
         // Return is pressed once, after the last box. The broken body ends after the loan amount,
         // so interest and years are missing.
         typeOver(w, "txtLoan", "1000");
         typeOver(w, "txtInterest", "6");
         typeOver(w, "txtYears", "1", true);
     },
     "[Loan]\r\n1000\r\n6\r\n1\r\n", "[Loan]\r\n1000\r\n"},
};

// A new window of the kind, made as the main window makes it.
std::unique_ptr<DocumentWindow> create(const SavableKind& kind, Dialogs& dialogs)
{
    // The raw pointer from the kind's create function is taken over here, so the window ends with
    // the test. The dialogs object is used by reference and has to outlive it.
    return std::unique_ptr<DocumentWindow>(kindInfo(kind.kind).create(dialogs));
}

const SavableKind& kindNamed(const char* name)
{
    for (const SavableKind& kind : kKinds)
        if (std::strcmp(kind.name, name) == 0)
            return kind;
    // A misspelt name in one of the tables ends the test with the name in the exception, instead
    // of quietly testing another kind.
    throw std::logic_error(name);
}

std::unique_ptr<DocumentWindow> newFilledWindow(const SavableKind& kind, ScriptedDialogs& dialogs)
{
    // The window is shown and exposed before it is filled, so that keys and clicks reach a visible
    // window. The calls made while filling are cleared at the end; tests that count calls rely on
    // starting from an empty list.
    std::unique_ptr<DocumentWindow> window = create(kind, dialogs);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    kind.fill(*window, dialogs);
    EXPECT_TRUE(dialogs.messages().empty()) << "filling " << kind.name;
    dialogs.clearCalls();
    return window;
}

// The window still holds what was typed: a save writes exactly it.
void expectSavesAsBefore(DocumentWindow& window, ScriptedDialogs& dialogs, const SavableKind& kind, const QString& path)
{
    // The path has to be queued before miSave, which asks for a file name. Since kind.saved is
    // exactly what the filled window writes, a lost or altered entry shows as different bytes.
    dialogs.clearCalls();
    dialogs.answerSaveFile(path);
    window.miSave();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(bytesIfAny(path), kind.saved);
}

// ---- Saves that cannot be completed

enum class Place {
    MissingFolder,
    FolderName,
    DevFull,
    // Played by FileSizeLimit, so no real disk has to be filled.
    FullDisk,
    ReadOnlyFolder
};

struct SaveCase {
    const char* what;
    Place place;
    const char* problem; // how the message names the problem
};

// Three of the texts are the system's own words for ENOENT, EFBIG and EACCES. The other two are
// sentences of the program, for targets it has to recognise by their type.
const SaveCase kSaveCases[] = {
    {"MissingFolder", Place::MissingFolder, "No such file or directory"},
    {"NameOfAFolder", Place::FolderName, "That name belongs to a folder."},
    {"DevFull", Place::DevFull, "That name does not belong to an ordinary file."},
    {"FullDiskOverAnEarlierFile", Place::FullDisk, "File too large"},
    {"ReadOnlyFolderOverAnEarlierFile", Place::ReadOnlyFolder, "Permission denied"},
};

// Differs from what each row of kKinds saves, the cash flow row included, so a save that got
// through would be noticed by its contents. The file is written before the size limit is set.
const QByteArray kEarlierFile = "[Cash Flow]\r\n5\r\n 1 \r\n 2 \r\n 3 \r\n";

// The parameter is a pair of indexes, first into kKinds and then into kSaveCases. With six kinds
// and five places this makes 30 tests.
class FailedSave : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    const SavableKind& kind() const { return kKinds[std::get<0>(GetParam())]; }
    const SaveCase& saveCase() const { return kSaveCases[std::get<1>(GetParam())]; }

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
};

// Fills a window, prepares a target that can't take the file, saves once, and then checks three
// things: one warning that names path and problem, an untouched target, and a window that can
// still save its data elsewhere.
TEST_P(FailedSave, SaysSoOnceAndChangesNothing)
{
    const SaveCase& c = saveCase();
    // Permission bits don't hold the superuser back, so the save would succeed and the expected
    // warning would not come.
    if (c.place == Place::ReadOnlyFolder && geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<DocumentWindow> window = newFilledWindow(kind(), dialogs);

    QString path;
    QString folder; // where nothing may appear
    std::optional<FileState> earlier;
    switch (c.place) {
    case Place::MissingFolder:
        path = dir.filePath(QStringLiteral("missing/analysis.tvm"));
        // The parent is watched because the missing folder itself can't be listed; a save that
        // created it would add an entry here.
        folder = dir.path();
        break;
    case Place::FolderName:
        path = dir.filePath(QStringLiteral("analysis.tvm"));
        ASSERT_TRUE(QDir().mkdir(path));
        // Watches the inside of the folder that has the chosen name, so a file dropped into it
        // would be found.
        folder = path;
        break;
    case Place::DevFull:
        // This device can be opened, but writing to it fails as if the disk were full. The
        // variable folder stays empty, which turns off the comparison of entries: what else
        // happens in /dev is not this test's concern.
        path = QStringLiteral("/dev/full");
        ASSERT_TRUE(statOf(path) && S_ISCHR(statOf(path)->st_mode));
        break;
    case Place::FullDisk:
    case Place::ReadOnlyFolder:
        // A folder of its own, inside the temporary one, so that making it read-only doesn't block
        // the good save at the end of the test.
        folder = dir.filePath(QStringLiteral("folder"));
        ASSERT_TRUE(QDir().mkdir(folder));
        path = QDir(folder).filePath(QStringLiteral("analysis.tvm"));
        writeBytes(path, kEarlierFile);
        ageFile(path);
        // The state is recorded after the file has been written and aged. Taken earlier, it would
        // hold a modification time that ageFile then replaces, and the comparison after the save
        // would fail.
        earlier = FileState::of(path);
        if (c.place == Place::ReadOnlyFolder) {
            // Read and execute rights remain, so the folder can still be listed and the file read.
            // The file itself stays writable: a save that wrote straight into it would succeed and
            // miss the expected warning, so this case asks for a save that needs a new entry in
            // the folder.
            ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        break;
    }
    const QStringList entriesBefore = folder.isEmpty() ? QStringList() : entriesOf(folder);
    const auto deviceBefore = c.place == Place::DevFull ? statOf(path) : std::nullopt;

    dialogs.answerSaveFile(path);
    {
        // The optional sets the limit in one case only, and the closing brace lifts it right after
        // the save. The checks below, their output and the second save need to write normally.
        std::optional<FileSizeLimit> full;
        if (c.place == Place::FullDisk) {
            // Even the shortest tag line, "[Loan]" with its line end, already fills these 8 bytes,
            // so the first byte of the body goes past the limit.
            full.emplace(8); // smaller than any analysis file
            ASSERT_TRUE(full->ok());
        }
        window->miSave();
    }

    const auto& calls = dialogs.calls();
    // One call asks for the file name and one gives the message. A third would mean that the user
    // was told twice, or asked again.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Kind::SaveFile);
    EXPECT_EQ(calls[1].kind, Kind::Message);
    EXPECT_EQ(calls[1].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(calls[1].icon, MessageIcon::Warning);
    EXPECT_TRUE(calls[1].text.contains(QDir::toNativeSeparators(path))) << calls[1].text.toStdString();
    EXPECT_TRUE(calls[1].text.contains(QString::fromLatin1(c.problem))) << calls[1].text.toStdString();

    switch (c.place) {
    case Place::MissingFolder:
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
        break;
    case Place::FolderName:
        EXPECT_TRUE(QFileInfo(path).isDir());
        break;
    case Place::DevFull: {
        // Still the device, not a file renamed over it.
        const auto after = statOf(path);
        ASSERT_TRUE(after.has_value());
        EXPECT_TRUE(S_ISCHR(after->st_mode));
        // The device number tells the original device from another one put in its place under the
        // same name.
        EXPECT_EQ(after->st_rdev, deviceBefore->st_rdev);
        break;
    }
    case Place::FullDisk:
    case Place::ReadOnlyFolder:
        // The value is set for exactly the two places handled here, so reading it is valid. Other
        // places must not be added to this branch without recording a state first.
        EXPECT_TRUE(FileState::of(path) == *earlier) << "the earlier file changed";
        // The folder needs its write permission back, or the temporary directory could not remove
        // the file in it during cleanup.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        break;
    }
    // No temporary file left behind.
    if (!folder.isEmpty()) {
        // Catches a temporary file that was written beside the target and not removed after the
        // failure.
        EXPECT_EQ(entriesOf(folder), entriesBefore);
    }

    // The window keeps its data and saves it where it can.
    expectSavesAsBefore(*window, dialogs, kind(), dir.filePath(QStringLiteral("good.tvm")));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FailedSave,
                         ::testing::Combine(::testing::Range(0, int(std::size(kKinds))),
                                            ::testing::Range(0, int(std::size(kSaveCases)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Test names may hold letters, digits and underscores, so the blanks
                             // are taken out: "cash flow" with the first case becomes
                             // cashflow_MissingFolder.
                             std::string kind = kKinds[std::get<0>(info.param)].name;
                             std::erase(kind, ' ');
                             return kind + "_" + kSaveCases[std::get<1>(info.param)].what;
                         });

// ---- What is saved opens again

struct ExtremeFill {
    // Looked up with kindNamed, so it has to match a name in kKinds letter for letter.
    const char* kind;
    void (*fill)(DocumentWindow&, ScriptedDialogs&);
};

// Entries at the edges of what each window takes; the windows may refuse some
// of them with a message, but whatever they keep must survive the file.
const ExtremeFill kExtremeFills[] = {
    {"cash flow",
     [](DocumentWindow& w, ScriptedDialogs&) {
         // 1e400 is past the range of a double, and the blanks around it test that the text
         // survives as the window keeps it.
         typeOver(w, "txtInterest", " 1e400 ");
         // The first two are the limits of a signed 64-bit count of ten-thousandths. 0.00005 is
         // half of such a step, so it has to be rounded or refused, and 1e14 uses an exponent.
         for (const char* amount : {"922337203685477.5807", "-922337203685477.5808", "-0", "0.00005", "1e14"})
             typeOver(w, "txtCashFlow", amount, true);
     }},
    {"depreciation",
     [](DocumentWindow& w, ScriptedDialogs&) {
         click(&w, "rdoDB");
         typeOver(w, "txtDB", "1e400");
         typeOver(w, "txtInitialCost", " 12.5 ");
         typeOver(w, "txtSalvageValue", "x");
         typeOver(w, "txtPeriods", "99999");
     }},
    {"replacement",
     [](DocumentWindow& w, ScriptedDialogs& d) {
         // The largest percentage there is (1e400 reads as the largest double).
         d.answerInput(QStringLiteral("1e400"));
         click(&w, "butCostOfCapital");
         typeOver(w, "txtMV", "5", true);
         // The next entries go to the other project, so one file holds extreme values in both of
         // its parts.
         QTest::keyClick(find<QWidget>(&w, QStringLiteral("cmbProject")), Qt::Key_Down); // the Defender
         d.answerInput(QStringLiteral("1.7976931348623e308"));
         click(&w, "butCostOfCapital");
         typeOver(w, "txtMV", "922337203685477", true);
         typeOver(w, "txtMV", "1", true); // its cost of capital charge is past every amount
     }},
    {"benefit cost",
     [](DocumentWindow& w, ScriptedDialogs&) {
         // The amounts serve as names too, so the file also holds names that look like numbers and
         // must not be changed as if they were.
         for (const char* amount : {"922337203685477.5807", "-922337203685477.5808", "-0", "0.00005", "1e14"}) {
             typeOver(w, "txtName", amount);
             typeOver(w, "txtBenefits", amount);
             typeOver(w, "txtCosts", amount);
             click(&w, "butAdd");
         }
     }},
    {"loan",
     [](DocumentWindow& w, ScriptedDialogs&) {
         typeOver(w, "txtLoan", "922337203685477.5807");
         typeOver(w, "txtInterest", " 1e400 ");
         typeOver(w, "txtYears", "2730.5", true);
     }},
};

// A kind that gains files is covered here as soon as it has a row above.
TEST(SavedFile, EveryKindWithFilesHasARowHere)
{
    for (const DocKindInfo& info : documentKinds()) {
        const bool covered = std::any_of(std::begin(kKinds), std::end(kKinds),
                                         [&](const SavableKind& kind) { return kind.kind == info.kind; });
        // Works in both directions: a kind with files but no row fails, and so does a row for a
        // kind that has no files.
        EXPECT_EQ(covered, info.fileKind.has_value()) << info.caption;
    }
}

// Saves, opens the result in a second window and saves again; both files must be equal byte for
// byte. Comparing files avoids having to know which of the extreme entries a window refused.
TEST(SavedFile, OpensAgainToWhatWasSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ExtremeFill& fill : kExtremeFills) {
        SCOPED_TRACE(fill.kind);
        const SavableKind& kind = kindNamed(fill.kind);
        ScriptedDialogs dialogs;
        std::unique_ptr<DocumentWindow> window = create(kind, dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        fill.fill(*window, dialogs);

        const QString first = dir.filePath(QStringLiteral("first.tvm"));
        dialogs.clearCalls();
        dialogs.answerSaveFile(first);
        window->miSave();
        EXPECT_TRUE(dialogs.messages().empty());
        const QByteArray saved = bytesIfAny(first);
        // Without this check, two saves that both gave nothing would compare as equal and the test
        // would prove nothing.
        ASSERT_FALSE(saved.isEmpty());

        // A second set of dialogs keeps the answers and messages of the two windows apart.
        ScriptedDialogs again;
        std::unique_ptr<DocumentWindow> opened = create(kind, again);
        opened->miOpen(first);
        const QString second = dir.filePath(QStringLiteral("second.tvm"));
        again.answerSaveFile(second);
        opened->miSave();
        EXPECT_EQ(bytesIfAny(second), saved);
        // Shows that the second save did ask for a name and took the queued one, so the bytes just
        // compared came from this save.
        EXPECT_TRUE(again.allAnswersUsed());
    }
}

// ---- Open only reads

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = std::make_unique<frmMain>(dialogs);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override
    {
        // The main window is destroyed while the dialogs it uses are still alive.
        main.reset();
        // Objects marked with deleteLater wait for an event loop, and none runs between tests.
        // Sending the deferred deletes here ends them before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void open(const QString& path)
    {
        // Starts the call list anew, so that the file question is call 0 and a message that
        // follows it is call 1. The tests below count on these positions.
        dialogs.clearCalls();
        dialogs.answerOpenFile(path);
        main->runCommand(Command::Open);
    }
    int windowCount() const { return static_cast<int>(main->mdiArea()->subWindowList().size()); }

    ScriptedDialogs dialogs;
    std::unique_ptr<frmMain> main;
};

// Tries each kind with a good and a broken file, first through the main window and then straight
// through a window's own miOpen, and compares the file after both.
TEST_F(MainWindow, OpenNeverChangesTheFileItReads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SavableKind& kind : kKinds) {
        for (const bool broken : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (broken ? ", broken body" : ", as saved"));
            // The last digit is 0 for the good file and 1 for the broken one, so the names differ
            // for each round of the loops.
            const QString path = dir.filePath(QStringLiteral("%1%2.tvm").arg(int(kind.kind)).arg(broken));
            writeBytes(path, broken ? kind.broken : kind.saved);
            ageFile(path);
            // An ordinary user can't even open this file for writing, so a reader that asks for
            // write access would fail to open it. For the superuser the comparison of states still
            // shows a write.
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            const FileState before = FileState::of(path);
            const QStringList entries = entriesOf(dir.path());

            const std::int16_t counter = main->documents().counter(kind.kind);
            open(path);
            // A file as saved opens; a window that refused its file does not
            // stay, nor keep its number.
            const bool opened = main->documents().windowWithFile(path) != nullptr;
            // A file as saved has to open. For a broken body both outcomes are accepted here, and
            // the next line checks that the counter fits the one that happened.
            EXPECT_TRUE(opened || broken);
            EXPECT_EQ(main->documents().counter(kind.kind), counter + (opened ? 1 : 0));
            EXPECT_TRUE(FileState::of(path) == before);

            ScriptedDialogs own;
            std::unique_ptr<DocumentWindow> window = create(kind, own);
            window->miOpen(path);
            EXPECT_TRUE(FileState::of(path) == before);
            // Opening may not leave anything beside the file either, such as a lock or a backup.
            EXPECT_EQ(entriesOf(dir.path()), entries);
        }
    }
}

// ---- Hostile files

constexpr qint64 kHugeSize = 100 * 1024 * 1024;

// A reader stuck opening a named pipe waits for a writer: after two seconds
// this comes by as one and leaves at once, so such a fault fails the test
// (too slow) instead of hanging it.
class PipeWatchdog {
public:
    // The thread starts as soon as thread_ is constructed, so that member has to stay declared
    // last: watch() uses path_ and stop_, which must exist by then.
    explicit PipeWatchdog(const QString& path)
        : path_(QFile::encodeName(path).toStdString()),
          thread_([this] { watch(); })
    { }
    ~PipeWatchdog()
    {
        // The flag is set before the join, or the join would wait forever. The thread looks at it
        // about every 20 ms, a delay that counts towards the time the caller measures.
        stop_ = true;
        thread_.join();
    }

private:
    void watch()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!stop_) {
            // Past the deadline the visit is repeated on each round, because a reader may open the
            // pipe more than once.
            if (std::chrono::steady_clock::now() > deadline) {
                const auto st = statOf(QFile::decodeName(path_.c_str()));
                // Checked so that an ordinary file under test is not opened for writing by the
                // watchdog itself.
                if (st && S_ISFIFO(st->st_mode)) {
                    // Without O_NONBLOCK this open would wait for a reader and the destructor
                    // would hang in its join. With it, the open fails at once if nobody is
                    // reading; otherwise it releases the reader, which finds the end of the file
                    // after the close.
                    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string path_;
    // Written by the test's thread and read by the watching one, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class HostileFiles : public MainWindow {
protected:
    // The files are made once for the whole group, because writing 100 MB for each test would be
    // slow. The tests share them and must therefore leave them as they are.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        ASSERT_TRUE(folder->isValid());
        // 100 MB of text without a line end.
        QFile huge(path("huge.tvm"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        const QByteArray chunk(1024 * 1024, 'A');
        for (qint64 written = 0; written < kHugeSize; written += chunk.size())
            ASSERT_EQ(huge.write(chunk), chunk.size());
        // Closed before the files are aged: data still buffered would otherwise be written later
        // and set a new modification time.
        huge.close();
        // Every byte value, line ends among them.
        QByteArray binary;
        // 37 is odd, so 256 steps in a row give each byte value once. k / 256 shifts the next run
        // by one: k = 0 gives 0 and k = 256 gives 1. The 4096 bytes are 16 such runs.
        for (int k = 0; k < 4096; ++k)
            binary.append(static_cast<char>((k * 37 + k / 256) & 0xFF));
        writeBytes(path("binary.tvm"), binary);
        writeBytes(path("empty.tvm"), QByteArray());
        // A named pipe that nobody writes to.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.tvm")).constData(), 0600), 0);
        // A right tag, then 100 MB of nothing (a sparse file).
        for (const SavableKind& kind : kKinds) {
            QFile tagged(taggedHuge(kind));
            ASSERT_TRUE(tagged.open(QIODevice::WriteOnly));
            // The 2 takes in the carriage return and the line feed. For the loan kind the return
            // is at index 6, so 8 bytes are kept: the tag line and nothing of the body.
            tagged.write(kind.saved.left(kind.saved.indexOf('\r') + 2));
            // Growing the file this way adds zero bytes that need not take up disk space, so a
            // huge file for each kind costs little.
            ASSERT_TRUE(tagged.resize(kHugeSize));
        }
        // Comes last, since writing to a file after ageing it would undo the old time.
        for (const QString& name : folderEntries())
            ageFile(path(name));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    static QString path(const QString& name) { return folder->filePath(name); }
    static QString path(const char* name) { return path(QString::fromLatin1(name)); }
    static QString taggedHuge(const SavableKind& kind)
    {
        return path(QStringLiteral("tagged-%1.tvm").arg(QString::fromLatin1(kind.name).remove(u' ')));
    }
    static QStringList folderEntries() { return entriesOf(folder->path()); }

    // Runs the open, checks that it was quick, read little and left the file as it was.
    template <typename Action> void expectQuickAndReadOnly(const QString& file, Action&& action)
    {
        // Taken without the contents, and before the byte count starts, so that the check doesn't
        // add to what it measures.
        const FileState before = FileState::of(file, false);
        const long long readBefore = bytesReadSoFar();
        QElapsedTimer timer;
        timer.start();
        {
            const PipeWatchdog watchdog(file);
            action();
        }
        // Read after the watchdog has been joined. A reader freed by it has waited about two
        // seconds and so fails the limit of one second below.
        const qint64 elapsed = timer.elapsed();
        const long long read = bytesReadSoFar() - readBefore;
        EXPECT_LT(elapsed, 1000) << "ms";
        // The count covers the whole process, so there is room for what else is read meanwhile,
        // yet 2 MB is far below the 100 MB of the huge files.
        EXPECT_LT(read, 2 * 1024 * 1024) << "bytes read";
        EXPECT_TRUE(FileState::of(file, false) == before);
    }

    // Set by SetUpTestSuite and freed by TearDownTestSuite. The path functions read it without a
    // check, so they can't be used outside that span.
    static inline QTemporaryDir* folder = nullptr;
};

TEST_F(HostileFiles, MainWindowAnswersAtOnce)
{
    // A file that can be read but is no analysis is not a valid file; one
    // that cannot be opened is named with the reason, and never opened.
    const QString notValid = QStringLiteral("Not a valid TIMEVAL file: %1");
    const QString notOrdinary =
        QStringLiteral("%1 is not an ordinary file (a device or a pipe), so it can not be opened.");
    const struct {
        QString file;
        QString text;
        MessageIcon icon;
    } answers[] = {
        {path("huge.tvm"), notValid.arg(path("huge.tvm")), MessageIcon::Information},
        {path("binary.tvm"), notValid.arg(path("binary.tvm")), MessageIcon::Information},
        {path("empty.tvm"), notValid.arg(path("empty.tvm")), MessageIcon::Information},
        {path("pipe.tvm"), notOrdinary.arg(path("pipe.tvm")), MessageIcon::Warning},
        {QStringLiteral("/dev/zero"), notOrdinary.arg(QStringLiteral("/dev/zero")), MessageIcon::Warning},
        {folder->path(), QStringLiteral("%1 is a folder, not a file.").arg(folder->path()), MessageIcon::Warning},
    };
    for (const auto& answer : answers) {
        const QString& file = answer.file;
        SCOPED_TRACE(file.toStdString());
        expectQuickAndReadOnly(file, [&] { open(file); });
        const auto& calls = dialogs.calls();
        // The file question and one message. The whole text is compared next, so a change of
        // wording in the program has to be made here too.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].kind, Kind::Message);
        EXPECT_EQ(calls[1].text, answer.text);
        EXPECT_EQ(calls[1].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(calls[1].icon, answer.icon);
        // A refused file may leave neither a window nor a used number. Since nothing in this test
        // opens, the counters stay at 0 throughout.
        EXPECT_EQ(windowCount(), 0);
        for (const SavableKind& kind : kKinds)
            EXPECT_EQ(main->documents().counter(kind.kind), 0);
    }
}

// What a window says when its own miOpen is given the file, without the main window's checks
// before it. The wording and icon differ from kind to kind, so they are listed row by row.
struct OwnAnswer {
    const char* file;
    const char* kind;
    const char* text; // %1: the file's path; null: the window says nothing
    MessageIcon icon;
};

const OwnAnswer kOwnAnswers[] = {
    {"huge.tvm", "cash flow", "The file is too large to be a cash flow analysis file.", MessageIcon::Information},
    {"binary.tvm", "cash flow", "Not an TIMEVAL Cash Flow Save File", MessageIcon::Information},
    {"empty.tvm", "cash flow", "Not an TIMEVAL Cash Flow Save File", MessageIcon::Information},
    {"pipe.tvm", "cash flow", "The file could not be read.", MessageIcon::Information},
    {"huge.tvm", "depreciation", "Cannot read the file %1", MessageIcon::Warning},
    {"binary.tvm", "depreciation", nullptr, MessageIcon::None},
    {"empty.tvm", "depreciation", nullptr, MessageIcon::None},
    {"pipe.tvm", "depreciation", "Cannot read the file %1", MessageIcon::Warning},
    {"huge.tvm", "replacement",
     "The file %1 can not be opened, or is too large to be a Replacement Analysis Save File.", MessageIcon::Warning},
    {"binary.tvm", "replacement", "Not an TIMEVAL Replacement Analysis Save File", MessageIcon::Information},
    {"empty.tvm", "replacement", "Not an TIMEVAL Replacement Analysis Save File", MessageIcon::Information},
    {"pipe.tvm", "replacement",
     "The file %1 can not be opened, or is too large to be a Replacement Analysis Save File.", MessageIcon::Warning},
    {"huge.tvm", "rate of return",
     "The file %1 can not be opened, or is too large to be a Rate of Return Evaluation Save File.",
     MessageIcon::Warning},
    {"binary.tvm", "rate of return", "Not an TIMEVAL Rate of Return Evaluation Save File", MessageIcon::Information},
    {"empty.tvm", "rate of return", "Not an TIMEVAL Rate of Return Evaluation Save File", MessageIcon::Information},
    {"pipe.tvm", "rate of return",
     "The file %1 can not be opened, or is too large to be a Rate of Return Evaluation Save File.",
     MessageIcon::Warning},
    {"binary.tvm", "benefit cost", "Not an TIMEVAL Benefit Cost Analysis Save File", MessageIcon::Information},
    {"pipe.tvm", "benefit cost",
     "The file %1 can not be opened, or is too large to be a Benefit Cost Analysis Save File.", MessageIcon::Warning},
    {"empty.tvm", "loan", "Not an TIMEVAL Loan Analysis Save File", MessageIcon::Information},
    {"huge.tvm", "loan", "The file %1 can not be opened, or is too large to be a Loan Analysis Save File.",
     MessageIcon::Warning},
};

// firstCall is the number of calls expected before the message: 0 when miOpen is called directly,
// 1 when the main window asked for the file first. A null text means that no call may follow
// those.
void expectOneAnswer(const ScriptedDialogs& dialogs, std::size_t firstCall, const char* text, MessageIcon icon,
                     const QString& file)
{
    const auto& calls = dialogs.calls();
    if (!text) {
        EXPECT_EQ(calls.size(), firstCall);
        return;
    }
    ASSERT_EQ(calls.size(), firstCall + 1);
    const auto& message = calls[firstCall];
    EXPECT_EQ(message.kind, Kind::Message);
    QString expected = QString::fromLatin1(text);
    // QString::arg warns when there is no place marker to fill, and some of the texts don't name
    // the file.
    if (expected.contains(QStringLiteral("%1")))
        expected = expected.arg(file);
    EXPECT_EQ(message.text, expected);
    EXPECT_EQ(message.title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(message.icon, icon);
}

TEST_F(HostileFiles, EachWindowAnswersInItsOwnWordsAndKeepsItsData)
{
    QTemporaryDir saves;
    ASSERT_TRUE(saves.isValid());
    for (const OwnAnswer& answer : kOwnAnswers) {
        SCOPED_TRACE(std::string(answer.kind) + " window, " + answer.file);
        const SavableKind& kind = kindNamed(answer.kind);
        ScriptedDialogs own;
        // The window is filled first, so the test can tell whether a refused file wiped or changed
        // what was already there.
        std::unique_ptr<DocumentWindow> window = newFilledWindow(kind, own);
        const QString file = path(answer.file);
        expectQuickAndReadOnly(file, [&] { window->miOpen(file); });
        expectOneAnswer(own, 0, answer.text, answer.icon, file);
        expectSavesAsBefore(*window, own, kind, saves.filePath(QStringLiteral("kept.tvm")));
    }
}

// The right tag gets the file past the main window's choice of kind, so the refusal comes from the
// window of that kind. Texts and icons are those the kind gives for a file that is too large.
TEST_F(HostileFiles, AHugeFileWithTheRightTagIsRefusedByItsKindAndLeavesNoWindow)
{
    const char* const texts[] = {
        "The file is too large to be a cash flow analysis file.",
        "Cannot read the file %1",
        "The file %1 can not be opened, or is too large to be a Replacement Analysis Save File.",
        "The file %1 can not be opened, or is too large to be a Rate of Return Evaluation Save File.",
        "The file %1 can not be opened, or is too large to be a Benefit Cost Analysis Save File.",
        "The file %1 can not be opened, or is too large to be a Loan Analysis Save File.",
    };
    const MessageIcon icons[] = {MessageIcon::Information, MessageIcon::Warning, MessageIcon::Warning,
                                 MessageIcon::Warning,     MessageIcon::Warning, MessageIcon::Warning};
    // Compares the number of entries and not their order; a row moved in kKinds has to be moved
    // here by hand.
    static_assert(std::size(texts) == std::size(kKinds) && std::size(icons) == std::size(kKinds));
    for (std::size_t k = 0; k < std::size(kKinds); ++k) {
        SCOPED_TRACE(kKinds[k].name);
        const QString file = taggedHuge(kKinds[k]);
        expectQuickAndReadOnly(file, [&] { open(file); });
        EXPECT_EQ(main->documents().counter(kKinds[k].kind), 0);
        // Call 0 is the main window's question for the file, so the refusal is expected as call 1,
        // and a further message would fail the count.
        expectOneAnswer(dialogs, 1, texts[k], icons[k], file);
    }
    EXPECT_EQ(windowCount(), 0);
}

} // namespace
} // namespace tv::test
