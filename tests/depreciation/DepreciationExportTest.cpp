#include <QLineEdit>
#include <QRadioButton>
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

    void calculate(const char* method, const QString& cost, const QString& salvage, const QString& life)
    {
        test::find<QRadioButton>(&window, method)->click();
        test::find<QLineEdit>(&window, "txtInitialCost")->setText(cost);
        test::find<QLineEdit>(&window, "txtSalvageValue")->setText(salvage);
        test::find<QLineEdit>(&window, "txtPeriods")->setText(life);
        test::click(&window, "butCalculate");
    }
    FlexGrid* grid() { return test::find<FlexGrid>(&window, "theGrid"); }

    ScriptedDialogs dialogs;
    frmDepreciation window;
};

TEST_F(DepreciationExport, CsvOfTheScheduleReadsBackAsTheGrid)
{
    calculate("rdoSL", "1000", "100", "3");
    const ExportSources sources = window.exportSources();
    ASSERT_EQ(sources.tables.size(), 1u);
    const std::string csv = tablesCsv(sources.tables);
    EXPECT_EQ(csv, "Period,Depreciation,Book Value\r\n0,0.00,1000.00\r\n1,300.00,700.00\r\n"
                   "2,300.00,400.00\r\n3,300.00,100.00\r\n");
    const auto records = test::readCsv(csv);
    ASSERT_TRUE(records);
    for (int row = 1; row < grid()->rows(); ++row)
        for (int column = 0; column < grid()->cols(); ++column)
            EXPECT_EQ((*records)[static_cast<std::size_t>(row)][column], grid()->cellText(row, column));
}

TEST_F(DepreciationExport, PdfOfALongScheduleHasEveryRowAndTheHeadingsOnEachPage)
{
    calculate("rdoSL", "400", "0", "400");
    ASSERT_EQ(grid()->rows(), 402);
    const QByteArray pdf = reportPdf(window.exportSources().report, QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const int pages = test::pdfPages(pdf);
    const QString text = test::pdfText(pdf);
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_GT(pages, 401 / 80);
    EXPECT_EQ(pageTexts.size(), pages);
    for (const QString& page : {pageTexts.value(1), pageTexts.value(pages / 2), pageTexts.value(pages - 1)})
        EXPECT_TRUE(page.contains(QStringLiteral("Book Value")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b400\\s+1\\.00\\s+0\\.00\\b"))));
}

TEST_F(DepreciationExport, PreviewDrawsThePrintedReport)
{
    calculate("rdoSOYD", "1000", "100", "3");
    previewReport(dialogs, window.exportSourcesWithFooter());
    dialogs.answerPrinter(true);
    window.miPrint();
    ASSERT_EQ(dialogs.printJobs().size(), 2u);
    const auto preview = dialogs.printJobs()[0]->texts();
    const auto printed = dialogs.printJobs()[1]->texts();
    ASSERT_EQ(preview.size(), printed.size());
    for (std::size_t i = 0; i < preview.size(); ++i) {
        EXPECT_EQ(preview[i].text, printed[i].text);
        EXPECT_EQ(preview[i].x, printed[i].x);
        EXPECT_EQ(preview[i].y, printed[i].y);
    }
}

} // namespace
} // namespace tv
