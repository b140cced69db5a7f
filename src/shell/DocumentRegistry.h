#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "shell/DocumentKinds.h"

class QMdiArea;
class QMdiSubWindow;

namespace tv {

class Dialogs;
class DocumentWindow;

// The document windows of the main window's area: it makes them from the
// kinds table, numbers the windows of each numbered kind, keeps the one
// window of a single-instance kind, places them, and answers which window is
// of which kind and which holds which file.
class DocumentRegistry : public QObject {
public:
    // Owned by the area it fills.
    DocumentRegistry(QMdiArea& area, Dialogs& dialogs);

    // Told of every window made, before it joins the area.
    void setOnCreated(std::function<void(DocumentWindow*, const DocKindInfo&)> onCreated)
    {
        onCreated_ = std::move(onCreated);
    }

    // A new numbered window, or the one window of a single-instance kind
    // brought back. Null when no window could be opened.
    DocumentWindow* open(DocKind kind);
    // Brings an open document window to the front, restoring it if it was
    // minimised.
    void bringToFront(DocumentWindow* window);
    // Takes away a window just made by open() that could not read its file:
    // it goes at once, and its number is given to the next window.
    void discardNew(DocumentWindow* window);

    // The kind a window was made as; nothing for a window not made here.
    std::optional<DocKind> kindOf(const DocumentWindow* window) const;
    // The open window whose file is `path` (the same file by its canonical
    // path), if any.
    DocumentWindow* windowWithFile(const QString& path) const;
    DocumentWindow* activeDocument() const;
    // The area's frame of an open window; null once the window is closed.
    QMdiSubWindow* subWindowOf(const DocumentWindow* window) const;

    // A window given back the title it had in an earlier run: its number is
    // not given to another window of this run.
    void retitle(DocumentWindow* window, const QString& title);

    // The numbering, for tests and their checks.
    std::int16_t counter(DocKind kind) const;
    const std::vector<QPointer<DocumentWindow>>& createdWindows(DocKind kind) const;
    DocumentWindow* singleWindow(DocKind kind) const;
    void setCounterForTest(DocKind kind, std::int16_t value);

private:
    DocumentWindow* newNumberedWindow(const DocKindInfo& info);
    DocumentWindow* showSingleWindow(const DocKindInfo& info);
    DocumentWindow* make(const DocKindInfo& info);
    void forgetFile(DocumentWindow* window);

    QMdiArea& area_;
    Dialogs& dialogs_;
    std::function<void(DocumentWindow*, const DocKindInfo&)> onCreated_;
    std::array<std::int16_t, kDocKindCount> counters_{};
    std::array<std::vector<QPointer<DocumentWindow>>, kDocKindCount> created_;
    std::array<QPointer<DocumentWindow>, kDocKindCount> singles_;
    QHash<const DocumentWindow*, DocKind> kinds_;
    // The canonical path of each window's file, taken when the window names
    // it, so finding the window of a file does not ask the disk about every
    // window.
    QHash<const DocumentWindow*, QString> canonicalFiles_;
    QMultiHash<QString, DocumentWindow*> windowsByFile_;
};

} // namespace tv
