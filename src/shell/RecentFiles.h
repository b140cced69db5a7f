#pragma once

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
class RecentFiles {
public:
    static constexpr int kLimit = 8;

    explicit RecentFiles(QString organization = QStringLiteral("timeval"),
                         QString application = QStringLiteral("timeval"));

    QList<RecentFile> entries() const;
    // Puts the file first; an entry for the same file further down goes, and
    // the oldest beyond the limit falls off.
    void add(const QString& path, const QString& kind);
    void remove(const QString& path);
    void clear();

    const QString& organization() const { return organization_; }

private:
    void store(const QList<RecentFile>& entries);

    QString organization_;
    QString application_;
};

// The name a kind goes by in the list: its tag without the brackets.
QString analysisKindName(AnalysisKind kind);
// The entry as the menu shows it, numbered from 1: "&1 ~/study.tvm (Cash Flow)".
QString recentFileEntryText(int number, const RecentFile& file);

} // namespace tv
