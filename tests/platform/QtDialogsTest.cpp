#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/PrintJob.h"
#include "platform/QtDialogs.h"

using tv::MessageIcon;
using tv::QtDialogs;

namespace {

// Hands the next modal dialog to `handle` once it is up; the handler closes it.
void whenModal(std::function<void(QWidget*)> handle, int triesLeft = 200)
{
    QTimer::singleShot(10, [handle, triesLeft] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            handle(dialog);
            // A handler that failed before closing its dialog must not hang the run.
            if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible()) d->reject();
        } else if (triesLeft > 0) {
            whenModal(handle, triesLeft - 1);
        }
    });
}

} // namespace

TEST(QtDialogs, FilterPairsBecomeQtNameFilters)
{
    struct Case { const char* pairs; const char* qt; };
    const Case cases[] = {
        {"TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*", "TIMEVAL Files (*.tvm);;All Files (*.*)"},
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
    struct Seen { QString text, title; QMessageBox::Icon icon = QMessageBox::NoIcon; int buttons = 0; };
    Seen seen;
    whenModal([&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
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
    struct Case { tv::DefaultAnswer byDefault; Qt::Key key; bool yes; };
    const Case cases[] = {
        {tv::DefaultAnswer::No, Qt::Key_Return, false},
        {tv::DefaultAnswer::Yes, Qt::Key_Return, true},
        {tv::DefaultAnswer::No, Qt::Key_Escape, false},
        {tv::DefaultAnswer::Yes, Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        QtDialogs dialogs;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        whenModal([&shownDefault, key = c.key](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shownDefault = box->standardButton(box->defaultButton());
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
        input->setTextValue("12.5");
        input->accept();
    });
    EXPECT_EQ(dialogs.inputBox("Enter the interest rate", "Interest", "10"), "12.5");
    EXPECT_EQ(label, "Enter the interest rate");
    EXPECT_EQ(shownDefault, "10");

    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(dialogs.inputBox("Enter the interest rate", "Interest", "10"), "");
}

TEST(QtDialogs, FileDialogsStartOnTheFirstFilterAndTheProposedName)
{
    QtDialogs dialogs;
    QStringList filters;
    QString selectedFilter;
    QString proposed;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        proposed = dialog->selectedFiles().value(0);
        selectedFilter = dialog->selectedNameFilter();
        mode = dialog->acceptMode();
        dialog->reject();
    });
    EXPECT_EQ(dialogs.saveFileName("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*", "cash.tvm"), "");
    EXPECT_EQ(filters, (QStringList{"TIMEVAL Files (*.tvm)", "All Files (*.*)"}));
    EXPECT_EQ(selectedFilter, "TIMEVAL Files (*.tvm)");
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_TRUE(proposed.endsWith("/cash.tvm")) << proposed.toStdString();

    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        mode = dialog->acceptMode();
        dialog->reject();
    });
    EXPECT_EQ(dialogs.openFileName("TIMEVAL Files (*.tvm)|*.tvm", ""), "");
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
}

TEST(QtDialogs, CancelledPrinterDialogGivesNoJob)
{
    QtDialogs dialogs;
    bool wasPrintDialog = false;
    whenModal([&](QWidget* w) {
        wasPrintDialog = qobject_cast<QPrintDialog*>(w) != nullptr;
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(dialogs.choosePrinter(), nullptr);
    EXPECT_TRUE(wasPrintDialog);
}
