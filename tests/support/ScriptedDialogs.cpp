/*
 * Stands in for the user: a test queues answers up front, and each dialog call logs what it was
 * asked and then takes the front answer from the queue of its kind. Logging comes first, so a
 * dialog nobody scripted still appears in the log, next to a test failure and a refusing or empty
 * answer. Queues are independent, so order matters within one kind but not between kinds. Print
 * jobs and progress records are kept here as well, so they can be read after the code under test
 * has dropped its handles.
 */
#include "support/ScriptedDialogs.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "support/RecordingPrintJob.h"

namespace tv::test {

namespace {

// Records every report; cancelled from the step scripted on (0: never).
class ScriptedProgress : public Progress {
public:
    ScriptedProgress(std::shared_ptr<ScriptedDialogs::ProgressRecord> record, int cancelAt)
        : record_(std::move(record)),
          cancelAt_(cancelAt)
    { }
    bool advance(qint64 done, qint64 total) override
    {
        // Reports after the cancelling one are refused without being recorded, so the record ends
        // at the step that cancelled.
        if (record_->cancelled)
            return false;
        record_->done.push_back(done);
        record_->total.push_back(total);
        // The size already counts this report: with cancelAt_ 3 the first two calls return true,
        // and the third is recorded and returns false.
        record_->cancelled = cancelAt_ > 0 && static_cast<int>(record_->done.size()) >= cancelAt_;
        return !record_->cancelled;
    }
    bool cancelled() const override { return record_->cancelled; }

private:
    // Shared with the ScriptedDialogs, because the caller destroys this object while the test
    // still wants the figures.
    std::shared_ptr<ScriptedDialogs::ProgressRecord> record_;
    int cancelAt_;
};

// The window owns what choosePrinter returns and destroys it after printing;
// the recording itself stays with the ScriptedDialogs so tests can read it.
class ForwardingPrintJob : public PrintJob {
public:
    explicit ForwardingPrintJob(PrintJob& target) : t_(target) { }
    int currentX() const override { return t_.currentX(); }
    int currentY() const override { return t_.currentY(); }
    void setPosition(int x, int y) override { t_.setPosition(x, y); }
    void printText(const QString& text) override { t_.printText(text); }
    void newLine() override { t_.newLine(); }
    void tabToColumn(int column) override { t_.tabToColumn(column); }
    void line(int x1, int y1, int x2, int y2) override { t_.line(x1, y1, x2, y2); }
    void drawSurface(int x, int y, const Surface& surface) override { t_.drawSurface(x, y, surface); }
    int pageWidth() const override { return t_.pageWidth(); }
    int pageHeight() const override { return t_.pageHeight(); }
    int lineHeight() const override { return t_.lineHeight(); }
    int averageCharWidth() const override { return t_.averageCharWidth(); }
    int textWidth(const QString& text) const override { return t_.textWidth(text); }
    void newPage() override { t_.newPage(); }
    bool endDoc() override { return t_.endDoc(); }

private:
    // Not owned; the target must outlive this handle.
    PrintJob& t_;
};

// Takes the front answer of a queue. On an empty queue it records a non-fatal failure and leaves
// `answer` untouched, so the test runs on and callers must set a harmless value beforehand.
template <typename T> bool takeAnswer(std::deque<T>& queue, T& answer, const char* what)
{
    if (queue.empty()) {
        ADD_FAILURE() << "Unexpected " << what << ": no scripted answer";
        return false;
    }
    answer = std::move(queue.front());
    queue.pop_front();
    return true;
}

} // namespace

ScriptedDialogs::ScriptedDialogs() = default;
ScriptedDialogs::~ScriptedDialogs() = default;

void ScriptedDialogs::message(const QString& text, const QString& title, MessageIcon icon)
{
    // The record is filled by position, and fields that mean nothing for this kind get fillers. A
    // field inserted in the middle of Call would shift every list written this way.
    calls_.push_back(
        {Kind::Message, text, title, icon, {}, {}, {}, DefaultAnswer::Yes, {}, Button::Yes, Button::No, {}});
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon, DefaultAnswer byDefault)
{
    calls_.push_back({Kind::YesNo,
                      text,
                      title,
                      icon,
                      {},
                      {},
                      {},
                      byDefault,
                      {Button::Yes, Button::No},
                      byDefault == DefaultAnswer::No ? Button::No : Button::Yes,
                      Button::No,
                      {}});
    // Without a scripted answer the result is No, whatever the default button was.
    bool yes = false;
    takeAnswer(yesNo_, yes, "Yes/No question");
    return yes;
}

Button ScriptedDialogs::ask(const QString& text, const QString& title, MessageIcon icon,
                            const std::vector<Button>& buttons, Button defaultButton, Button escapeButton)
{
    calls_.push_back(
        {Kind::Question, text, title, icon, {}, {}, {}, DefaultAnswer::Yes, buttons, defaultButton, escapeButton, {}});
    Button answer = escapeButton;
    if (!takeAnswer(questions_, answer, "question"))
        return escapeButton;
    // An answer the question does not offer would drive the caller down a path no user could take,
    // so it fails the test and counts as Escape. It has left the queue by then.
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
        ADD_FAILURE() << "The scripted answer is no button of the question " << text.toStdString();
        return escapeButton;
    }
    return answer;
}

