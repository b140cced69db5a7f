/*
 * Mirrors a ChartData in a QChart and lays labels, rules, a band and a note over it as plain
 * graphics items. New data is compared with the old, items are rebuilt where kinds or counts
 * differ, and then texts, margins, ranges, colours and positions are set in that order. The item
 * lists run parallel to the lists in the data, and the loops index both with one counter, so they
 * must change together. Overlay positions are in chart coordinates and do not follow the axes by
 * themselves, so they are computed again when the data or the plot area changes. The series of
 * marks also serves as the reference for turning values into positions.
 */
#include "platform/ChartFigure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

namespace tv {

namespace {

// Drawn on white; on a dark field SurfaceColors turns each light with its hue.
const std::array<QColor, 8> kSeriesColors{QColor(0, 90, 180),  QColor(200, 40, 30),  QColor(0, 130, 60),
                                          QColor(170, 90, 0),  QColor(120, 50, 160), QColor(0, 120, 130),
                                          QColor(140, 70, 90), QColor(90, 90, 90)};
constexpr int kBandHeight = 22; // pixels
constexpr int kBandGap = 6;
constexpr int kMargin = 8;
// Rules and ranges lie at 100, their labels at 101 and the note's box at 102, so the note covers
// the rest.
constexpr qreal kOverlayZ = 100.0;
// Left free on all four sides of the note's text.
constexpr qreal kNotePadding = 6.0;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Goes from the first colour at share 0 to the second at share 1; white towards black at 0.2 gives
// channels of 0.8.
QColor mix(const QColor& from, const QColor& to, double share)
{
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

bool finite(const ChartPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Leaves out points with an infinite or NaN coordinate, so a line runs straight from the point
// before to the point after. The indexes of the drawn points can therefore differ from those in
// the data, and hits are counted in the data.
QList<QPointF> pointsOf(const std::vector<ChartPoint>& points)
{
    QList<QPointF> shown;
    shown.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points)
        if (finite(p))
            shown.append(QPointF(p.x, p.y));
    return shown;
}

// The new series has no owner until the caller adds it to the chart.
QXYSeries* makeSeries(ChartSeriesKind kind)
{
    if (kind == ChartSeriesKind::Scatter)
        return new QScatterSeries;
    auto* line = new QLineSeries;
    line->setPointsVisible(kind == ChartSeriesKind::LineWithMarkers);
    return line;
}

// Ticks on whole steps from 0, so the axis reads 0, 50, 100 and not 12.5, 62.5.
void setRange(QValueAxis& axis, double low, double high)
{
    // The axis takes the rounded ends and step from chartTicks, not the raw values; 2 decimals
    // make the label format "%.2f".
    const ChartTicks ticks = chartTicks(low, high);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0.0);
    axis.setTickInterval(ticks.step);
    axis.setRange(ticks.from, ticks.to);
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(ticks.decimals));
}

} // namespace

// Hands the axes and the series of marks to the chart, then shows empty data once so that the note
// and its box exist before anything else uses them.
ChartFigure::ChartFigure(QChart* chart) : chart_(chart), axisX_(new QValueAxis), axisY_(new QValueAxis)
{
    // A picture is painted right after its data is set, so the chart has to be in its final state
    // at once.
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundRoundness(0);
    chart_->setDropShadowEnabled(false);
    chart_->legend()->setAlignment(Qt::AlignTop);
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    marks_ = new QScatterSeries;
    marks_->setMarkerSize(9.0);
    chart_->addSeries(marks_);
    // Values are mapped to positions through this series, so it needs both axes even when it has
    // no points.
    marks_->attachAxis(axisX_);
    marks_->attachAxis(axisY_);
    // A resize or a new layout moves the plot without any new data, and the overlays have to
    // follow.
    connect(chart_, &QChart::plotAreaChanged, this, &ChartFigure::place);
    // Equal to the stored data, but it passes the early return because there are no series yet.
    setData(ChartData{});
}

