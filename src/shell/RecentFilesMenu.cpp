#include "shell/RecentFilesMenu.h"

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
    menu_->menuAction()->setEnabled(!entries.isEmpty());
}

void RecentFilesMenu::add(const QString& path, AnalysisKind fileKind)
{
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

void RecentFilesMenu::openRecentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        tellIfNotKept(files_.remove(path));
        refresh();
        dialogs_.message(QStringLiteral("The file %1 can no longer be found. It has been removed from the "
                                        "Recent Files list.")
                             .arg(shownPathText(QDir::toNativeSeparators(path))),
                         kAppTitle, MessageIcon::Information);
        return;
    }
    openFile_(path);
}

void RecentFilesMenu::tellIfNotKept(const QString& reason)
{
    if (reason.isEmpty() || toldNotKept_)
        return;
    toldNotKept_ = true;
    dialogs_.message(QStringLiteral("Recent Files cannot be kept: %1.").arg(reason), kAppTitle, MessageIcon::Warning);
}

} // namespace tv
