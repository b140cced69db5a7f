/*
 * Drives real Qt dialogs without a person at the screen. A dialog call blocks until its dialog
 * closes, so a test first queues a handler with whenModal and then makes the call. The handler
 * runs inside the dialog's event loop, copies what is shown into the test's locals and closes the
 * dialog by click, key or reject. The checks after the call compare the answer with those locals.
 * A call made without a queued handler would wait with nothing to close it. The progress test
 * needs no handler, because its window does not block the caller.
 */
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/PrintJob.h"
#include "platform/QtDialogs.h"

using tv::Button;
using tv::MessageIcon;
using tv::QtDialogs;

namespace {

// Hands the next modal dialog to `handle` once it is up; the handler closes it.
void whenModal(std::function<void(QWidget*)> handle, int triesLeft = 200)
{
    // The function returns before the timer fires, so the handler is captured by value. The
    // handlers themselves may hold references to a test's locals, because the blocking dialog call
    // keeps that test's frame alive while they run.
    QTimer::singleShot(10, [handle, triesLeft] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            handle(dialog);
            // A handler that failed before closing its dialog must not hang the run.
            if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible())
                d->reject();
        } else if (triesLeft > 0) {
            // Each try is a new 10 ms timer, so 200 retries wait about two seconds for a slow
            // dialog before the handler is dropped.
            whenModal(handle, triesLeft - 1);
        }
    });
}

} // namespace

