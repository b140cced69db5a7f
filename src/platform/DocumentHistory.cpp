/*
 * Keeps undo as whole snapshots of the analysis: takeStep compares the state now with the last
 * settled one and, where they differ, pushes both as one step. Until then typing only marks a
 * pending change, judged by comparing the held boxes with their settled texts. Undo and redo go
 * through restore, which raises a flag that makes the naming, typing and step-taking calls do
 * nothing while the window is refilled.
 */
#include "platform/DocumentHistory.h"

#include <utility>

#include <QLineEdit>
#include <QScopeGuard>
#include <QUndoCommand>

namespace tv {

namespace {

// One user action: redo puts `after` back, except when it is pushed, where
// the window already shows it.
class SnapshotStep final : public QUndoCommand {
public:
    SnapshotStep(DocumentHistory& history, DocumentState::Snapshot before, DocumentState::Snapshot after,
                 const QString& name)
        : QUndoCommand(name),
          history_(history),
          before_(std::move(before)),
          after_(std::move(after))
    { }

    void undo() override { history_.restore(before_); }
    void redo() override
    {
        if (shown_)
            history_.restore(after_);
        shown_ = true;
    }

private:
    DocumentHistory& history_;
    DocumentState::Snapshot before_;
    DocumentState::Snapshot after_;
    bool shown_ = false;
};

} // namespace

DocumentHistory::DocumentHistory(const DocumentState& state) : state_(state), settled_(state.take())
{ }

void DocumentHistory::nameStep(const QString& name)
{
    if (!restoring_)
        name_ = name;
}

void DocumentHistory::noteEdit(const QString& stepName)
{
    if (restoring_)
        return;
    // After typing under two step names before a step is taken, neither name fits, so takeStep
    // falls back to the default unless nameStep gave one.
    if (pending_ && editName_ != stepName)
        editsNamedApart_ = true;
    editName_ = stepName;
    // With "10" settled, typing "105" makes a change pending, and typing back to "10" ends it.
    pending_ = !boxesAsSettled();
}

void DocumentHistory::holdBox(QLineEdit* box)
{
    boxes_.push_back({box, box->text()});
}

void DocumentHistory::rememberBoxTexts()
{
    for (HeldBox& held : boxes_)
        if (held.box)
            held.settledText = held.box->text();
}

bool DocumentHistory::boxesAsSettled() const
{
    for (const HeldBox& held : boxes_)
        if (held.box && held.box->text() != held.settledText)
            return false;
    return true;
}

bool DocumentHistory::takeStep()
{
    if (restoring_)
        return false;
    const QString name = !name_.isEmpty()                            ? name_
                         : !editName_.isEmpty() && !editsNamedApart_ ? editName_
                                                                     : kDefaultStepName;
    // Cleared before the comparison, so a command that changed nothing does not hand its name to
    // the next step.
    name_.clear();
    editName_.clear();
    editsNamedApart_ = false;
    pending_ = false;
    rememberBoxTexts();
    DocumentState::Snapshot now = state_.take();
    if (state_.same(settled_, now))
        return false;
    DocumentState::Snapshot before = std::exchange(settled_, now);
    stack_.push(new SnapshotStep(*this, std::move(before), std::move(now), name));
    return true;
}

void DocumentHistory::undo()
{
    takeStep();
    if (stack_.canUndo())
        stack_.undo();
}

void DocumentHistory::redo()
{
    // A typed edit taken now ends the steps that could be redone.
    takeStep();
    if (stack_.canRedo())
        stack_.redo();
}

void DocumentHistory::markSaved(bool inCommand)
{
    // Outside a command every change was taken as a step when its command
    // ended, so only typing can be left; a large analysis is not copied again
    // on every save.
    if (inCommand || pending_ || !name_.isEmpty())
        takeStep();
    // The clean mark is a position in the stack, so a step pushed after it would show the saved
    // window as changed.
    stack_.setClean();
}

void DocumentHistory::restart()
{
    stack_.clear();
    settled_ = state_.take();
    name_.clear();
    editName_.clear();
    editsNamedApart_ = false;
    pending_ = false;
    rememberBoxTexts();
}

void DocumentHistory::restore(const DocumentState::Snapshot& snapshot)
{
    restoring_ = true;
    // Lowered on every way out, an exception from put included; left up, no later step would be
    // taken.
    const auto done = qScopeGuard([this] { restoring_ = false; });
    state_.put(snapshot);
    settled_ = snapshot;
    pending_ = false;
    rememberBoxTexts();
}

} // namespace tv
