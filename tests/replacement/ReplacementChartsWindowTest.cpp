/*
 * Drives a replacement window as a person would, by typing TMCs, choosing the project and clicking
 * buttons, and checks the charts window opened from it. Scripted dialogs supply the answers for
 * the rate, questions, file names and printer, so an answer has to be set before the action that
 * asks for it. One test compares the chart with the grid, the text boxes and the Result message
 * while values are added and cleared. The other exports the chart as CSV, PNG and SVG and prints
 * the report.
 */
#include <memory>
#include <string>
#include <variant>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "platform/ChartPane.h"
#include "platform/ChartsWindow.h"
#include "platform/FlexGrid.h"
#include "replacement/frmReplacement.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

// Entry goes to whichever project the window shows, so a test fills Challenger first and calls
// showDefender before entering the other one.
class ReplacementChartsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.resize(736, 472);
        w.show();
        // A fatal failure here keeps the test body from running against a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

    void addTmc(const QString& tmc)
    {
        test::type(&w, "txtTMC", tmc);
        test::pressEnter(&w, "txtTMC");
    }
    // The shown project at `percent`, with the given TMCs from year 0.
    void enter(const QString& percent, const QStringList& tmcs)
    {
        // The answer is queued before the click, since the button asks for the rate while the
        // click is being handled.
        dialogs.answerInput(percent);
        test::click(&w, "butCostOfCapital");
        for (const QString& tmc : tmcs)
            addTmc(tmc);
    }
    void showDefender() { w.findChild<QComboBox*>(QStringLiteral("cmbProject"))->setCurrentIndex(1); }

    ChartsWindow& charts()
    {
        w.showCharts();
        ChartsWindow* shown = ChartsWindow::of(w);
        EXPECT_NE(shown, nullptr);
        QApplication::processEvents();
        return *shown;
    }
    // Looks the charts window up afresh and dereferences it, so charts() has to have been called
    // before.
    const ChartData& chart() { return ChartsWindow::of(w)->pane(0)->data(); }
    // The EUAC column of the grid from year 1, as the chart's y values.
    std::vector<ChartPoint> gridCurve()
    {
        std::vector<ChartPoint> points;
        const auto* grid = w.findChild<FlexGrid*>(QStringLiteral("gridData"));
        // Row 0 is the header and row 1 is year 0, so the curve starts at row 2, where row - 1
        // gives x = 1.
        for (int row = 2; row < grid->rows(); ++row)
            points.push_back({double(row - 1), grid->cellText(row, 6).toDouble()});
        return points;
    }

    // Declared before the window, which is built with a reference to it; members are destroyed in
    // reverse order, so the dialogs outlive the window.
    test::ScriptedDialogs dialogs;
    frmReplacement w{dialogs};
    QTemporaryDir dir;
};

