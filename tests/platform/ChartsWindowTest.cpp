/*
 * Runs a charts window against a small analysis whose one number, `scale`, sets the slope of its
 * line. The analysis hands over a function that lists its pages, and each page carries functions
 * that make its chart and tables, so data is pulled on a redraw, not pushed. The tests change
 * `scale`, signal it through setModified or chartDataChanged, then read the pane, the grid, the
 * exported file or the print job. The counter `drawn` tells how often data was asked for.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

#include "platform/ChartPane.h"
#include "platform/ChartsWindow.h"
#include "platform/DocumentWindow.h"
#include "platform/FlexGrid.h"
#include "support/CsvReader.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"

namespace tv {
namespace {

// An analysis of one number: its charts are a line of slope `scale` and a
// page with a table of the same points.
class ScaleWindow : public DocumentWindow {
public:
    // The title matters to the tests: the charts window's title, the proposed export name and the
    // first printed line are all built from it.
    explicit ScaleWindow(Dialogs& dialogs) : DocumentWindow(dialogs) { setWindowTitle(QStringLiteral("Scale 1")); }
    void miSave() override { }
    void miPrint() override { }
    bool hasCharts() const override { return true; }
    void showCharts() override
    {
        // The functions capture `this` and read `scale` when they are called, so they must not run
        // once this window is being destroyed.
        ChartsWindow::showFor(*this, [this] {
            std::vector<ChartPage> pages;
            pages.push_back(ChartPage{QStringLiteral("Line"), [this] { return line(); }, nullptr, {}});
            pages.push_back(ChartPage{QStringLiteral("Table"), [this] { return line(); }, nullptr,
                                      [this] {
                                          ReportTable table{QStringLiteral("Points"),
                                                            {QStringLiteral("x"), QStringLiteral("y")},
                                                            3,
                                                            [this](int row, int column) {
                                                                // Column 0 is the row number and column 1 the same
                                                                // value as the line: row 2 at scale 4 gives "8".
                                                                return QString::number(column == 0 ? row : row * scale);
                                                            }};
                                          return std::vector<ReportTable>{table};
                                      }});
            return pages;
        });
    }
    ChartData line()
    {
        // Counted before the throw below, so a drawing that fails counts as well.
        ++drawn;
        if (broken)
            throw std::runtime_error("no line today");
        ChartData data;
        data.title = "Line";
        data.x = ChartAxis{"Year", "", 0};
        data.y = ChartAxis{"Value", "", 2};
        ChartSeries series{"Value", {}, ChartSeriesKind::Line, false};
        for (int k = 0; k < 3; ++k)
            series.points.push_back(ChartPoint{double(k), k * scale});
        data.series.push_back(series);
        return data;
    }
    double scale = 1.0;
    int drawn = 0;
    bool broken = false;
};

class ChartsWindows : public ::testing::Test {
protected:
    // Shows the charts window and looks it up through its analysis. The rounds of event handling
    // let posted events, such as those for layout and painting, be dealt with before a test reads
    // the window.
    ChartsWindow& charts()
    {
        owner.showCharts();
        ChartsWindow* window = ChartsWindow::of(owner);
        EXPECT_NE(window, nullptr);
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        return *window;
    }
    // Declared before `owner`, which is built with it; members are destroyed in reverse order, so
    // the dialogs outlive the window.
    test::ScriptedDialogs dialogs;
    ScaleWindow owner{dialogs};
    QTemporaryDir dir;
};

TEST_F(ChartsWindows, FollowsItsAnalysisAndDrawsAHiddenPageWhenShown)
{
    ChartsWindow& window = charts();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Charts - Scale 1"));
    EXPECT_EQ(window.pageCount(), 2);
    // The point at x = 2 with scale 1: y = 2 * 1.
    EXPECT_EQ(window.pane(0)->data().series[0].points[2].y, 2.0);
    const int drawnOnce = owner.drawn;
    // A change of work, or of what the charts show, redraws the page shown only.
    owner.scale = 3.0;
    owner.setModified(true);
    EXPECT_EQ(window.pane(0)->data().series[0].points[2].y, 6.0);
    // Both pages draw through line(), so a single extra call proves that the hidden Table page was
    // not drawn.
    EXPECT_EQ(owner.drawn, drawnOnce + 1);
    owner.scale = 4.0;
    emit owner.chartDataChanged();
    EXPECT_EQ(window.pane(0)->data().series[0].points[2].y, 8.0);
    // This page was hidden during both changes, so showing it must fetch data at the current
    // scale: 2 * 4 = 8.
    window.tabs()->setCurrentIndex(1);
    EXPECT_EQ(window.pane(1)->data().series[0].points[2].y, 8.0);
    const auto* grid = window.findChild<FlexGrid*>(QStringLiteral("grdChartTable1"));
    ASSERT_NE(grid, nullptr);
    // Grid row 0 holds the headings, so the table's row 2 stands in grid row 3.
    EXPECT_EQ(grid->cellText(3, 1), QStringLiteral("8"));
    // The title follows the analysis window's.
    owner.setWindowTitle(QStringLiteral("Scale 2"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Charts - Scale 2"));
    // Asked again, the same window comes to the front.
    owner.showCharts();
    EXPECT_EQ(owner.findChildren<ChartsWindow*>().size(), 1);
}

TEST_F(ChartsWindows, AChartThatCannotBeDrawnSaysSoAndTheWindowGoesWithItsAnalysis)
{
    // Set before the window is first shown, so that the very first drawing throws.
    owner.broken = true;
    QPointer<ChartsWindow> window = &charts();
    // The exception's text becomes the chart's note. No message box is raised, as a redraw can
    // come at any change and would otherwise interrupt the user.
    EXPECT_EQ(window->pane(0)->data().note, "The chart could not be drawn: no line today");
    EXPECT_TRUE(window->pane(0)->data().series.empty());
    EXPECT_TRUE(dialogs.messages().empty());
    owner.broken = false;
    // A failed drawing is not final: the next change asks for the data again and the series comes
    // back.
    owner.setModified(true);
    EXPECT_EQ(window->pane(0)->data().series.size(), 1u);
    // Once its analysis window is sure to go, the charts window reads it no
    // more: the analysis's data may already be gone.
    const int drawn = owner.drawn;
    owner.stopCommands();
    // Both ways of asking for a redraw are tried, the change of state and the signal; neither may
    // reach line().
    owner.setModified(false);
    emit owner.chartDataChanged();
    EXPECT_EQ(owner.drawn, drawn);
    EXPECT_FALSE(window->isVisible());
    // Made on the heap so that it can be deleted within the test. The QPointer turns null when the
    // charts window is destroyed along with its analysis.
    auto* other = new ScaleWindow(dialogs);
    other->showCharts();
    QPointer<ChartsWindow> second = ChartsWindow::of(*other);
    delete other;
    EXPECT_TRUE(second.isNull());
}

TEST_F(ChartsWindows, ExportsTheShownChartWithItsTablesAndPrintsIt)
{
    ChartsWindow& window = charts();
    window.tabs()->setCurrentIndex(1);
    // With scale 2 the last point is (2, 4), which differs from the (2, 2) drawn first, so stale
    // data would show in the file.
    owner.scale = 2.0;
    owner.setModified(true);
    const QString csv = dir.filePath(QStringLiteral("t.csv"));
    dialogs.answerSaveFile(csv);
    window.exportChart();
    const auto records = test::readCsv(test::bytesIfAny(csv).toStdString());
    ASSERT_TRUE(records.has_value());
    // The chart's points, a blank line, then the table beside it.
    EXPECT_EQ((*records)[1], QStringList({"Value: Year", "Value: Value"}));
    // Record 1 is the heading and records 2 to 4 are the points at x = 0, 1 and 2. The last record
    // of the file is the table's last row, with the same values.
    EXPECT_EQ((*records)[4], QStringList({"2", "4"}));
    EXPECT_EQ(records->back(), QStringList({"2", "4"}));
    EXPECT_EQ(dialogs.calls().front().proposedName, QStringLiteral("Scale 1 - Table.csv"));

    const QString png = dir.filePath(QStringLiteral("t.png"));
    dialogs.answerSaveFile(png);
    window.exportChart();
    QImage image;
    ASSERT_TRUE(image.load(png));
    EXPECT_EQ(image.size(), window.pane(1)->chartSize() * 2);

    dialogs.answerPrinter(true);
    window.printChart();
    const test::RecordingPrintJob* job = dialogs.lastPrintJob();
    ASSERT_NE(job, nullptr);
    const auto texts = job->texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Scale 1"));
    EXPECT_EQ(texts[1].text, QStringLiteral("Table"));
    int images = 0;
    for (const auto& op : job->ops())
        if (const auto* picture = std::get_if<test::RecordingPrintJob::Image>(&op)) {
            ++images;
            // As wide as the page the footer leaves, in proportion.
            EXPECT_GT(picture->width, job->pageWidth() * 9 / 10);
            EXPECT_EQ(picture->height, picture->width * ChartsWindow::kPaperHeight / ChartsWindow::kPaperWidth);
        }
    EXPECT_EQ(images, 1);
    bool tableTitled = false;
    for (const auto& text : texts)
        tableTitled = tableTitled || text.text == QStringLiteral("Points");
    EXPECT_TRUE(tableTitled);
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace tv
