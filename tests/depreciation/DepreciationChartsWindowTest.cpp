/*
 * Drives the real depreciation window and its charts window, with scripted answers in place of
 * dialogs and a recording print job in place of a printer. The tests type into the boxes, then
 * look at the chart's data, the table beside it, the exported files and the printed report. An
 * answer to a dialog has to be queued before the action that asks for it. The expected amounts are
 * those of one example: cost 10000, salvage 1000, life 5, factor 1.5.
 */
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "depreciation/DepreciationComparison.h"
#include "depreciation/frmDepreciation.h"
#include "platform/ChartPane.h"
#include "platform/ChartsWindow.h"
#include "platform/FlexGrid.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

class DepreciationChartsWindow : public ::testing::Test {
protected:
    // The window must be on screen before a test clicks in it. The ASSERT ends the set-up, and
    // with it the test, if that does not happen.
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void set(const char* box, const QString& text) { test::find<QLineEdit>(&window, box)->setText(text); }
    void choose(const char* method) { test::find<QRadioButton>(&window, method)->click(); }

    // Cost 10000, salvage 1000, life 5, factor 1.5, calculated by SL.
    void enterExample()
    {
        // The method is chosen first and Calculate pressed last, so the calculation sees all the
        // boxes filled. It gives the window the schedule the first test compares with the curve.
        choose("rdoSL");
        set("txtInitialCost", "10000");
        set("txtSalvageValue", "1000");
        set("txtPeriods", "5");
        set("txtDB", "1.5");
        test::click(&window, "butCalculate");
    }

    // Opens the charts window and lets pending events run, so the caller finds it laid out. Call
    // this before chart() or names(), which look the window up and read its first pane.
    ChartsWindow& charts()
    {
        window.showCharts();
        ChartsWindow* shown = ChartsWindow::of(window);
        EXPECT_NE(shown, nullptr);
        QApplication::processEvents();
        return *shown;
    }
    const ChartData& chart() { return ChartsWindow::of(window)->pane(0)->data(); }

    // Joins name and weight into one text, "SL bold" or "SOYD", so that one comparison covers the
    // curves, their order and the chosen method.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const ChartSeries& series : chart().series)
            out.push_back(series.name + (series.bold ? " bold" : ""));
        return out;
    }

    // Declared before the window, which is built with it: members are made in this order and
    // destroyed in reverse, so the dialogs outlive the window.
    test::ScriptedDialogs dialogs;
    frmDepreciation window{dialogs};
    QTemporaryDir dir;
};