TEST(QtDialogs, FilterPairsBecomeQtNameFilters)
{
    struct Case {
        const char* pairs;
        const char* qt;
    };
    // The text alternates label and pattern. Pairs are joined by ";;", and several patterns in one
    // pair are separated by spaces instead of semicolons. A label that already ends in its own
    // pattern does not get it twice, while "(old)" is not a pattern and stays. A label without a
    // pattern matches everything, an empty label is replaced by the pattern, and a trailing
    // separator adds no filter.
    const Case cases[] = {
        // "*.*" would hide names without a dot.
        {"TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*", "TIMEVAL Files (*.tvm);;All Files (*)"},
        {"Everything|*.*", "Everything (*)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"Pictures|*.bmp;*.gif", "Pictures (*.bmp *.gif)"},
        {"Files (old)|*.tvm", "Files (old) (*.tvm)"},
        {"Everything", "Everything (*)"},
        {"|*.tvm", "*.tvm (*.tvm)"},
        {"Text|*.txt|", "Text (*.txt)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtDialogs::toQtFilter(c.pairs), QString(c.qt)) << c.pairs;
}

TEST(QtDialogs, MessageBoxShowsTextTitleIconAndOk)
{
    QtDialogs dialogs;
    // The starting values differ from the expected ones, so the checks fail if the handler never
    // runs.
    struct Seen {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    };
    Seen seen;
    whenModal([&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // ASSERT_NE returns from the lambda, not from the test. whenModal then rejects the dialog
        // that is still open, and the blocked call can return.
        ASSERT_NE(box, nullptr);
        // Everything is copied while the box is open, because the click ends it and the checks run
        // only after message() has returned.
        seen = {box->text(), box->windowTitle(), box->icon(), static_cast<int>(box->standardButtons())};
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.message("Invalid Cash Flow Value", "Invalid Value", MessageIcon::Warning);
    EXPECT_EQ(seen.text, "Invalid Cash Flow Value");
    EXPECT_EQ(seen.title, "Invalid Value");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, static_cast<int>(QMessageBox::Ok));
}

TEST(QtDialogs, YesNoQuestion)
{
    QtDialogs dialogs;
    for (const bool yes : {true, false}) {
        // Starts as Warning so that finding NoIcon afterwards shows that the handler really read
        // the box.
        QMessageBox::Icon icon = QMessageBox::Warning;
        whenModal([yes, &icon](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(dialogs.askYesNo("Replace?", "TIMEVAL", MessageIcon::None), yes);
        EXPECT_EQ(icon, QMessageBox::NoIcon);
    }
}

// Enter gives the default answer and Escape always No, so a question that
// drops entries can make No the default.
TEST(QtDialogs, YesNoQuestionDefaultAndEscape)
{
    struct Case {
        tv::DefaultAnswer byDefault;
        Qt::Key key;
        bool yes;
    };
    // The two Escape rows differ in their default but both expect No, which shows that Escape does
    // not follow the default button as Enter does.
    const Case cases[] = {
        {tv::DefaultAnswer::No, Qt::Key_Return, false},
        {tv::DefaultAnswer::Yes, Qt::Key_Return, true},
        {tv::DefaultAnswer::No, Qt::Key_Escape, false},
        {tv::DefaultAnswer::Yes, Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        QtDialogs dialogs;
        // NoButton matches neither expected default, so a handler that did not run is noticed.
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        whenModal([&shownDefault, key = c.key](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shownDefault = box->standardButton(box->defaultButton());
            // The event can live on the stack because sendEvent delivers it before returning.
            // Sending it to the box itself makes the test independent of which window has the
            // keyboard focus.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
        EXPECT_EQ(dialogs.askYesNo("Clear all 12 periods?", "Clear", MessageIcon::None, c.byDefault), c.yes)
            << static_cast<int>(c.key);
        EXPECT_EQ(shownDefault, c.byDefault == tv::DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    }
}

TEST(QtDialogs, InputBoxAnswersOrEmptyWhenCancelled)
{
    QtDialogs dialogs;
    QString label;
    QString shownDefault;
    whenModal([&](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        label = input->labelText();
        shownDefault = input->textValue();
        // Replaces the proposed "10", so the answer checked below can only come from the edited
        // field.
        input->setTextValue("12.5");
        input->accept();
    });
    EXPECT_EQ(dialogs.inputBox("Enter the interest rate", "Interest", "10"), "12.5");
    EXPECT_EQ(label, "Enter the interest rate");
    EXPECT_EQ(shownDefault, "10");

    // Cancelling gives an empty string and not the proposed "10", so a caller can tell a cancelled
    // box from an accepted default.
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(dialogs.inputBox("Enter the interest rate", "Interest", "10"), "");
}

TEST(QtDialogs, FileDialogsStartOnTheFirstFilterAndTheProposedName)
{
    QtDialogs dialogs;
    QStringList filters;
    QString selectedFilter;
    QString proposed;
    // Starts as the opposite of the expected AcceptSave, so the check depends on the handler.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        // value(0) gives an empty string for an empty list, so a missing proposal fails the check
        // below instead of reading past the end.
        proposed = dialog->selectedFiles().value(0);
        selectedFilter = dialog->selectedNameFilter();
        mode = dialog->acceptMode();
        dialog->reject();
    });
    EXPECT_EQ(dialogs.saveFileName("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*", "cash.tvm"), "");
    EXPECT_EQ(filters, (QStringList{"TIMEVAL Files (*.tvm)", "All Files (*)"}));
    EXPECT_EQ(selectedFilter, "TIMEVAL Files (*.tvm)");
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    // Only the end is compared, because the folder in front depends on where the test runs.
    EXPECT_TRUE(proposed.endsWith("/cash.tvm")) << proposed.toStdString();

    // mode still holds AcceptSave from the first dialog, so finding AcceptOpen afterwards proves
    // that this second handler ran.
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        mode = dialog->acceptMode();
        dialog->reject();
    });
    EXPECT_EQ(dialogs.openFileName("TIMEVAL Files (*.tvm)|*.tvm", ""), "");
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
}

TEST(QtDialogs, OpenOneOrSeveralFiles)
{
    QtDialogs dialogs;
    // Both calls should show the same filters and proposed name; they differ in whether the dialog
    // accepts one existing file or several.
    const struct {
        bool several;
        QFileDialog::FileMode fileMode;
    } cases[] = {{false, QFileDialog::ExistingFile}, {true, QFileDialog::ExistingFiles}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.several);
        QStringList filters;
        QString proposed;
        // AcceptSave and AnyFile are not expected in either case, so values left unset by the
        // handler fail the checks.
        QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            proposed = dialog->selectedFiles().value(0);
            mode = dialog->acceptMode();
            fileMode = dialog->fileMode();
            dialog->reject();
        });
        const QString filter = QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");
        // The handler rejects the dialog, so the plural call answers with an empty list and the
        // single one with an empty string.
        if (c.several)
            EXPECT_TRUE(dialogs.openFileNames(filter, QStringLiteral("cash.tvm")).isEmpty());
        else
            EXPECT_EQ(dialogs.openFileName(filter, QStringLiteral("cash.tvm")), QString());
        EXPECT_EQ(filters, (QStringList{"TIMEVAL Files (*.tvm)", "All Files (*)"}));
        EXPECT_TRUE(proposed.endsWith("/cash.tvm")) << proposed.toStdString();
        EXPECT_EQ(mode, QFileDialog::AcceptOpen);
        EXPECT_EQ(fileMode, c.fileMode);
    }
}

TEST(QtDialogs, MessageQuestionHasItsButtonsDefaultAndEscape)
{
    QtDialogs dialogs;
    // The same question is asked three times, once for each answer, with Save as default and
    // Cancel as the escape button throughout.
    for (const Button pick : {Button::Save, Button::Discard, Button::Cancel}) {
        QStringList shown;
        QPushButton* defaultButton = nullptr;
        QAbstractButton* escapeButton = nullptr;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            // The order of buttons() depends on the platform's button layout, so the test later
            // checks only how many there are.
            for (QAbstractButton* button : box->buttons())
                shown << QString::number(box->standardButton(button));
            defaultButton = box->defaultButton();
            escapeButton = box->escapeButton();
            // The button pointers are compared here, while the box that owns them is certain to
            // exist.
            EXPECT_EQ(defaultButton, qobject_cast<QPushButton*>(box->button(QMessageBox::Save)));
            EXPECT_EQ(escapeButton, static_cast<QAbstractButton*>(box->button(QMessageBox::Cancel)));
            EXPECT_EQ(box->text(), "Save changes to Cash Flow Analysis 1?");
            // Translates the program's own button value into the Qt standard button that has to be
            // clicked.
            const QMessageBox::StandardButton qt = pick == Button::Save      ? QMessageBox::Save
                                                   : pick == Button::Discard ? QMessageBox::Discard
                                                                             : QMessageBox::Cancel;
            // Cancel is answered by Escape instead of a click, which also tests that the escape
            // button given to ask() is the one in effect.
            if (pick == Button::Cancel)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(qt)->click();
        });
        EXPECT_EQ(dialogs.ask("Save changes to Cash Flow Analysis 1?", "TIMEVAL", MessageIcon::Warning,
                              {Button::Save, Button::Discard, Button::Cancel}, Button::Save, Button::Cancel),
                  pick);
        EXPECT_EQ(shown.size(), 3);
    }

    // Yes/No with No the default: Enter answers No.
    whenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The default is checked before the key is pressed, because the key closes the box.
        EXPECT_EQ(box->defaultButton(), qobject_cast<QPushButton*>(box->button(QMessageBox::No)));
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(dialogs.askYesNo("Clear all 12 periods?", "TIMEVAL", MessageIcon::None, tv::DefaultAnswer::No));
}

TEST(QtDialogs, RecoverAndLaterAreButtonsByTheirText)
{
    QtDialogs dialogs;
    // Each answer takes its own route: Escape for Later, Enter for Recover and a click for
    // Discard. So the default and escape buttons are tested by their effect as well as by their
    // text.
    for (const Button pick : {Button::Recover, Button::Discard, Button::Later}) {
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QStringList texts;
            // Qt has no standard button for Recover or Later, so they are recognised by their
            // captions. The "&" marks the shortcut letter and is part of text().
            for (QAbstractButton* button : box->buttons())
                texts << button->text();
            EXPECT_TRUE(texts.contains("&Recover")) << texts.join(",").toStdString();
            EXPECT_TRUE(texts.contains("&Later")) << texts.join(",").toStdString();
            EXPECT_EQ(box->defaultButton()->text(), "&Recover");
            EXPECT_EQ(box->escapeButton()->text(), "&Later");
            if (pick == Button::Later)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (pick == Button::Recover)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(QMessageBox::Discard)->click();
        });
        EXPECT_EQ(dialogs.ask("Recover them?", "TIMEVAL", MessageIcon::Warning,
                              {Button::Recover, Button::Discard, Button::Later}, Button::Recover, Button::Later),
                  pick);
    }
}

