#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/OpenProgress.h"

class QWidget;

namespace tv {

class Dialogs;
class DocumentRegistry;
class DocumentWindow;
class RecentFilesMenu;

// A file that could not be opened and why, in a few words.
struct RefusedFile {
    QString path;
    QString reason;
};

// The one message for the files of a batch that could not be opened: each
// named with its reason, the first ten, and how many more.
QString refusedFilesMessage(const std::vector<RefusedFile>& refused);

// Opens analysis files in windows of their kinds: one file as File > Open
// does, or many at once (the command line, a drop, several chosen in Open)
// with progress and one message for all that could not be opened.
class FileOpener {
public:
    // `owner` holds the progress; `documentView` is where the windows are
    // painted.
    FileOpener(QWidget& owner, QWidget& documentView, DocumentRegistry& documents, RecentFilesMenu& recentFiles,
               Dialogs& dialogs);

    // A file already open brings its window to the front; otherwise the
    // first line picks the kind and a new window reads the file. Every
    // refusal is told; a window that could not read its file goes. Null when
    // no window holds the file.
    DocumentWindow* open(const QString& name);
    // One file alone as by open; several one after the other under a
    // progress that can cancel the rest, then one message for those refused.
    void open(const QStringList& names);

    void setProgressMaker(OpenProgressMaker maker) { progressMaker_ = std::move(maker); }

private:
    // Opens or finds the window of one file of many; the reason when refused.
    QString openQuietly(const QString& name);
    // A file already open: its window comes to the front, and the list
    // shows the use.
    void bringBack(DocumentWindow* window);

    QWidget& owner_;
    QWidget& documentView_;
    DocumentRegistry& documents_;
    RecentFilesMenu& recentFiles_;
    Dialogs& dialogs_;
    OpenProgressMaker progressMaker_;
    // The window of many that comes to the front once all are open.
    QPointer<DocumentWindow> front_;
};

} // namespace tv
