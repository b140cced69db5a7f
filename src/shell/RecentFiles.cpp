#include "shell/RecentFiles.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include "platform/QuotedText.h"

namespace tv {

namespace {

const QString kArray = QStringLiteral("RecentFiles");
const QString kSize = QStringLiteral("size");
const QString kPath = QStringLiteral("path");
const QString kKind = QStringLiteral("kind");

// A change takes milliseconds; a lock older than this was left by a program
// that hangs or died on another machine sharing the home folder.
constexpr int kStaleLockMs = 10000;
// How long a change waits for another program's.
constexpr int kLockWaitMs = 5000;

// Two names of one file are one entry.
QString absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The list as the settings hold it. It is read from its numbered entries, so
// a list whose size= line was lost in an edit by hand is still read whole;
// a size= line, where there is one, ends it.
QList<RecentFile> readList(QSettings& settings)
{
    settings.beginGroup(kArray);
    QList<int> numbers;
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        bool ok = false;
        const int number = group.toInt(&ok);
        if (ok && number > 0)
            numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    if (settings.contains(kSize)) {
        const int size = settings.value(kSize).toInt();
        numbers.removeIf([size](int number) { return number > size; });
    }
    QList<RecentFile> result;
    for (const int number : std::as_const(numbers)) {
        if (result.size() >= RecentFiles::kLimit)
            break;
        // The file is the user's to edit: entries without a path or named
        // twice are passed over.
        const QString prefix = QString::number(number) + QLatin1Char('/');
        const QString path = settings.value(prefix + kPath).toString();
        if (path.isEmpty())
            continue;
        const RecentFile entry{absolute(path), settings.value(prefix + kKind).toString()};
        const bool seen = std::any_of(result.cbegin(), result.cend(),
                                      [&](const RecentFile& each) { return each.path == entry.path; });
        if (!seen)
            result.append(entry);
    }
    settings.endGroup();
    return result;
}

void writeList(QSettings& settings, const QList<RecentFile>& list)
{
    settings.remove(kArray);
    if (list.isEmpty())
        return;
    settings.beginWriteArray(kArray, static_cast<int>(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kPath, list[i].path);
        settings.setValue(kKind, list[i].kind);
    }
    settings.endArray();
}

// QLockFile's own wait starts at a tenth of a second; another program's
// change takes a millisecond or two, so this one looks again sooner.
bool takeLock(QLockFile& lock)
{
    QElapsedTimer waited;
    waited.start();
    std::chrono::milliseconds pause(1);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || waited.elapsed() > kLockWaitMs)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return true;
}

QString lockReason(const QLockFile& lock, const QString& lockName)
{
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another TIMEVAL keeps it locked (%1)").arg(native(lockName));
    case QLockFile::PermissionError:
        return QStringLiteral("the folder %1 cannot be written").arg(native(QFileInfo(lockName).absolutePath()));
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("the lock file %1 cannot be made").arg(native(lockName));
}

QString settingsReason(QSettings::Status status, const QString& fileName, const char* access)
{
    if (status == QSettings::FormatError)
        return QStringLiteral("the settings file %1 is not in a form TIMEVAL can read").arg(native(fileName));
    return QStringLiteral("the settings file %1 cannot be %2").arg(native(fileName), QLatin1String(access));
}

} // namespace

RecentFiles::RecentFiles(QString organization, QString application)
    : organization_(std::move(organization)),
      application_(std::move(application))
{ }

QList<RecentFile> RecentFiles::entries() const
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization_, application_);
    return readList(settings);
}

QString RecentFiles::add(const QString& path, const QString& kind)
{
    if (path.isEmpty())
        return {};
    const RecentFile entry{absolute(path), kind};
    return change([&](QList<RecentFile>& list) {
        list.removeIf([&](const RecentFile& each) { return each.path == entry.path; });
        list.prepend(entry);
        list = list.mid(0, kLimit);
    });
}

QString RecentFiles::add(const QList<RecentFile>& files)
{
    if (files.isEmpty())
        return {};
    return change([&](QList<RecentFile>& list) {
        for (const RecentFile& file : files) {
            if (file.path.isEmpty())
                continue;
            const RecentFile entry{absolute(file.path), file.kind};
            list.removeIf([&](const RecentFile& each) { return each.path == entry.path; });
            list.prepend(entry);
        }
        list = list.mid(0, kLimit);
    });
}

QString RecentFiles::remove(const QString& path)
{
    const QString target = absolute(path);
    return change(
        [&](QList<RecentFile>& list) { list.removeIf([&](const RecentFile& each) { return each.path == target; }); });
}

QString RecentFiles::clear()
{
    return change([](QList<RecentFile>& list) { list.clear(); });
}

QString RecentFiles::change(const std::function<void(QList<RecentFile>&)>& edit)
{
    const QString fileName =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, organization_, application_).fileName();
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 cannot be made").arg(native(folder));
    // Not the settings' own lock (QSettings takes "<file>.lock" while it
    // writes, and would wait for this one forever).
    const QString lockName = fileName + QStringLiteral(".recent.lock");
    QLockFile lock(lockName);
    lock.setStaleLockTime(kStaleLockMs);
    if (!takeLock(lock))
        return lockReason(lock, lockName);

    // Read under the lock: what another program wrote a moment ago is kept.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization_, application_);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return settingsReason(settings.status(), fileName, "read");
    QList<RecentFile> list = readList(settings);
    edit(list);
    writeList(settings, list);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return settingsReason(settings.status(), fileName, "written");
    return {};
}

QString analysisKindName(AnalysisKind kind)
{
    const std::string_view name = analysisFormat(kind).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString recentFileEntryText(int number, const RecentFile& file)
{
    QString shown = QDir::toNativeSeparators(file.path);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (home.size() > 1 && shown.startsWith(home + QDir::separator()))
        shown = QStringLiteral("~") + shown.mid(home.size());
    // A path of thousands of characters would stretch the menu off the screen.
    shown = shownPathText(shown);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString text = QStringLiteral("&%1 %2").arg(number).arg(shown);
    if (!file.kind.isEmpty())
        text += QStringLiteral(" (%1)").arg(file.kind);
    return text;
}

} // namespace tv
