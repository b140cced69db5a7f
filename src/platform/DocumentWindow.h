#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "platform/Exports.h"

namespace tv {

class Dialogs;

// What the main window knows of a document window.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(Dialogs& dialogs, QWidget* parent = nullptr)
        : QWidget(parent), dialogs_(dialogs) {}

    virtual void miSave() = 0;
    virtual void miPrint() = 0;
    // Offered by the kinds that can be saved; called right after the main
    // window created this window for an analysis file.
    virtual void miOpen(const QString& fileName) { (void)fileName; }
    // Called each time the window becomes the active document window.
    virtual void activated() {}
    // The grids, drawing and report that File > Export and File > Print
    // Preview take from this window; a window offering none has nothing.
    virtual ExportSources exportSources() { return {}; }

    Dialogs& dialogs() { return dialogs_; }

    // Runs a command behind the command guard; false when it failed.
    bool runCommand(const std::function<void()>& command);

    // Every button, box and shortcut reaches its handler this way, so no
    // exception crosses the event loop and every failure is told alike.
    template <typename Sender, typename Signal, typename Window>
    void onCommand(Sender* sender, Signal signal, void (Window::*handler)())
    {
        connect(sender, signal, this, [this, handler] {
            runCommand([this, handler] { (static_cast<Window*>(this)->*handler)(); });
        });
    }

    // The analysis file this window was opened from or last saved to; empty
    // for a window that has never been saved.
    const QString& currentFile() const { return currentFile_; }
    void setCurrentFile(const QString& path);

signals:
    void currentFileChanged(const QString& path);

public:

    // A window laid out for one size offers no maximize button, also on the
    // frame the document area puts around it.
    void setMaximizable(bool maximizable);
    bool isMaximizable() const { return maximizable_; }

protected:
    bool event(QEvent* event) override;

private:
    void applyFrameButtons();
    Dialogs& dialogs_;
    QString currentFile_;
    bool maximizable_ = true;
};

} // namespace tv
