/*
 * Answers the program's dialogs with draws from the session, so that no real dialog opens and
 * waits. A call is recorded for the session's checks, answered, written to the log together with
 * its answer, and then its texts are checked. Broken rules go to the session as violations and do
 * not change the answer, so the program goes on as it would with a person. The session must
 * outlive this object and the print jobs it hands out, because both keep a reference to it.
 */
#include "RandomDialogs.h"

#include <algorithm>

#include "HostileInputs.h"
#include "support/RecordingPrintJob.h"

namespace tv::test {

namespace {

QString iconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QStringLiteral("no icon");
    case MessageIcon::Information:
        return QStringLiteral("information");
    case MessageIcon::Warning:
        return QStringLiteral("warning");
    case MessageIcon::Question:
        return QStringLiteral("question");
    }
    // Reached only by a value outside the enumeration; the cases above return for the named ones.
    return QStringLiteral("?");
}

QString buttonName(Button button)
{
    switch (button) {
    case Button::Yes:
        return QStringLiteral("Yes");
    case Button::No:
        return QStringLiteral("No");
    case Button::Save:
        return QStringLiteral("Save");
    case Button::Discard:
        return QStringLiteral("Discard");
    case Button::Cancel:
        return QStringLiteral("Cancel");
    }
    return QStringLiteral("?");
}

// A recording printer that checks every printed text and can fail at the end,
// as a real printer may.
class CheckingPrintJob : public RecordingPrintJob {
public:
    // The job is owned by the code that prints, so the session reference has to stay valid until
    // that code lets go of it.
    CheckingPrintJob(SessionAnswers& session, bool failAtEnd) : session_(session), failAtEnd_(failAtEnd) { }
    ~CheckingPrintJob() override
    {
        // Written on destruction, because that is the one point reached whether the document was
        // ended or abandoned half way.
        session_.note(QStringLiteral("    printed %1 texts on %2 page(s)%3")
                          .arg(texts_)
                          .arg(pages())
                          .arg(ended() ? QString() : QStringLiteral(", document not ended")));
    }

    void printText(const QString& text) override
    {
        ++texts_;
        if (hasInfOrNanWord(text))
            session_.violation(QStringLiteral("printed text %1 shows an infinity or NaN").arg(describeText(text)));
        RecordingPrintJob::printText(text);
    }

    bool endDoc() override
    {
        // The base class still records the end of the document; only the result given to the
        // caller is replaced, so a failing printer has received the complete output.
        RecordingPrintJob::endDoc();
        return !failAtEnd_;
    }

private:
    SessionAnswers& session_;
    bool failAtEnd_;
    int texts_ = 0;
};

} // namespace

QString RandomDialogs::clean(const QString& text) const
{
    // The copy is needed because replace changes the string in place. With no folder set the text
    // passes unchanged, since replacing an empty string would insert the marker throughout.
    return folder_.isEmpty() ? text : QString(text).replace(folder_, QStringLiteral("$TMP"));
}

void RandomDialogs::checkText(const char* what, const QString& original, bool mayBeEmpty)
{
    const QString text = clean(original);
    if (!mayBeEmpty && text.trimmed().isEmpty())
        session_.violation(QStringLiteral("%1 is empty").arg(QLatin1String(what)));
    if (hasInfOrNanWord(text))
        session_.violation(
            QStringLiteral("%1 %2 shows an infinity or NaN").arg(QLatin1String(what), describeText(text)));
}

int RandomDialogs::messageCount() const
{
    // The session reads a count of zero as "nothing was refused or reported" and then expects the
    // command to have had its effect.
    int count = 0;
    for (const Call& call : calls_)
        count += call.kind == Kind::Message ? 1 : 0;
    return count;
}

void RandomDialogs::message(const QString& text, const QString& title, MessageIcon icon)
{
    calls_.push_back({Kind::Message, text, title, Button::Cancel});
    session_.note(QStringLiteral("    message %1 titled %2, %3")
                      .arg(describeText(clean(text)), describeText(clean(title)), iconName(icon)));
    checkText("message text", text);
    checkText("message title", title);
}

