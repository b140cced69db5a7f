/*
 * Opens document windows in the MDI area and keeps track of their kinds, numbers and files. A
 * request goes by the kind's table row either to a new numbered window or to the one window of its
 * kind, and both paths create it through the same step, which records the kind and follows file
 * changes until the window is destroyed. Lookups count a window as open only while its sub-window
 * is still in the area's list, because a closed window lives on until its deferred deletion.
 */
#include "shell/DocumentRegistry.h"

#include <algorithm>
#include <limits>

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"
#include "shell/WindowPlacement.h"

namespace tv {

DocumentRegistry::DocumentRegistry(QMdiArea& area, Dialogs& dialogs) : QObject(&area), area_(area), dialogs_(dialogs)
{ }

DocumentWindow* DocumentRegistry::open(DocKind kind)
{
    const DocKindInfo& info = kindInfo(kind);
    return info.many ? newNumberedWindow(info) : showSingleWindow(info);
}

// Both opening paths come through here, so the bookkeeping is in place before the window is shown.
// onCreated_ runs before the window has a sub-window, and before a numbered window has its title.
DocumentWindow* DocumentRegistry::make(const DocKindInfo& info)
{
    DocumentWindow* window = info.create(dialogs_);
    kinds_.insert(window, info.kind);
    // The address may be given to another object once this one is gone.
    connect(window, &QObject::destroyed, this, [this, window] {
        // By the time destroyed is emitted the DocumentWindow part is already gone, so the pointer
        // serves only as a key and must not be dereferenced.
        kinds_.remove(window);
        forgetFile(window);
    });
    connect(window, &DocumentWindow::currentFileChanged, this, [this, window](const QString& path) {
        // Dropping the old entry first keeps each window under one file at most, also after it is
        // saved under another name.
        forgetFile(window);
        // A file that is not there has no canonical path, and is in no window.
        const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty())
            return;
        canonicalFiles_.insert(window, canonical);
        windowsByFile_.insert(canonical, window);
    });
    if (onCreated_)
        onCreated_(window, info);
    return window;
}

DocumentWindow* DocumentRegistry::newNumberedWindow(const DocKindInfo& info)
{
    const std::size_t index = indexOf(info.kind);
    const QString prefix = QString::fromLatin1(info.caption);
    if (counters_[index] == std::numeric_limits<std::int16_t>::max()) {
        // Numbers are never given twice, so a kind whose numbers are used up
        // opens no more windows in this run.
        dialogs_.message(
            QStringLiteral("No more %1 windows can be opened. Restart TIMEVAL to open more.").arg(prefix.trimmed()),
            kAppTitle, MessageIcon::Information);
        return nullptr;
    }
    // The limit check above keeps this sum within 16 bits.
    const std::int16_t number = static_cast<std::int16_t>(counters_[index] + 1);
    counters_[index] = number;

    DocumentWindow* window = make(info);
    std::vector<QPointer<DocumentWindow>>& list = created_[index];
    // The window with number n sits at index n - 1. If a title has raised the counter from 2 to 7,
    // the next window gets 8: the list grows to 8 entries, indexes 2 to 6 stay null and the window
    // goes to index 7.
    list.resize(static_cast<std::size_t>(number));
    list.back() = window;

    window->setWindowTitle(prefix + QString::number(number));
    QMdiSubWindow* sub = area_.addSubWindow(window);
    leaveCloseKeyToMainWindow(sub);
    sub->show();
    area_.setActiveSubWindow(sub);
    placeDocument(sub, area_, info.outerSizeInPixels(), true);
    return window;
}

// A slot whose window was closed but not yet deleted yields no sub-window, so a fresh window is
// made and takes over the slot.
DocumentWindow* DocumentRegistry::showSingleWindow(const DocKindInfo& info)
{
    QPointer<DocumentWindow>& slot = singles_[indexOf(info.kind)];
    QMdiSubWindow* sub = subWindowOf(slot);
    if (!sub) {
        DocumentWindow* window = make(info);
        if (window->windowTitle().isEmpty())
            window->setWindowTitle(QString::fromLatin1(info.caption));
        sub = area_.addSubWindow(window);
        leaveCloseKeyToMainWindow(sub);
        slot = window;
    }
    if (sub->isMinimized() || sub->isMaximized())
        sub->showNormal();
    // The one window of its kind always comes back to its own place.
    placeDocument(sub, area_, info.outerSizeInPixels(), false);
    sub->show();
    sub->raise();
    area_.setActiveSubWindow(sub);
    return slot;
}

// Unlike showSingleWindow(), this leaves a maximized window maximized and does not move it to its
// starting place.
void DocumentRegistry::bringToFront(DocumentWindow* window)
{
    QMdiSubWindow* sub = subWindowOf(window);
    if (!sub)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    sub->show();
    sub->raise();
    area_.setActiveSubWindow(sub);
}

