/*
 * Checks what a benefit/cost window hands to CSV, preview, print and PDF. The fixture drives a
 * real frmEvalAlternatives through its own boxes and buttons, with ScriptedDialogs in place of the
 * user's answers and the printer. A test adds alternatives, presses Results and then asks for the
 * export sources, because the report covers the alternatives of the last Results, not those added
 * since. One test skips the window's data and gives benefitCostChoice() tables made by hand.
 */
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "benefitcost/BenefitCostReport.h"
#include "benefitcost/frmEvalAlternatives.h"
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

class BenefitCostExport : public ::testing::Test {
protected:
    BenefitCostExport() : window(dialogs) { }

    void add(const QString& name, const QString& benefits, const QString& costs)
    {
        test::find<QLineEdit>(&window, "txtName")->setText(name);
        test::find<QLineEdit>(&window, "txtBenefits")->setText(benefits);
        test::find<QLineEdit>(&window, "txtCosts")->setText(costs);
        test::click(&window, "butAdd");
    }
    void results() { test::click(&window, "butResults"); }
    FlexGrid* grid() { return test::find<FlexGrid>(&window, "theGrid"); }

    // Declared before the window, which is built from it, so it is constructed first and destroyed
    // last.
    ScriptedDialogs dialogs;
    frmEvalAlternatives window;
};

// The first alternative is set against Do nothing, 150 / 100 = 1.50, and the next against the one
// kept: 210 - 150 = 60 over 150 - 100 = 50 gives 1.20, which keeps the dearer one. A comma or a
// quote in a cell puts the whole cell in quotes, and inner quotes are doubled.
TEST_F(BenefitCostExport, CsvOfTheResultsWithQuotedNames)
{
    add(QStringLiteral("Pump, small"), QStringLiteral("150"), QStringLiteral("100"));
    add(QStringLiteral("Pump \"XL\""), QStringLiteral("210"), QStringLiteral("150"));
    results();
    const ExportSources sources = window.exportSources();
    ASSERT_EQ(sources.tables.size(), 1u);
    const std::string csv = tablesCsv(sources.tables);
    EXPECT_EQ(csv, ",Benefits,Costs,B/C Ratio,Result\r\n"
                   "\"Pump, small\",150,100,1.50,\r\n"
                   "\"Pump, small - Do nothing\",150,100,1.50,\"Keep Pump, small\"\r\n"
                   "\"Pump \"\"XL\"\"\",210,150,1.40,\r\n"
                   "\"Pump \"\"XL\"\" - Pump, small\",60,50,1.20,\"Keep Pump \"\"XL\"\"\"\r\n");
    const auto records = test::readCsv(csv);
    ASSERT_TRUE(records);
    // One heading line and two rows per alternative, its own ratio and its comparison: 1 + 2 * 2 =
    // 5.
    ASSERT_EQ(records->size(), 5u);
    for (int row = 1; row < grid()->rows(); ++row)
        for (int column = 0; column < grid()->cols(); ++column)
            EXPECT_EQ((*records)[static_cast<std::size_t>(row)][column], grid()->cellText(row, column));
}