// The series, axes and overlay items stay with the chart, which owns them; the connection to the
// plot area ends with this object.
ChartFigure::~ChartFigure() = default;

void ChartFigure::setData(const ChartData& data)
{
    // An edit that leaves the chart as it was redraws nothing.
    if (data == data_ && !series_.empty())
        return;
    // These comparisons need the old data, so they come before it is replaced. The drawn series
    // are counted as well, since they are what gets reused.
    bool sameSeries = data.series.size() == data_.series.size() && data_.series.size() == series_.size();
    for (std::size_t k = 0; sameSeries && k < data.series.size(); ++k)
        sameSeries = data.series[k].kind == data_.series[k].kind;
    // Equal counts are enough to keep the items, because texts, colours and positions are set
    // again below.
    const bool sameOverlays = data.marks.size() == data_.marks.size() && data.rules.size() == data_.rules.size() &&
                              data.band.size() == data_.band.size() && data.note.empty() == data_.note.empty();
    data_ = data;
    chart_->setTitle(qs(data_.title));
    axisX_->setTitleText(qs(chartAxisTitle(data_.x)));
    axisY_->setTitleText(qs(chartAxisTitle(data_.y)));
    if (!sameSeries)
        rebuildSeries();
    fillSeries();
    if (!sameOverlays || !note_)
        rebuildOverlays();
    // The labels of the band are missing here because placing them sets their text, cut to the
    // width of the range.
    for (std::size_t k = 0; k < data_.marks.size(); ++k)
        markLabels_[k]->setText(qs(data_.marks[k].label));
    for (std::size_t k = 0; k < data_.rules.size(); ++k)
        ruleLabels_[k]->setText(qs(data_.rules[k].label));
    note_->setText(qs(data_.note));
    // Reserves room under the axis: 8 pixels alone, 36 with a band, and 74 with a band and a note
    // whose text is 20 high (6 + 20 + 12 more). The note's text must be set before this, as its
    // height is measured here.
    int bottom = kMargin + (data_.band.empty() ? 0 : kBandGap + kBandHeight);
    if (noteUnderPlot())
        bottom += kBandGap + static_cast<int>(std::ceil(note_->boundingRect().height() + 2 * kNotePadding));
    chart_->setMargins(QMargins(kMargin, kMargin, kMargin, bottom));
    setRanges();
    applyColors();
    // Called directly as well, because a plot area that stays the same sends no signal although
    // the values may have moved.
    place();
}

// Replaces the drawn series with one per series of the data, in the same order. Names and points
// are left to fillSeries, which must follow.
void ChartFigure::rebuildSeries()
{
    for (QXYSeries* series : series_) {
        // Removing a series gives it back to the caller, so it is deleted here.
        chart_->removeSeries(series);
        delete series;
    }
    series_.clear();
    // The marks go on top of every series.
    chart_->removeSeries(marks_);
    for (const ChartSeries& each : data_.series) {
        QXYSeries* series = makeSeries(each.kind);
        chart_->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
        series_.push_back(series);
    }
    chart_->addSeries(marks_);
    // Removal also took the marks off their axes, so they are attached again.
    marks_->attachAxis(axisX_);
    marks_->attachAxis(axisY_);
    // Adding the series again gives it a new legend marker, so it has to be hidden each time.
    for (QLegendMarker* marker : chart_->legend()->markers(marks_))
        marker->setVisible(false);
}

// Expects one drawn series for each series of the data, which setData ensures by rebuilding first
// when they differ.
void ChartFigure::fillSeries()
{
    for (std::size_t k = 0; k < series_.size(); ++k) {
        series_[k]->setName(qs(data_.series[k].name));
        series_[k]->replace(pointsOf(data_.series[k].points));
    }
    std::vector<ChartPoint> marked;
    marked.reserve(data_.marks.size());
    for (const ChartMark& mark : data_.marks)
        marked.push_back(mark.at);
    marks_->replace(pointsOf(marked));
}