TEST(QtDialogs, SaveSelectedListsTheWindowsWithTheirBoxes)
{
    QtDialogs dialogs;
    // The second window cannot be saved, so its box has to appear unchecked and disabled, and its
    // entry in the answer stays false.
    const std::vector<tv::WorkToSave> windows = {
        {"Cash Flow Analysis 1", true}, {"Loan 1", false}, {"Depreciation Analysis 1", true}};
    // One run of the dialog: what the handler does, and the button and flags that should come
    // back.
    struct Case {
        const char* button; // clicked; empty: Escape
        bool uncheckFirst;
        Button answer;
        std::vector<bool> save;
    };
    // The flags follow the order of the windows. Left alone, Save gives true, false, true; after
    // the first box is cleared it gives false, false, true. Discard and Cancel still return three
    // flags, all false, whatever the boxes showed.
    const Case cases[] = {
        {"butSaveSelected", false, Button::Save, {true, false, true}},
        {"butSaveSelected", true, Button::Save, {false, false, true}},
        {"butDiscardAll", false, Button::Discard, {false, false, false}},
        {"butCancel", false, Button::Cancel, {false, false, false}},
        {"", false, Button::Cancel, {false, false, false}},
    };
    for (const Case& c : cases) {
        whenModal([&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "TIMEVAL");
            const auto labels = w->findChildren<QLabel*>();
            ASSERT_FALSE(labels.isEmpty());
            // The prompt is expected to be the first label among the window's children, so a label
            // created ahead of it would break this check.
            EXPECT_EQ(labels.front()->text(), "Save these?");
            for (std::size_t k = 0; k < windows.size(); ++k) {
                // The boxes are found by object name, numbered from 0 in the order of the list:
                // the first window has chkSave0.
                auto* box = w->findChild<QCheckBox*>(QStringLiteral("chkSave%1").arg(k));
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->text(), windows[k].title);
                EXPECT_EQ(box->isChecked(), windows[k].savable);
                EXPECT_EQ(box->isEnabled(), windows[k].savable);
            }
            // Clicked only after the loop has checked the initial states, since the click changes
            // one of them.
            if (c.uncheckFirst)
                w->findChild<QCheckBox*>("chkSave0")->click();
            // An empty name means that no button is clicked, and Escape has to give the same
            // answer as butCancel.
            if (*c.button)
                w->findChild<QPushButton*>(c.button)->click();
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        const tv::SaveSelection answer = dialogs.askSaveSelected("Save these?", "TIMEVAL", windows);
        EXPECT_EQ(answer.button, c.answer) << c.button;
        EXPECT_EQ(answer.save, c.save) << c.button;
    }
}

