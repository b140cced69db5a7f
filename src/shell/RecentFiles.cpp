#include "shell/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tv {

namespace {

const QString kArray = QStringLiteral("RecentFiles");
const QString kPath = QStringLiteral("path");
const QString kKind = QStringLiteral("kind");

// Two names of one file are one entry.
QString absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

RecentFiles::RecentFiles(QString organization, QString application)
    : organization_(std::move(organization)),
      application_(std::move(application))
{ }

QList<RecentFile> RecentFiles::entries() const
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization_, application_);
    QList<RecentFile> result;
    const int count = settings.beginReadArray(kArray);
    for (int i = 0; i < count && result.size() < kLimit; ++i) {
        settings.setArrayIndex(i);
        // The file is the user's to edit: entries without a path or named
        // twice are passed over.
        const QString path = settings.value(kPath).toString();
        if (path.isEmpty())
            continue;
        const RecentFile entry{absolute(path), settings.value(kKind).toString()};
        const bool seen = std::any_of(result.cbegin(), result.cend(),
                                      [&](const RecentFile& each) { return each.path == entry.path; });
        if (!seen)
            result.append(entry);
    }
    settings.endArray();
    return result;
}

void RecentFiles::add(const QString& path, const QString& kind)
{
    if (path.isEmpty())
        return;
    const RecentFile entry{absolute(path), kind};
    QList<RecentFile> list = entries();
    list.removeIf([&](const RecentFile& each) { return each.path == entry.path; });
    list.prepend(entry);
    store(list.mid(0, kLimit));
}

void RecentFiles::remove(const QString& path)
{
    const QString target = absolute(path);
    QList<RecentFile> list = entries();
    list.removeIf([&](const RecentFile& each) { return each.path == target; });
    store(list);
}

void RecentFiles::clear()
{
    store({});
}

void RecentFiles::store(const QList<RecentFile>& list)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization_, application_);
    settings.remove(kArray);
    if (!list.isEmpty()) {
        settings.beginWriteArray(kArray, static_cast<int>(list.size()));
        for (int i = 0; i < list.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(kPath, list[i].path);
            settings.setValue(kKind, list[i].kind);
        }
        settings.endArray();
    }
    settings.sync();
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
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString text = QStringLiteral("&%1 %2").arg(number).arg(shown);
    if (!file.kind.isEmpty())
        text += QStringLiteral(" (%1)").arg(file.kind);
    return text;
}

} // namespace tv
