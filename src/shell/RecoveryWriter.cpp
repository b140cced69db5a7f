#include "shell/RecoveryWriter.h"

#include "platform/DocumentState.h"
#include "platform/DocumentWindow.h"

namespace tv {

namespace {

// Well within the two seconds a change may stay unwritten.
constexpr int kDefaultDelayMs = 1000;

} // namespace

RecoveryWriter::RecoveryWriter(QString root, std::function<bool(const DocumentWindow*)> isOpen, QObject* parent)
    : QObject(parent),
      session_(std::move(root)),
      isOpen_(std::move(isOpen))
{
    timer_.setSingleShot(true);
    timer_.setInterval(kDefaultDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryWriter::writeAll);
}

RecoveryWriter::~RecoveryWriter()
{
    // Windows deleted after this one must not reach it.
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    // A program that ends by its own Exit has asked about every window.
    session_.close(keeping_);
}

void RecoveryWriter::watch(DocumentWindow* window)
{
    kept_.insert(window, Kept{nextNumber_++, false, {}, {}, {}});
    connect(window, &DocumentWindow::workChanged, this, [this, window] { changed(window); });
    connect(window, &DocumentWindow::currentFileChanged, this, [this, window] { changed(window); });
    connect(window, &QObject::destroyed, this, [this, window] {
        auto found = kept_.find(window);
        if (found == kept_.end())
            return;
        if (!keeping_)
            removeEntry(*found);
        kept_.erase(found);
    });
}

bool RecoveryWriter::holdsUnsavedWork(const DocumentWindow* window) const
{
    return window->isModified() && window->documentState() != nullptr && isOpen_(window);
}

void RecoveryWriter::changed(DocumentWindow* window)
{
    if (keeping_)
        return;
    auto found = kept_.find(window);
    if (found == kept_.end())
        return;
    // Nothing left to keep goes at once; what is kept waits for the timer.
    if (!holdsUnsavedWork(window)) {
        removeEntry(*found);
        return;
    }
    if (!timer_.isActive())
        timer_.start();
}

void RecoveryWriter::writeAll()
{
    timer_.stop();
    bool wrote = false;
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (holdsUnsavedWork(it.key()))
            wrote = writeEntry(it.key(), it.value()) || wrote;
        else if (!keeping_)
            removeEntry(it.value());
    }
    if (wrote)
        emit written();
}

void RecoveryWriter::keepAll()
{
    writeAll();
    keeping_ = true;
}

bool RecoveryWriter::writeEntry(DocumentWindow* window, Kept& kept)
{
    const DocumentState& state = *window->documentState();
    RecoveryEntry entry{window->caption(), window->currentFile(), state.bytes(state.take())};
    if (kept.present && entry.bytes == kept.bytes && entry.title == kept.title && entry.file == kept.file)
        return false;
    // A failed write is tried again at the next change; the work itself is
    // still in the window, and saying so at every change would stop the typing.
    if (!session_.write(kept.number, entry).isEmpty())
        return false;
    kept.present = true;
    kept.bytes = std::move(entry.bytes);
    kept.title = std::move(entry.title);
    kept.file = std::move(entry.file);
    return true;
}

void RecoveryWriter::removeEntry(Kept& kept)
{
    if (!kept.present)
        return;
    session_.remove(kept.number);
    kept.present = false;
    kept.bytes.clear();
}

} // namespace tv
