/*
 * Drives a depreciation window through its widgets and checks that what leaves it, as CSV, PDF,
 * preview or print, agrees with the schedule of the last calculation. The fixture types the inputs
 * and clicks Calculate; the tests then ask the window for its export sources and hand them to the
 * export and preview calls. Preview and print output is captured as recorded print jobs, kept in
 * the order of the calls, while PDFs are judged by page count and extracted text. Answers for the
 * printer and save dialogs must be queued before the call that asks for them.
 */
#include <tuple>
#include <vector>

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "depreciation/frmDepreciation.h"
#include "platform/ExportCommands.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/ReportExport.h"
#include "support/CsvReader.h"
#include "support/PdfTools.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::ScriptedDialogs;

class DepreciationExport : public ::testing::Test {
protected:
    DepreciationExport() : window(dialogs) { }

    // The method is given as the name of its radio button, such as "rdoSL", not as a token. The
    // factor box is left alone, so this suits the methods that need no factor typed.
    void calculate(const char* method, const QString& cost, const QString& salvage, const QString& life)
    {
        test::find<QRadioButton>(&window, method)->click();
        test::find<QLineEdit>(&window, "txtInitialCost")->setText(cost);
        test::find<QLineEdit>(&window, "txtSalvageValue")->setText(salvage);
        test::find<QLineEdit>(&window, "txtPeriods")->setText(life);
        test::click(&window, "butCalculate");
    }
    FlexGrid* grid() { return test::find<FlexGrid>(&window, "theGrid"); }

    // Must stay declared before the window: members are built in this order and destroyed in
    // reverse, so the dialogs exist when the window's constructor takes them and outlive it.
    ScriptedDialogs dialogs;
    frmDepreciation window;
};

TEST_F(DepreciationExport, CsvOfTheScheduleReadsBackAsTheGrid)
{
    // Straight line over three periods charges (1000 - 100) / 3 = 300 each, so the book values run
    // 1000, 700, 400, 100.
    calculate("rdoSL", "1000", "100", "3");
    const ExportSources sources = window.exportSources();
    ASSERT_EQ(sources.tables.size(), 1u);
    const std::string csv = tablesCsv(sources.tables);
    EXPECT_EQ(csv, "Period,Depreciation,Book Value\r\n0,0.00,1000.00\r\n1,300.00,700.00\r\n"
                   "2,300.00,400.00\r\n3,300.00,100.00\r\n");
    // The exported file leads with the inputs of the last Calculate.
    test::find<QLineEdit>(&window, "txtInitialCost")->setText("5000");
    // The block of inputs and the empty line stand before the very same table text, and the cost
    // is still 1000, not the 5000 just typed.
    EXPECT_EQ(exportCsv(window.exportSources()),
              "Method,SL\r\nInitial Cost,1000\r\nSalvage Value,100\r\nLife,3\r\n\r\n" + csv);
    const auto records = test::readCsv(csv);
    ASSERT_TRUE(records);
    // Row 0 holds the headings in both the grid and the records, so equal indexes mean the same
    // row; the exact text above already checks the headings.
    for (int row = 1; row < grid()->rows(); ++row)
        for (int column = 0; column < grid()->cols(); ++column)
            EXPECT_EQ((*records)[static_cast<std::size_t>(row)][column], grid()->cellText(row, column));
}

