/*
 * Turns a report into the bytes of a PDF. The report callback draws on a QtPrintJob whose printer
 * writes into a temporary folder, and the finished file is read back into memory. Each failure on
 * the way, a callback returning false included, gives an empty array.
 */
#include "platform/ReportExport.h"

#include <memory>

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/QtPrintJob.h"

namespace tv {

QPageSize::PageSizeId reportPageSize(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

void setUpReportPrinter(QPrinter& printer, const QLocale& locale)
{
    printer.setPageLayout(QPageLayout(QPageSize(reportPageSize(locale)), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

QByteArray reportPdf(const ReportBuilder& report, const QLocale& locale, Progress* progress)
{
    if (!report)
        return QByteArray();
    // QPrinter writes only to a named file; the bytes are then saved like
    // every other file, so a failure cannot cut the user's file short.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return QByteArray();
    const QString path = scratch.filePath(QStringLiteral("report.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setCreator(QStringLiteral("TIMEVAL"));
    setUpReportPrinter(*printer, locale);
    bool printed = false;
    {
        // The job takes over the printer and both are destroyed at the end of this block, so
        // nothing holds the PDF open when it is read below. A report that never reached endDoc()
        // is aborted there.
        QtPrintJob job(std::move(printer));
        job.setProgress(progress);
        printed = report(job);
    }
    if (!printed)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // The bytes must be read before returning, as `scratch` deletes its folder when it goes out of
    // scope.
    return file.readAll();
}

} // namespace tv
