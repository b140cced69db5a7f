#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/Progress.h"

namespace tv {

class PrintJob;

enum class MessageIcon {
    None,
    Information,
    Warning,
    Question
};

// The answer Enter gives to a Yes/No question.
enum class DefaultAnswer {
    Yes,
    No
};
// The buttons a question can offer.
enum class Button {
    Yes,
    No,
    Save,
    Discard,
    Cancel,
    Recover,
    Later
};

// A window holding work, as the question at the end of the program lists it.
struct WorkToSave {
    QString title;
    bool savable = true; // a kind without files can only be discarded
};
// The answer to that question: Save (Save Selected) with the windows checked,
// in the order listed; Discard (Discard All); or Cancel.
struct SaveSelection {
    Button button = Button::Cancel;
    std::vector<bool> save;
};

inline const QString kAppTitle = QStringLiteral("TIMEVAL");

// Every modal question the windows ask goes through this interface, so tests
// can answer them from a script and assert every text, title and icon.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with an OK button.
    virtual void message(const QString& text, const QString& title, MessageIcon icon) = 0;
    // A message box with Yes and No buttons; true for Yes. Escape answers No.
    // A question that drops entries makes No the default.
    virtual bool askYesNo(const QString& text, const QString& title, MessageIcon icon,
                          DefaultAnswer byDefault = DefaultAnswer::Yes) = 0;
    // A message box with the buttons given, in that order; the one chosen.
    // Enter answers defaultButton; Escape and the close box answer escapeButton.
    virtual Button ask(const QString& text, const QString& title, MessageIcon icon, const std::vector<Button>& buttons,
                       Button defaultButton, Button escapeButton) = 0;
    // One question for several windows holding work: each listed with a box,
    // checked where it can be saved, and Save Selected, Discard All, Cancel.
    // Enter answers Save Selected; Escape and the close box answer Cancel.
    virtual SaveSelection askSaveSelected(const QString& text, const QString& title,
                                          const std::vector<WorkToSave>& windows) = 0;
    // An input box; "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer) = 0;
    // File dialogs. filter is "desc|pattern|desc|pattern..."; the first pair is
    // chosen at the start. Empty when cancelled.
    virtual QString openFileName(const QString& filter, const QString& proposedName) = 0;
    virtual QString saveFileName(const QString& filter, const QString& proposedName) = 0;
    // The open dialog where several files can be chosen at once; empty when
    // cancelled. Dialogs that cannot choose several choose one.
    virtual QStringList openFileNames(const QString& filter, const QString& proposedName)
    {
        const QString name = openFileName(filter, proposedName);
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
    // The printer dialog. A job to print on, or null when cancelled.
    virtual std::unique_ptr<PrintJob> choosePrinter() = 0;
    // The print preview of a report, from which it can also be printed.
    // `report` prints on the job it is given and ends the document. Dialogs
    // that show nothing ignore it.
    virtual void printPreview(const std::function<bool(PrintJob&)>& report) { (void)report; }
    // The progress of a long command, told by `label`, with Cancel; it goes
    // when the returned object does. Dialogs that show nothing never cancel.
    virtual std::unique_ptr<Progress> progress(const QString& label)
    {
        (void)label;
        return std::make_unique<SilentProgress>();
    }
};

} // namespace tv
