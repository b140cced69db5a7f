#include "shell/RecoveryStore.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

#include "platform/FileIO.h"
#include "platform/QuotedText.h"

namespace tv {

namespace {

const QString kLockName = QStringLiteral("session.lock");
const QString kAnalysisSuffix = QStringLiteral(".tvm");
const QString kSidecarSuffix = QStringLiteral(".txt");
// A sidecar holds a title and a file name; anything longer is not one.
constexpr qint64 kSidecarLimit = 64 * 1024;
// Far above any analysis file's own limit; each kind's reader refuses more.
constexpr qint64 kAnalysisLimit = 256 << 20;

std::unique_ptr<QLockFile> makeLock(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
    // A running program holds its lock for as long as it runs: only a lock
    // whose program is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    return lock;
}

QString entryPath(const QString& folder, int number, const QString& suffix)
{
    return QDir(folder).filePath(QString::number(number) + suffix);
}

std::string sidecarBytes(const RecoveryEntry& entry)
{
    // Percent-encoded, so a line break in a name cannot end its line.
    const QByteArray text =
        "title=" + QUrl::toPercentEncoding(entry.title) + "\nfile=" + QUrl::toPercentEncoding(entry.file) + "\n";
    return text.toStdString();
}

std::optional<RecoveryEntry> readEntry(const QString& analysisPath)
{
    const QString sidecarPath = analysisPath.chopped(kAnalysisSuffix.size()) + kSidecarSuffix;
    const WholeFile sidecar = readWholeFile(sidecarPath, kSidecarLimit);
    const WholeFile analysis = readWholeFile(analysisPath, kAnalysisLimit);
    if (!sidecar || !analysis)
        return std::nullopt;
    RecoveryEntry entry;
    bool titled = false;
    for (const QByteArray& line : QByteArray::fromStdString(sidecar.bytes).split('\n')) {
        if (line.startsWith("title=")) {
            entry.title = QUrl::fromPercentEncoding(line.mid(6));
            titled = true;
        } else if (line.startsWith("file=")) {
            entry.file = QUrl::fromPercentEncoding(line.mid(5));
        }
    }
    if (!titled || entry.title.isEmpty())
        return std::nullopt;
    entry.bytes = analysis.bytes;
    return entry;
}

} // namespace

QString defaultRecoveryRoot()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

// ---- this program's folder

RecoverySession::RecoverySession(QString root) : root_(std::move(root))
{ }

RecoverySession::~RecoverySession()
{
    close(true);
}

bool RecoverySession::open()
{
    if (lock_)
        return true;
    const QString name =
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    const QString folder = QDir(root_).filePath(name);
    if (!QDir().mkpath(folder))
        return false;
    auto lock = makeLock(folder);
    if (!lock->tryLock(0))
        return false;
    folder_ = folder;
    lock_ = std::move(lock);
    return true;
}

QString RecoverySession::write(int number, const RecoveryEntry& entry)
{
    if (!open())
        return QStringLiteral("The recovery folder %1 could not be made.").arg(shownPathText(root_));
    QString failure = saveFileSafely(entryPath(folder_, number, kSidecarSuffix), sidecarBytes(entry));
    if (!failure.isEmpty())
        return failure;
    return saveFileSafely(entryPath(folder_, number, kAnalysisSuffix), entry.bytes);
}

void RecoverySession::remove(int number)
{
    if (folder_.isEmpty())
        return;
    // The analysis first: an entry is found by it.
    QFile::remove(entryPath(folder_, number, kAnalysisSuffix));
    QFile::remove(entryPath(folder_, number, kSidecarSuffix));
}

void RecoverySession::close(bool keepEntries)
{
    if (!lock_)
        return;
    if (!keepEntries) {
        QDir folder(folder_);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            if (name != kLockName)
                folder.remove(name);
    }
    lock_->unlock();
    lock_.reset();
    // A folder with nothing to offer is not left behind.
    QDir().rmdir(folder_);
    folder_.clear();
}

// ---- folders left behind

LeftSessions::LeftSessions(const QString& root, const QString& ownFolder)
{
    const QDir rootDir(root);
    const QString own = QDir(ownFolder).absolutePath();
    for (const QString& name : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = rootDir.absoluteFilePath(name);
        if (!ownFolder.isEmpty() && path == own)
            continue;
        std::unique_ptr<QLockFile> lock = makeLock(path);
        if (!lock->tryLock(0))
            continue; // a program still running, or a lock that cannot be taken
        const QDir folder(path);
        QStringList analyses = folder.entryList({QStringLiteral("*") + kAnalysisSuffix}, QDir::Files);
        // In the order the windows were made.
        std::sort(analyses.begin(), analyses.end(), [](const QString& a, const QString& b) {
            return a.chopped(kAnalysisSuffix.size()).toLongLong() < b.chopped(kAnalysisSuffix.size()).toLongLong();
        });
        for (const QString& analysis : analyses)
            entries_.push_back({analysis.chopped(kAnalysisSuffix.size()), readEntry(folder.filePath(analysis))});
        folders_.push_back({path, std::move(lock)});
    }
}

LeftSessions::~LeftSessions()
{
    release();
}

void LeftSessions::discard()
{
    for (Folder& folder : folders_) {
        QDir dir(folder.path);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
            if (name != kLockName)
                dir.remove(name);
        folder.lock->unlock();
        QDir().rmdir(folder.path);
    }
    folders_.clear();
    entries_.clear();
}

void LeftSessions::release()
{
    for (Folder& folder : folders_) {
        folder.lock->unlock();
        // A folder left empty by a program that held no work goes.
        QDir().rmdir(folder.path);
    }
    folders_.clear();
}

} // namespace tv