TEST_F(DepreciationExport, PdfOfALongScheduleHasEveryRowAndTheHeadingsOnEachPage)
{
    calculate("rdoSL", "400", "0", "400");
    // Periods 0 to 400 make 401 rows, and the heading row makes 402.
    ASSERT_EQ(grid()->rows(), 402);
    // German writes a decimal comma, yet the last check wants 1.00 with a point: the locale must
    // not reach the amounts.
    const QByteArray pdf = reportPdf(window.exportSources().report, QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const int pages = test::pdfPages(pdf);
    const QString text = test::pdfText(pdf);
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // In integer arithmetic 401 / 80 + 1 is 6, so at least 7 pages are required.
    EXPECT_GT(pages, 401 / 80 + 1);
    EXPECT_EQ(pageTexts.size(), pages);
    // The rows' pages, then the chart on the last.
    for (const QString& page : {pageTexts.value(1), pageTexts.value(pages / 2), pageTexts.value(pages - 2)})
        EXPECT_TRUE(page.contains(QStringLiteral("Book Value")));
    // The small v tells the chart's page from a page of rows, whose heading is "Book Value"; the
    // comparison is case sensitive.
    EXPECT_TRUE(pageTexts.value(pages - 1).startsWith(QStringLiteral("Book value")));
    // Period 400 charges 400 / 400 = 1.00 and leaves 0.00. The pattern allows any run of white
    // space, since text extraction does not keep column widths.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b400\\s+1\\.00\\s+0\\.00\\b"))));
}

TEST_F(DepreciationExport, PreviewDrawsThePrintedReport)
{
    calculate("rdoSOYD", "1000", "100", "3");
    previewReport(dialogs, window.exportSourcesWithFooter());
    // The preview has already made job 0, so the print that uses this answer becomes job 1.
    dialogs.answerPrinter(true);
    window.miPrint();
    ASSERT_EQ(dialogs.printJobs().size(), 2u);
    const auto preview = dialogs.printJobs()[0]->texts();
    const auto printed = dialogs.printJobs()[1]->texts();
    // Stops the test on a mismatch, because the loop indexes both lists by the preview's size.
    ASSERT_EQ(preview.size(), printed.size());
    for (std::size_t i = 0; i < preview.size(); ++i) {
        EXPECT_EQ(preview[i].text, printed[i].text);
        EXPECT_EQ(preview[i].x, printed[i].x);
        EXPECT_EQ(preview[i].y, printed[i].y);
    }
}

using Page = std::vector<std::tuple<int, int, int, QString>>; // page, x, y, text

// Flattens the texts of the whole job, across its pages, in recorded order; comparing two results
// therefore checks page, position, text and sequence at once.
Page pageOf(const test::RecordingPrintJob& job)
{
    Page page;
    for (const auto& t : job.texts())
        page.emplace_back(t.page, t.x, t.y, t.text);
    return page;
}

// Inputs typed after Calculate are not what any road prints: Print, Print
// Preview and Export give the same pages, the last Calculate's inputs above
// its schedule.
TEST_F(DepreciationExport, PrintPreviewAndExportGiveTheSamePagesOfTheLastCalculation)
{
    QTemporaryDir dir;
    // Qt replaces [*] with the modified mark or nothing, and the report's head below must show the
    // title without it.
    window.setWindowTitle(QStringLiteral("Depreciation 1[*]"));
    calculate("rdoSL", "10000", "1000", "90"); // two pages of rows
    test::find<QRadioButton>(&window, "rdoDDB")->click();
    test::find<QLineEdit>(&window, "txtInitialCost")->setText("25000");

    dialogs.answerPrinter(true);
    window.miPrint();
    previewReport(dialogs, window.exportSourcesWithFooter());
    test::RecordingPrintJob exported;
    // Runs the report on a recorder in place of a PDF, so its positions can be compared exactly
    // with the printed job.
    ASSERT_TRUE(window.exportSourcesWithFooter().report(exported));
    ASSERT_EQ(dialogs.printJobs().size(), 2u);
    const Page printed = pageOf(*dialogs.printJobs()[0]);
    EXPECT_EQ(pageOf(*dialogs.printJobs()[1]), printed);
    EXPECT_EQ(pageOf(exported), printed);
    EXPECT_EQ(dialogs.printJobs()[0]->pages(), 3); // two of rows, then the chart
    const int col20 = 19 * test::RecordingPrintJob::kCharWidth;
    const Page head(printed.begin(), printed.begin() + 6);
    const Page expected = {{0, 0, 0, "Created with TIMEVAL"}, {0, 0, 200, "Depreciation 1"},
                           {0, 0, 600, "Method: "},           {0, col20, 600, "SL"},
                           {0, 0, 800, "Initial Cost:"},      {0, col20, 800, "10000"}};
    EXPECT_EQ(head, expected);

    // The PDF File > Export writes holds the same report.
    const QString path = dir.filePath("report.pdf");
    dialogs.answerSaveFile(path);
    exportDocument(dialogs, window.exportSourcesWithFooter(), QStringLiteral("Depreciation 1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_EQ(test::pdfPages(pdf), 3);
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Method:\\s+SL\\b"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Initial Cost:\\s+10000\\b"))));
    EXPECT_FALSE(text.contains(QStringLiteral("25000")));
    // The rows' pages name no other method; the chart's legend names them all.
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Needed before indexing: pages 0 and 1 hold the rows and page 2 the chart.
    ASSERT_EQ(pageTexts.size(), 3);
    EXPECT_FALSE(pageTexts[0].contains(QStringLiteral("DDB")));
    EXPECT_FALSE(pageTexts[1].contains(QStringLiteral("DDB")));
}

} // namespace
} // namespace tv
