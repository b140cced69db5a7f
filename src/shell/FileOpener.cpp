#include "shell/FileOpener.h"

#include <limits>
#include <optional>
#include <string>

#include <QDir>
#include <QLocale>
#include <QWidget>

#include "core/AnalysisFile.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFiles.h"
#include "platform/DocumentWindow.h"
#include "platform/FileIO.h"
#include "platform/QuotedText.h"
#include "shell/DocumentKinds.h"
#include "shell/DocumentRegistry.h"
#include "shell/RecentFilesMenu.h"

namespace tv {

namespace {

// The first line is compared with tags of a dozen characters; reading more
// of a long line cannot make it one.
constexpr qint64 kFirstLineLimit = 4096;
// A list longer than this would make the message taller than the screen.
constexpr std::size_t kListedFiles = 10;

std::optional<AnalysisKind> kindOfFile(const QString& name)
{
    const std::optional<std::string> firstLine = readFirstLineOfFile(name, kFirstLineLimit);
    return firstLine ? analysisKindFromTag(*firstLine) : std::nullopt;
}

} // namespace

QString refusedFilesMessage(const std::vector<RefusedFile>& refused)
{
    QString text = refused.size() == 1 ? QStringLiteral("This file could not be opened:")
                                       : QStringLiteral("These files could not be opened:");
    text += QStringLiteral("\r\n");
    for (std::size_t k = 0; k < refused.size() && k < kListedFiles; ++k)
        text += QStringLiteral("\r\n%1: %2")
                    .arg(shownPathText(QDir::toNativeSeparators(refused[k].path)), refused[k].reason);
    if (refused.size() > kListedFiles)
        text += QStringLiteral("\r\nand %1 more")
                    .arg(QLocale().toString(static_cast<qlonglong>(refused.size() - kListedFiles)));
    return text;
}

FileOpener::FileOpener(QWidget& owner, QWidget& documentView, DocumentRegistry& documents, RecentFilesMenu& recentFiles,
                       Dialogs& dialogs)
    : owner_(owner),
      documentView_(documentView),
      documents_(documents),
      recentFiles_(recentFiles),
      dialogs_(dialogs)
{ }

DocumentWindow* FileOpener::open(const QString& name)
{
    // As in any document program, a file is open in one window at a time;
    // opening it again is still a use of it, which the list shows.
    if (DocumentWindow* open = documents_.windowWithFile(name)) {
        bringBack(open);
        return open;
    }
    // A file that cannot be read is named with the reason, not called invalid.
    if (const QString problem = openProblem(name); !problem.isEmpty()) {
        dialogs_.message(problem, kAppTitle, MessageIcon::Warning);
        return nullptr;
    }
    const std::optional<AnalysisKind> fileKind = kindOfFile(name);
    if (!fileKind) {
        dialogs_.message(
            QStringLiteral("Not a valid TIMEVAL file: %1").arg(shownPathText(QDir::toNativeSeparators(name))),
            kAppTitle, MessageIcon::Information);
        return nullptr;
    }
    DocumentWindow* window = documents_.open(kindForFile(*fileKind));
    if (!window)
        return nullptr;
    window->miOpen(name);
    // The window told why it could not read the file; an empty window
    // would only be one more to close.
    if (window->currentFile().isEmpty()) {
        documents_.discardNew(window);
        return nullptr;
    }
    return window;
}

void FileOpener::open(const QStringList& names)
{
    if (names.size() <= 1) {
        for (const QString& name : names)
            runGuarded(dialogs_, [&] { open(name); });
        return;
    }
    const int total = static_cast<int>(names.size());
    std::unique_ptr<OpenProgress> progress =
        progressMaker_ ? progressMaker_(total) : openProgressDialog(&owner_, total);
    std::vector<RefusedFile> refused;
    recentFiles_.holdAdditions();
    // Each window painted as it comes would paint under it every window
    // before it: the area is painted once, with all of them.
    const bool painting = documentView_.updatesEnabled();
    documentView_.setUpdatesEnabled(false);
    // Each window made active in turn would have the area deactivate every
    // other one, measuring its title again: with the area off no window is
    // made active, and only the last comes to the front at the end.
    const bool switchedOff = documentView_.testAttribute(Qt::WA_ForceDisabled);
    documentView_.setEnabled(false);
    front_ = nullptr;
    {
        const QuietOpen quiet;
        for (int k = 0; k < total; ++k) {
            if (!progress->reached(k))
                break;
            QString reason;
            // A failure with one file leaves the others to open.
            runGuarded(dialogs_, [&] { reason = openQuietly(names[k]); });
            if (!reason.isEmpty())
                refused.push_back({names[k], reason});
        }
    }
    // The dialog goes before the message that follows it, not over it.
    progress.reset();
    documentView_.setEnabled(!switchedOff);
    if (front_)
        documents_.bringToFront(front_);
    documentView_.setUpdatesEnabled(painting);
    recentFiles_.writeHeldAdditions();
    if (!refused.empty())
        dialogs_.message(refusedFilesMessage(refused), kAppTitle, MessageIcon::Warning);
}

QString FileOpener::openQuietly(const QString& name)
{
    if (DocumentWindow* open = documents_.windowWithFile(name)) {
        bringBack(open);
        front_ = open;
        return {};
    }
    if (QString problem = openProblemReason(name); !problem.isEmpty())
        return problem;
    const std::optional<AnalysisKind> fileKind = kindOfFile(name);
    if (!fileKind)
        return QStringLiteral("not an analysis file");
    const DocKind kind = kindForFile(*fileKind);
    if (documents_.counter(kind) == std::numeric_limits<std::int16_t>::max())
        return QStringLiteral("no more windows of its kind can be opened");
    DocumentWindow* window = documents_.open(kind);
    if (!window)
        return QStringLiteral("no window could be opened for it");
    window->miOpen(name);
    QString reason = QuietOpen::current() ? QuietOpen::current()->takeRefusal() : QString();
    if (!window->currentFile().isEmpty()) {
        front_ = window;
        return {};
    }
    documents_.discardNew(window);
    return reason.isEmpty() ? QStringLiteral("can not be read") : reason;
}

void FileOpener::bringBack(DocumentWindow* window)
{
    documents_.bringToFront(window);
    const std::optional<DocKind> kind = documents_.kindOf(window);
    if (kind && kindInfo(*kind).fileKind)
        recentFiles_.add(window->currentFile(), *kindInfo(*kind).fileKind);
}

} // namespace tv
