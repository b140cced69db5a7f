/*
 * Exercises file reading and saving against the real file system, along with the conversions
 * between QString and bytes that they rest on. The tests that create files do so in a
 * QTemporaryDir of their own, so no test depends on what another left behind. Reads report failure
 * through an empty optional or a failure code, saves through a message that is empty on success.
 * Several tests use POSIX calls directly, to make names, pipes and permissions that Qt would not
 * produce.
 */
#include <chrono>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIO.h"
#include "support/FileHelpers.h"

using namespace tv;
using test::readBytes;
using test::writeBytes;

TEST(FileIO, LatinOneText)
{
    // One character becomes one byte here: the accented e is two bytes in the UTF-8 source but the
    // single byte E9 in the file.
    EXPECT_EQ(toFileText(QString::fromUtf8("caf\u00e9 10")), std::string("caf\xe9 10"));
    // The euro sign has no place in Latin-1, so it turns into one question mark instead of failing
    // the conversion.
    EXPECT_EQ(toFileText(QString::fromUtf8("5 \u20ac")), "5 ?");
    std::string all;
    // The counter is an int because a char could never reach 256 and the loop would not end. Zero
    // is left out, so the round trip covers 1 to 255.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(toFileText(fromFileText(all)), all);
    // Guards against sign extension: where char is signed, E9 is negative, and a plain widening
    // would give FFE9 instead of 00E9.
    EXPECT_EQ(fromFileText("\xe9").at(0), QChar(0xe9));
}

TEST(FileIO, FirstLineEndsAtALineEndAfterAByteOrderMark)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        std::string content;
        // An empty optional means that there is no first line to give, while an empty string means
        // that the file begins with a line end.
        std::optional<std::string> first;
    };
    // CR LF, a lone CR and a lone LF each end the line, and neither they nor a leading byte order
    // mark are part of the result. A file with nothing after the mark counts as empty, like one of
    // zero bytes.
    const Case cases[] = {
        {"[Cash Flow]\r\n10\r\n", "[Cash Flow]"},
        {"[Cash Flow]\r10\r", "[Cash Flow]"},
        {"[Cash Flow]\n10\n", "[Cash Flow]"}, // as other programs write them
        {"\xEF\xBB\xBF[Cash Flow]\r\n10\r\n", "[Cash Flow]"},
        {"\xEF\xBB\xBF[Loan]\n1000\n", "[Loan]"},
        {"\xEF\xBB\xBF[Loan]", "[Loan]"},
        {"\xEF\xBB\xBF", std::nullopt},
        {"[Replacement]", "[Replacement]"}, // no line end: all of it
        {"\r\n[Cash Flow]\r\n", ""},
        {"", std::nullopt},
    };
    // Gives each case a file of its own (f0.tvm, f1.tvm and so on), so no content can carry over
    // from the case before.
    int n = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString("f%1.tvm").arg(n++));
        writeBytes(path, QByteArray::fromStdString(c.content));
        EXPECT_EQ(readFirstLineOfFile(path), c.first) << c.content;
    }
    EXPECT_EQ(readFirstLineOfFile(dir.filePath("missing.tvm")), std::nullopt);
    EXPECT_EQ(readFirstLineOfFile(dir.path()), std::nullopt);
}

