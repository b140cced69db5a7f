/*
 * Evaluates two alternatives at a MARR of 10 and checks that the CSV text, the clipboard, the
 * printed report and the PDF repeat what the window's grids and labels show. Most expected values
 * are read from those widgets while the test runs, with shownRow turning a grid row into its
 * exported form and grids() giving the tables in export order. The fixture has already pressed
 * Evaluate when a test begins; a test that adds an alternative has to press it again before it
 * exports.
 */
#include <QLabel>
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

// A grid's row as a copy, an export and the report give it: the row's name
// first where its rows are named (the headings row has an empty one).
QStringList shownRow(const FlexGrid& grid, int row)
{
    QStringList shown;
    // The row names have no entry for the headings row, so grid row 1 takes name 0. Headings are
    // compared without their surrounding blanks, the other cells exactly as they stand.
    if (!grid.rowLabels().isEmpty())
        shown << (row == 0 ? QString() : grid.rowLabels().value(row - 1));
    for (int column = 0; column < grid.cols(); ++column)
        shown << (row == 0 ? grid.cellText(0, column).trimmed() : grid.cellText(row, column));
    return shown;
}

class EvalExport : public ::testing::Test {
protected:
    // The MARR and both alternatives must be in place before Evaluate is clicked, since the tests
    // read the tables it fills.
    EvalExport() : window(dialogs)
    {
        box("txtMARR")->setText(QStringLiteral("10"));
        add(QStringLiteral("A"), QStringLiteral("-1000"), QStringLiteral("300"), QStringLiteral("5"));
        add(QStringLiteral("B"), QStringLiteral("-1500"), QStringLiteral("420"), QStringLiteral("5"));
        click("butEval");
    }

    QLineEdit* box(const char* name) { return test::find<QLineEdit>(&window, name); }
    void click(const char* name) { test::click(&window, name); }
    // Enters a level flow: with -1000, 300 and a life of 5 it is -1000 followed by 300 five times,
    // with no salvage. butSetCashFlow has to come before butAdd, because it turns the boxes into
    // the flows that are added.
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
    // The order of the names matters: the tests walk through the exports from front to back and
    // expect the tables in this sequence.
    std::vector<const FlexGrid*> grids()
    {
        std::vector<const FlexGrid*> result;
        for (const char* name : {"theGrid", "gridAnalysis", "gridEval", "gridEvalAnalysis"})
            result.push_back(test::find<FlexGrid>(&window, name));
        return result;
    }

    // Declared ahead of the window, which is built on a reference to it and must be destroyed
    // first.
    ScriptedDialogs dialogs;
    frmEval window;
};

