#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

class QLineEdit;
class QUndoStack;

#include "platform/Exports.h"
#include "platform/GrowRule.h"

namespace tv {

class Dialogs;
class DocumentHistory;
class DocumentState;
class PrintJob;

// A window's title as the desktop shows it: Qt's "[*]" placeholder becomes
// "*" while the window is modified and nothing otherwise.
QString shownTitle(const QWidget* window);

// What the main window knows of a document window.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    virtual void miSave() = 0;
    // Save under a name asked for each time, proposing the window's own file
    // (or the kind's name for one never saved); the kinds that save files
    // only, through the file their documentState() describes.
    virtual void miSaveAs();
    virtual void miPrint() = 0;
    // Offered by the kinds that can be saved; called right after the main
    // window created this window for an analysis file.
    virtual void miOpen(const QString& fileName) { (void)fileName; }
    // Called each time the window becomes the active document window.
    virtual void activated() { }
    // The grids, drawing and report that File > Export and File > Print
    // Preview take from this window; a window offering none has nothing.
    virtual ExportSources exportSources() { return {}; }
    // Window > Charts: the kinds that draw charts of their analysis show
    // them in a window of their own that follows this one.
    virtual bool hasCharts() const { return false; }
    virtual void showCharts() { }
    // The analysis as a value, for the kinds that save files; null otherwise.
    const DocumentState* documentState() const { return state_.get(); }
    // What Export and Print Preview take: the sources, the report with the
    // window's footer on every page as Print prints it.
    ExportSources exportSourcesWithFooter();

    Dialogs& dialogs() { return dialogs_; }

    // Where typing starts when the window opens: that field has the focus
    // once the window is first shown.
    void setStartField(QWidget* field);

    // Runs a command behind the command guard; false when it failed. The
    // modified mark follows what the command did: in a window with a history,
    // what the outermost command changed is one step.
    bool runCommand(const std::function<void()>& command);
    // A command that leaves the analysis as it is (Save): no step is looked
    // for after it, so a large analysis is not copied and compared for nothing.
    bool runCommandKeepingAnalysis(const std::function<void()>& command);

    // The window's undo history; null for the kinds without files.
    QUndoStack* undoStack() const;
    // Edit > Undo and Redo: a typed edit not yet taken is taken as a step first.
    void undoStep();
    void redoStep();
    // Takes what was typed into the boxes the analysis holds as a step.
    void takeTypedStep();
    // The window now holds an analysis from elsewhere (a file): nothing
    // before it can be undone.
    void restartHistory();

    // Every button, box and shortcut reaches its handler this way, so no
    // exception crosses the event loop and every failure is told alike.
    template <typename Sender, typename Signal, typename Window>
    void onCommand(Sender* sender, Signal signal, void (Window::*handler)())
    {
        connect(sender, signal, this,
                [this, handler] { runCommand([this, handler] { (static_cast<Window*>(this)->*handler)(); }); });
    }

    // The printer for this window's report, chosen in the printer dialog,
    // with the window's footer on every page; null when cancelled.
    std::unique_ptr<PrintJob> startReport();
    // The size the main window gives it: arrangements keep at least this.
    void keepSize(const QSize& size);

    // The footer's text: the title, the file's name and today's date.
    QString reportFooter() const;
    // A report's title line: the window's title and the file's name when it
    // has one.
    QString reportTitle() const;

    // The analysis file this window was opened from or last saved to; empty
    // for a window that has never been saved.
    const QString& currentFile() const { return currentFile_; }
    // Called once the window was saved to or opened from path: it now holds
    // what that file holds, so it is no longer modified.
    void setCurrentFile(const QString& path);
    // What Save proposes: the window's own file, or the fixed name the first time.
    QString proposedSaveName(const QString& fixedName) const;

    // Modified: changed since it was created empty, opened or last saved.
    // The title and the Window menu show the desktop's mark while the window
    // holds work. With a history, the history owns it: away from the step
    // last saved or opened, or typed in. setModified(true) marks a change the
    // history cannot undo (work recovered from elsewhere) until the next save.
    bool isModified() const;
    void setModified(bool modified);
    // Closing would lose something: by default while modified; the windows
    // of alternatives hold work while they have any.
    virtual bool holdsWork() const { return isModified(); }
    // The caption without the mark.
    QString caption() const;
    // The question before a window that holds work goes: Save, Discard or
    // Cancel for the kinds that can be saved (Save closes only once the file
    // was written), Discard or Cancel for the others. True when it may go.
    bool confirmClose();
    // Once the window is sure to go: a box that loses the focus as it goes
    // was not given a command, so nothing it would run may follow.
    void stopCommands();

signals:
    void currentFileChanged(const QString& path);
    // The window's work may have changed (a command ran, the mark was set).
    void workChanged();
    // What the charts are drawn from changed without being work (the
    // chosen row, a choice that is not kept).
    void chartDataChanged();

public:
    // A window laid out for one size offers no maximize button, also on the
    // frame the document area puts around it.
    void setMaximizable(bool maximizable);
    bool isMaximizable() const { return maximizable_; }

protected:
    bool event(QEvent* event) override;
    // The size the window was laid out for: arrangements (cascade, tile,
    // restore) never make it smaller, so its controls are never cut.
    QSize sizeHint() const override;
    void closeEvent(QCloseEvent* event) override;
    // A window whose controls have fixed places names the widgets that use
    // the room it gains when enlarged (see GrowRule); its designed size stays
    // its least size.
    void growWith(QWidget* widget, Qt::Orientations directions = Qt::Horizontal | Qt::Vertical);
    // Called once the stretching widgets have their new size.
    virtual void grown() { }
    // The kinds that have a file: their close question offers Save.
    virtual bool isSavable() const { return false; }
    // A savable kind gives its file description once, as it is built; its
    // history starts there.
    void setDocumentState(std::unique_ptr<DocumentState> state);
    // Names the step the running command makes ("Add Period 4").
    void nameStep(const QString& name);
    // A box whose text the analysis holds: typing in it is a change at once
    // and a step named `stepName` once it takes effect (Enter, the focus
    // leaving, a command that reads it).
    void holdEdit(QLineEdit* box, const QString& stepName);
    // The close question of a kind that cannot be saved.
    virtual QString discardQuestion() const;
    // "Discard the 3 alternatives of Evaluation of Alternatives?"
    QString discardAlternativesQuestion(std::size_t count) const;
    // Brings the title's mark in line with holdsWork().
    void refreshWorkMark();
    // Print: the report exportSources() gives Print Preview and Export, so
    // every road prints the same pages. A cancelled printer dialog abandons
    // it; a printer failure ends it quietly. True when a printer was chosen.
    bool printWindowReport();

private:
    void applyFrameButtons();
    void nameAsShown();
    Dialogs& dialogs_;
    std::unique_ptr<DocumentState> state_;
    // Declared after the state it takes snapshots of, so it goes first.
    std::unique_ptr<DocumentHistory> history_;
    std::vector<QLineEdit*> heldBoxes_; // children of this window
    int commandDepth_ = 0;
    QString currentFile_;
    QSize designedSize_;
    GrowRule growRule_;
    bool maximizable_ = true;
    bool modified_ = false;
};

} // namespace tv
