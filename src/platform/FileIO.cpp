#include "platform/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/AnalysisFile.h"
#include "platform/QuotedText.h"

namespace tv {

namespace {

constexpr qint64 kChunk = 64 * 1024;

constexpr char16_t kFirstByteSurrogate = 0xDC80;
constexpr char16_t kLastByteSurrogate = 0xDCFF;

bool holdsRawBytes(const QString& name)
{
    return std::any_of(name.begin(), name.end(),
                       [](QChar c) { return c.unicode() >= kFirstByteSurrogate && c.unicode() <= kLastByteSurrogate; });
}

// What the reading functions need to know of a name before opening it.
struct Facts {
    bool exists = false;
    bool isDir = false;
    bool isFile = false;
    qint64 size = 0;
};

Facts factsOf(const QString& name)
{
    Facts facts;
#ifdef Q_OS_UNIX
    // Qt cannot reach a name that is not valid UTF-8; the system can.
    if (holdsRawBytes(name)) {
        struct stat st { };
        if (::stat(fileNameBytes(name).constData(), &st) != 0)
            return facts;
        facts.exists = true;
        facts.isDir = S_ISDIR(st.st_mode);
        facts.isFile = S_ISREG(st.st_mode);
        facts.size = st.st_size;
        return facts;
    }
#endif
    const QFileInfo info(name);
    facts.exists = info.exists();
    facts.isDir = info.isDir();
    facts.isFile = info.isFile();
    facts.size = info.size();
    return facts;
}

// Opens `name` into `file` for reading, by its bytes when Qt cannot name it.
bool openReadOnly(QFile& file, const QString& name)
{
#ifdef Q_OS_UNIX
    if (holdsRawBytes(name)) {
        const int fd = ::open(fileNameBytes(name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        return true;
    }
#endif
    file.setFileName(name);
    return file.open(QIODevice::ReadOnly);
}

bool openForReading(QFile& file, const QString& name)
{
    // Only an ordinary file: opening a named pipe waits for a writer that may
    // never come, and a device may never end.
    const Facts facts = factsOf(name);
    if (!facts.exists || !facts.isFile)
        return false;
    return openReadOnly(file, name);
}

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("The file could not be saved: %1\n%2")
        .arg(shownPathText(QDir::toNativeSeparators(path)), reason);
}

#ifdef Q_OS_UNIX
// Writes all of `bytes` to `fd`; false with errno set when a write fails.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The safe save for a name Qt cannot reach (not valid UTF-8): the same
// temporary file and rename as QSaveFile, done on the name's own bytes so the
// file saved is the file opened.
QString saveByBytes(const QString& path, const std::string& bytes)
{
    const QByteArray target = fileNameBytes(path);
    struct stat st { };
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return failure(path, QStringLiteral("That name belongs to a folder."));
    if (exists && !S_ISREG(st.st_mode))
        return failure(path, QStringLiteral("That name does not belong to an ordinary file."));

    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return failure(path, qt_error_string(errno));
    // mkstemp makes the file private; the saved file keeps the rights the old
    // one had, or gets those a new file gets.
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    auto dropped = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failure(path, qt_error_string(error));
    };
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0)
        return dropped(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failure(path, qt_error_string(error));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failure(path, qt_error_string(error));
    }
    return QString();
}
#endif

} // namespace

QString fileNameFromBytes(const QByteArray& bytes)
{
    QString plain = QFile::decodeName(bytes);
    if (QFile::encodeName(plain) == bytes)
        return plain;
    QString name;
    name.reserve(bytes.size());
    qsizetype k = 0;
    while (k < bytes.size()) {
        // The longest valid UTF-8 character starting here, if any.
        const auto lead = static_cast<unsigned char>(bytes[k]);
        const qsizetype length = lead < 0x80                   ? 1
                                 : lead >= 0xC2 && lead < 0xE0 ? 2
                                 : lead >= 0xE0 && lead < 0xF0 ? 3
                                 : lead >= 0xF0 && lead < 0xF5 ? 4
                                                               : 0;
        if (length > 0 && k + length <= bytes.size()) {
            const QByteArray character = bytes.mid(k, length);
            const QString decoded = QString::fromUtf8(character);
            if (decoded.toUtf8() == character && !decoded.contains(QChar::ReplacementCharacter)) {
                name += decoded;
                k += length;
                continue;
            }
        }
        name += QChar(static_cast<char16_t>(0xDC00 + lead));
        ++k;
    }
    return name;
}

