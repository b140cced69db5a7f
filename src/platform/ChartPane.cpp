/*
 * Shows one chart in a widget and moves a crosshair with a tip box to the data point nearest the
 * mouse. The view passes mouse positions to hover(), which asks the figure for a hit and places
 * the overlay lines and box, or hides them when there is none. The figure gives access to both the
 * data and the chart, so setData() goes through it and exports read the same data back. Colours
 * come from the widget's palette and are set again when the palette or style changes.
 */
#include "platform/ChartPane.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QVBoxLayout>

#include "platform/ChartExport.h"
#include "platform/ChartFigure.h"

namespace tv {

namespace {

constexpr qreal kCrosshairZ = 200.0;
constexpr qreal kTipPadding = 4.0;
constexpr qreal kTipOffset = 10.0;
constexpr qreal kEdge = 6.0;

// Tells the pane where the mouse is over the chart.
class PaneView : public QChartView {
public:
    PaneView(QChart* chart, ChartPane& pane) : QChartView(chart), pane_(pane) { }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        pane_.hover(event->position().toPoint());
        QChartView::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        // hover() has no other way to learn that the mouse left, so a point beyond the view's top
        // left corner stands for it.
        pane_.hover(QPoint(-1, -1));
        QChartView::leaveEvent(event);
    }

private:
    ChartPane& pane_;
};

} // namespace

ChartPane::ChartPane(QWidget* parent) : QWidget(parent)
{
    auto* chart = new QChart;
    view_ = new PaneView(chart, *this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setRenderHint(QPainter::TextAntialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setMouseTracking(true);
    // Mouse events of a scroll area arrive at its viewport; without tracking there, moves would
    // come only while a button is held.
    view_->viewport()->setMouseTracking(true);
    figure_ = std::make_unique<ChartFigure>(chart);

    crossX_ = new QGraphicsLineItem(chart);
    crossY_ = new QGraphicsLineItem(chart);
    tipBox_ = new QGraphicsRectItem(chart);
    // As a child of the box, the text moves, stacks and hides with it, so only the box needs a z
    // value and a visibility.
    tipText_ = new QGraphicsSimpleTextItem(tipBox_);
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(crossX_), static_cast<QGraphicsItem*>(crossY_),
                                static_cast<QGraphicsItem*>(tipBox_)})
        item->setZValue(kCrosshairZ);
    hideCrosshair();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Needs the figure, the crosshair and the tip, so it comes after they are made.
    applyPalette();
}

ChartPane::~ChartPane() = default;

QChart* ChartPane::chart() const
{
    return figure_->chart();
}

void ChartPane::setData(const ChartData& data)
{
    // The tip holds values of the old data and would stay up until the mouse moves again.
    hideCrosshair();
    figure_->setData(data);
}

const ChartData& ChartPane::data() const
{
    return figure_->data();
}

QSize ChartPane::chartSize() const
{
    const QSize shown = chart()->size().toSize();
    // A chart not yet laid out has no size; the viewport's stands in for it.
    return shown.isEmpty() ? view_->viewport()->size() : shown;
}

ExportSources ChartPane::exportSources() const
{
    return chartExportSources(data(), chartSize());
}

void ChartPane::hideCrosshair()
{
    hoverText_.clear();
    crossX_->setVisible(false);
    crossY_->setVisible(false);
    tipBox_->setVisible(false);
}

void ChartPane::hover(const QPoint& at)
{
    QChart* shown = chart();
    const QPointF inChart = shown->mapFromScene(view_->mapToScene(at));
    const QRectF plot = shown->plotArea();
    // A point on the plot's edge is reached from just outside it too.
    const bool over = plot.adjusted(-kEdge, -kEdge, kEdge, kEdge).contains(inChart);
    const std::optional<ChartHit> hit = over ? figure_->nearest(inChart) : std::nullopt;
    if (!hit) {
        hideCrosshair();
        return;
    }
    const QPointF p = figure_->position(*hit);
    crossX_->setLine(p.x(), plot.top(), p.x(), plot.bottom());
    crossY_->setLine(plot.left(), p.y(), plot.right(), p.y());
    hoverText_ = figure_->pointText(*hit);
    tipText_->setText(hoverText_);
    const QRectF text = tipText_->boundingRect();
    const QSizeF size(text.width() + 2 * kTipPadding, text.height() + 2 * kTipPadding);
    QPointF corner(p.x() + kTipOffset, p.y() + kTipOffset);
    // Past the right edge the box flips to the other side of the point. With the plot ending at
    // 500, a point at 460 and a box 68 wide, 470 + 68 is too far, so it starts at 460 - 10 - 68 =
    // 382.
    if (corner.x() + size.width() > plot.right())
        corner.setX(p.x() - kTipOffset - size.width());
    if (corner.y() + size.height() > plot.bottom())
        corner.setY(p.y() - kTipOffset - size.height());
    tipBox_->setRect(QRectF(QPointF(0, 0), size));
    tipBox_->setPos(corner);
    tipText_->setPos(kTipPadding, kTipPadding);
    crossX_->setVisible(true);
    crossY_->setVisible(true);
    tipBox_->setVisible(true);
}

void ChartPane::applyPalette()
{
    const SurfaceColors colors =
        SurfaceColors::onScreen(palette().color(QPalette::Base), palette().color(QPalette::Text));
    figure_->setColors(colors);
    view_->setBackgroundBrush(colors.field);
    QPen cross(colors.ink);
    cross.setStyle(Qt::DotLine);
    crossX_->setPen(cross);
    crossY_->setPen(cross);
    tipBox_->setBrush(colors.field);
    tipBox_->setPen(QPen(colors.ink));
    tipText_->setBrush(colors.ink);
}

void ChartPane::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyPalette();
    QWidget::changeEvent(event);
}

} // namespace tv
