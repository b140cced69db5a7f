/*
 * Drives a shown cash flow window through its widgets and checks what its two chart pages hold as
 * data, not as pixels. The fixture enters 10 % and the amounts -1000, 500, 500, 500, worth -1000 +
 * 454.5455 + 413.2231 + 375.6574 = 243.426 at present, and the expected figures start from there.
 * Answers to dialogs are queued before the click or call that opens the dialog, and teardown
 * checks that none is left over. Chart data is mostly read through shown(), which brings up the
 * charts window and runs pending events first.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "cashflow/frmCashFlow.h"
#include "platform/ChartPane.h"
#include "platform/ChartsWindow.h"
#include "platform/FlexGrid.h"
#include "support/CsvReader.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

// Keeps the marks in their own order, so a comparison with the result also fixes which mark comes
// first.
std::vector<std::string> labelsOf(const ChartData& data)
{
    std::vector<std::string> labels;
    for (const ChartMark& mark : data.marks)
        labels.push_back(mark.label);
    return labels;
}

class CashFlowCharts : public ::testing::Test {
protected:
    // The rate goes in before the amounts, and after the four adds the window stands at period 4,
    // a new one without an amount. If the window is not exposed, the ASSERT ends SetUp and
    // googletest skips the test body.
    void SetUp() override
    {
        w = std::make_unique<frmCashFlow>(dialogs);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        selectRate("10");
        for (const char* amount : {"-1000", "500", "500", "500"})
            enter(amount);
    }
    // A queued answer that no dialog asked for fails the test here, so a dialog that stops opening
    // is noticed even where nothing else checks it.
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswersUsed()); }

    void selectRate(const char* rate)
    {
        // The answer has to be waiting before the click, because the dialog asks for it while the
        // click is being handled.
        dialogs.answerInput(QString::fromLatin1(rate));
        test::click(w.get(), QStringLiteral("butInterest"));
    }
    void enter(const char* amount)
    {
        test::replace(w.get(), QStringLiteral("txtCashFlow"), QString::fromLatin1(amount));
        test::pressEnter(w.get(), QStringLiteral("txtCashFlow"));
    }
    // Asks for the charts each time, also when they are already open. The tests go on using an
    // earlier reference after such calls, so showing again must keep the same window. Events are
    // run before returning so that queued updates are done when a test reads the data.
    ChartsWindow& charts()
    {
        w->showCharts();
        ChartsWindow* window = ChartsWindow::of(*w);
        EXPECT_NE(window, nullptr);
        QApplication::processEvents();
        return *window;
    }
    const ChartData& shown(int page) { return charts().pane(page)->data(); }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmCashFlow> w;
};

// The profile is the window's own present worth at every rate, and follows
// each new amount and rate at once.
TEST_F(CashFlowCharts, ProfileFollowsTheAmountsAndTheRate)
{
    ASSERT_TRUE(w->hasCharts());
    ChartsWindow& window = charts();
    ASSERT_EQ(window.pageCount(), 2);
    EXPECT_EQ(window.tabs()->tabText(0), QStringLiteral("Present worth profile"));
    EXPECT_EQ(window.tabs()->tabText(1), QStringLiteral("Break-even and sensitivity"));
    // The rate of return is marked first and the current rate last, which is why marks.back()
    // further down is the current rate's mark.
    EXPECT_EQ(labelsOf(shown(0)), (std::vector<std::string>{"IRR 23.38 %", "i = 10.00 %, PW = 243.43"}));
    // Rates are compared exactly, so a point is found only if the current rate is itself one of
    // the rates the curve was computed at. Without such a point the result is -1.0, which is not
    // the present worth at either rate tested.
    const auto pointAt = [&](double rate) {
        const std::vector<ChartPoint>& points = shown(0).series.at(0).points;
        const auto found =
            std::find_if(points.begin(), points.end(), [rate](const ChartPoint& p) { return p.x == rate; });
        return found == points.end() ? -1.0 : found->y;
    };
    EXPECT_EQ(pointAt(10.0), w->shownMeasures()->pw.toDouble());

    enter("-2000"); // the rate of return goes: 243.426 - 2000 / 1.4641
    // Losing the rate of return removes its mark but not the curve, which still has its point at 5
    // % below.
    EXPECT_EQ(shown(0).note, "This cash flow has no rate of return");
    EXPECT_EQ(labelsOf(shown(0)), (std::vector<std::string>{"i = 10.00 %, PW = -1122.60"}));
    selectRate("5");
    EXPECT_EQ(pointAt(5.0), w->shownMeasures()->pw.toDouble());
    EXPECT_EQ(shown(0).marks.back().at, (ChartPoint{5.0, w->shownMeasures()->pw.toDouble()}));

    selectRate("five");
    // Both reasons are given, one per line. With neither a rate of return nor a valid current rate
    // there is nothing left to mark.
    EXPECT_EQ(shown(0).note, "This cash flow has no rate of return\nEnter a valid interest rate to see it marked");
    EXPECT_TRUE(shown(0).marks.empty());
    window.tabs()->setCurrentIndex(1); // a hidden page is drawn when shown
    EXPECT_EQ(shown(1).note, "Enter a valid interest rate to see the chart");
}

// The From and To boxes beside the profile set its range; a range that
// cannot be drawn is refused on the chart, and empty boxes go back to the
// automatic range.
TEST_F(CashFlowCharts, FromAndToSetTheRangeOrAreRefused)
{
    ChartsWindow& window = charts();
    QWidget* side = window.side(0);
    ASSERT_NE(side, nullptr);
    struct Case {
        const char* from;
        const char* to;
        double first; // the x range drawn, or a refusal
        double last;
        const char* note;
    };
    // An empty box stands for the automatic end of the range, 0 or 30 here. That is why 50 with an
    // empty To is refused: 50 is not below 30. The last case follows a refusal, so it also shows
    // that emptying the boxes brings the curve back.
    for (const Case& c :
         {Case{"-10", "50", -10.0, 50.0, ""}, Case{"", "15", 0.0, 15.0, ""},
          Case{"50", "", 0.0, 0.0, "The From rate must be above -100 % and below the To rate to see the chart"},
          Case{"1o", "", 0.0, 0.0, "Enter a valid From rate, or leave it empty, to see the chart"},
          Case{"", "", 0.0, 30.0, ""}}) {
        // The boxes are set one after the other, so in between the new From stands beside the
        // previous case's To. The data is read only after both are in place.
        test::replace(side, QStringLiteral("txtProfileFrom"), QString::fromLatin1(c.from));
        test::replace(side, QStringLiteral("txtProfileTo"), QString::fromLatin1(c.to));
        const ChartData& data = shown(0);
        EXPECT_EQ(data.note, c.note) << c.from << " " << c.to;
        if (*c.note == '\0') {
            ASSERT_EQ(data.series.size(), 1u);
            EXPECT_EQ(data.series[0].points.front().x, c.first);
            EXPECT_EQ(data.series[0].points.back().x, c.last);
        } else {
            EXPECT_TRUE(data.series.empty());
        }
    }
    // The range is the window's, not work: the boxes of a new charts window show it.
    const bool modified = w->isWindowModified();
    // From is still empty after the last case, so the range becomes 0 to 40. The modified flag is
    // compared with its earlier value because entering the amounts may already have set it.
    test::replace(side, QStringLiteral("txtProfileTo"), QStringLiteral("40"));
    EXPECT_EQ(w->isWindowModified(), modified);
    window.close();
    QApplication::processEvents();
    // The references to the closed window and its side panel are not used from here on; boxes and
    // pane are looked up afresh.
    ChartsWindow& again = charts();
    EXPECT_EQ(test::find<QLineEdit>(again.side(0), QStringLiteral("txtProfileTo"))->text(), QStringLiteral("40"));
    EXPECT_EQ(again.pane(0)->data().series.at(0).points.back().x, 40.0);
}

// The period chosen in the window gives the break-even amount beside the
// sensitivity chart; the chart and its table follow the amounts.
TEST_F(CashFlowCharts, BreakEvenFollowsTheSelectedPeriod)
{
    ChartsWindow& window = charts();
    window.tabs()->setCurrentIndex(1);
    auto* label = test::find<QLabel>(window.side(1), QStringLiteral("lblBreakEven"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Period 4 holds no amount yet: choose a period of the cash flow with < to "
                                           "see its break-even amount");
    // (1000 - 454.5455 - 413.2231) x 1.331 = 176.00; (1000 - 454.5455 - 375.6574) x 1.21 = 205.45.
    struct Case {
        const char* button;
        const char* text;
    };
    // Starting at the new period 4, the first < reaches period 3 and the second period 2; > then
    // returns to period 3, where the update below needs the window to be.
    for (const Case& c : {Case{"butPrev", "Break-even amount for period 3: 176.00"},
                          Case{"butPrev", "Break-even amount for period 2: 205.45"},
                          Case{"butNext", "Break-even amount for period 3: 176.00"}}) {
        test::click(w.get(), QString::fromLatin1(c.button));
        EXPECT_EQ(label->text().toStdString(), c.text);
    }
    ASSERT_EQ(shown(1).series.size(), 3u);
    // Halving the payment of 1000 gives 1243.426 - 500 = 743.426 at the -50 point. Row 1 of the
    // table shows the same value to two decimals.
    EXPECT_EQ(shown(1).series[1].points.front(), (ChartPoint{-50.0, 743.426}));
    auto* grid = test::find<FlexGrid>(&window, QStringLiteral("grdChartTable1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("743.43"));

    test::replace(w.get(), QStringLiteral("txtCashFlow"), QStringLiteral("600"));
    test::click(w.get(), QStringLiteral("butUpdate")); // period 3 now 600
    EXPECT_EQ(label->text().toStdString(), "Break-even amount for period 3: 176.00"); // without its own amount
    // 100 more in period 3 adds 100 / 1.331 = 75.13 to 243.43. Row 6 of the table shows the same
    // figure in the grid found before the update, so the table must be refilled in place.
    EXPECT_EQ(shown(1).marks.at(0).label, "i = 10.00 %, PW = 318.56");
    EXPECT_EQ(grid->cellText(6, 1), QStringLiteral("318.56"));

    // The report carries the period's break-even amount under the charts.
    dialogs.answerPrinter(true);
    w->miPrint();
    const test::RecordingPrintJob* job = dialogs.lastPrintJob();
    ASSERT_NE(job, nullptr);
    const auto texts = job->texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
        return t.text == QStringLiteral("Break-even amount for period 3: 176.00");
    }));
}

// File > Export of each chart: its points as CSV, a PNG twice its size and
// an SVG that parses.
TEST_F(CashFlowCharts, EachChartExportsAsCsvPngAndSvg)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ChartsWindow& window = charts();
    for (int page = 0; page < 2; ++page) {
        // exportChart() is given no page, so the tab selected here decides which chart is written.
        // The three exports of a page differ only in the ending of the file name.
        window.tabs()->setCurrentIndex(page);
        const std::string stem = "chart" + std::to_string(page);
        const QString csv = dir.filePath(QString::fromStdString(stem + ".csv"));
        dialogs.answerSaveFile(csv);
        window.exportChart();
        const auto records = test::readCsv(test::bytesIfAny(csv).toStdString());
        ASSERT_TRUE(records.has_value());
        const ChartData& data = window.pane(page)->data();
        // The heading joins the series name and the x axis title. It may stand in any row, so
        // lines ahead of it in the CSV do not matter.
        const QString heading = QString::fromStdString(data.series[0].name + ": " + chartAxisTitle(data.x));
        EXPECT_TRUE(std::any_of(records->begin(), records->end(), [&heading](const QStringList& row) {
            return !row.isEmpty() && row[0] == heading;
        })) << stem;
        EXPECT_GE(records->size(), data.series[0].points.size());

        const QString png = dir.filePath(QString::fromStdString(stem + ".png"));
        dialogs.answerSaveFile(png);
        window.exportChart();
        QImage image;
        ASSERT_TRUE(image.load(png));
        EXPECT_EQ(image.size(), window.pane(page)->chartSize() * 2);

        const QString svg = dir.filePath(QString::fromStdString(stem + ".svg"));
        dialogs.answerSaveFile(svg);
        window.exportChart();
        const QByteArray bytes = test::bytesIfAny(svg);
        QXmlStreamReader reader(bytes);
        // atEnd() also becomes true at the first error, so the loop ends on malformed XML too, and
        // hasError() tells the two apart. Well-formed XML need not be a usable SVG, hence the
        // renderer's check as well.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_TRUE(QSvgRenderer(bytes).isValid());
    }
    // None of the six exports may have raised a message, which the checks on the files alone would
    // not show.
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace tv