// As a child of the chart the label uses the chart's coordinates and is deleted along with it.
QGraphicsSimpleTextItem* ChartFigure::addLabel(const std::string& text)
{
    auto* label = new QGraphicsSimpleTextItem(qs(text), chart_);
    label->setZValue(kOverlayZ + 1);
    return label;
}

// Deletes the overlay items and makes one set per mark, rule and range, in the order of the data.
// They have no position or colour yet; applyColors and place supply those.
void ChartFigure::rebuildOverlays()
{
    auto drop = [](auto& items) {
        // Deleting an item also takes it out of its parent and scene.
        for (QGraphicsItem* item : items)
            delete item;
        items.clear();
    };
    drop(markLabels_);
    drop(rules_);
    drop(ruleLabels_);
    drop(bandRanges_);
    drop(bandLabels_);
    delete noteBox_; // and the note on it
    for (const ChartMark& mark : data_.marks)
        markLabels_.push_back(addLabel(mark.label));
    for (const ChartRule& rule : data_.rules) {
        auto* line = new QGraphicsLineItem(chart_);
        line->setZValue(kOverlayZ);
        rules_.push_back(line);
        ruleLabels_.push_back(addLabel(rule.label));
    }
    for (const ChartRange& range : data_.band) {
        auto* box = new QGraphicsRectItem(chart_);
        box->setZValue(kOverlayZ);
        bandRanges_.push_back(box);
        bandLabels_.push_back(addLabel(range.label));
    }
    noteBox_ = new QGraphicsRectItem(chart_);
    noteBox_->setZValue(kOverlayZ + 2);
    noteBox_->setPen(Qt::NoPen);
    // Being a child of the box, the note moves, hides and is deleted with it.
    note_ = new QGraphicsSimpleTextItem(qs(data_.note), noteBox_);
    QFont font = note_->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    note_->setFont(font);
}

// Finds the span of everything to be shown and gives it to the axes. Marks, rules and ranges count
// too, so that a rule beyond the last point still lies inside the plot.
void ChartFigure::setRanges()
{
    // Starting from reversed infinities lets the first finite value set both ends. If there is
    // none, the ends reach chartTicks still reversed.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    double x0 = kNone, x1 = -kNone, y0 = kNone, y1 = -kNone;
    auto takeX = [&](double x) {
        if (std::isfinite(x)) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
        }
    };
    auto takeY = [&](double y) {
        if (std::isfinite(y)) {
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    };
    for (const ChartSeries& series : data_.series)
        for (const ChartPoint& p : series.points)
            if (finite(p)) {
                takeX(p.x);
                takeY(p.y);
            }
    for (const ChartMark& mark : data_.marks)
        if (finite(mark.at)) {
            takeX(mark.at.x);
            takeY(mark.at.y);
        }
    // A rule widens just the axis it crosses: a vertical one at 10 extends x and leaves y alone.
    for (const ChartRule& rule : data_.rules) {
        if (rule.direction == ChartRule::Direction::Vertical)
            takeX(rule.at);
        else
            takeY(rule.at);
    }
    for (const ChartRange& range : data_.band) {
        takeX(range.from);
        takeX(range.to);
    }
    // A little room above and below, so a point on the highest or lowest
    // value is not cut in half by the plot's edge.
    if (y0 < y1) {
        // Values from 0 to 100 become -3 to 103 before they are rounded to ticks. The x axis gets
        // no such room.
        const double pad = (y1 - y0) * 0.03;
        y0 -= pad;
        y1 += pad;
    }
    setRange(*axisX_, x0, x1);
    setRange(*axisY_, y0, y1);
}

// The colours repeat after eight, so index 8 has the colour of index 0. The index must not be
// negative.
QColor ChartFigure::seriesColor(int index) const
{
    return colors_.of(kSeriesColors[static_cast<std::size_t>(index) % kSeriesColors.size()]);
}