QByteArray fileNameBytes(const QString& name)
{
    if (!holdsRawBytes(name))
        return QFile::encodeName(name);
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char16_t c = name[k].unicode();
        if (c >= kFirstByteSurrogate && c <= kLastByteSurrogate) {
            bytes += name.mid(start, k - start).toUtf8();
            bytes += static_cast<char>(c - 0xDC00);
            start = k + 1;
        }
    }
    bytes += name.mid(start).toUtf8();
    return bytes;
}

std::string toFileText(const QString& text)
{
    // toLatin1 already turns characters outside Latin-1 into '?'.
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString fromFileText(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString analysisFileFilter()
{
    return QString::fromLatin1(kAnalysisFileFilter.data(), static_cast<qsizetype>(kAnalysisFileFilter.size()));
}

std::optional<std::string> readFirstLineOfFile(const QString& path, qint64 maxBytes)
{
    if (maxBytes < 0)
        return std::nullopt;
    QFile file;
    if (!openForReading(file, path))
        return std::nullopt;

    // Read one byte past the limit so a line end standing right after a line of
    // exactly maxBytes is still seen.
    const qint64 limit = maxBytes + 1;
    std::string content;
    char buffer[kChunk];
    while (static_cast<qint64>(content.size()) < limit) {
        const qint64 want = std::min<qint64>(kChunk, limit - static_cast<qint64>(content.size()));
        const qint64 got = file.read(buffer, want);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break; // end of file
        const size_t start = content.size();
        content.append(buffer, static_cast<size_t>(got));
        const size_t end = content.find_first_of("\r\n", start);
        if (end != std::string::npos) {
            content.resize(end + 1);
            return firstAnalysisLine(content);
        }
    }
    if (static_cast<qint64>(content.size()) > maxBytes)
        return std::nullopt; // no line end in reach
    // The file ends without a line end: all of it is the first line.
    return firstAnalysisLine(content);
}

namespace {

struct OpenProblem {
    enum class What {
        None,
        Missing,
        Folder,
        NotOrdinary,
        NoPermission,
        Unreadable,
    };
    What what = What::None;
    QString why; // the system's words, when Unreadable
};

OpenProblem openProblemOf(const QString& path)
{
    const Facts info = factsOf(path);
    if (!info.exists)
        return {OpenProblem::What::Missing, {}};
    if (info.isDir)
        return {OpenProblem::What::Folder, {}};
    if (!info.isFile)
        return {OpenProblem::What::NotOrdinary, {}};
    QFile file;
    errno = 0;
    if (!openReadOnly(file, path)) {
        // A name Qt cannot reach was opened by the system, which said why.
        const int systemError = errno;
        const bool byBytes = holdsRawBytes(path);
        if (byBytes ? systemError == EACCES : file.error() == QFileDevice::PermissionsError)
            return {OpenProblem::What::NoPermission, {}};
        return {OpenProblem::What::Unreadable,
                byBytes ? QString::fromLocal8Bit(std::strerror(systemError)) : file.errorString()};
    }
    return {};
}

} // namespace

QString openProblem(const QString& path)
{
    const QString name = shownPathText(QDir::toNativeSeparators(path));
    const OpenProblem problem = openProblemOf(path);
    switch (problem.what) {
    case OpenProblem::What::None:
        break;
    case OpenProblem::What::Missing:
        return QStringLiteral("The file %1 can not be found.").arg(name);
    case OpenProblem::What::Folder:
        return QStringLiteral("%1 is a folder, not a file.").arg(name);
    case OpenProblem::What::NotOrdinary:
        return QStringLiteral("%1 is not an ordinary file (a device or a pipe), so it can not be opened.").arg(name);
    case OpenProblem::What::NoPermission:
        return QStringLiteral("The file %1 can not be read: you have no permission to read it.").arg(name);
    case OpenProblem::What::Unreadable:
        return QStringLiteral("The file %1 can not be read: %2.").arg(name, problem.why);
    }
    return {};
}

QString openProblemReason(const QString& path)
{
    const OpenProblem problem = openProblemOf(path);
    switch (problem.what) {
    case OpenProblem::What::None:
        break;
    case OpenProblem::What::Missing:
        return QStringLiteral("not found");
    case OpenProblem::What::Folder:
        return QStringLiteral("a folder");
    case OpenProblem::What::NotOrdinary:
        return QStringLiteral("a device or a pipe");
    case OpenProblem::What::NoPermission:
        return QStringLiteral("no permission to read it");
    case OpenProblem::What::Unreadable:
        return QStringLiteral("can not be read: %1").arg(problem.why);
    }
    return {};
}

WholeFile readWholeFile(const QString& path, qint64 maxBytes)
{
    WholeFile whole;
    auto failed = [&whole](WholeFile::Failure failure) {
        whole.failure = failure;
        whole.bytes.clear();
        return whole;
    };
    if (maxBytes < 0)
        return failed(WholeFile::Failure::TooLarge);
    // Only an ordinary file: opening a named pipe waits for a writer that may
    // never come, and a device may never end.
    const Facts info = factsOf(path);
    if (!info.exists)
        return failed(WholeFile::Failure::Unreadable);
    if (!info.isFile)
        return failed(WholeFile::Failure::NotOrdinaryFile);
    if (info.size > maxBytes)
        return failed(WholeFile::Failure::TooLarge);
    QFile file;
    if (!openReadOnly(file, path))
        return failed(WholeFile::Failure::Unreadable);

    char buffer[kChunk];
    for (;;) {
        const qint64 got = file.read(buffer, kChunk);
        if (got < 0)
            return failed(WholeFile::Failure::Unreadable);
        if (got == 0)
            break;
        whole.bytes.append(buffer, static_cast<size_t>(got));
        if (static_cast<qint64>(whole.bytes.size()) > maxBytes)
            return failed(WholeFile::Failure::TooLarge); // grew while reading
    }
    return whole;
}

QString lineTooLongMessage(const QString& path, const std::string& reason)
{
    return QStringLiteral("The file %1 was not opened: %2, the most a box can hold.")
        .arg(shownPathText(QDir::toNativeSeparators(path)), QString::fromStdString(reason));
}

QString saveFileSafely(const QString& path, const std::string& bytes)
{
    if (path.trimmed().isEmpty())
        return failure(path, QStringLiteral("No file name was given."));
#ifdef Q_OS_UNIX
    if (holdsRawBytes(path))
        return saveByBytes(path, bytes);
#endif

    // The replacement is renamed over the old name. Only a regular file may be
    // replaced that way: a directory, a device or a pipe must stay what it is.
    const QFileInfo info(path);
    if (info.isDir())
        return failure(path, QStringLiteral("That name belongs to a folder."));
    if (info.exists() && !info.isFile())
        return failure(path, QStringLiteral("That name does not belong to an ordinary file."));

    // Unbuffered, so a write that fails fails here with its reason: a buffered
    // QSaveFile flushes when it commits, and a write error met there (a full
    // disk) is lost and the cut-off file renamed over the earlier one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(path, file.errorString());

    const qint64 size = static_cast<qint64>(bytes.size());
    qint64 done = 0;
    while (done < size) {
        const qint64 wrote = file.write(bytes.data() + done, size - done);
        if (wrote <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting(); // the temporary file is dropped, the old file stays
            return failure(path, reason);
        }
        done += wrote;
    }
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, file.errorString());
    return QString();
}

} // namespace tv