TEST_F(EvalExport, EveryTableGoesIntoOneCsvFileAsTheGridsShowIt)
{
    // The message is looked up only when the assertion fails, so an empty list is never indexed.
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text.toStdString();
    const ExportSources sources = window.exportSources();
    ASSERT_EQ(sources.tables.size(), 4u);
    const auto records = test::readCsv(tablesCsv(sources.tables));
    ASSERT_TRUE(records);
    // Each table: its title, its headings and its rows as shown, a blank line between.
    std::size_t at = 0;
    for (const FlexGrid* grid : grids()) {
        // The blank record stands between tables only, neither before the first nor after the
        // last.
        if (at > 0) {
            EXPECT_EQ((*records)[at], QStringList{QString()});
            ++at;
        }
        ASSERT_LT(at + grid->rows(), records->size() + 1);
        EXPECT_EQ((*records)[at], QStringList{grid->accessibleName()});
        ++at;
        for (int row = 0; row < grid->rows(); ++row, ++at) {
            QStringList shown = shownRow(*grid, row);
            EXPECT_EQ((*records)[at], shown) << grid->objectName().toStdString() << " row " << row;
        }
    }
    // Every record has been matched by now, so anything exported after the last table would show
    // up here.
    EXPECT_EQ(at, records->size());
    // Record 0 is the first table's title and record 1 its headings. They start with A, without an
    // empty field, as this table's rows are not named.
    EXPECT_EQ((*records)[1], (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// The screening rows keep the names the labels beside them show, in the
// exported file and on the clipboard; the file leads with the MARR.
TEST_F(EvalExport, ScreeningRowsKeepTheirLabelsInCopyAndCsv)
{
    const FlexGrid* analysis = test::find<FlexGrid>(&window, "gridAnalysis");
    const QStringList labels{QStringLiteral("i*"), QStringLiteral("Retain?"), QStringLiteral("PW at MARR"),
                             QStringLiteral("AW at MARR")};
    // One row of headings and one for each of the four labels.
    ASSERT_EQ(analysis->rows(), 5);
    EXPECT_EQ(analysis->rowLabels(), labels);
    for (const char* label : {"Label7", "Label9", "Label11", "Label12"})
        EXPECT_TRUE(labels.contains(test::find<QLabel>(&window, label)->text())) << label;

    // Nothing is selected in the grid here, and the copy is expected to hold the whole table.
    const ClipboardTexts copied = selectionTexts(*analysis);
    const QStringList copiedRows = copied.plain.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(copiedRows.size(), 5);
    // The leading tab comes from the empty name of the headings row; it keeps A and B above their
    // own columns.
    EXPECT_EQ(copiedRows[0], QStringLiteral("\tA\tB"));
    for (int row = 1; row < 5; ++row) {
        EXPECT_EQ(copiedRows[row], labels[row - 1] + QLatin1Char('\t') + analysis->cellText(row, 0) +
                                       QLatin1Char('\t') + analysis->cellText(row, 1));
        EXPECT_TRUE(copied.csv.contains(csvField(labels[row - 1]) + QLatin1Char(',')));
    }
    // Copy stays the plain table: no input lines.
    EXPECT_FALSE(copied.plain.contains(QStringLiteral("MARR (%)")));

    const std::string csv = exportCsv(window.exportSources());
    // A search backwards from position 0 can match only at the very start, so this is a test of
    // the prefix: the MARR line, then a blank line.
    EXPECT_EQ(csv.rfind("MARR (%),10\r\n\r\n", 0), 0u) << csv;
    // Skips the four characters of the two line ends, so that the records begin with the first
    // table's title.
    const auto records = test::readCsv(csv.substr(csv.find("\r\n\r\n") + 4));
    ASSERT_TRUE(records);
    // Finds the screening table by its title instead of a fixed position, so that longer tables
    // ahead of it do not matter; -1 stops the test at the next assertion.
    const qsizetype title = [&] {
        for (std::size_t k = 0; k < records->size(); ++k)
            if ((*records)[k] == QStringList{analysis->accessibleName()})
                return static_cast<qsizetype>(k);
        return qsizetype{-1};
    }();
    ASSERT_GE(title, 0);
    // The title is followed by the headings, so the first named row is two records below it and
    // "Retain?" three.
    EXPECT_EQ((*records)[static_cast<std::size_t>(title) + 2],
              (QStringList{QStringLiteral("i*"), analysis->cellText(1, 0), analysis->cellText(1, 1)}));
    EXPECT_EQ((*records)[static_cast<std::size_t>(title) + 3].front(), QStringLiteral("Retain?"));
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
        // Searching from the end of the previous table enforces the order of the tables. A missing
        // title gives -1, which is below from.
        const qsizetype title = texts.indexOf(grid->accessibleName(), from);
        ASSERT_GE(title, from) << grid->objectName().toStdString();
        // The headings, then every row's cells in order.
        QStringList shown;
        for (int row = 0; row < grid->rows(); ++row)
            shown << shownRow(*grid, row);
        // The cells must follow the title as one unbroken run, row after row, with each row's name
        // ahead of its cells.
        EXPECT_EQ(texts.mid(title + 1, shown.size()), shown) << grid->objectName().toStdString();
        from = title + 1 + shown.size();
    }
    // The result, then the present-worth line the window shows under it.
    const qsizetype resultAt = texts.indexOf(QStringLiteral("Result:"), from);
    ASSERT_GE(resultAt, from);
    EXPECT_EQ(texts[resultAt + 1], result);
    const QString presentWorth = test::find<QLabel>(&window, "lblPresentWorth")->text();
    ASSERT_FALSE(presentWorth.isEmpty());
    const qsizetype chartAt = texts.indexOf(QStringLiteral("Present worth against MARR"), resultAt);
    ASSERT_GT(chartAt, resultAt);
    // The line may be printed in several pieces, so everything between the result and the chart's
    // title is joined with blanks. With the result label at 40 and the chart at 44, these are the
    // texts 42 and 43.
    EXPECT_EQ(texts.mid(resultAt + 2, chartAt - resultAt - 2).join(QLatin1Char(' ')), presentWorth);
    // Last, the chart and the choice by MARR beside it.
    EXPECT_EQ(
        texts.mid(chartAt + 1),
        (QStringList{QStringLiteral("Choice by MARR"), QStringLiteral("From the lowest MARR to the highest"),
                     QStringLiteral("B for a MARR below 6.40 %"), QStringLiteral("A for a MARR from 6.40 % to 15.24 %"),
                     QStringLiteral("Do nothing for a MARR above 15.24 %")}));
    int pictures = 0;
    for (const auto& op : job.ops())
        pictures += std::holds_alternative<RecordingPrintJob::Image>(op) ? 1 : 0;
    // The chart is the only picture in the report.
    EXPECT_EQ(pictures, 1);

    // Print prints the same pages, with the window's footer on each.
    dialogs.clearCalls();
    // Scripted before miPrint, which needs a printer chosen to go on.
    dialogs.answerPrinter(true);
    window.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    const RecordingPrintJob& printed = *dialogs.lastPrintJob();
    EXPECT_NE(&printed, &job);
    EXPECT_TRUE(printed.ended());
    // The footer lies in the last two line heights of the page. Leaving out texts from there down
    // makes the printed pages comparable with the preview.
    const int footer = RecordingPrintJob::kPageHeight - 2 * RecordingPrintJob::kLineHeight;
    QStringList printedTexts;
    for (const auto& t : printed.texts())
        if (t.y < footer)
            printedTexts << t.text;
    EXPECT_EQ(printedTexts, texts);
}

// The notes under the screening table go into the report under it, and a
// flow with two rates whose present worth at the MARR is zero is retained
// beside a one-rate flow that ties too.
TEST_F(EvalExport, ReportCarriesTheScreeningNotes)
{
    box("txtName")->setText(QStringLiteral("C"));
    click("butListClear");
    // At 10 % the worth is -100 + 209.09 - 109.09 = 0, and 20 % is the other rate. The flow is
    // uneven, so it is entered one amount at a time rather than through the annual box.
    for (const char* flow : {"-100", "230", "-132"}) {
        box("txtCashFlow")->setText(QString::fromLatin1(flow));
        click("butInsertCashFlow");
    }
    click("butAdd");
    // The tables still have to take in C, which the check for three columns confirms.
    click("butEval");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text.toStdString();
    const FlexGrid* analysis = test::find<FlexGrid>(&window, "gridAnalysis");
    ASSERT_EQ(analysis->cols(), 3);
    // Row 2 is "Retain?" and column 2 is C, as the row names are not a column of the grid.
    EXPECT_EQ(analysis->cellText(2, 2), QStringLiteral("Retain"));
    const QString note = test::find<QLabel>(&window, "lblRatesNote")->text();
    ASSERT_TRUE(note.contains(QStringLiteral("Alternative C has several rates of return")));

    previewReport(dialogs, window.exportSources());
    // A long note may be broken over several lines. Joining the texts with blanks and simplifying
    // both sides makes the comparison independent of where the breaks fall.
    QString printed;
    for (const auto& t : dialogs.lastPrintJob()->texts())
        printed += t.text + QLatin1Char(' ');
    EXPECT_TRUE(printed.simplified().contains(note.simplified())) << printed.toStdString();
    // Under the screening table, before the increments.
    EXPECT_LT(printed.indexOf(QStringLiteral("Alternative C has")),
              printed.indexOf(test::find<FlexGrid>(&window, "gridEval")->accessibleName()));
}

TEST_F(EvalExport, PdfOfTheReport)
{
    const QByteArray pdf = reportPdf(window.exportSources().report);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // The chart takes a page of its own after the tables.
    EXPECT_EQ(test::pdfPages(pdf), 2);
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Choice by MARR")));
    for (const FlexGrid* grid : grids())
        EXPECT_TRUE(text.contains(grid->accessibleName()));
    EXPECT_TRUE(text.contains(QStringLiteral("MARR:")));
    // Only the first two words of the result are looked for, such as "Choose Alternative:", so a
    // line break further on in the extracted text does no harm.
    EXPECT_TRUE(text.contains(box("txtResult")->text().simplified().section(QLatin1Char(' '), 0, 1)))
        << text.toStdString();
}

} // namespace
} // namespace tv
