#include "platform/QtDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>

#include "platform/CommandGuard.h"
#include "platform/QtPrintJob.h"
#include "platform/ReportExport.h"

namespace tv {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString runFileDialog(QWidget* owner, const QString& filter, const QString& proposedName,
                      QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QString qtFilter = QtDialogs::toQtFilter(filter);
    if (!qtFilter.isEmpty()) {
        const QStringList filters = qtFilter.split(QStringLiteral(";;"));
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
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
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(owner_.data(), title, prompt, QLineEdit::Normal,
                                                 defaultAnswer, &ok);
    return ok ? answer : QString();
}

QString QtDialogs::openFileName(const QString& filter, const QString& proposedName)
{
    return runFileDialog(owner_.data(), filter, proposedName, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFileName(const QString& filter, const QString& proposedName)
{
    return runFileDialog(owner_.data(), filter, proposedName, QFileDialog::AcceptSave);
}

std::unique_ptr<PrintJob> QtDialogs::choosePrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), owner_.data());
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrintJob>(std::move(printer));
}

void QtDialogs::printPreview(const std::function<bool(PrintJob&)>& report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpReportPrinter(printer, QLocale::system());
    QPrintPreviewDialog dialog(&printer, owner_.data());
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    // Called for the preview and again when it is printed from there.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &report](QPrinter* target) {
        runGuarded(*this, [&] {
            QtPrintJob job(*target);
            (void)report(job);
        });
    });
    dialog.exec();
}

QString QtDialogs::toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // A description without its pattern stands for every file.
        QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        // Several patterns are joined by ";" in the pair form and by blanks in Qt's.
        pattern = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).simplified();
        if (description.isEmpty() && pattern.isEmpty()) continue;
        if (pattern.isEmpty()) pattern = QStringLiteral("*");
        if (description.isEmpty()) description = pattern;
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

} // namespace tv