// B - A is 60 / 50 = 1.20 and keeps B, so C is compared with B and not with A.
TEST_F(BenefitCostExport, ReportHoldsBothTablesAndTheChoice)
{
    add(QStringLiteral("A"), QStringLiteral("150"), QStringLiteral("100"));
    add(QStringLiteral("B"), QStringLiteral("210"), QStringLiteral("150"));
    add(QStringLiteral("C"), QStringLiteral("220"), QStringLiteral("200"));
    results();
    previewReport(dialogs, window.exportSources());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const RecordingPrintJob& job = *dialogs.lastPrintJob();
    EXPECT_TRUE(job.ended());
    // Copied out, since the later print is compared with this list; once it is filled, job serves
    // only for its address.
    QStringList texts;
    for (const auto& t : job.texts())
        texts << t.text;
    const QStringList start = {QStringLiteral("Created with TIMEVAL"),
                               QStringLiteral("Benefit / Cost Evaluation"),
                               QStringLiteral("Alternatives"),
                               QStringLiteral("Name"),
                               QStringLiteral("Annual Benefits"),
                               QStringLiteral("Annual Costs"),
                               QStringLiteral("A"),
                               QStringLiteral("150"),
                               QStringLiteral("100")};
    EXPECT_EQ(texts.mid(0, start.size()), start);
    const qsizetype results = texts.indexOf(QStringLiteral("Results"));
    ASSERT_GT(results, 0);
    EXPECT_EQ(texts.mid(results + 1, 5), (QStringList{QString(), QStringLiteral("Benefits"), QStringLiteral("Costs"),
                                                      QStringLiteral("B/C Ratio"), QStringLiteral("Result")}));
    // Every result cell, the note on ties as the window shows it under the
    // grid, then the choice: C - B at 10 / 50 keeps B.
    const QString rule = test::find<QLabel>(&window, "lblTieRule")->text();
    EXPECT_EQ(rule, QString::fromLatin1(kTieRule));
    const qsizetype note =
        std::find_if(texts.begin(), texts.end(),
                     [](const QString& t) { return t.startsWith(QStringLiteral("A ratio of exactly 1.00")); }) -
        texts.begin();
    ASSERT_GT(note, 5);
    EXPECT_EQ(texts.mid(note - 5, 5), (QStringList{QStringLiteral("C - B"), QStringLiteral("10"), QStringLiteral("50"),
                                                   QStringLiteral("0.20"), QStringLiteral("Keep B")}));
    // The note can be spread over several printed texts. Everything from its start up to the last
    // two texts, which are the choice, is joined with blanks and must give the label's text.
    EXPECT_EQ(texts.mid(note, texts.size() - 2 - note).join(QLatin1Char(' ')), rule);
    EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{QStringLiteral("Choice:"), QStringLiteral("Keep B")}));
    // Print prints the same report, the window's footer added on the page.
    dialogs.clearCalls();
    dialogs.answerPrinter(true);
    window.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    // A different job shows that miPrint() made its own, so the preview's texts are not simply
    // read twice.
    ASSERT_NE(dialogs.lastPrintJob(), &job);
    QStringList printed;
    for (const auto& t : dialogs.lastPrintJob()->texts())
        printed << t.text;
    // Only the first texts.size() entries are compared, since the footer follows them.
    EXPECT_EQ(printed.mid(0, texts.size()), texts);

    // An alternative added after Results is in no road's report until Results
    // runs again: the report's alternatives are those of the results shown.
    add(QStringLiteral("D"), QStringLiteral("999"), QStringLiteral("1"));
    dialogs.clearCalls();
    previewReport(dialogs, window.exportSourcesWithFooter());
    QStringList previewed;
    for (const auto& t : dialogs.lastPrintJob()->texts())
        previewed << t.text;
    EXPECT_FALSE(previewed.contains(QStringLiteral("D")));
    EXPECT_EQ(previewed, printed);
}

// Blank cells after a decision do not hide it: with Keep B in row 1 and a blank in row 2 the
// choice is still Keep B. No rows, or only blank results, give an empty choice.
TEST_F(BenefitCostExport, ChoiceIsTheLastResultCellThatSaysSomething)
{
    ReportTable table;
    table.headings = {QString(), QStringLiteral("Result")};
    std::vector<QStringList> rows;
    // Reads rows by reference, so each case below swaps in its data without a new table.
    table.cell = [&rows](int row, int column) { return rows[static_cast<std::size_t>(row)][column]; };
    struct Case {
        std::vector<QStringList> rows;
        const char* choice;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"A", ""}}, ""},
        {{{"A", ""}, {"B", ""}, {"B - A", "Keep A"}}, "Keep A"},
        {{{"A", ""}, {"B - A", "Keep B"}, {"C", ""}}, "Keep B"},
    };
    for (const Case& c : cases) {
        rows = c.rows;
        // Must be set along with rows, because the cell function indexes them without a range
        // check.
        table.rowCount = static_cast<int>(rows.size());
        EXPECT_EQ(benefitCostChoice(table), QString::fromLatin1(c.choice));
    }
}

TEST_F(BenefitCostExport, PdfOfTheReport)
{
    add(QStringLiteral("A"), QStringLiteral("150"), QStringLiteral("100"));
    add(QStringLiteral("B"), QStringLiteral("210"), QStringLiteral("150"));
    results();
    const QByteArray pdf = reportPdf(window.exportSources().report);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(test::pdfPages(pdf), 1);
    const QString text = test::pdfText(pdf);
    for (const char* expected : {"Benefit / Cost Evaluation", "Annual Benefits", "B/C Ratio", "Result", "Choice:"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // The pattern leaves the spacing between cells free but holds the row together in order: 210 -
    // 150 = 60, 150 - 100 = 50, 60 / 50 = 1.20.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("B\\s*-\\s*A\\s+60\\s+50\\s+1\\.20\\s+Keep B"))))
        << text.toStdString();
}

} // namespace
} // namespace tv