TEST(FileIO, ANameThatIsNotUtf8KeepsItsBytesAndIsRead)
{
    // Covers plain ASCII, valid UTF-8, stray bytes, sequences cut short and an encoded surrogate.
    // Whatever QString a name becomes, turning it back must give the very same bytes, or the file
    // could no longer be reached.
    const QByteArray names[] = {"plain.tvm", "caf\xc3\xa9.tvm",  "caf\xe9.tvm", "\xff\xfe.tvm",
                                "a\xc3.tvm", "\xed\xb3\xa9.tvm", "\xe2\x82.tvm"};
    for (const QByteArray& name : names)
        EXPECT_EQ(fileNameBytes(fileNameFromBytes(name)), name) << name.toHex().constData();
    // A valid name is what Qt makes of it.
    EXPECT_EQ(fileNameFromBytes("caf\xc3\xa9.tvm"), QFile::decodeName("caf\xc3\xa9.tvm"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name is put together as bytes, because a lone E9 is not valid UTF-8 and would be lost on
    // the way through an ordinary QString.
    const QByteArray path = QFile::encodeName(dir.path()) + "/caf\xe9.tvm";
    // The file is made with open rather than QFile, so that the bytes on disk do not depend on the
    // conversion under test.
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "[Loan]\n1000\n", 12), 12);
    ::close(fd);
    const QString name = fileNameFromBytes(path);
    EXPECT_EQ(openProblem(name), QString());
    EXPECT_EQ(readFirstLineOfFile(name), "[Loan]");
    const WholeFile whole = readWholeFile(name);
    EXPECT_TRUE(whole);
    EXPECT_EQ(whole.bytes, "[Loan]\n1000\n");
    // The file holds 12 bytes, one more than the limit of 11, so it is refused whole and not cut.
    EXPECT_EQ(readWholeFile(name, 11).failure, WholeFile::Failure::TooLarge);
    // Qt's own reading of the name reaches another file, which is not there.
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(path)));

    const QString gone = fileNameFromBytes(QFile::encodeName(dir.path()) + "/gon\xe9.tvm");
    // Only the two ends of the message are compared, since the name between them holds a byte that
    // has no plain display form.
    EXPECT_TRUE(openProblem(gone).startsWith(QStringLiteral("The file "))) << openProblem(gone).toStdString();
    EXPECT_TRUE(openProblem(gone).endsWith(QStringLiteral(" can not be found.")));
    EXPECT_EQ(readWholeFile(gone).failure, WholeFile::Failure::Unreadable);
    EXPECT_EQ(readFirstLineOfFile(gone), std::nullopt);
    const QString folder = fileNameFromBytes(QFile::encodeName(dir.path()) + "/f\xe9");
    // The folder is created from the converted name, so this step also relies on fileNameBytes
    // giving back the original bytes.
    ASSERT_EQ(::mkdir(fileNameBytes(folder).constData(), 0755), 0);
    EXPECT_TRUE(openProblem(folder).endsWith(QStringLiteral(" is a folder, not a file.")));
    EXPECT_EQ(readWholeFile(folder).failure, WholeFile::Failure::NotOrdinaryFile);
}

TEST(FileIO, FirstLineReadsNoFurtherThanTheLimit)
{
    QTemporaryDir dir;
    const QString exact = dir.filePath("exact");
    writeBytes(exact, "0123456789\r\nrest");
    // The limit counts the characters before the line end, not the line end itself: ten fit a
    // limit of 10. With 9 the answer is nothing at all, never a shortened line.
    EXPECT_EQ(readFirstLineOfFile(exact, 10), "0123456789");
    EXPECT_EQ(readFirstLineOfFile(exact, 9), std::nullopt);

    const QString shortFile = dir.filePath("short");
    writeBytes(shortFile, "0123456789");
    EXPECT_EQ(readFirstLineOfFile(shortFile, 10), "0123456789");
    EXPECT_EQ(readFirstLineOfFile(shortFile, 9), std::nullopt);

    // 100 MB without a line end (sparse, so cheap to make) answers at once.
    const QString huge = dir.filePath("huge");
    {
        // The inner block closes the file before it is read. Resizing sets the length to 104857600
        // bytes without writing that much data.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(100LL << 20));
    }
    const auto start = std::chrono::steady_clock::now();
    // A short file without a line end is returned whole, so getting nothing here shows that the
    // default limit stopped the search.
    EXPECT_EQ(readFirstLineOfFile(huge), std::nullopt);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 200);
}

// The whole file, or why it could not be had, so a window can say so without
// asking the file system again.
TEST(FileIO, WholeFileWithLimitSaysWhyItFailed)
{
    using F = WholeFile::Failure;
    QTemporaryDir dir;
    const QString path = dir.filePath("a.tvm");
    // This content is 24 bytes long (13 + 4 + 7), which is why a limit of 24 passes below and 23
    // does not.
    writeBytes(path, "[Cash Flow]\r\n10\r\n-1000\r\n");
    writeBytes(dir.filePath("empty"), "");
    const QString pipe = dir.filePath("pipe.tvm");
    // Opening a pipe for reading blocks until some process opens it for writing. None does here,
    // so a reader that opened it first and checked afterwards would hang the test.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    struct Case {
        QString path;
        qint64 maxBytes;
        F failure;
        std::string bytes;
    };
    // The limit is inclusive, so an empty file passes even with 0, and a negative limit refuses
    // the file. Every failing row expects empty bytes, as no part of the content may be handed out
    // with a failure.
    const Case cases[] = {
        {path, 16 << 20, F::None, "[Cash Flow]\r\n10\r\n-1000\r\n"},
        {path, 24, F::None, "[Cash Flow]\r\n10\r\n-1000\r\n"},
        {dir.filePath("empty"), 0, F::None, ""},
        {path, 23, F::TooLarge, ""},
        {path, -1, F::TooLarge, ""},
        {dir.filePath("missing"), 16 << 20, F::Unreadable, ""},
        {dir.path(), 16 << 20, F::NotOrdinaryFile, ""},
        {pipe, 16 << 20, F::NotOrdinaryFile, ""}, // never opened: it could wait for ever
        {QStringLiteral("/dev/zero"), 16 << 20, F::NotOrdinaryFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " at most " + std::to_string(c.maxBytes));
        const WholeFile file = readWholeFile(c.path, c.maxBytes);
        EXPECT_EQ(file.failure, c.failure);
        EXPECT_EQ(file.bytes, c.bytes);
        EXPECT_EQ(static_cast<bool>(file), c.failure == F::None);
    }
}