SaveSelection ScriptedDialogs::askSaveSelected(const QString& text, const QString& title,
                                               const std::vector<WorkToSave>& windows)
{
    Call call;
    call.kind = Kind::SaveSelected;
    call.text = text;
    call.title = title;
    call.buttons = {Button::Save, Button::Discard, Button::Cancel};
    call.defaultButton = Button::Save;
    call.escapeButton = Button::Cancel;
    call.listed = windows;
    calls_.push_back(call);
    SaveSelection answer{Button::Cancel, std::vector<bool>(windows.size(), false)};
    if (!takeAnswer(saveSelections_, answer, "Save Selected question"))
        return SaveSelection{Button::Cancel, std::vector<bool>(windows.size(), false)};
    // An empty selection means the usual ticks: with Save, each savable window is ticked and the
    // others are not, so a savable and an unsavable window give {true, false}. With another button
    // no window is ticked.
    if (answer.save.empty()) {
        for (const WorkToSave& window : windows)
            answer.save.push_back(answer.button == Button::Save && window.savable);
    }
    // A selection of the wrong length is reported but still returned as scripted.
    if (answer.save.size() != windows.size())
        ADD_FAILURE() << "The scripted selection has " << answer.save.size() << " boxes for " << windows.size()
                      << " windows";
    return answer;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    calls_.push_back({Kind::Input,
                      prompt,
                      title,
                      MessageIcon::None,
                      defaultAnswer,
                      {},
                      {},
                      DefaultAnswer::Yes,
                      {},
                      Button::Yes,
                      Button::No,
                      {}});
    // The proposed default is only logged; a test that wants it accepted must script that text.
    QString answer;
    takeAnswer(inputs_, answer, "input box");
    return answer;
}

QString ScriptedDialogs::openFileName(const QString& filter, const QString& proposedName)
{
    // Shares the log kind and the queue with the multiple-file dialog; of several scripted paths
    // only the first is used.
    const QStringList answer = openFileNames(filter, proposedName);
    return answer.isEmpty() ? QString() : answer.first();
}

QStringList ScriptedDialogs::openFileNames(const QString& filter, const QString& proposedName)
{
    calls_.push_back({Kind::OpenFile,
                      {},
                      {},
                      MessageIcon::None,
                      {},
                      filter,
                      proposedName,
                      DefaultAnswer::Yes,
                      {},
                      Button::Yes,
                      Button::No,
                      {}});
    QStringList answer;
    takeAnswer(openFiles_, answer, "open dialog");
    return answer;
}

QString ScriptedDialogs::saveFileName(const QString& filter, const QString& proposedName)
{
    calls_.push_back({Kind::SaveFile,
                      {},
                      {},
                      MessageIcon::None,
                      {},
                      filter,
                      proposedName,
                      DefaultAnswer::Yes,
                      {},
                      Button::Yes,
                      Button::No,
                      {}});
    QString answer;
    takeAnswer(saveFiles_, answer, "save dialog");
    return answer;
}

std::unique_ptr<PrintJob> ScriptedDialogs::choosePrinter()
{
    calls_.push_back(
        {Kind::Printer, {}, {}, MessageIcon::None, {}, {}, {}, DefaultAnswer::Yes, {}, Button::Yes, Button::No, {}});
    // A null job means the dialog was cancelled, which is also the result when nothing was
    // scripted.
    std::unique_ptr<PrintJob> answer;
    takeAnswer(printers_, answer, "printer dialog");
    return answer;
}

