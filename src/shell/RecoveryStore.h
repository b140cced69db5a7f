#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

class QLockFile;

namespace tv {

// One window's unsaved analysis as kept for recovery: the analysis file's
// bytes as Save writes them, with the window's title and its own file.
struct RecoveryEntry {
    QString title; // the caption, without the mark
    QString file; // empty for a window never saved
    std::string bytes;
};

// Where the recovery folders of every running program live: a folder of the
// user's data.
QString defaultRecoveryRoot();

// This program's own folder of entries under the root, made and locked the
// first time an entry is written. Entries are numbered by the program; each
// is the analysis file <n>.tvm with its sidecar <n>.txt (title and file name,
// key=value lines), both written safely, the sidecar first.
class RecoverySession {
public:
    explicit RecoverySession(QString root);
    ~RecoverySession();
    RecoverySession(const RecoverySession&) = delete;
    RecoverySession& operator=(const RecoverySession&) = delete;

    // An empty string once written, otherwise why it was not.
    QString write(int number, const RecoveryEntry& entry);
    void remove(int number);
    // The program ends: the folder goes with its entries, unless they are to
    // be offered at the next start.
    void close(bool keepEntries);

    const QString& root() const { return root_; }
    // Empty until the first entry is written.
    const QString& folder() const { return folder_; }

private:
    bool open();

    QString root_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
};

// The folders left by programs that are no longer running, each locked by
// this program while it offers them. A folder still locked by a running
// program is not among them.
class LeftSessions {
public:
    struct Found {
        QString name; // the entry's number, for messages and tests
        std::optional<RecoveryEntry> entry; // nothing when it cannot be read
    };

    // ownFolder is never taken, even where its lock looks stale.
    LeftSessions(const QString& root, const QString& ownFolder);
    ~LeftSessions();
    LeftSessions(const LeftSessions&) = delete;
    LeftSessions& operator=(const LeftSessions&) = delete;

    const std::vector<Found>& entries() const { return entries_; }
    // The folders and their entries removed.
    void discard();
    // The folders kept as they are for the next start, and let go.
    void release();

private:
    struct Folder {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };
    std::vector<Folder> folders_;
    std::vector<Found> entries_;
};

} // namespace tv
