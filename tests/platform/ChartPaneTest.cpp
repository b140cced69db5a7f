/*
 * Tests the chart pane on screen through what its chart, axes, legend and overlaid texts show. The
 * ChartPane fixture shows a pane and lets its events run; shownAt turns a data point into a place
 * in the viewport, and moveTo sends the mouse there. The tests cover new data taking the place of
 * old, the crosshair's text and box, and colours that follow the application's palette.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPalette>
#include <QScatterSeries>
#include <QValueAxis>

#include "platform/ChartFigure.h"
#include "platform/ChartPane.h"
#include "platform/ChartSample.h"

namespace tv {
namespace {

using test::sampleChart;
using test::samplePw;

// Markers that are hidden are left out, so the list holds what a user can read in the legend.
QStringList legendLabels(QChart* chart)
{
    QStringList labels;
    for (QLegendMarker* marker : chart->legend()->markers())
        if (marker->isVisible())
            labels << marker->label();
    return labels;
}

// The texts shown over the chart (labels, band, note) that are visible now.
QStringList shownTexts(const QGraphicsItem* parent)
{
    QStringList texts;
    // Rectangles are searched for texts inside them, at any depth. They need no visibility check
    // of their own, since Qt hides the children of a hidden item along with it.
    for (QGraphicsItem* item : parent->childItems()) {
        if (const auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            texts << text->text();
        else if (qgraphicsitem_cast<QGraphicsRectItem*>(item))
            texts << shownTexts(item);
    }
    return texts;
}

QValueAxis* axisOf(QChart* chart, Qt::Orientation orientation)
{
    // Without an axis in this direction value(0) gives null and the cast passes it on, so a caller
    // checks the result before using it.
    return qobject_cast<QValueAxis*>(chart->axes(orientation).value(0));
}

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor& color)
{
    // Undoes the gamma curve of one colour channel, since luminance is a weighted sum of linear
    // light. The weights add up to 1, so white gives 1 and black 0.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    // Base and Text are the roles the palette test expects to find again as the chart's field and
    // ink.
    QPalette dark;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor text(230, 230, 230);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    return dark;
}

QPalette lightPalette()
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    return light;
}

// The pane on screen; the suite's name hides the pane's class here, so the
// pane is named in full.
class ChartPane : public ::testing::Test {
protected:
    ChartPane()
    {
        pane.resize(720, 460);
        pane.show();
        settle();
    }
    // Each round may post new events, such as a layout after a resize, so one round may not be
    // enough.
    static void settle()
    {
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
    }
    // The mouse moved to `at` in the view's viewport.
    void moveTo(const QPoint& at)
    {
        // A graphics view gets its mouse events through its viewport, so the move is sent there.
        // sendEvent returns after the event is handled, which lets a test read the hover text
        // straight away.
        QWidget* viewport = pane.view()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    // Where a data point is shown, in the viewport.
    QPoint shownAt(const ChartHit& hit) const
    {
        // Goes from the chart's coordinates to the scene's and then to whole viewport pixels, the
        // coordinates moveTo takes.
        return pane.view()->mapFromScene(pane.chart()->mapToScene(pane.figure().position(hit)));
    }

    tv::ChartPane pane;
};

TEST_F(ChartPane, ShowsTheSeriesAxesLegendMarksBandAndNoteAndFollowsNewDataAtOnce)
{
    pane.setData(sampleChart());
    settle();
    QChart* chart = pane.chart();
    EXPECT_EQ(chart->title(), QStringLiteral("Present worth profile"));
    QValueAxis* x = axisOf(chart, Qt::Horizontal);
    QValueAxis* y = axisOf(chart, Qt::Vertical);
    // Both axes are dereferenced below, so the test stops here if one is missing.
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->titleText(), QStringLiteral("Interest rate (%)"));
    EXPECT_EQ(y->titleText(), QStringLiteral("Present worth"));
    // Every point inside the axes: 0 to 30 %, 100 down to -153.85.
    EXPECT_LE(x->min(), 0.0);
    EXPECT_GE(x->max(), 30.0);
    EXPECT_LE(y->min(), samplePw(30.0));
    EXPECT_GE(y->max(), 100.0);
    EXPECT_EQ(legendLabels(chart), QStringList({QStringLiteral("PW profile"), QStringLiteral("Other")}));

    // The series objects stand in the order of the data: the profile first, drawn as a line, then
    // the three single points.
    const std::vector<QXYSeries*>& series = pane.figure().seriesItems();
    ASSERT_EQ(series.size(), 2u);
    auto* profile = qobject_cast<QLineSeries*>(series[0]);
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->count(), 16);
    // Points are 2 percent apart, so index 5 is 10 %, where the present worth is -1000 + 1100 /
    // 1.1 = 0.
    EXPECT_EQ(profile->at(5), QPointF(10.0, samplePw(10.0)));
    EXPECT_GT(profile->pen().widthF(), 3.0); // bold: the chosen one
    auto* other = qobject_cast<QScatterSeries*>(series[1]);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->at(2), QPointF(25.0, 60.5));

    const QStringList shown = shownTexts(chart);
    for (const char* text : {"IRR 10.00 %", "i 6.00 %", "Accept", "Reject"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " in " << shown.join('|').toStdString();
    // The mark's label beside its point.
    for (QGraphicsItem* item : chart->childItems())
        if (const auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
            text && text->text() == QStringLiteral("IRR 10.00 %")) {
            // The position depends on the axes of a series, so one is named. The label's centre
            // has to lie within 60 pixels of the marked point.
            const QPointF mark = chart->mapToPosition(QPointF(10.0, 0.0), series[0]);
            EXPECT_LT(QLineF(mark, text->mapToParent(text->boundingRect().center())).length(), 60.0);
        }

    // Same kinds of series: the same objects take the new points; the note
    // shows, the mark that went is gone.
    ChartData next = sampleChart();
    next.series[0].points.resize(3);
    next.marks.clear();
    next.note = "This cash flow has no rate of return";
    // The range is one percent wide, too little room for its text. Its label has to be left out
    // while the wider range's "Reject" stays.
    next.band.push_back(ChartRange{29.0, 30.0, "A range too narrow for its label"});
    // No events are run between this call and the checks that follow, so the new points, note and
    // labels have to be in place as soon as setData returns.
    pane.setData(next);
    ASSERT_EQ(pane.figure().seriesItems().size(), 2u);
    EXPECT_EQ(pane.figure().seriesItems()[0], profile);
    EXPECT_EQ(profile->count(), 3);
    const QStringList nextShown = shownTexts(chart);
    EXPECT_TRUE(nextShown.contains(QStringLiteral("This cash flow has no rate of return")));
    EXPECT_FALSE(nextShown.contains(QStringLiteral("IRR 10.00 %")));
    EXPECT_FALSE(nextShown.contains(QStringLiteral("A range too narrow for its label")));
    EXPECT_TRUE(nextShown.contains(QStringLiteral("Reject")));
    const QString shot = qEnvironmentVariable("TIMEVAL_CHART_SCREENSHOT");
    if (!shot.isEmpty())
        pane.grab().save(shot + QStringLiteral("-note.png"));

    // Another kind of series is made anew.
    next.series.erase(next.series.begin());
    // The scatter series is now first, where a line was before, so the old object cannot be used
    // for it. The pointers taken from the earlier series may be stale from here on and are not
    // used again.
    pane.setData(next);
    settle();
    ASSERT_EQ(pane.figure().seriesItems().size(), 1u);
    EXPECT_NE(qobject_cast<QScatterSeries*>(pane.figure().seriesItems()[0]), nullptr);
    EXPECT_EQ(legendLabels(chart), QStringList({QStringLiteral("Other")}));
    // The pane hands back the data as it was set, with the range whose label was not shown still
    // in it.
    EXPECT_EQ(pane.data(), next);
}

TEST_F(ChartPane, CrosshairTellsTheExactValuesOfTheNearestPoint)
{
    pane.setData(sampleChart());
    settle();
    // A hit is the index of a series and of a point in it. The expected text has the series' name,
    // then both values with two decimals, so {1, 2} is the third point of "Other", at 25.00 % and
    // 60.50.
    struct Case {
        ChartHit hit;
        const char* text;
    };
    const Case cases[] = {
        {{0, 5}, "PW profile\nInterest rate: 10.00 %\nPresent worth: 0.00"},
        {{0, 0}, "PW profile\nInterest rate: 0.00 %\nPresent worth: 100.00"},
        // -1000 + 1100 / 1.3 = -153.846...
        {{0, 15}, "PW profile\nInterest rate: 30.00 %\nPresent worth: -153.85"},
        {{1, 2}, "Other\nInterest rate: 25.00 %\nPresent worth: 60.50"},
    };
    for (const Case& c : cases) {
        // A little off the point: the nearest point is still it.
        moveTo(shownAt(c.hit) + QPoint(2, -1));
        EXPECT_EQ(pane.hoverText(), QString::fromUtf8(c.text)) << c.text;
    }
    // The crosshair and its box are on screen while the mouse is over the plot.
    int tips = 0;
    // Counts visible rectangles that have items inside them; the crosshair's box, which holds its
    // text, has to be the only one.
    for (QGraphicsItem* item : pane.chart()->childItems())
        tips += qgraphicsitem_cast<QGraphicsRectItem*>(item) && item->isVisible() && !item->childItems().isEmpty();
    EXPECT_EQ(tips, 1);
    const QString shot = qEnvironmentVariable("TIMEVAL_CHART_SCREENSHOT");
    if (!shot.isEmpty())
        pane.grab().save(shot + QStringLiteral("-crosshair.png"));
    // This corner lies in the margin outside the axes, where no point may be picked and the last
    // text has to go.
    moveTo(QPoint(2, 2)); // off the plot
    EXPECT_TRUE(pane.hoverText().isEmpty());
}

TEST_F(ChartPane, FollowsALightAndADarkPaletteWithReadableColours)
{
    ChartData data = sampleChart();
    // Eight series: every colour of the set.
    for (int k = 0; k < 6; ++k)
        data.series.push_back(ChartSeries{"S" + std::to_string(k), {{1.0 * k, 10.0 * k}, {2.0 * k, 5.0 * k}}});
    pane.setData(data);
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette before = QApplication::palette();
    for (const bool dark : {false, true}) {
        // The whole desktop changes palette, as a user's setting does.
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
        // The change of palette reaches the pane through events, so they have to run before the
        // colours are read.
        settle();
        const SurfaceColors& colors = pane.figure().colors();
        // The expected colours are read back from the application, so the checks hold for whatever
        // it made of the palette that was set.
        const QPalette now = QApplication::palette();
        EXPECT_EQ(colors.field, now.color(QPalette::Base)) << dark;
        EXPECT_EQ(colors.ink, now.color(QPalette::Text)) << dark;
        EXPECT_EQ(pane.chart()->backgroundBrush().color(), colors.field) << dark;
        EXPECT_EQ(pane.chart()->legend()->labelColor(), colors.ink) << dark;
        EXPECT_EQ(axisOf(pane.chart(), Qt::Horizontal)->labelsColor(), colors.ink) << dark;
        // Text needs a contrast of at least 7 to its background; the series, which are shapes and
        // not text, need 3 in either palette.
        EXPECT_GE(contrast(colors.ink, colors.field), 7.0) << dark;
        for (int k = 0; k < static_cast<int>(data.series.size()); ++k)
            EXPECT_GE(contrast(pane.figure().seriesColor(k), colors.field), 3.0)
                << dark << " series " << k << " " << pane.figure().seriesColor(k).name().toStdString();
        const QImage shown = pane.grab().toImage();
        int darkPixels = 0;
        // Looks at every fourth pixel both ways, which is enough for a share of the area.
        // Lightness runs from 0 to 255, so the dark field of 30 counts as dark and a white one
        // does not.
        for (int yy = 0; yy < shown.height(); yy += 4)
            for (int xx = 0; xx < shown.width(); xx += 4)
                darkPixels += QColor(shown.pixel(xx, yy)).lightness() < 100;
        // Rounds up as the loops do, as they start at 0. A picture of 720 by 460 gives 180 * 115 =
        // 20700 samples, of which more than 16560 must be dark in the dark palette and fewer than
        // 4140 in the light one.
        const int all = ((shown.height() + 3) / 4) * ((shown.width() + 3) / 4);
        if (dark)
            EXPECT_GT(darkPixels, all * 8 / 10);
        else
            EXPECT_LT(darkPixels, all * 2 / 10);
        // For looking at once by hand: TIMEVAL_CHART_SCREENSHOT=/tmp/chart names the pictures.
        const QString shot = qEnvironmentVariable("TIMEVAL_CHART_SCREENSHOT");
        if (!shot.isEmpty())
            shown.save(shot + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
    }
    // The loop's own checks are EXPECTs, which carry on after a failure, so a wrong colour does
    // not keep the palette from being restored.
    QApplication::setPalette(before);
}

} // namespace
} // namespace tv
