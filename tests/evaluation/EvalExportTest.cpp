#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "evaluation/frmEval.h"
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

using test::RecordingPrintJob;
using test::ScriptedDialogs;

class EvalExport : public ::testing::Test {
protected:
    EvalExport() : window(dialogs)
    {
        box("txtMARR")->setText(QStringLiteral("10"));
        add(QStringLiteral("A"), QStringLiteral("-1000"), QStringLiteral("300"), QStringLiteral("5"));
        add(QStringLiteral("B"), QStringLiteral("-1500"), QStringLiteral("420"), QStringLiteral("5"));
        click("butEval");
    }

    QLineEdit* box(const char* name) { return test::find<QLineEdit>(&window, name); }
    void click(const char* name) { test::click(&window, name); }
    void add(const QString& name, const QString& initial, const QString& annual, const QString& life)
    {
        box("txtName")->setText(name);
        box("txtInitial")->setText(initial);
        box("txtAnnual")->setText(annual);
        box("txtSalvage")->setText(QStringLiteral("0"));
        box("txtLife")->setText(life);
        click("butSetCashFlow");
        click("butAdd");
    }
    std::vector<const FlexGrid*> grids()
    {
        std::vector<const FlexGrid*> result;
        for (const char* name : {"theGrid", "gridAnalysis", "gridEval", "gridEvalAnalysis"})
            result.push_back(test::find<FlexGrid>(&window, name));
        return result;
    }

    ScriptedDialogs dialogs;
    frmEval window;
};

TEST_F(EvalExport, EveryTableGoesIntoOneCsvFileAsTheGridsShowIt)
{
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text.toStdString();
    const ExportSources sources = window.exportSources();
    ASSERT_EQ(sources.tables.size(), 4u);
    const auto records = test::readCsv(tablesCsv(sources.tables));
    ASSERT_TRUE(records);
    // Each table: its title, its headings and its rows as shown, a blank line between.
    std::size_t at = 0;
    for (const FlexGrid* grid : grids()) {
        if (at > 0) {
            EXPECT_EQ((*records)[at], QStringList{QString()});
            ++at;
        }
        ASSERT_LT(at + grid->rows(), records->size() + 1);
        EXPECT_EQ((*records)[at], QStringList{grid->accessibleName()});
        ++at;
        for (int row = 0; row < grid->rows(); ++row, ++at) {
            QStringList shown;
            for (int column = 0; column < grid->cols(); ++column)
                shown << (row == 0 ? grid->cellText(0, column).trimmed() : grid->cellText(row, column));
            EXPECT_EQ((*records)[at], shown) << grid->objectName().toStdString() << " row " << row;
        }
    }
    EXPECT_EQ(at, records->size());
    EXPECT_EQ((*records)[1], (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(EvalExport, ReportHoldsTheMarrEveryTableAndTheResult)
{
    const QString result = box("txtResult")->text();
    ASSERT_FALSE(result.isEmpty());
    previewReport(dialogs, window.exportSources());
    const RecordingPrintJob& job = *dialogs.lastPrintJob();
    EXPECT_TRUE(job.ended());
    QStringList texts;
    for (const auto& t : job.texts())
        texts << t.text;
    EXPECT_EQ(texts.mid(0, 4), (QStringList{QStringLiteral("Created with TIMEVAL"),
                                            QStringLiteral("Evaluation of Alternatives (Rate of Return)"),
                                            QStringLiteral("MARR:"), QStringLiteral("10 %")}));
    qsizetype from = 0;
    for (const FlexGrid* grid : grids()) {
        const qsizetype title = texts.indexOf(grid->accessibleName(), from);
        ASSERT_GE(title, from) << grid->objectName().toStdString();
        // The headings, then every row's cells in order.
        QStringList shown;
        for (int row = 0; row < grid->rows(); ++row)
            for (int column = 0; column < grid->cols(); ++column)
                shown << (row == 0 ? grid->cellText(0, column).trimmed() : grid->cellText(row, column));
        EXPECT_EQ(texts.mid(title + 1, shown.size()), shown) << grid->objectName().toStdString();
        from = title + 1 + shown.size();
    }
    EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{QStringLiteral("Result:"), result}));

    // Print prints the same pages, with the window's footer on each.
    dialogs.clearCalls();
    dialogs.answerPrinter(true);
    window.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    const RecordingPrintJob& printed = *dialogs.lastPrintJob();
    EXPECT_NE(&printed, &job);
    EXPECT_TRUE(printed.ended());
    const int footer = RecordingPrintJob::kPageHeight - 2 * RecordingPrintJob::kLineHeight;
    QStringList printedTexts;
    for (const auto& t : printed.texts())
        if (t.y < footer)
            printedTexts << t.text;
    EXPECT_EQ(printedTexts, texts);
}

TEST_F(EvalExport, PdfOfTheReport)
{
    const QByteArray pdf = reportPdf(window.exportSources().report);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(test::pdfPages(pdf), 1);
    const QString text = test::pdfText(pdf);
    for (const FlexGrid* grid : grids())
        EXPECT_TRUE(text.contains(grid->accessibleName()));
    EXPECT_TRUE(text.contains(QStringLiteral("MARR:")));
    EXPECT_TRUE(text.contains(box("txtResult")->text().simplified().section(QLatin1Char(' '), 0, 1)))
        << text.toStdString();
}

} // namespace
} // namespace tv