// The colours are kept, so later data is drawn in them too.
void ChartFigure::setColors(const SurfaceColors& colors)
{
    colors_ = colors;
    applyColors();
}

// Colours everything from the stored colours and data. It runs after the items are rebuilt, since
// new items have no colours of their own yet.
void ChartFigure::applyColors()
{
    // Greys are mixed from these two, so on a dark palette they stay between background and text.
    const QColor field = colors_.of(Qt::white);
    const QColor ink = colors_.of(Qt::black);
    chart_->setBackgroundBrush(field);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->setTitleBrush(ink);
    chart_->legend()->setLabelColor(ink);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->setLabelsColor(ink);
        axis->setTitleBrush(ink);
        axis->setLinePenColor(ink);
        axis->setGridLineColor(mix(field, ink, 0.2));
        axis->setMinorGridLineColor(mix(field, ink, 0.1));
    }
    for (std::size_t k = 0; k < series_.size(); ++k) {
        const QColor color = seriesColor(static_cast<int>(k));
        QXYSeries* series = series_[k];
        // A scatter series shows bold by larger markers, a line by a thicker pen.
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            scatter->setColor(color);
            scatter->setBorderColor(color);
            scatter->setMarkerSize(data_.series[k].bold ? 10.0 : 7.0);
        } else {
            QPen pen(color);
            pen.setWidthF(data_.series[k].bold ? 4.0 : 2.0);
            series->setPen(pen);
        }
    }
    marks_->setColor(ink);
    // The border in the background colour sets a mark off from the line it lies on.
    marks_->setBorderColor(field);
    QPen rulePen(mix(field, ink, 0.6));
    rulePen.setStyle(Qt::DashLine);
    rulePen.setWidthF(1.0);
    for (QGraphicsLineItem* rule : rules_)
        rule->setPen(rulePen);
    // A range named as a series takes its colour, so the band reads with the
    // legend; beside such ranges the others are grey. Otherwise a colour each.
    const auto seriesNamed = [this](const std::string& label) {
        // The first series with that name wins; -1 means there is none.
        const auto at = std::find_if(data_.series.begin(), data_.series.end(),
                                     [&label](const ChartSeries& series) { return series.name == label; });
        return at == data_.series.end() ? -1 : static_cast<int>(at - data_.series.begin());
    };
    const bool byName = std::any_of(data_.band.begin(), data_.band.end(),
                                    [&seriesNamed](const ChartRange& range) { return seriesNamed(range.label) >= 0; });
    for (std::size_t k = 0; k < bandRanges_.size(); ++k) {
        // With series A and B, a band of B and C gives B the second series' colour and C grey. A
        // band of X, Y and Z matches no series and takes the first three colours.
        const int named = byName ? seriesNamed(data_.band[k].label) : static_cast<int>(k);
        bandRanges_[k]->setBrush(mix(field, named >= 0 ? seriesColor(named) : mix(field, ink, 0.4), 0.3));
        bandRanges_[k]->setPen(QPen(mix(field, ink, 0.5)));
    }
    for (auto* labels : {&markLabels_, &ruleLabels_, &bandLabels_})
        for (QGraphicsSimpleTextItem* label : *labels)
            label->setBrush(ink);
    if (note_) {
        note_->setBrush(ink);
        QColor backdrop = field;
        // About 92 percent opaque, so lines under the note show through only faintly.
        backdrop.setAlpha(235);
        noteBox_->setBrush(backdrop);
    }
}