TEST(FileIO, LineTooLongMessageNamesTheFileAndTheLine)
{
    // The caller supplies only the middle of the sentence; the function adds the file's name in
    // front and the closing words about the box.
    EXPECT_EQ(lineTooLongMessage(QStringLiteral("/data/cash.tvm"), "line 4 is longer than 32767 characters"),
              QStringLiteral("The file %1 was not opened: line 4 is longer than 32767 characters, the most a box "
                             "can hold.")
                  .arg(QDir::toNativeSeparators(QStringLiteral("/data/cash.tvm"))));
}

// A path longer than a box shows well keeps its start and its file's name;
// a usual one is shown whole.
TEST(FileIO, LongPathsAreShortenedInTheirMessages)
{
    const QString usual = QStringLiteral("/no/such/folder/loan.tvm");
    EXPECT_EQ(openProblem(usual), QStringLiteral("The file /no/such/folder/loan.tvm can not be found."));

    const QString longest = QStringLiteral("/no/such/") + QString(4000, u'x') + QStringLiteral("/loan.tvm");
    // The path has 4018 characters (9 + 4000 + 9). Shown are the first 39, an ellipsis and the
    // last 120, 160 in all, so the end still holds the whole of /loan.tvm.
    const QString shown = longest.left(39) + QChar(0x2026) + longest.right(120);
    EXPECT_EQ(openProblem(longest), QStringLiteral("The file ") + shown + QStringLiteral(" can not be found."));
    const QString failure = saveFileSafely(longest, "[Cash Flow]\r\n");
    EXPECT_TRUE(failure.startsWith(QStringLiteral("The file could not be saved: ") + shown + QStringLiteral("\n")))
        << failure.toStdString();
    // The opening words, the shortened path and the line break take 29 + 160 + 1 = 190 characters.
    // The bound would be broken if the reason after them repeated the full path.
    EXPECT_LT(failure.size(), 400);
}

TEST(FileIO, SaveWritesExactBytesAndReplacesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.tvm");
    EXPECT_EQ(saveFileSafely(path, "[Cash Flow]\r\n10\r\n"), "");
    EXPECT_EQ(readBytes(path), "[Cash Flow]\r\n10\r\n");
    EXPECT_EQ(saveFileSafely(path, "[Depreciation]\r\nSL\r\n"), "");
    EXPECT_EQ(readBytes(path), "[Depreciation]\r\nSL\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.tvm"}); // no leftovers
}

TEST(FileIO, FailedSaveExplainsAndLeavesEverythingAsItWas)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString inFolder = folder + "/old.tvm";
    writeBytes(inFolder, "[Cash Flow]\r\n10\r\n");

    // Each target fails for another reason: a folder in the way, a missing parent folder, a device
    // that reports no space on every write, and an empty name.
    const QString targets[] = {folder, dir.filePath("no/such/folder/a.tvm"), QStringLiteral("/dev/full"), ""};
    for (const QString& target : targets) {
        const QString message = saveFileSafely(target, "new content\r\n");
        EXPECT_TRUE(message.startsWith("The file could not be saved: " + QDir::toNativeSeparators(target) + "\n"))
            << message.toStdString();
        // The message must be longer than its fixed words plus the path, which means that some
        // reason follows the line break.
        EXPECT_GT(message.size(), QString("The file could not be saved: \n").size() + target.size());
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(readBytes(inFolder), "[Cash Flow]\r\n10\r\n");
    // A save that moved a new file over the target would turn the device into an ordinary file
    // when run with enough rights.
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"old.tvm"});
}

TEST(FileIO, SaveIntoReadOnlyFolderFails)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    QTemporaryDir dir;
    const QString folder = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(folder));
    // The file itself stays writable and only its folder is locked, so the failure comes from what
    // saving has to do in the folder.
    const QString path = folder + "/old.tvm";
    writeBytes(path, "[Replacement]\r\nold\r\n");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const QString message = saveFileSafely(path, "new\r\n");
    // Write permission comes back before the checks, because QTemporaryDir can not delete the file
    // from a folder that is locked.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(message.startsWith("The file could not be saved: ")) << message.toStdString();
    EXPECT_EQ(readBytes(path), "[Replacement]\r\nold\r\n");
}
