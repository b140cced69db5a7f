#pragma once

#include <functional>
#include <string>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "shell/RecoveryStore.h"

namespace tv {

class DocumentWindow;

// Keeps every window's unsaved analysis in this program's recovery folder, so
// that a program killed loses nothing. A change starts a short timer and the
// analysis is written when it runs out, never while typing. An entry goes as
// soon as its window holds no unsaved work (saved, undone) or closes.
class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    // isOpen tells whether a window is still in the main window's area (a
    // closed one is deleted a moment later).
    RecoveryWriter(QString root, std::function<bool(const DocumentWindow*)> isOpen, QObject* parent);
    ~RecoveryWriter() override;

    // Follows the window from now on.
    void watch(DocumentWindow* window);
    // How long after a change the analyses are written.
    void setDelay(int milliseconds) { timer_.setInterval(milliseconds); }
    int delay() const { return timer_.interval(); }
    // Writes every window's entry now.
    void writeAll();
    // The program is being ended from outside: every entry is written and
    // stays for the next start, whatever happens to the windows after.
    void keepAll();

    const QString& root() const { return session_.root(); }
    // This program's own folder; empty until something was written.
    const QString& sessionFolder() const { return session_.folder(); }

signals:
    // Entries were written.
    void written();

private:
    struct Kept {
        int number = 0;
        bool present = false;
        std::string bytes;
        QString title;
        QString file;
    };
    void changed(DocumentWindow* window);
    bool holdsUnsavedWork(const DocumentWindow* window) const;
    // True when it wrote something.
    bool writeEntry(DocumentWindow* window, Kept& kept);
    void removeEntry(Kept& kept);

    RecoverySession session_;
    std::function<bool(const DocumentWindow*)> isOpen_;
    QTimer timer_;
    QHash<DocumentWindow*, Kept> kept_;
    int nextNumber_ = 1;
    bool keeping_ = false;
};

} // namespace tv
