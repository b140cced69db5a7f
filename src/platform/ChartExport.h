#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QSize>

#include "core/ChartData.h"
#include "platform/Exports.h"
#include "platform/ReportTable.h"
#include "platform/Surface.h"

namespace tv {

// The plotted points as a table, a pair of columns per series ("<series>:
// <x axis title>", "<series>: <y axis title>"), then the marked points as
// label, x and y; a shorter series leaves its cells empty below its last
// point. Values in full (15 significant digits). Side by side, each series
// is a ready x-y range for a spreadsheet's chart, and series sampled at
// different x values (a profile and its exact rates) need no merging.
ReportTable chartTable(const ChartData& data);
// The table as CSV (CR LF line ends, UTF-8).
std::string chartCsv(const ChartData& data);

// The chart as a picture a drawing holds: laid out at `size` pixels, as the
// pane shows it, then scaled to whatever box it is painted in, in vectors,
// so a page or an SVG file gets lines and texts, not pixels.
class ChartPicture : public SurfacePicture {
public:
    ChartPicture(ChartData data, const QSize& size);
    void paint(QPainter& painter, const QRectF& box, const SurfaceColors& colors) const override;
    const ChartData& data() const { return data_; }
    QSize size() const { return size_; }

private:
    ChartData data_;
    QSize size_;
};

// A drawing of the screen size of `size` pixels holding the chart alone: a
// report draws it as it draws any drawing (drawSurface, drawSurfaceScaled),
// and the drawing exports give PNG at twice the size and SVG. A report
// keeps it until its document has ended (pages are held until then).
std::shared_ptr<Surface> chartSurface(const ChartData& data, const QSize& size);
// The chart in black on white at `ratio` times `size` (device pixel ratio
// `ratio`, so its logical size is `size`).
QImage chartImage(const ChartData& data, const QSize& size, double ratio = 2.0);
// File > Export of a chart: its points as a table and its picture as a
// drawing, at `size` pixels.
ExportSources chartExportSources(const ChartData& data, const QSize& size);

} // namespace tv
