#pragma once

#include <memory>

#include <QSize>
#include <QString>
#include <QWidget>

#include "core/ChartData.h"
#include "platform/Exports.h"

class QChart;
class QChartView;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace tv {

class ChartFigure;

// A chart on screen, from a ChartData: axes in the data's units, a legend,
// the marked points, rules, band and note, and under the mouse a crosshair
// on the nearest point of the nearest series with its exact values. It
// follows the palette (light or dark) as the drawings do, and its exports
// are the chart as it is shown.
class ChartPane : public QWidget {
    Q_OBJECT
public:
    explicit ChartPane(QWidget* parent = nullptr);
    ~ChartPane() override;

    // Shows the data at once.
    void setData(const ChartData& data);
    const ChartData& data() const;

    QChart* chart() const;
    QChartView* view() const { return view_; }
    const ChartFigure& figure() const { return *figure_; }

    // What the crosshair tells now ("PW profile\nInterest rate: 10.00 %\n
    // Present worth: 1234.56"); empty when the mouse is not over the plot.
    QString hoverText() const { return hoverText_; }

    // The chart's size on screen, in pixels; what its pictures are made at.
    QSize chartSize() const;
    // File > Export of the chart: its points as a table (CSV) and its
    // picture as a drawing (PNG at twice the size, SVG), as shown now.
    ExportSources exportSources() const;

    // The mouse at `at` (view coordinates): the crosshair goes to the
    // nearest point, or away when `at` is off the plot.
    void hover(const QPoint& at);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyPalette();
    void hideCrosshair();

    QChartView* view_;
    std::unique_ptr<ChartFigure> figure_;
    QGraphicsLineItem* crossX_;
    QGraphicsLineItem* crossY_;
    QGraphicsRectItem* tipBox_;
    QGraphicsSimpleTextItem* tipText_;
    QString hoverText_;
};

} // namespace tv
