/*
 * Ties the stored list to the File menu: window signals and menu clicks change it through files_,
 * and refresh() then rebuilds the submenu from what is stored. Between holdAdditions() and
 * writeHeldAdditions(), add() gathers files in held_ and leaves the stored list alone. A change
 * that could not be written gives a reason, which tellIfNotKept() shows the first time.
 */
#include "shell/RecentFilesMenu.h"

#include <utility>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"
#include "platform/QuotedText.h"

namespace tv {

RecentFilesMenu::RecentFilesMenu(QWidget& owner, QMenu& fileMenu, QAction* before, Dialogs& dialogs,
                                 std::function<void(const QString&)> openFile)
    : QObject(&owner),
      dialogs_(dialogs),
      openFile_(std::move(openFile))
{
    menu_ = new QMenu(QStringLiteral("&Recent Files"), &owner);
    menu_->setObjectName(QStringLiteral("mnuRecentFiles"));
    menu_->menuAction()->setObjectName(QStringLiteral("miRecentFiles"));
    fileMenu.insertMenu(before, menu_);
    // Both go in before the same action, so the separator ends up between the submenu and
    // `before`.
    fileMenu.insertSeparator(before);
    // Another TIMEVAL may have changed the list since, even while the File
    // menu was open.
    connect(&fileMenu, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    connect(menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    refresh();
}

void RecentFilesMenu::refresh()
{
    menu_->clear();
    const QList<RecentFile> entries = files_.entries();
    for (int i = 0; i < entries.size(); ++i) {
        QAction* entry = menu_->addAction(recentFileEntryText(i + 1, entries[i]));
        entry->setObjectName(QStringLiteral("miRecentFile%1").arg(i + 1));
        entry->setStatusTip(entries[i].path);
        // The path is captured by value: a click opens the file the entry showed, even if the
        // stored list has changed since.
        connect(entry, &QAction::triggered, this,
                [this, path = entries[i].path] { runGuarded(dialogs_, [&] { openRecentFile(path); }); });
    }
    menu_->addSeparator();
    QAction* clear = menu_->addAction(QStringLiteral("Clear Recent Files"));
    clear->setObjectName(QStringLiteral("miClearRecentFiles"));
    connect(clear, &QAction::triggered, this, [this] {
        runGuarded(dialogs_, [this] {
            tellIfNotKept(files_.clear());
            refresh();
        });
    });
    // With an empty list the submenu cannot be opened, so Clear is out of reach too.
    menu_->menuAction()->setEnabled(!entries.isEmpty());
}

void RecentFilesMenu::add(const QString& path, AnalysisKind fileKind)
{
    if (holding_) {
        held_.append({path, analysisKindName(fileKind)});
        return;
    }
    tellIfNotKept(files_.add(path, analysisKindName(fileKind)));
    refresh();
}

void RecentFilesMenu::watch(DocumentWindow* window, AnalysisKind fileKind)
{
    // A window names its file once it has read it or written it; that is
    // what the list remembers.
    connect(window, &DocumentWindow::currentFileChanged, this, [this, fileKind](const QString& path) {
        if (!path.isEmpty())
            add(path, fileKind);
    });
}

void RecentFilesMenu::holdAdditions()
{
    holding_ = true;
}

void RecentFilesMenu::writeHeldAdditions()
{
    holding_ = false;
    if (held_.isEmpty())
        return;
    // held_ is emptied as it is handed over, so nothing is added twice. The files go in order of
    // arrival, and the last one ends up first.
    tellIfNotKept(files_.add(std::exchange(held_, {})));
    refresh();
}

void RecentFilesMenu::openRecentFile(const QString& path)
{
    // An entry that is no longer a file that can be opened goes as a missing
    // one does, with what it is now.
    const QFileInfo info(path);
    const QString shown = shownPathText(QDir::toNativeSeparators(path));
    QString gone;
    // exists() follows links, so a link whose target is gone counts as missing.
    if (!info.exists())
        gone = QStringLiteral("The file %1 can no longer be found.").arg(shown);
    else if (info.isDir())
        gone = QStringLiteral("%1 is now a folder, not a file.").arg(shown);
    else if (!info.isFile())
        gone = QStringLiteral("%1 is now a device or a pipe, not a file.").arg(shown);
    if (!gone.isEmpty()) {
        tellIfNotKept(files_.remove(path));
        // Rebuilding deletes the clicked action together with the path its handler captured, so
        // path is not used below; the message text was built before.
        refresh();
        dialogs_.message(gone + QStringLiteral(" It has been removed from the Recent Files list."), kAppTitle,
                         MessageIcon::Information);
        return;
    }
    openFile_(path);
}

void RecentFilesMenu::tellIfNotKept(const QString& reason)
{
    if (reason.isEmpty() || toldNotKept_)
        return;
    // Set before the message is shown, so another failure while the message is open does not bring
    // up a second one.
    toldNotKept_ = true;
    dialogs_.message(QStringLiteral("Recent Files cannot be kept: %1.").arg(reason), kAppTitle, MessageIcon::Warning);
}

} // namespace tv
