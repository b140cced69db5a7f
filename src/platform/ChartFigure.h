#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QPointF>
#include <QString>

#include "core/ChartData.h"
#include "platform/Surface.h"

class QChart;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

namespace tv {

// A point of one of the chart's series: indexes into ChartData::series and
// its points.
struct ChartHit {
    int series = -1;
    int point = -1;
    bool operator==(const ChartHit&) const = default;
};

// Keeps a QChart in step with a ChartData: the series, the axes in the
// data's units, the legend, and over the plot the marked points, the rules,
// the band of ranges under it and the note. Used alike by the pane on screen
// and by the pictures that go into exports and reports, so both show the
// same chart.
class ChartFigure : public QObject {
    Q_OBJECT
public:
    // The chart is the caller's (its scene's or view's); the figure only
    // adds to it.
    explicit ChartFigure(QChart* chart);
    ~ChartFigure() override;

    QChart* chart() const { return chart_; }
    const ChartData& data() const { return data_; }

    // Shows the data at once. Series of the same kinds as before keep their
    // objects and only take the new points; the rest is made anew.
    void setData(const ChartData& data);
    // Black-on-white colours go through `colors` (SurfaceColors), so the
    // chart follows the palette as every drawing does.
    void setColors(const SurfaceColors& colors);
    const SurfaceColors& colors() const { return colors_; }

    // The drawn series of each ChartData series (marks and rules excluded).
    const std::vector<QXYSeries*>& seriesItems() const { return series_; }
    // Where a data point lands, in the chart's coordinates.
    QPointF position(const ChartHit& hit) const;
    // The point nearest to `at` (chart coordinates) of all series; none when
    // the chart has no points.
    std::optional<ChartHit> nearest(const QPointF& at) const;
    // "PW profile\nInterest rate: 10.00 %\nPresent worth: 1234.56"
    QString pointText(const ChartHit& hit) const;

    // The texts placed over the chart, for tests: the marks' labels, the
    // rules' labels, the band's labels and the note, in that order.
    QStringList overlayTexts() const;

    // The colour a series is drawn in with the current colours.
    QColor seriesColor(int index) const;

private:
    void rebuildSeries();
    void fillSeries();
    void rebuildOverlays();
    void setRanges();
    void applyColors();
    void place();
    // A note beside drawn lines stands under the plot; alone, in its middle.
    bool noteUnderPlot() const;
    QGraphicsSimpleTextItem* addLabel(const std::string& text);

    QChart* chart_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    ChartData data_;
    SurfaceColors colors_;
    std::vector<QXYSeries*> series_;
    QScatterSeries* marks_ = nullptr;
    std::vector<QGraphicsSimpleTextItem*> markLabels_;
    std::vector<QGraphicsLineItem*> rules_;
    std::vector<QGraphicsSimpleTextItem*> ruleLabels_;
    std::vector<QGraphicsRectItem*> bandRanges_;
    std::vector<QGraphicsSimpleTextItem*> bandLabels_;
    // The note on a field of its own, so the lines under it do not cross it.
    QGraphicsRectItem* noteBox_ = nullptr;
    QGraphicsSimpleTextItem* note_ = nullptr;
};

} // namespace tv
