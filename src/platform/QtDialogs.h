#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Dialogs.h"

namespace tv {

// The real dialogs: QMessageBox, QInputDialog, QFileDialog, QPrintDialog, QPrintPreviewDialog.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) { }
    void setOwner(QWidget* owner) { owner_ = owner; }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon,
                  DefaultAnswer byDefault = DefaultAnswer::Yes) override;
    Button ask(const QString& text, const QString& title, MessageIcon icon, const std::vector<Button>& buttons,
               Button defaultButton, Button escapeButton) override;
    SaveSelection askSaveSelected(const QString& text, const QString& title,
                                  const std::vector<WorkToSave>& windows) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer) override;
    QString openFileName(const QString& filter, const QString& proposedName) override;
    QStringList openFileNames(const QString& filter, const QString& proposedName) override;
    QString saveFileName(const QString& filter, const QString& proposedName) override;
    std::unique_ptr<PrintJob> choosePrinter() override;
    void printPreview(const std::function<bool(PrintJob&)>& report) override;
    std::unique_ptr<Progress> progress(const QString& label) override;

    // "desc|pattern|..." -> Qt's ";;"-separated name filters. Where names
    // need no dot (everywhere but Windows) "*.*" becomes "*", so that "All
    // Files" lists every file.
    static QString toQtFilter(const QString& filter);
    // The extension a name typed without one gets under this Qt name
    // filter: "tvm" for "... (*.tvm)", none for several patterns or "*".
    static QString defaultSuffixOf(const QString& qtNameFilter);

private:
    QPointer<QWidget> owner_;
};

} // namespace tv
