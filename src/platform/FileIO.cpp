#include "platform/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/AnalysisFile.h"
#include "platform/QuotedText.h"

namespace tv {

namespace {

constexpr qint64 kChunk = 64 * 1024;

bool openForReading(QFile& file)
{
    // Only an ordinary file: opening a named pipe waits for a writer that may
    // never come, and a device may never end.
    const QFileInfo info(file.fileName());
    if (!info.exists() || !info.isFile())
        return false;
    return file.open(QIODevice::ReadOnly);
}

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("The file could not be saved: %1\n%2")
        .arg(shownPathText(QDir::toNativeSeparators(path)), reason);
}

} // namespace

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
    QFile file(path);
    if (!openForReading(file))
        return std::nullopt;

    // Read one byte past the limit so a CR standing right after a line of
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
        const size_t cr = content.find('\r', start);
        if (cr != std::string::npos) {
            content.resize(cr);
            return content;
        }
    }
    if (static_cast<qint64>(content.size()) > maxBytes)
        return std::nullopt; // no line end in reach
    if (content.empty())
        return std::nullopt;
    return content; // the file ends without a line end: all of it is the first line
}

QString openProblem(const QString& path)
{
    const QString name = shownPathText(QDir::toNativeSeparators(path));
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("The file %1 can not be found.").arg(name);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a file.").arg(name);
    if (!info.isFile())
        return QStringLiteral("%1 is not an ordinary file (a device or a pipe), so it can not be opened.").arg(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError)
            return QStringLiteral("The file %1 can not be read: you have no permission to read it.").arg(name);
        return QStringLiteral("The file %1 can not be read: %2.").arg(name, file.errorString());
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
    const QFileInfo info(path);
    if (!info.exists())
        return failed(WholeFile::Failure::Unreadable);
    if (!info.isFile())
        return failed(WholeFile::Failure::NotOrdinaryFile);
    if (info.size() > maxBytes)
        return failed(WholeFile::Failure::TooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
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

QString lineTooLongMessage(const std::string& reason)
{
    return QStringLiteral("The file was not opened: %1, the most a box can hold.").arg(QString::fromStdString(reason));
}

QString saveFileSafely(const QString& path, const std::string& bytes)
{
    if (path.trimmed().isEmpty())
        return failure(path, QStringLiteral("No file name was given."));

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
