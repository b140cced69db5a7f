/*
 * Reads the entries left by ended sessions into snapshots, asks once about all of them, and puts
 * the snapshots into new windows if the user agrees. LeftSessions keeps the old folders locked
 * from its construction until discard() or release(). The order protects the work: recovered
 * windows are written to this program's own folder before the old entries are removed.
 */
#include "shell/RecoveryOffer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnalysisFile.h"
#include "platform/Dialogs.h"
#include "platform/DocumentState.h"
#include "platform/DocumentWindow.h"
#include "shell/DocumentKinds.h"
#include "shell/RecoveryStore.h"
#include "shell/RecoveryWriter.h"
#include "shell/frmMain.h"

namespace tv {

namespace {

struct Readable {
    DocKind kind;
    DocumentState::Snapshot snapshot;
    // Points into the list LeftSessions owns, so it is valid until discard() clears that list.
    const RecoveryEntry* entry;
};

// The kind whose tag the analysis starts with, if it is within that kind's size.
std::optional<DocKind> kindOfBytes(std::string_view bytes)
{
    const std::optional<std::string> firstLine = firstAnalysisLine(bytes);
    const std::optional<AnalysisKind> fileKind = firstLine ? analysisKindFromTag(*firstLine) : std::nullopt;
    // The limit depends on the kind, so the tag has to be read first. A size of exactly maxBytes
    // still passes.
    if (!fileKind || static_cast<long long>(bytes.size()) > analysisFormat(*fileKind).maxBytes)
        return std::nullopt;
    return kindForFile(*fileKind);
}

// The analysis an entry holds, read by a window of its kind that is never
// shown, so that nothing unreadable reaches a window of the main window.
std::optional<Readable> readAnalysis(const RecoveryEntry& entry, Dialogs& dialogs)
{
    const std::optional<DocKind> kind = kindOfBytes(entry.bytes);
    if (!kind)
        return std::nullopt;
    const std::unique_ptr<DocumentWindow> reader(kindInfo(*kind).create(dialogs));
    // A kind that gives no window, or a window without document state, makes the entry count as
    // unreadable.
    const DocumentState* state = reader ? reader->documentState() : nullptr;
    if (!state)
        return std::nullopt;
    DocumentState::Snapshot snapshot = state->read(entry.bytes);
    if (!snapshot)
        return std::nullopt;
    // The reader window is destroyed on return; the snapshot goes on to restore().
    return Readable{*kind, std::move(snapshot), &entry};
}

QString offerQuestion(std::size_t count)
{
    if (count == 1)
        return QStringLiteral("TIMEVAL found 1 unsaved analysis from a session that ended unexpectedly. Recover it?");
    return QStringLiteral("TIMEVAL found %1 unsaved analyses from a session that ended unexpectedly. Recover them?")
        .arg(QString::number(count));
}

QString unreadableMessage(std::size_t count)
{
    if (count == 1)
        return QStringLiteral("1 unsaved analysis could not be read and was left out.");
    return QStringLiteral("%1 unsaved analyses could not be read and were left out.").arg(QString::number(count));
}

void restore(frmMain& main, const Readable& readable)
{
    DocumentWindow* window = main.openDocument(readable.kind);
    if (!window)
        return;
    window->runCommand([&] { window->documentState()->put(readable.snapshot); });
    // What was recovered is where this window's history starts.
    window->restartHistory();
    main.documents().retitle(window, readable.entry->title);
    // The window names its file again but holds more than the file does.
    if (!readable.entry->file.isEmpty())
        window->setCurrentFile(readable.entry->file);
    // RecoveryWriter passes over windows that are not modified. Without this mark writeAll() would
    // write no entry for the window, and discard() would then remove the old one.
    window->setModified(true);
}

} // namespace

void offerRecovery(frmMain& main, Dialogs& dialogs)
{
    RecoveryWriter& writer = main.recovery();
    LeftSessions left(writer.root(), writer.sessionFolder());
    std::vector<Readable> readable;
    std::size_t unreadable = 0;
    for (const LeftSessions::Found& found : left.entries()) {
        // An entry the store could not load and one whose analysis cannot be read are counted
        // alike.
        std::optional<Readable> read = found.entry ? readAnalysis(*found.entry, dialogs) : std::nullopt;
        if (read)
            readable.push_back(std::move(*read));
        else
            ++unreadable;
    }
    // With nothing to recover there is no question: 0 readable and 2 unreadable give just the
    // warning, and the folders go.
    if (readable.empty()) {
        if (unreadable > 0)
            dialogs.message(unreadableMessage(unreadable), kAppTitle, MessageIcon::Warning);
        left.discard();
        return;
    }
    const Button answer =
        dialogs.ask(offerQuestion(readable.size()), kAppTitle, MessageIcon::Question,
                    {Button::Recover, Button::Discard, Button::Later}, Button::Recover, Button::Later);
    if (answer == Button::Later) {
        // The unreadable entries are not mentioned here, since they stay on disk and are counted
        // again at the next start.
        left.release();
        return;
    }
    if (answer == Button::Recover) {
        for (const Readable& r : readable)
            restore(main, r);
        // Kept by this program before what was left goes.
        writer.writeAll();
    }
    left.discard();
    if (answer == Button::Recover && unreadable > 0)
        dialogs.message(unreadableMessage(unreadable), kAppTitle, MessageIcon::Warning);
}

} // namespace tv
