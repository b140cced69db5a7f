/*
 * Turns a chart's data into what an export needs: a table of its points, the same table as CSV, a
 * drawing that scales, and a bitmap. The CSV is written from the table, while the drawing and the
 * bitmap both go through the picture's paint, so they show the same chart. Each paint builds a
 * chart of its own in a temporary scene, with nothing taken from a chart on screen.
 */
#include "platform/ChartExport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include <QChart>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

#include "core/Formats.h"
#include "platform/ChartFigure.h"
#include "platform/GridExport.h"
#include "platform/Units.h"

namespace tv {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QString numberText(double value)
{
    return qs(formatDouble(value));
}

} // namespace

ReportTable chartTable(const ChartData& data)
{
    // The cell function is called after this one has returned, so it shares ownership of a copy
    // instead of holding the caller's reference.
    auto kept = std::make_shared<const ChartData>(data);
    ReportTable table;
    table.title = qs(data.title);
    // The longest list sets the row count: series of 3 and 5 points with 1 mark give 5 rows.
    std::size_t rows = data.marks.size();
    for (const ChartSeries& series : data.series) {
        table.headings << qs(series.name + ": " + chartAxisTitle(data.x))
                       << qs(series.name + ": " + chartAxisTitle(data.y));
        rows = std::max(rows, series.points.size());
    }
    if (!data.marks.empty())
        table.headings << QStringLiteral("Marked point") << qs(chartAxisTitle(data.x)) << qs(chartAxisTitle(data.y));
    table.rowCount = static_cast<int>(rows);
    table.cell = [kept](int row, int column) {
        const auto at = static_cast<std::size_t>(row);
        // With two series, columns 0 and 1 belong to the first and 2 and 3 to the second; columns
        // 4, 5 and 6 are then a mark's label, x and y.
        const auto pair = static_cast<std::size_t>(column / 2);
        if (pair < kept->series.size()) {
            const std::vector<ChartPoint>& points = kept->series[pair].points;
            if (at >= points.size())
                return QString();
            return numberText(column % 2 == 0 ? points[at].x : points[at].y);
        }
        const auto markColumn = static_cast<std::size_t>(column) - 2 * kept->series.size();
        if (at >= kept->marks.size())
            return QString();
        const ChartMark& mark = kept->marks[at];
        if (markColumn == 0)
            return qs(mark.label);
        return numberText(markColumn == 1 ? mark.at.x : mark.at.y);
    };
    return table;
}

std::string chartCsv(const ChartData& data)
{
    return tableCsv(chartTable(data));
}

ChartPicture::ChartPicture(ChartData data, const QSize& size) : data_(std::move(data)), size_(size)
{ }

void ChartPicture::paint(QPainter& painter, const QRectF& box, const SurfaceColors& colors) const
{
    if (size_.isEmpty() || box.isEmpty())
        return;
    QGraphicsScene scene;
    auto* chart = new QChart;
    // The scene owns the chart from here. The figure is declared after the scene, so it goes
    // first, while its chart still exists.
    scene.addItem(chart);
    ChartFigure figure(chart);
    figure.setColors(colors);
    const QRectF whole(QPointF(0, 0), QSizeF(size_));
    chart->setGeometry(whole);
    figure.setData(data_);
    // Laid out now, not on the next pass of the event loop: the chart, then
    // the legend, whose markers are placed when its own layout request is
    // taken.
    if (chart->layout())
        chart->layout()->activate();
    // The null receiver delivers the pending layout requests of all objects of this thread, not
    // just this chart's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    scene.setSceneRect(whole);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Labels that run past the chart's edge stay inside its box.
    painter.setClipRect(box, Qt::IntersectClip);
    scene.render(&painter, box, whole, Qt::IgnoreAspectRatio);
}

std::shared_ptr<Surface> chartSurface(const ChartData& data, const QSize& size)
{
    // The surface is measured in twips, but the picture keeps the pixel size for its layout.
    const int width = pixelsToTwipsX(size.width());
    const int height = pixelsToTwipsY(size.height());
    auto surface = std::make_shared<Surface>(width, height);
    surface->picture(QRect(0, 0, width, height), std::make_shared<ChartPicture>(data, size));
    return surface;
}

QImage chartImage(const ChartData& data, const QSize& size, double ratio)
{
    // Written as a negation so that a NaN ratio is refused too.
    if (size.isEmpty() || !(ratio > 0.0) || ratio > 16.0)
        return QImage();
    const QSize pixels(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // From here the painter counts in logical units: at ratio 2 a 600 by 400 box fills 1200 by 800
    // pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    ChartPicture(data, size).paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), SurfaceColors{});
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

ExportSources chartExportSources(const ChartData& data, const QSize& size)
{
    ExportSources sources;
    sources.tables.push_back(chartTable(data));
    auto surface = chartSurface(data, size);
    // The function keeps the surface alive and gives the same one on every call.
    sources.drawing = [surface]() -> std::shared_ptr<const Surface> { return surface; };
    return sources;
}

} // namespace tv
