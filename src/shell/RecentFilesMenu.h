#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "core/AnalysisFile.h"
#include "shell/RecentFiles.h"

class QAction;
class QMenu;
class QWidget;

namespace tv {

class Dialogs;
class DocumentWindow;

// File > Recent Files: the submenu over the stored list, kept up to date as
// windows read and write their files.
class RecentFilesMenu : public QObject {
public:
    // The submenu, owned by `owner`, goes into `fileMenu` before `before`; an
    // entry chosen is opened through `openFile`.
    RecentFilesMenu(QWidget& owner, QMenu& fileMenu, QAction* before, Dialogs& dialogs,
                    std::function<void(const QString&)> openFile);

    // Tests point it at their own settings.
    RecentFiles& files() { return files_; }
    QMenu* menu() const { return menu_; }
    void refresh();
    // Puts a file at the top of the list.
    void add(const QString& path, AnalysisKind fileKind);
    // Remembers the file a window of this file kind reads or writes.
    void watch(DocumentWindow* window, AnalysisKind fileKind);
    // While many files open, what they add is kept and written in one change
    // once the last is open, not once a file.
    void holdAdditions();
    void writeHeldAdditions();

private:
    void openRecentFile(const QString& path);
    // A list that cannot be written is said once a run, not at every change.
    void tellIfNotKept(const QString& reason);

    Dialogs& dialogs_;
    std::function<void(const QString&)> openFile_;
    RecentFiles files_;
    QMenu* menu_ = nullptr;
    bool toldNotKept_ = false;
    bool holding_ = false;
    QList<RecentFile> held_;
};

} // namespace tv