// Puts every overlay item where its value now lies. Items outside the plot are hidden rather than
// removed, which keeps the lists parallel to the data.
void ChartFigure::place()
{
    // Without a laid out plot there is nothing to map to; the signal for a changed plot area calls
    // this again.
    const QRectF plot = chart_->plotArea();
    if (plot.isEmpty())
        return;
    auto at = [this](double x, double y) { return chart_->mapToPosition(QPointF(x, y), marks_); };
    // Half a pixel of tolerance keeps a mark or rule exactly on the edge visible despite rounding.
    const qreal slack = 0.5;
    for (std::size_t k = 0; k < data_.marks.size(); ++k) {
        const QPointF p = at(data_.marks[k].at.x, data_.marks[k].at.y);
        QGraphicsSimpleTextItem* label = markLabels_[k];
        const QRectF box = label->boundingRect();
        // The label goes right of and above its point, and changes sides where it would leave the
        // plot. With the right edge at 500, a label 40 wide for a point at 480 would end at 526,
        // so it starts at 434 instead.
        QPointF corner(p.x() + 6, p.y() - box.height() - 2);
        if (corner.x() + box.width() > plot.right())
            corner.setX(p.x() - box.width() - 6);
        if (corner.y() < plot.top())
            corner.setY(p.y() + 4);
        label->setPos(corner);
        label->setVisible(finite(data_.marks[k].at) && plot.adjusted(-slack, -slack, slack, slack).contains(p));
    }
    for (std::size_t k = 0; k < data_.rules.size(); ++k) {
        const ChartRule& rule = data_.rules[k];
        QGraphicsSimpleTextItem* label = ruleLabels_[k];
        const QRectF box = label->boundingRect();
        bool inside = false;
        if (rule.direction == ChartRule::Direction::Vertical) {
            // Just x is used from the result, so the 0.0 for y has no effect.
            const qreal x = at(rule.at, 0.0).x();
            rules_[k]->setLine(x, plot.top(), x, plot.bottom());
            // Right of the line, or left of it where the label would cross the plot's right edge.
            label->setPos(x + box.width() + 4 > plot.right() ? x - box.width() - 4 : x + 4, plot.top() + 2);
            inside = x >= plot.left() - slack && x <= plot.right() + slack;
        } else {
            const qreal y = at(0.0, rule.at).y();
            rules_[k]->setLine(plot.left(), y, plot.right(), y);
            label->setPos(plot.left() + 4, y - box.height() - 1);
            inside = y >= plot.top() - slack && y <= plot.bottom() + slack;
        }
        inside = inside && std::isfinite(rule.at);
        rules_[k]->setVisible(inside);
        label->setVisible(inside && !rule.label.empty());
    }
    // Uses the same sizes as the bottom margin: in a chart 400 high the band runs from 370 to 392,
    // and the margin of 36 ends the area above at 364, leaving the gap of 6.
    const qreal bandTop = chart_->rect().bottom() - kMargin - kBandHeight;
    for (std::size_t k = 0; k < data_.band.size(); ++k) {
        const ChartRange& range = data_.band[k];
        // Clamping cuts a range at the plot's edges; one that lies wholly outside shrinks to no
        // width and is hidden below.
        const qreal left = std::clamp(at(range.from, 0.0).x(), plot.left(), plot.right());
        const qreal right = std::clamp(at(range.to, 0.0).x(), plot.left(), plot.right());
        // Ordering the two ends lets a range be given from high to low.
        const QRectF box(QPointF(std::min(left, right), bandTop),
                         QPointF(std::max(left, right), bandTop + kBandHeight));
        bandRanges_[k]->setRect(box);
        // A label wider than its range is cut short with an ellipsis, and
        // left out when not even a letter of it fits.
        QGraphicsSimpleTextItem* label = bandLabels_[k];
        // Cut from the full label each time, so a shortened text grows back when the chart is
        // widened.
        const QString full = qs(range.label);
        const QString shown = QFontMetricsF(label->font()).elidedText(full, Qt::ElideRight, box.width() - 4);
        label->setText(shown);
        const QRectF text = label->boundingRect();
        label->setPos(box.center().x() - text.width() / 2, box.center().y() - text.height() / 2);
        bandRanges_[k]->setVisible(box.width() > 0);
        label->setVisible(box.width() > 0 && (shown == full || shown.size() > 1));
    }
    if (note_) {
        // A text of 100 by 20 gets a box of 112 by 32.
        const QRectF text = note_->boundingRect().adjusted(-kNotePadding, -kNotePadding, kNotePadding, kNotePadding);
        noteBox_->setRect(QRectF(QPointF(0, 0), text.size()));
        if (noteUnderPlot()) {
            // Under the axis, above the band, so it hides none of the lines.
            const qreal below = chart_->rect().bottom() - kMargin - (data_.band.empty() ? 0 : kBandHeight + kBandGap);
            // Centred, but a note wider than the chart starts at the left margin, so its beginning
            // stays readable.
            const qreal left = std::max<qreal>(kMargin, chart_->rect().center().x() - text.width() / 2);
            noteBox_->setPos(left, below - text.height());
        } else {
            noteBox_->setPos(plot.center().x() - text.width() / 2, plot.center().y() - text.height() / 2);
        }
        note_->setPos(kNotePadding, kNotePadding);
        // Hiding the box hides the note inside it.
        noteBox_->setVisible(!data_.note.empty());
    }
}