// Needs no scripted answer: it runs the report at once on a new recording job, which is listed
// among the print jobs even when `report` is empty. The progress it opens is logged and uses up a
// scripted cancel like any other.
void ScriptedDialogs::printPreview(const std::function<bool(PrintJob&)>& report)
{
    Call call;
    call.kind = Kind::Preview;
    calls_.push_back(call);
    ownedJobs_.push_back(std::make_unique<RecordingPrintJob>());
    printJobs_.push_back(ownedJobs_.back().get());
    if (report) {
        // As the real preview builds its pages.
        const std::unique_ptr<Progress> steps = progress(QStringLiteral("Preparing the pages..."));
        ownedJobs_.back()->setProgress(steps.get());
        (void)report(*ownedJobs_.back());
        // The job lives on after this block but `steps` does not, so the pointer must be cleared
        // first.
        ownedJobs_.back()->setProgress(nullptr);
    }
}

std::unique_ptr<Progress> ScriptedDialogs::progress(const QString& label)
{
    auto record = std::make_shared<ProgressRecord>();
    record->label = label;
    progresses_.push_back(record);
    int cancelAt = 0;
    // No scripted cancel is normal here, unlike a missing answer elsewhere: the progress simply
    // runs to its end.
    if (!progressCancels_.empty()) {
        cancelAt = progressCancels_.front();
        progressCancels_.pop_front();
    }
    return std::make_unique<ScriptedProgress>(std::move(record), cancelAt);
}

// Each call applies to one progress, in the order they are opened, and 0 lets one pass: 0 followed
// by 2 leaves the first alone and cancels the second at its second report.
void ScriptedDialogs::cancelProgressAt(int step)
{
    progressCancels_.push_back(step);
}

void ScriptedDialogs::answerYesNo(bool yes)
{
    yesNo_.push_back(yes);
}
void ScriptedDialogs::answerQuestion(Button button)
{
    questions_.push_back(button);
}
void ScriptedDialogs::answerSaveSelected(Button button, std::vector<bool> save)
{
    saveSelections_.push_back(SaveSelection{button, std::move(save)});
}
void ScriptedDialogs::answerInput(const QString& answer)
{
    inputs_.push_back(answer);
}
void ScriptedDialogs::answerOpenFile(const QString& path)
{
    // An empty path becomes an empty list, the same answer as choosing no file.
    openFiles_.push_back(path.isEmpty() ? QStringList() : QStringList{path});
}
void ScriptedDialogs::answerOpenFiles(const QStringList& paths)
{
    openFiles_.push_back(paths);
}
void ScriptedDialogs::answerSaveFile(const QString& path)
{
    saveFiles_.push_back(path);
}

void ScriptedDialogs::answerPrinter(bool accept)
{
    if (!accept) {
        printers_.push_back(nullptr);
        return;
    }
    // The recording is made when the answer is scripted, so it is listed even if the printer
    // dialog is never opened. It stays here, and only the forwarding handle is given away.
    ownedJobs_.push_back(std::make_unique<RecordingPrintJob>());
    printJobs_.push_back(ownedJobs_.back().get());
    printers_.push_back(std::make_unique<ForwardingPrintJob>(*ownedJobs_.back()));
}

// The job passes wholly to the caller of choosePrinter and is not listed among the recorded print
// jobs.
void ScriptedDialogs::answerPrinterWith(std::unique_ptr<PrintJob> job)
{
    printers_.push_back(std::move(job));
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::messages() const
{
    std::vector<Call> result;
    for (const Call& call : calls_)
        if (call.kind == Kind::Message)
            result.push_back(call);
    return result;
}

// Covers only calls to ask(); Yes/No and Save Selected questions are logged under kinds of their
// own.
std::vector<ScriptedDialogs::Call> ScriptedDialogs::questions() const
{
    std::vector<Call> result;
    for (const Call& call : calls_)
        if (call.kind == Kind::Question)
            result.push_back(call);
    return result;
}

// Scripted cancels count too, so one left over from a progress that never opened gives false. A
// cancel is used once its progress opens, even if the step is never reached.
bool ScriptedDialogs::allAnswersUsed() const
{
    return yesNo_.empty() && questions_.empty() && saveSelections_.empty() && inputs_.empty() && openFiles_.empty() &&
           saveFiles_.empty() && printers_.empty() && progressCancels_.empty();
}

} // namespace tv::test
