#pragma once

#include <vector>

#include <QPointer>
#include <QString>
#include <QUndoStack>

#include "platform/DocumentState.h"

class QLineEdit;

namespace tv {

// The undo history of one savable window. A step is the analysis before and
// after one user action: the window's commands run, then what they changed
// is taken as one step, so no handler builds a command of its own. The
// stack's clean state is the analysis last saved or opened.
class DocumentHistory {
public:
    explicit DocumentHistory(const DocumentState& state);

    QUndoStack& stack() { return stack_; }
    const QUndoStack& stack() const { return stack_; }

    // The step the running command makes is called this; without a name it
    // is named after the box typed in, or "Change".
    void nameStep(const QString& name);
    // A box the analysis holds was typed in: not a step until it takes
    // effect, but already a change.
    void noteEdit(const QString& stepName);
    // A box whose text the analysis holds: typed back to the text it had when
    // the analysis last settled, it is no change.
    void holdBox(QLineEdit* box);
    // What changed since the last step becomes one step; false when nothing did.
    bool takeStep();
    // A typed edit is taken as a step first, so Undo never skips it.
    void undo();
    void redo();
    // The analysis as it stands is the one in its file.
    // `inCommand`: a command is running and may have changed it untaken.
    void markSaved(bool inCommand);
    // Nothing before now can be undone: the window holds what it was opened with.
    void restart();
    // What a step's undo and redo do: the window shows the snapshot, and
    // nothing it runs meanwhile makes a step or a change of its own.
    void restore(const DocumentState::Snapshot& snapshot);
    bool restoring() const { return restoring_; }
    // Changed since saved or opened: away from the clean step, or typed in.
    bool changed() const { return pending_ || !stack_.isClean(); }

    static inline const QString kDefaultStepName = QStringLiteral("Change");

private:
    void rememberBoxTexts();
    bool boxesAsSettled() const;

    struct HeldBox {
        QPointer<QLineEdit> box;
        QString settledText;
    };
    std::vector<HeldBox> boxes_;
    const DocumentState& state_;
    QUndoStack stack_;
    DocumentState::Snapshot settled_; // the analysis after the last step
    QString name_;
    QString editName_;
    bool editsNamedApart_ = false; // boxes of different names were typed in
    bool pending_ = false;
    bool restoring_ = false;
};

} // namespace tv
