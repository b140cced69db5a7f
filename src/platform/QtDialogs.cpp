/*
 * Shows the program's questions, file choices and printing through Qt's own dialogs. Most methods
 * build a dialog over the owner, run it to its end with exec() and turn the result into the
 * program's types, with an empty or null value for a cancelled choice. The file methods share
 * runFileDialog(), which relies on toQtFilter() and defaultSuffixOf() to turn the
 * "description|pattern" filters into Qt's form and to find the extension for a saved name.
 */
#include "platform/QtDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>

#include "platform/CommandGuard.h"
#include "platform/QtPrintJob.h"
#include "platform/QtProgress.h"
#include "platform/ReportExport.h"
#include "platform/SaveSelectedDialog.h"

namespace tv {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    // There is no default case, so a compiler that checks switches can point out an icon added
    // later.
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons a message box has of its own; the others are added by their text.
QMessageBox::StandardButton toQtButton(Button button)
{
    // NoButton tells addButton() that the button needs a text of its own.
    switch (button) {
    case Button::Yes:
        return QMessageBox::Yes;
    case Button::No:
        return QMessageBox::No;
    case Button::Save:
        return QMessageBox::Save;
    case Button::Discard:
        return QMessageBox::Discard;
    case Button::Cancel:
        return QMessageBox::Cancel;
    case Button::Recover:
    case Button::Later:
        break;
    }
    return QMessageBox::NoButton;
}

// Whatever is neither a standard button nor Recover becomes Later, so a new button without a Qt
// counterpart needs its own branch here.
QAbstractButton* addButton(QMessageBox& box, Button button)
{
    const QMessageBox::StandardButton standard = toQtButton(button);
    if (standard != QMessageBox::NoButton)
        return box.addButton(standard);
    if (button == Button::Recover)
        return box.addButton(QStringLiteral("&Recover"), QMessageBox::AcceptRole);
    return box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
}

// The files chosen: one at most unless `fileMode` lets several be chosen.
QStringList runFileDialog(QWidget* owner, const QString& filter, const QString& proposedName,
                          QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    const QString qtFilter = QtDialogs::toQtFilter(filter);
    if (!qtFilter.isEmpty()) {
        // toQtFilter() joins its filters with ";;", and the first one is the filter chosen at the
        // start.
        const QStringList filters = qtFilter.split(QStringLiteral(";;"));
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    // A name typed without an extension gets the chosen filter's one.
    auto followFilter = [&dialog](const QString& nameFilter) {
        dialog.setDefaultSuffix(QtDialogs::defaultSuffixOf(nameFilter));
    };
    if (mode == QFileDialog::AcceptSave) {
        // The signal tells only of later choices by the user, so the filter selected at the start
        // is applied by hand.
        followFilter(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    }
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    // Cancel gives an empty list, which the callers turn into an empty name.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || mode != QFileDialog::AcceptSave)
        return files;
    QString file = files.first();
    // A dialog of the desktop's own may not add the extension itself.
    const QString suffix = dialog.defaultSuffix();
    // "report" with the suffix "csv" becomes "report.csv", while "report.txt" keeps the extension
    // that was typed. The name of an existing directory is left alone.
    if (!suffix.isEmpty() && QFileInfo(file).suffix().isEmpty() && !QFileInfo(file).isDir())
        file += QLatin1Char('.') + suffix;
    return {file};
}

} // namespace

void QtDialogs::message(const QString& text, const QString& title, MessageIcon icon)
{
    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::Ok, owner_.data());
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon, DefaultAnswer byDefault)
{
    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, owner_.data());
    box.setDefaultButton(byDefault == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    // Esc or closing the box counts as No, even when Yes is the default.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Button QtDialogs::ask(const QString& text, const QString& title, MessageIcon icon, const std::vector<Button>& buttons,
                      Button defaultButton, Button escapeButton)
{
    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::NoButton, owner_.data());
    // Keeps each button beside its widget, because Recover and Later have no standard value by
    // which the result of exec() could name them.
    std::vector<std::pair<Button, QAbstractButton*>> shown;
    for (const Button button : buttons) {
        QAbstractButton* added = addButton(box, button);
        shown.emplace_back(button, added);
        if (button == defaultButton)
            box.setDefaultButton(qobject_cast<QPushButton*>(added));
        if (button == escapeButton)
            box.setEscapeButton(added);
    }
    box.exec();
    for (const auto& [button, added] : shown) {
        if (box.clickedButton() == added)
            return button;
    }
    // Reached when the clicked button is none of those shown, so the caller still gets an answer.
    return escapeButton;
}

SaveSelection QtDialogs::askSaveSelected(const QString& text, const QString& title,
                                         const std::vector<WorkToSave>& windows)
{
    return runSaveSelectedDialog(owner_.data(), text, title, windows);
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(owner_.data(), title, prompt, QLineEdit::Normal, defaultAnswer, &ok);
    // Cancel gives a null string. A caller that tests only isEmpty() cannot tell it from OK on an
    // empty box.
    return ok ? answer : QString();
}