// Marks or rules alone do not count as drawn lines; one series with a point is enough. Both the
// bottom margin and the note's position depend on this answer, so they agree.
bool ChartFigure::noteUnderPlot() const
{
    if (data_.note.empty() || !note_)
        return false;
    return std::any_of(data_.series.begin(), data_.series.end(),
                       [](const ChartSeries& series) { return !series.points.empty(); });
}

// The hit must hold valid indexes into the current data; a default hit of -1 or one kept from
// earlier data is not checked.
QPointF ChartFigure::position(const ChartHit& hit) const
{
    const ChartPoint& p =
        data_.series[static_cast<std::size_t>(hit.series)].points[static_cast<std::size_t>(hit.point)];
    return chart_->mapToPosition(QPointF(p.x, p.y), marks_);
}

// Measures in chart coordinates rather than in data units, so both axes weigh the same whatever
// their scales.
std::optional<ChartHit> ChartFigure::nearest(const QPointF& at) const
{
    std::optional<ChartHit> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t s = 0; s < data_.series.size(); ++s) {
        const std::vector<ChartPoint>& points = data_.series[s].points;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (!finite(points[k]))
                continue;
            const QPointF shown = chart_->mapToPosition(QPointF(points[k].x, points[k].y), marks_);
            const double dx = shown.x() - at.x();
            const double dy = shown.y() - at.y();
            // The squared distance orders points just as well as the true one: 3 across and 4 down
            // gives 25.
            const double distance = dx * dx + dy * dy;
            // Being strict, this keeps the earlier point when two are equally near.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = ChartHit{static_cast<int>(s), static_cast<int>(k)};
            }
        }
    }
    return best;
}

// Needs a valid hit, as position does. A series without a name gives two lines instead of three.
QString ChartFigure::pointText(const ChartHit& hit) const
{
    const ChartSeries& series = data_.series[static_cast<std::size_t>(hit.series)];
    const ChartPoint& p = series.points[static_cast<std::size_t>(hit.point)];
    QStringList lines;
    if (!series.name.empty())
        lines << qs(series.name);
    lines << qs(data_.x.title + ": " + chartValueText(data_.x, p.x));
    lines << qs(data_.y.title + ": " + chartValueText(data_.y, p.y));
    return lines.join(QLatin1Char('\n'));
}

// Hidden labels are listed as well, and a band label appears as it was last cut to fit, not in
// full.
QStringList ChartFigure::overlayTexts() const
{
    QStringList texts;
    for (auto* labels : {&markLabels_, &ruleLabels_, &bandLabels_})
        for (const QGraphicsSimpleTextItem* label : *labels)
            texts << label->text();
    if (note_ && !note_->text().isEmpty())
        texts << note_->text();
    return texts;
}

} // namespace tv
