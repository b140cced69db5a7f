/*
 * Prints through QtPrintJob into PDF files in temporary folders, so no real printer is needed. The
 * tests check the finished file, the measurements and print position in twips, and a printer that
 * cannot write its output. Drawing calls report nothing themselves; the result of a job comes from
 * endDoc, which has to be called before the file is read.
 */
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/QtPrintJob.h"
#include "platform/Surface.h"
#include "support/FileHelpers.h"

using tv::QtPrintJob;

namespace {

// The caller owns the printer and passes it on to the job.
std::unique_ptr<QPrinter> pdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

} // namespace

TEST(QtPrintJob, PrintsAReportToPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("report.pdf");
    QtPrintJob job(pdfPrinter(path));

    tv::Surface diagram(17115, 3975);
    diagram.line(500, 2000, 16500, 2000);
    diagram.setPosition(564, 314);
    diagram.print(" 1000 ");

    job.printLineAt(0, 0, "Created with TIMEVAL");
    job.drawSurface(0, 200, diagram);
    job.line(0, 4000, job.pageWidth(), 4000);
    job.setPosition(0, 4100);
    job.printText("PW: ");
    job.tabToColumn(15);
    job.printText("1234.56");
    job.newPage();
    job.printAt(0, 0, "Page two");
    // Ends the document, so that the file read below is complete.
    EXPECT_TRUE(job.endDoc());

    const QByteArray pdf = tv::test::bytesIfAny(path);
    ASSERT_GT(pdf.size(), 100);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/Count 2")); // two pages
}

TEST(QtPrintJob, MetricsInTwipsFromThePrinterFont)
{
    QTemporaryDir dir;
    QtPrintJob job(pdfPrinter(dir.filePath("m.pdf")));
    QPrinter& printer = job.printer();
    const double unitsPerTwip = printer.resolution() / 1440.0;
    // The font is bound to the printer, because metrics taken for the screen would have another
    // resolution.
    const QFontMetricsF metrics(QFont(QGuiApplication::font(), &printer), &printer);

    EXPECT_EQ(job.lineHeight(), qRound(metrics.height() / unitsPerTwip));
    EXPECT_EQ(job.averageCharWidth(), qRound(metrics.averageCharWidth() / unitsPerTwip));
    EXPECT_GT(job.lineHeight(), 100); // a readable font is more than 1/14 inch high
    EXPECT_GT(job.averageCharWidth(), 40);
    // A4 or Letter, less the margins: between 7 and 8.5 inches wide.
    EXPECT_GT(job.pageWidth(), 7 * 1440);
    EXPECT_LT(job.pageWidth(), 8.5 * 1440);
    EXPECT_GT(job.pageHeight(), job.pageWidth());

    job.setPosition(100, 500);
    job.printText("Created");
    // The position moves on by the width of the printed text and stays on the same line until
    // newLine().
    EXPECT_EQ(job.currentX(), 100 + qRound(metrics.horizontalAdvance("Created") / unitsPerTwip));
    EXPECT_EQ(job.currentY(), 500);
    job.newLine();
    EXPECT_EQ(job.currentX(), 0);
    EXPECT_EQ(job.currentY(), 500 + job.lineHeight());
    EXPECT_TRUE(job.endDoc());
}

TEST(QtPrintJob, TabToColumn)
{
    QTemporaryDir dir;
    QtPrintJob job(pdfPrinter(dir.filePath("t.pdf")));
    const int w = job.averageCharWidth();
    const int h = job.lineHeight();

    job.setPosition(0, 1000);
    job.printText("PW: ");
    job.tabToColumn(15); // right of the position: same line
    // Columns are counted from 1 and are one average character wide, so column 15 starts after 14
    // widths.
    EXPECT_EQ(job.currentX(), 14 * w);
    EXPECT_EQ(job.currentY(), 1000);
    job.tabToColumn(15); // at the position: next line
    EXPECT_EQ(job.currentX(), 14 * w);
    EXPECT_EQ(job.currentY(), 1000 + h);
    job.tabToColumn(2); // left of it: next line
    EXPECT_EQ(job.currentX(), w);
    EXPECT_EQ(job.currentY(), 1000 + 2 * h);
    job.setPosition(0, 0);
    job.tabToColumn(1); // column 1 is the left edge, where we are
    EXPECT_EQ(job.currentX(), 0);
    EXPECT_EQ(job.currentY(), h);
    EXPECT_TRUE(job.endDoc());
}

TEST(QtPrintJob, FailedPrinterMakesEveryOperationHarmless)
{
    QTemporaryDir dir;
    // The folder is never created, so the printer cannot open its output file.
    const QString path = dir.filePath("missing-folder/out.pdf");
    QtPrintJob job(pdfPrinter(path));
    job.printLineAt(0, 0, "Created with TIMEVAL");
    job.line(0, 100, 1000, 100);
    job.drawSurface(0, 200, tv::Surface(100, 100));
    job.newPage();
    // The earlier calls must return normally, and the failure is reported here.
    EXPECT_FALSE(job.endDoc());
    EXPECT_FALSE(QFile::exists(path));
}
