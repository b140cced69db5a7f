#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "core/AnalysisFile.h"

namespace tv {

struct RecentFile {
    QString path; // absolute
    QString kind; // "Cash Flow", "Replacement" or "Depreciation"

    bool operator==(const RecentFile&) const = default;
};

// The analysis files opened or saved last, newest first. They are kept in the
// user's settings (on Linux ~/.config/<organization>/<application>.conf), read
// afresh each time, so a second running TIMEVAL sees what the first added.
// Each change is made under a lock file beside the settings, on the list as
// it is on disk at that moment, and written back at once: two programs adding
// at the same time both keep their entries.
class RecentFiles {
public:
    static constexpr int kLimit = 8;

    explicit RecentFiles(QString organization = QStringLiteral("timeval"),
                         QString application = QStringLiteral("timeval"));

    QList<RecentFile> entries() const;
    // Puts the file first; an entry for the same file further down goes, and
    // the oldest beyond the limit falls off.
    // Each change returns why the list could not be written, or nothing.
    QString add(const QString& path, const QString& kind);
    // Each file as by add, in order (the last one first), in one change.
    QString add(const QList<RecentFile>& files);
    QString remove(const QString& path);
    QString clear();

    const QString& organization() const { return organization_; }

private:
    QString change(const std::function<void(QList<RecentFile>&)>& edit);

    QString organization_;
    QString application_;
};

// The name a kind goes by in the list: its tag without the brackets.
QString analysisKindName(AnalysisKind kind);
// The entry as the menu shows it, numbered from 1: "&1 ~/study.tvm (Cash Flow)".
QString recentFileEntryText(int number, const RecentFile& file);

} // namespace tv