TEST_F(DepreciationChartsWindow, FollowsTheBoxesAndTheChosenMethod)
{
    enterExample();
    ChartsWindow& shown = charts();
    EXPECT_EQ(shown.pageCount(), 1);
    EXPECT_EQ(shown.tabs()->tabText(0), QStringLiteral("Book value"));
    EXPECT_EQ(names(), (std::vector<std::string>{"SL bold", "SOYD", "DB", "DDB", "MACRS"}));
    // The chosen method's curve is the window's own schedule.
    ASSERT_EQ(chart().series[0].points.size(), window.schedule().size());
    // SL was chosen, so its curve is series 0, and the point's x is the period's index in the
    // schedule.
    for (std::size_t period = 0; period < window.schedule().size(); ++period)
        EXPECT_EQ(chart().series[0].points[period],
                  (ChartPoint{double(period), window.schedule()[period].bookValue.toDouble()}));

    struct Step {
        const char* what;
        std::function<void()> edit;
        std::vector<std::string> names;
        std::string note;
    };
    // The steps build on each other and their order matters. The life of 4 from the second step is
    // still in its box when the factor becomes "x", which is why that note names MACRS as well as
    // DB. The last step restores the example, but DDB stays chosen.
    const std::vector<Step> steps = {
        {"another method chosen", [this] { choose("rdoDDB"); }, {"SL", "SOYD", "DB", "DDB bold", "MACRS"}, ""},
        {"a life MACRS has not",
         [this] { set("txtPeriods", "4"); },
         {"SL", "SOYD", "DB", "DDB bold"},
         "Left out:\nMACRS: only defined for a life of 3, 5, 7, 10, 15 or 20 periods."},
        {"a factor that is no number",
         [this] { set("txtDB", "x"); },
         {"SL", "SOYD", "DDB bold"},
         "Left out:\nDB: enter a valid declining balance factor.\n"
         "MACRS: only defined for a life of 3, 5, 7, 10, 15 or 20 periods."},
        {"a part period", [this] { set("txtPeriods", "2.5"); }, {}, "Enter a valid life to see the chart"},
        {"no cost", [this] { set("txtInitialCost", ""); }, {}, "Enter a valid initial cost to see the chart"},
        {"all valid again",
         [this] {
             set("txtInitialCost", "10000");
             set("txtPeriods", "5");
             set("txtDB", "1.5");
         },
         {"SL", "SOYD", "DB", "DDB bold", "MACRS"},
         ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        // No Calculate is pressed between the edit and this check: the chart has to follow the
        // boxes by itself.
        EXPECT_EQ(names(), step.names);
        EXPECT_EQ(chart().note, step.note);
    }
    // The schedules side by side beside the chart.
    const auto* grid = shown.findChild<FlexGrid*>(QStringLiteral("grdChartTable1"));
    ASSERT_NE(grid, nullptr);
    QStringList headings;
    for (const QString& heading : test::gridRow(*grid, 0))
        headings << heading.trimmed();
    EXPECT_EQ(headings, (QStringList{"Period", "SL", "SOYD", "DB", "DDB", "MACRS"}));
    // Row 0 holds the headings and row 1 period 0, so row 7 is period 6. MACRS alone runs that
    // long at a life of 5, and the other cells stay empty.
    EXPECT_EQ(test::gridRow(*grid, 7), (QStringList{"6", "", "", "", "", "0.00"}));
    EXPECT_EQ(test::gridRow(*grid, 2), (QStringList{"1", "8200.00", "7000.00", "7000.00", "6000.00", "8000.00"}));
    // Bad input is told in the chart's note, so no step may have raised a message box.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(DepreciationChartsWindow, ExportsThePointsTheSchedulesAndThePictures)
{
    enterExample();
    ChartsWindow& shown = charts();
    const QString csv = dir.filePath(QStringLiteral("book.csv"));
    dialogs.answerSaveFile(csv);
    shown.exportChart();
    const std::string written = test::bytesIfAny(csv).toStdString();
    // The points first, then every schedule side by side as the comparison writes them.
    const std::string schedules =
        depreciationComparisonCsv(compareDepreciationMethods(Money::fromWhole(10000), Money::fromWhole(1000), 5, 1.5));
    // Keeps the subtraction below from wrapping round, as sizes are unsigned.
    ASSERT_GE(written.size(), schedules.size());
    EXPECT_EQ(written.substr(written.size() - schedules.size()), schedules);
    EXPECT_NE(written.find("DDB: Period,DDB: Book value"), std::string::npos);
    // The row of period 5. Each curve has its own pair of period and book value, in the order SL,
    // SOYD, DB, DDB, MACRS, and the numbers are plain (1680.7), not padded to two decimals as in
    // the schedules.
    EXPECT_NE(written.find("\r\n5,1000,5,1000,5,1680.7,5,777.6,5,576\r\n"), std::string::npos);

    const QString png = dir.filePath(QStringLiteral("book.png"));
    dialogs.answerSaveFile(png);
    shown.exportChart();
    QImage image;
    ASSERT_TRUE(image.load(png));
    // The picture is saved at twice the pane's chart size in both directions.
    EXPECT_EQ(image.size(), shown.pane(0)->chartSize() * 2);

    const QString svg = dir.filePath(QStringLiteral("book.svg"));
    dialogs.answerSaveFile(svg);
    shown.exportChart();
    QXmlStreamReader reader(test::bytesIfAny(svg));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QStringLiteral("svg"));
    // Reads to the end so that an error anywhere in the file is found. atEnd() is also true after
    // an error, so the loop ends in either case.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(DepreciationChartsWindow, TheReportEndsWithTheChartOfItsInputs)
{
    enterExample();
    dialogs.answerPrinter(true);
    window.miPrint();
    const test::RecordingPrintJob* job = dialogs.lastPrintJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->pages(), 2);
    int pictures = 0;
    // Print operations are a variant, and get_if passes over those that are not pictures. Pages
    // count from 0, so page 1 is the second and last one.
    for (const auto& op : job->ops())
        if (const auto* picture = std::get_if<test::RecordingPrintJob::Image>(&op)) {
            ++pictures;
            EXPECT_EQ(picture->page, 1);
            // The picture must keep the proportions of the paper chart, or it would be printed
            // stretched.
            EXPECT_EQ(picture->height, picture->width * ChartsWindow::kPaperHeight / ChartsWindow::kPaperWidth);
        }
    EXPECT_EQ(pictures, 1);
    bool titled = false;
    for (const auto& text : job->texts())
        titled = titled || (text.page == 1 && text.text == QStringLiteral("Book value"));
    EXPECT_TRUE(titled);
}

} // namespace
} // namespace tv