std::optional<DocKind> DocumentRegistry::kindOf(const DocumentWindow* window) const
{
    const auto found = kinds_.constFind(window);
    if (found == kinds_.constEnd())
        return std::nullopt;
    return *found;
}

DocumentWindow* DocumentRegistry::windowWithFile(const QString& path) const
{
    // The canonical path sees through links and ./.. parts; a file that is
    // not there has none, and is in no window.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return nullptr;
    // Several windows can hold the same file, so the loop walks the neighbouring entries with this
    // key and stops at the first different one.
    for (auto found = windowsByFile_.constFind(wanted); found != windowsByFile_.constEnd() && found.key() == wanted;
         ++found) {
        // A closed window keeps its file until it is deleted.
        if (subWindowOf(found.value()))
            return found.value();
    }
    return nullptr;
}

void DocumentRegistry::forgetFile(DocumentWindow* window)
{
    const auto known = canonicalFiles_.constFind(window);
    if (known == canonicalFiles_.constEnd())
        return;
    // Only this window's pairing is removed; another window on the same path keeps its own. The
    // path is read through the iterator, so this must come before the erase.
    windowsByFile_.remove(*known, window);
    canonicalFiles_.erase(known);
}

// Takes back a window that was just opened. Its number is freed only if it is the newest and the
// counter matches the list: with 3 and 3 the counter falls to 2, and the next window is 3 again.
// If a title has raised the counter beyond the list, the number stays used.
void DocumentRegistry::discardNew(DocumentWindow* window)
{
    QMdiSubWindow* sub = subWindowOf(window);
    if (!sub)
        return;
    if (const std::optional<DocKind> kind = kindOf(window); kind && kindInfo(*kind).many) {
        const std::size_t index = indexOf(*kind);
        std::vector<QPointer<DocumentWindow>>& list = created_[index];
        if (!list.empty() && list.back() == window && static_cast<std::size_t>(counters_[index]) == list.size()) {
            list.pop_back();
            counters_[index] = static_cast<std::int16_t>(list.size());
        }
    }
    area_.removeSubWindow(sub);
    sub->hide();
    // Deletion waits for the event loop, so code still running on behalf of the window can return
    // first.
    sub->deleteLater();
}

QMdiSubWindow* DocumentRegistry::subWindowOf(const DocumentWindow* window) const
{
    if (!window)
        return nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // A closed window leaves the area's list at once, though it is deleted
    // a moment later.
    if (!sub || !area_.subWindowList().contains(sub))
        return nullptr;
    return sub;
}

// currentSubWindow() still gives an answer while another application has the focus, when
// activeSubWindow() may give none.
DocumentWindow* DocumentRegistry::activeDocument() const
{
    QMdiSubWindow* sub = area_.currentSubWindow();
    if (!sub || !area_.subWindowList().contains(sub))
        return nullptr;
    return qobject_cast<DocumentWindow*>(sub->widget());
}

// The highest number taken so far, not the count of open windows: closing a window does not lower
// it.
std::int16_t DocumentRegistry::counter(DocKind kind) const
{
    return counters_[indexOf(kind)];
}

// Entries turn null once their windows are deleted, so callers must test each one.
const std::vector<QPointer<DocumentWindow>>& DocumentRegistry::createdWindows(DocKind kind) const
{
    return created_[indexOf(kind)];
}

DocumentWindow* DocumentRegistry::singleWindow(DocKind kind) const
{
    const QPointer<DocumentWindow>& window = singles_[indexOf(kind)];
    return subWindowOf(window) ? window.data() : nullptr;
}

// A numbered title moves the counter up, never down, so that later windows do not repeat it. With
// the counter at 2, "Cash Flow Analysis 7" raises it to 7, while "Cash Flow Analysis 1" changes
// only the title.
void DocumentRegistry::retitle(DocumentWindow* window, const QString& title)
{
    window->setWindowTitle(title);
    const std::optional<DocKind> kind = kindOf(window);
    if (!kind || !kindInfo(*kind).many)
        return;
    const QString prefix = QString::fromLatin1(kindInfo(*kind).caption);
    if (!title.startsWith(prefix))
        return;
    bool isNumber = false;
    const int number = title.mid(prefix.size()).toInt(&isNumber);
    const std::size_t index = indexOf(*kind);
    if (isNumber && number > counters_[index] && number <= std::numeric_limits<std::int16_t>::max())
        counters_[index] = static_cast<std::int16_t>(number);
}

void DocumentRegistry::setCounterForTest(DocKind kind, std::int16_t value)
{
    const std::size_t index = indexOf(kind);
    counters_[index] = value;
    // Keeps the list as long as the counter, which discardNew() needs to free a number; a negative
    // value empties the list.
    created_[index].resize(static_cast<std::size_t>(std::max<std::int16_t>(value, 0)));
}

} // namespace tv
