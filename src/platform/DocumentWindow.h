#pragma once

#include <QString>
#include <QWidget>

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

    Dialogs& dialogs() { return dialogs_; }

    // A window laid out for one size offers no maximize button, also on the
    // frame the document area puts around it.
    void setMaximizable(bool maximizable);
    bool isMaximizable() const { return maximizable_; }

protected:
    bool event(QEvent* event) override;

private:
    void applyFrameButtons();
    Dialogs& dialogs_;
    bool maximizable_ = true;
};

} // namespace tv