bool RandomDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon, DefaultAnswer)
{
    calls_.push_back({Kind::YesNo, text, title, Button::Cancel});
    // An even draw; the default answer is ignored on purpose of coverage, so it has no influence
    // on which branch the program takes.
    const bool yes = session_.below(2) == 0;
    session_.note(QStringLiteral("    question %1 titled %2, %3: %4")
                      .arg(describeText(clean(text)), describeText(clean(title)), iconName(icon),
                           yes ? QStringLiteral("Yes") : QStringLiteral("No")));
    checkText("question text", text);
    checkText("question title", title);
    return yes;
}

Button RandomDialogs::ask(const QString& text, const QString& title, MessageIcon icon,
                          const std::vector<Button>& buttons, Button defaultButton, Button escapeButton)
{
    // Without this return the choice below would index an empty vector, because a draw below 0
    // gives 0.
    if (buttons.empty()) {
        session_.violation(QStringLiteral("a question %1 offers no button").arg(describeText(clean(text))));
        return escapeButton;
    }
    const auto offered = [&buttons](Button b) { return std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
    if (!offered(defaultButton) || !offered(escapeButton))
        session_.violation(QStringLiteral("the question %1 has a default or escape button it does not offer")
                               .arg(describeText(clean(text))));
    // Drawn only from the buttons offered, even when the default or escape button was found
    // missing from them.
    const Button answer = buttons[session_.below(buttons.size())];
    // The chosen button is stored with the call, because the checks after closing a window or
    // leaving the program compare it with what happened.
    calls_.push_back({Kind::Question, text, title, answer});
    session_.note(QStringLiteral("    question %1 titled %2, %3: %4")
                      .arg(describeText(clean(text)), describeText(clean(title)), iconName(icon), buttonName(answer)));
    checkText("question text", text);
    checkText("question title", title);
    return answer;
}

std::vector<RandomDialogs::Call> RandomDialogs::questions() const
{
    std::vector<Call> result;
    for (const Call& call : calls_) {
        // Yes/No questions and messages are left out. The copies stay valid when the calls are
        // cleared for the next step.
        if (call.kind == Kind::Question)
            result.push_back(call);
    }
    return result;
}

QString RandomDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    calls_.push_back({Kind::Input, prompt, title, Button::Cancel});
    const QString answer = session_.inputAnswer(defaultAnswer);
    session_.note(QStringLiteral("    input box %1 titled %2, default %3: %4")
                      .arg(describeText(clean(prompt)), describeText(clean(title)), describeText(clean(defaultAnswer)),
                           describeText(clean(answer))));
    checkText("input prompt", prompt);
    checkText("input title", title);
    return answer;
}

QString RandomDialogs::openFileName(const QString& filter, const QString& proposedName)
{
    // For file dialogs the record's text holds the filter and its title holds the proposed name.
    calls_.push_back({Kind::OpenFile, filter, proposedName, Button::Cancel});
    // The session also keeps the name it returns, to compare the opened window with the file after
    // the step.
    const QString answer = session_.openFileAnswer();
    session_.note(QStringLiteral("    open dialog, proposed %1: %2")
                      .arg(describeText(clean(proposedName)), describeText(clean(answer))));
    checkText("open dialog filter", filter);
    return answer;
}

QString RandomDialogs::saveFileName(const QString& filter, const QString& proposedName)
{
    calls_.push_back({Kind::SaveFile, filter, proposedName, Button::Cancel});
    const QString answer = session_.saveFileAnswer();
    session_.note(QStringLiteral("    save dialog, proposed %1: %2")
                      .arg(describeText(clean(proposedName)), describeText(clean(answer))));
    checkText("save dialog filter", filter);
    return answer;
}

std::unique_ptr<PrintJob> RandomDialogs::choosePrinter()
{
    calls_.push_back({Kind::Printer, {}, {}, Button::Cancel});
    // Of ten outcomes, 0 to 3 cancel, 4 to 8 give a working printer and 9 gives one that reports
    // failure at the end of the document.
    const std::uint64_t pick = session_.below(10);
    if (pick < 4) {
        session_.note(QStringLiteral("    printer dialog: cancelled"));
        return nullptr;
    }
    const bool failAtEnd = pick == 9;
    session_.note(failAtEnd ? QStringLiteral("    printer dialog: a printer that fails at the end")
                            : QStringLiteral("    printer dialog: a printer"));
    return std::make_unique<CheckingPrintJob>(session_, failAtEnd);
}

} // namespace tv::test
