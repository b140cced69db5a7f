#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "platform/Dialogs.h"

namespace tv::test {

// What a random session supplies to its dialogs: random numbers, answers and
// a place to log calls and report broken rules.
class SessionAnswers {
public:
    virtual ~SessionAnswers() = default;
    virtual std::uint64_t below(std::uint64_t n) = 0; // uniform in [0, n)
    virtual QString inputAnswer(const QString& defaultAnswer) = 0;
    virtual QString openFileAnswer() = 0;
    virtual QString saveFileAnswer() = 0;
    virtual void note(const QString& line) = 0;
    virtual void violation(const QString& what) = 0;
};

// A Dialogs that answers every question at random, so a session never runs
// out of scripted answers. It logs each call and checks what the windows ask:
// no empty text or title, no infinity or NaN in a text.
class RandomDialogs : public Dialogs {
public:
    enum class Kind {
        Message,
        YesNo,
        Question,
        Input,
        OpenFile,
        SaveFile,
        Printer
    };
    struct Call {
        Kind kind;
        QString text;
        QString title;
        Button answer = Button::Cancel; // questions: the button chosen
        std::vector<bool> save; // Save Selected: the windows checked, in the order listed
    };

    explicit RandomDialogs(SessionAnswers& session) : session_(session) { }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon,
                  DefaultAnswer byDefault = DefaultAnswer::Yes) override;
    Button ask(const QString& text, const QString& title, MessageIcon icon, const std::vector<Button>& buttons,
               Button defaultButton, Button escapeButton) override;
    // Any of the three buttons; for Save Selected, each savable window
    // checked or not at random.
    SaveSelection askSaveSelected(const QString& text, const QString& title,
                                  const std::vector<WorkToSave>& windows) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer) override;
    QString openFileName(const QString& filter, const QString& proposedName) override;
    QString saveFileName(const QString& filter, const QString& proposedName) override;
    std::unique_ptr<PrintJob> choosePrinter() override;

    // The calls since the last clearCalls (the session clears them per step).
    const std::vector<Call>& calls() const { return calls_; }
    int messageCount() const;
    // The questions asked through ask() since the last clearCalls.
    std::vector<Call> questions() const;
    void clearCalls() { calls_.clear(); }
    // The session's folder is written as $TMP in the log and left out of the
    // checks (its random name could hold any word).
    void setSessionFolder(const QString& path) { folder_ = path; }

private:
    void checkText(const char* what, const QString& text, bool mayBeEmpty = false);
    QString clean(const QString& text) const;

    SessionAnswers& session_;
    std::vector<Call> calls_;
    QString folder_;
};

} // namespace tv::test
