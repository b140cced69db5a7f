#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/Dialogs.h"

namespace tv::test {

class RecordingPrintJob;

// A Dialogs double: records every call and answers questions from queues.
// A question with no queued answer fails the current test (and is answered
// as cancelled / No).
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind {
        Message,
        YesNo,
        Question,
        Input,
        OpenFile,
        SaveFile,
        Printer,
        Preview,
        SaveSelected
    };
    struct Call {
        Kind kind;
        QString text; // message / question text, input prompt
        QString title;
        MessageIcon icon = MessageIcon::None;
        QString defaultAnswer; // input box default
        QString filter; // file dialogs
        QString proposedName; // file dialogs
        DefaultAnswer byDefault = DefaultAnswer::Yes; // Yes/No questions
        std::vector<Button> buttons; // Yes/No and other questions
        Button defaultButton = Button::Yes; // Yes/No and other questions
        Button escapeButton = Button::No; // Yes/No and other questions
        std::vector<WorkToSave> listed; // the windows Save Selected lists
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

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
    // Recorded; the report is printed on a new RecordingPrintJob, kept in
    // printJobs() like the printer's, as the preview would draw it.
    void printPreview(const std::function<bool(PrintJob&)>& report) override;
    // Recorded in progresses(); it cancels at the step scripted for it.
    std::unique_ptr<Progress> progress(const QString& label) override;

    // What one progress was told: its label, the steps reported (in
    // thousandths of the work where the work counts that way) and whether
    // it cancelled.
    struct ProgressRecord {
        QString label;
        std::vector<qint64> done;
        std::vector<qint64> total;
        bool cancelled = false;
    };

    // Queue answers, used in order.
    void answerYesNo(bool yes);
    // The button chosen in the next question asked through ask(); one the
    // question does not offer fails the test.
    void answerQuestion(Button button);
    // The answer to the next Save Selected question: the button, and for
    // Save which windows stay checked (all it may save when none are given).
    void answerSaveSelected(Button button, std::vector<bool> save = {});
    void answerInput(const QString& answer); // "" = cancelled
    void answerOpenFile(const QString& path); // "" = cancelled
    // The files chosen together in the next open dialog; none = cancelled.
    void answerOpenFiles(const QStringList& paths);
    void answerSaveFile(const QString& path); // "" = cancelled
    // true: the printer dialog returns a RecordingPrintJob; false: cancelled.
    void answerPrinter(bool accept);
    // Optionally hand out a specific job (for example a QtPrintJob to a PDF).
    void answerPrinterWith(std::unique_ptr<PrintJob> job);
    // The next progress made cancels at its step-th report (1 for the first),
    // as a click on Cancel there would; a progress with nothing scripted
    // never cancels.
    void cancelProgressAt(int step);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> messages() const; // Message calls only
    std::vector<Call> questions() const; // Question calls only
    void clearCalls() { calls_.clear(); }
    const std::vector<std::shared_ptr<ProgressRecord>>& progresses() const { return progresses_; }
    bool allAnswersUsed() const;

    // The RecordingPrintJobs handed out, in order; they stay alive here after
    // the window has ended the document.
    const std::vector<RecordingPrintJob*>& printJobs() const { return printJobs_; }
    RecordingPrintJob* lastPrintJob() const { return printJobs_.empty() ? nullptr : printJobs_.back(); }

private:
    std::vector<Call> calls_;
    std::deque<bool> yesNo_;
    std::deque<Button> questions_;
    std::deque<SaveSelection> saveSelections_;
    std::deque<QString> inputs_;
    std::deque<QStringList> openFiles_;
    std::deque<QString> saveFiles_;
    std::deque<std::unique_ptr<PrintJob>> printers_; // null entry = cancelled
    std::deque<int> progressCancels_;
    std::vector<std::shared_ptr<ProgressRecord>> progresses_;
    std::vector<std::unique_ptr<RecordingPrintJob>> ownedJobs_;
    std::vector<RecordingPrintJob*> printJobs_;
};

} // namespace tv::test