QString QtDialogs::openFileName(const QString& filter, const QString& proposedName)
{
    const QStringList files =
        runFileDialog(owner_.data(), filter, proposedName, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    return files.isEmpty() ? QString() : files.first();
}

QStringList QtDialogs::openFileNames(const QString& filter, const QString& proposedName)
{
    return runFileDialog(owner_.data(), filter, proposedName, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

QString QtDialogs::saveFileName(const QString& filter, const QString& proposedName)
{
    const QStringList files =
        runFileDialog(owner_.data(), filter, proposedName, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    return files.isEmpty() ? QString() : files.first();
}

std::unique_ptr<PrintJob> QtDialogs::choosePrinter()
{
    // The printer lives on the heap because the job takes it over once the dialog is accepted; the
    // dialog only borrows it. Cancel returns null, which callers must check for.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), owner_.data());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<QtPrintJob>(std::move(printer));
}

void QtDialogs::printPreview(const std::function<bool(PrintJob&)>& report)
{
    // The printer and `report` are used by reference from the handler below. That holds because
    // exec() does not return before the preview is closed.
    QPrinter printer(QPrinter::HighResolution);
    setUpReportPrinter(printer, QLocale::system());
    QPrintPreviewDialog dialog(&printer, owner_.data());
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    // Called for the preview and again when it is printed from there.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &report, &dialog](QPrinter* target) {
                         runGuarded(*this, [&] {
                             // Each call gets a job of its own, since `target` may be the
                             // preview's pages or the real printer.
                             QtPrintJob job(*target);
                             const std::unique_ptr<Progress> steps = progress(QStringLiteral("Preparing the pages..."));
                             // The job keeps a plain pointer, so `steps` has to live until the
                             // report has returned.
                             job.setProgress(steps.get());
                             (void)report(job);
                             // Pages given up half made are not shown: the preview
                             // goes as soon as it can (it may be opening still).
                             if (steps->cancelled())
                                 QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
                         });
                     });
    dialog.exec();
}

std::unique_ptr<Progress> QtDialogs::progress(const QString& label)
{
    return std::make_unique<QtProgress>(owner_.data(), label);
}

// Turns "Text files|*.txt;*.csv|All files|*.*" into "Text files (*.txt *.csv);;All files (*.*)",
// with "(*)" as the last pattern outside Windows. An empty filter gives an empty string, and
// runFileDialog() then sets no filters.
QString QtDialogs::toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts come in pairs, description first; an odd last part is a description alone.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // A description without its pattern stands for every file.
        QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        // Several patterns are joined by ";" in the pair form and by blanks in Qt's.
        pattern = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).simplified();
        // A "|" at the very end leaves an empty part, which must not become a filter for every
        // file.
        if (description.isEmpty() && pattern.isEmpty())
            continue;
        if (pattern.isEmpty())
            pattern = QStringLiteral("*");
#ifndef Q_OS_WIN
        // "*.*" would hide every name without a dot.
        if (pattern == QStringLiteral("*.*")) {
            pattern = QStringLiteral("*");
            // The description changes along with the pattern, or the test below would miss its
            // ending and add a second pair of parentheses. The 5 is the length of "(*.*)".
            if (description.endsWith(QStringLiteral("(*.*)")))
                description = description.chopped(5) + QStringLiteral("(*)");
        }
#endif
        // A pattern alone serves as its own description: "*.txt" becomes "*.txt (*.txt)".
        if (description.isEmpty())
            description = pattern;
        // Qt reads the patterns from the parentheses that end the description,
        // so keep a description that already ends with them as it is.
        const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (description.endsWith(bracketed))
            result << description;
        else
            result << description + QLatin1Char(' ') + bracketed;
    }
    return result.join(QStringLiteral(";;"));
}

QString QtDialogs::defaultSuffixOf(const QString& qtNameFilter)
{
    // The last parenthesis is the one that counts, so others earlier in the description do no
    // harm. "Text files (*.txt)" yields the pattern "*.txt" and the suffix "txt".
    const qsizetype open = qtNameFilter.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !qtNameFilter.endsWith(QLatin1Char(')')))
        return {};
    const QString pattern = qtNameFilter.mid(open + 1, qtNameFilter.size() - open - 2).trimmed();
    if (!pattern.startsWith(QStringLiteral("*.")))
        return {};
    QString suffix = pattern.mid(2);
    // "*.txt *.csv" leaves "txt *.csv", where the blank ends the search with no suffix; "*.tar.gz"
    // fails at its second dot. With an empty result runFileDialog() adds no extension.
    for (const QChar c : suffix) {
        if (!c.isLetterOrNumber())
            return {}; // several patterns, or a wildcard
    }
    return suffix;
}

} // namespace tv