// The EUACs at 10 %: TMCs 4000, 3800, 4050, 4520 give 4000, 3905, 3949, 4072;
// TMCs 3000, 3600, 4500 give 3000, 3286, 3653.
TEST_F(ReplacementChartsWindow, TheCurvesAreTheGridsAndTheMarksTheServiceLivesShown)
{
    // The charts are opened with year 4 still to come and Defender empty, so the steps below can
    // show that an open chart follows new rows.
    enter("10", {"0", "4000", "3800", "4050"});
    ChartsWindow& shown = charts();
    EXPECT_EQ(shown.tabs()->tabText(0), QStringLiteral("EUAC against the year"));
    EXPECT_EQ(chart().series[0].points, gridCurve());
    EXPECT_TRUE(chart().series[1].points.empty());
    EXPECT_EQ(chart().note, "Enter values for Defender up to at least year 1 to see its EUAC");

    // Each Add is followed at once; the mark is the service life the window shows.
    addTmc("4520");
    // Read without calling charts() again, so the new point must have reached the open window by
    // itself.
    EXPECT_EQ(chart().series[0].points, gridCurve());
    ASSERT_EQ(chart().marks.size(), 1u);
    EXPECT_EQ(chart().marks[0].label, "Challenger ESL " + test::text(&w, "txtESL").toStdString() +
                                          " years: " + test::text(&w, "txtMinEUAC").toStdString());
    EXPECT_EQ(chart().marks[0].label, "Challenger ESL 2 years: 3905");

    // From here the grid shows Defender, so gridCurve() yields the values for series 1.
    showDefender();
    enter("10", {"0", "3000", "3600", "4500"});
    EXPECT_EQ(chart().series[1].points, gridCurve());
    ASSERT_EQ(chart().marks.size(), 2u);
    EXPECT_EQ(chart().marks[1].label, "Defender ESL 1 year: 3000");
    // The note tells the decision Result gives, in its words.
    EXPECT_EQ(chart().note,
              "Keep Defender for at least one year: minimum EUAC Defender 3000 < Challenger 3905 (905 less)");
    // Forgets earlier dialogs, so that the single message counted below is the one Result brings
    // up.
    dialogs.clearCalls();
    test::click(&w, "butResult");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(chart().note).startsWith(dialogs.messages()[0].text + ":"));

    // A Defender entered anew whose minimum is the higher.
    dialogs.clearCalls();
    // Clear All asks first, and it empties the shown project only: the note below still has
    // Challenger's 3905, against 4000 for the new Defender.
    dialogs.answerYesNo(true);
    test::click(&w, "butClearAll");
    enter("10", {"0", "4000"});
    EXPECT_EQ(chart().note,
              "Replace Defender with Challenger now: minimum EUAC Challenger 3905 < Defender 4000 (95 less)");
}

// The three exports make the same call and differ only in the ending of the chosen file name.
TEST_F(ReplacementChartsWindow, ExportsAndTheReportEndsWithTheChart)
{
    enter("10", {"0", "4000", "3800", "4050", "4520"});
    showDefender();
    enter("10", {"0", "3000", "3600", "4500"});
    ChartsWindow& shown = charts();

    const QString csv = dir.filePath(QStringLiteral("euac.csv"));
    dialogs.answerSaveFile(csv);
    shown.exportChart();
    // Lists of unequal length are padded with empty cells so that a row keeps its seven columns:
    // Defender has no year 4, and the two marks end after the second row.
    const std::string written = test::bytesIfAny(csv).toStdString();

    // Each curve's points side by side, then the marked service lives.
    EXPECT_EQ(written, "Challenger: Years kept,Challenger: EUAC,Defender: Years kept,Defender: EUAC,"
                       "Marked point,Years kept,EUAC\r\n"
                       "1,4000,1,3000,Challenger ESL 2 years: 3905,2,3905\r\n"
                       "2,3905,2,3286,Defender ESL 1 year: 3000,1,3000\r\n"
                       "3,3949,3,3653,,,\r\n"
                       "4,4072,,,,,\r\n");

    const QString png = dir.filePath(QStringLiteral("euac.png"));
    dialogs.answerSaveFile(png);
    shown.exportChart();
    QImage image;
    ASSERT_TRUE(image.load(png));
    // The picture is saved at twice the size of the chart on screen, in both directions.
    EXPECT_EQ(image.size(), shown.pane(0)->chartSize() * 2);

    const QString svg = dir.filePath(QStringLiteral("euac.svg"));
    dialogs.answerSaveFile(svg);
    shown.exportChart();
    QXmlStreamReader reader(test::bytesIfAny(svg));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QStringLiteral("svg"));
    // Read to the end because the reader meets an error only when it gets there; a file cut short
    // would still have a good first element.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

    dialogs.answerPrinter(true);
    w.miPrint();
    const test::RecordingPrintJob* job = dialogs.lastPrintJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->pages(), 2);
    int pictures = 0;
    // Operations of other kinds are passed over by get_if, so the count covers pictures alone.
    for (const auto& op : job->ops())
        if (const auto* picture = std::get_if<test::RecordingPrintJob::Image>(&op)) {
            ++pictures;
            EXPECT_EQ(picture->page, 1);
            EXPECT_EQ(picture->height, picture->width * ChartsWindow::kPaperHeight / ChartsWindow::kPaperWidth);
        }
    EXPECT_EQ(pictures, 1);
    // Nothing was cleared in this test, so this covers entry, exports and printing together.
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace tv