TEST(QtDialogs, DefaultSuffixFollowsTheFilterAndAllFilesListsEveryName)
{
    QTemporaryDir folder;
    // Opening for writing creates an empty file, and QFile closes it at the end of each pass. The
    // name without a dot is the one that a "*.*" pattern could miss.
    for (const char* name : {"noextension", "plain.tvm", "other.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A suffix is taken only from a filter with one definite extension. "*" names none and two
    // patterns leave the choice open, so both give an empty suffix.
    EXPECT_EQ(QtDialogs::defaultSuffixOf("TIMEVAL Files (*.tvm)"), "tvm");
    EXPECT_EQ(QtDialogs::defaultSuffixOf("All Files (*)"), "");
    EXPECT_EQ(QtDialogs::defaultSuffixOf("Pictures (*.bmp *.gif)"), "");

    QtDialogs dialogs;
    const QString filter = "TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*";
    struct Case {
        bool allFiles;
        const char* typed;
        const char* expected;
    };
    // With the first filter "report" gains ".tvm", but "report.dat" keeps the extension that was
    // typed. Under All Files nothing is added, so "report" stays as it is, even though the dialog
    // opened on the .tvm filter.
    for (const Case& c : {Case{false, "report", "report.tvm"}, Case{false, "report.dat", "report.dat"},
                          Case{true, "report", "report"}}) {
        QStringList listed;
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (c.allFiles) {
                // As a person picks it, from the keyboard.
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                // Down moves from the first filter to the second. A key press makes the combo box
                // emit its activated signal, which setting the index from code would not do.
                QTest::keyClick(types, Qt::Key_Down);
                EXPECT_EQ(types->currentText(), "All Files (*)");
                // The dialog's file list fills in the background, so the names may not be there
                // yet when the filter changes. The wait below keeps events running until three
                // rows are listed or it times out.
                auto* view = dialog->findChild<QListView*>("listView");
                ASSERT_NE(view, nullptr);
                (void)QTest::qWaitFor([&] {
                    // Each poll starts again from an empty list; otherwise rows seen in an earlier
                    // poll would be counted twice.
                    listed.clear();
                    const QModelIndex root = view->rootIndex();
                    for (int row = 0; row < view->model()->rowCount(root); ++row)
                        listed << view->model()->index(row, 0, root).data().toString();
                    return listed.size() >= 3;
                });
            }
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromLatin1(c.typed));
            // QFileDialog declares accept() protected while QDialog has it public. The call is
            // virtual, so the file dialog's own version still runs and applies the suffix.
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString chosen = dialogs.saveFileName(filter, folder.filePath("proposed.tvm"));
        // Taking the path relative to the temporary folder leaves just the file name to compare,
        // and also shows that the file stays in the proposed folder.
        EXPECT_EQ(QDir(folder.path()).relativeFilePath(chosen), c.expected) << c.typed;
        if (c.allFiles) {
            // Sorted so that the comparison does not depend on the order of the view.
            listed.sort();
            EXPECT_EQ(listed, (QStringList{"noextension", "other.txt", "plain.tvm"}));
        }
    }
}

TEST(QtDialogs, CancelledPrinterDialogGivesNoJob)
{
    QtDialogs dialogs;
    bool wasPrintDialog = false;
    whenModal([&](QWidget* w) {
        // The type is recorded before the dialog is rejected and checked after the call, so
        // another kind of dialog would still be closed and then reported.
        wasPrintDialog = qobject_cast<QPrintDialog*>(w) != nullptr;
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(dialogs.choosePrinter(), nullptr);
    EXPECT_TRUE(wasPrintDialog);
}

namespace {

QProgressDialog* shownProgress()
{
    // Hidden progress dialogs are skipped, so a null result means that none is on screen, not that
    // none has been created.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

// Work that ends within half a second shows nothing; longer work shows the
// label and Cancel, and Cancel stops it at its next step.
TEST(QtDialogs, ProgressShowsOnlyForLongWorkAndCancelStopsIt)
{
    QtDialogs dialogs;
    {
        // The inner scope destroys the quick progress before the slow one starts, so the two
        // cannot be confused when looking for a visible dialog.
        const std::unique_ptr<tv::Progress> quick = dialogs.progress(QStringLiteral("Making the PDF report..."));
        // advance() returns true while the work may go on. A hundred steps without real work stay
        // far below the half second.
        for (int step = 1; step <= 100; ++step)
            EXPECT_TRUE(quick->advance(step, 100));
        EXPECT_EQ(shownProgress(), nullptr);
    }

    const std::unique_ptr<tv::Progress> slow = dialogs.progress(QStringLiteral("Making the PDF report..."));
    EXPECT_TRUE(slow->advance(1, 100));
    // Sleeping takes the work past the half second without running any events, so the dialog has
    // to appear through the next advance().
    QTest::qSleep(600);
    EXPECT_TRUE(slow->advance(2, 100));
    QProgressDialog* shown = shownProgress();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->labelText(), QStringLiteral("Making the PDF report..."));
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("TIMEVAL"));
    EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
    QPushButton* cancel = nullptr;
    // QProgressDialog offers no access to its cancel button, so it is found by its caption.
    for (QPushButton* button : shown->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Cancel"))
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(slow->cancelled());
    // The click alone does not interrupt the work. The next advance() reports it by returning
    // false, and later calls keep doing so.
    cancel->click();
    EXPECT_FALSE(slow->advance(3, 100));
    EXPECT_TRUE(slow->cancelled());
    EXPECT_FALSE(slow->advance(4, 100));
}
