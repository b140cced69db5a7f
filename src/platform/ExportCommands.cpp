/*
 * Works out which file forms a window's sources allow, and runs export and print preview from
 * them. The filter, the proposed ending, the fallback for a name without one and the refusal
 * message all draw on formsOf, so they agree on what is offered. An export is built completely in
 * memory before saveFileSafely sees it, so a cancelled report or a failed picture never touches
 * the file on disk.
 */
#include "platform/ExportCommands.h"

#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/GridExport.h"
#include "platform/QuotedText.h"
#include "platform/ReportExport.h"
#include "platform/Surface.h"
#include "platform/SurfaceExport.h"

namespace tv {

namespace {

struct Form {
    const char* suffix;
    const char* description;
};

// Suffixes stay in lower case without the dot: exportDocument lowers the typed ending before
// comparing it with them.
constexpr Form kCsv{"csv", "CSV table (*.csv)"};
constexpr Form kPng{"png", "PNG picture (*.png)"};
constexpr Form kSvg{"svg", "SVG drawing (*.svg)"};
constexpr Form kPdf{"pdf", "PDF report (*.pdf)"};

// The order counts, because the first form is the default. Tables and a report without a drawing
// give csv, pdf, so csv is proposed; a drawing alone gives png, svg, so png is.
std::vector<Form> formsOf(const ExportSources& sources)
{
    std::vector<Form> forms;
    if (!sources.tables.empty())
        forms.push_back(kCsv);
    if (sources.drawing) {
        forms.push_back(kPng);
        forms.push_back(kSvg);
    }
    if (sources.report)
        forms.push_back(kPdf);
    return forms;
}

// Joins the endings for a sentence: csv, png and svg become ".csv, .png or .svg", and pdf alone
// becomes ".pdf". The early return also keeps takeLast away from an empty list.
QString suffixList(const std::vector<Form>& forms)
{
    QStringList names;
    for (const Form& form : forms)
        names << QLatin1Char('.') + QString::fromLatin1(form.suffix);
    if (names.size() <= 1)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString cannotMake(const QString& path, const QString& what)
{
    return QStringLiteral("The file could not be saved: %1\n%2")
        .arg(shownPathText(QDir::toNativeSeparators(path)), what);
}

} // namespace

// Description and pattern alternate, all separated by bars: tables and a report give "CSV table
// (*.csv)|*.csv|PDF report (*.pdf)|*.pdf".
QString exportFilter(const ExportSources& sources)
{
    QStringList parts;
    for (const Form& form : formsOf(sources))
        parts << QString::fromLatin1(form.description) << QStringLiteral("*.") + QString::fromLatin1(form.suffix);
    return parts.join(QLatin1Char('|'));
}

void exportDocument(Dialogs& dialogs, const ExportSources& sources, const QString& proposedName)
{
    const std::vector<Form> forms = formsOf(sources);
    if (forms.empty()) {
        dialogs.message(QStringLiteral("This window has nothing to export"), kAppTitle, MessageIcon::Information);
        return;
    }
    const QString name = dialogs.saveFileName(exportFilter(sources), proposedName + QLatin1Char('.') +
                                                                         QString::fromLatin1(forms.front().suffix));
    // A blank name ends the export without a message.
    if (name.trimmed().isEmpty())
        return;

    // A name without ending is kept as typed and written in the first form.
    QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix.isEmpty())
        suffix = QString::fromLatin1(forms.front().suffix);
    // Serves only to tell whether the ending is among the forms offered; the branches below go by
    // suffix. "Plan.PDF" counts as pdf, while "plan.v2" has the ending v2 and is refused, not
    // treated as having none.
    const Form* form = nullptr;
    for (const Form& each : forms)
        if (suffix == QLatin1String(each.suffix))
            form = &each;
    if (!form) {
        dialogs.message(QStringLiteral("This window can be exported to a file ending in %1").arg(suffixList(forms)),
                        kAppTitle, MessageIcon::Information);
        return;
    }

    std::string bytes;
    if (suffix == QLatin1String(kCsv.suffix)) {
        bytes = exportCsv(sources);
    } else {
        QByteArray made;
        QString what;
        if (suffix == QLatin1String(kPdf.suffix)) {
            // A report given up is not written at all: the file the name
            // belongs to, if any, stays as it was.
            const std::unique_ptr<Progress> progress = dialogs.progress(QStringLiteral("Making the PDF report..."));
            made = reportPdf(sources.report, QLocale::system(), progress.get());
            // Tested before the check for empty bytes, so giving up a report brings no warning.
            if (progress->cancelled())
                return;
            what = QStringLiteral("The report could not be made.");
        } else {
            // Only png and svg get here, and both are offered only when sources.drawing is set, so
            // the call has a target. A null surface leaves made empty and ends in the message
            // below.
            const std::shared_ptr<const Surface> drawing = sources.drawing();
            if (drawing)
                made = suffix == QLatin1String(kPng.suffix) ? surfacePng(*drawing) : surfaceSvg(*drawing, proposedName);
            what = QStringLiteral("The picture could not be made.");
        }
        if (made.isEmpty()) {
            dialogs.message(cannotMake(name, what), kAppTitle, MessageIcon::Warning);
            return;
        }
        bytes.assign(made.constData(), static_cast<std::size_t>(made.size()));
    }
    // An empty string means the file was saved; otherwise it is the text to show.
    const QString failure = saveFileSafely(name, bytes);
    if (!failure.isEmpty())
        dialogs.message(failure, kAppTitle, MessageIcon::Warning);
}

void previewReport(Dialogs& dialogs, const ExportSources& sources)
{
    if (!sources.report) {
        dialogs.message(QStringLiteral("This window has no report to preview"), kAppTitle, MessageIcon::Information);
        return;
    }
    dialogs.printPreview(sources.report);
}

} // namespace tv
