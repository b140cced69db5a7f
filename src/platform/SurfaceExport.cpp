/*
 * Renders a drawing into pictures by replaying its display list through Surface::paint, cropped to
 * the part that is covered. The PNG path goes through the raster image, while the SVG path paints
 * into a generator at screen size. Both take the same crop area and shift the painter by its
 * corner, so they show the same part of the drawing. An empty image or byte array tells the caller
 * that nothing could be made.
 */
#include "platform/SurfaceExport.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/Surface.h"
#include "platform/Units.h"

namespace tv {

QSize surfaceScreenSize(const Surface& surface)
{
    return twipsToPixels(surface.width(), surface.height());
}

QRect surfaceExportArea(const Surface& surface)
{
    const QRect whole(0, 0, surface.width(), surface.height());
    const QRect covered = surface.bounds();
    if (covered.isEmpty())
        return whole;
    const int m = kSurfaceExportMargin;
    // The margin is cut at the drawing's edges: content starting at x 50 would reach -70 with the
    // margin of 120, so the area starts at 0. Content lying wholly beyond the edges leaves
    // nothing, and the whole drawing is taken.
    const QRect area = covered.adjusted(-m, -m, m, m) & whole;
    return area.isEmpty() ? whole : area;
}

QImage surfaceImage(const Surface& surface, double factor)
{
    // Written as a negation so that a NaN factor is refused too.
    if (!(factor > 0.0) || factor > 16.0)
        return QImage();
    const QRect area = surfaceExportArea(surface);
    const QSize screen = twipsToPixels(area.width(), area.height());
    const QSize size(static_cast<int>(std::lround(screen.width() * factor)),
                     static_cast<int>(std::lround(screen.height() * factor)));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // The screen's dpi times the factor, so the text's point size scales with
    // the lines.
    image.setDotsPerMeterX(static_cast<int>(std::lround(1440.0 / twipsPerPixelX() * factor / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(1440.0 / twipsPerPixelY() * factor / 0.0254)));
    image.fill(surface.background());
    QPainter painter(&image);
    const double scaleX = factor / twipsPerPixelX();
    const double scaleY = factor / twipsPerPixelY();
    // The shift is rounded to whole pixels, because a fractional one would move lines off the
    // pixel grid. At 96 dpi and factor 2, a left edge of 300 twips shifts by 40.
    painter.translate(-std::lround(area.left() * scaleX), -std::lround(area.top() * scaleY));
    surface.paint(painter, scaleX, scaleY);
    painter.end();
    return image;
}

QByteArray surfacePng(const Surface& surface, double factor)
{
    const QImage image = surfaceImage(surface, factor);
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

QByteArray surfaceSvg(const Surface& surface, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRect area = surfaceExportArea(surface);
    const QSize size = twipsToPixels(area.width(), area.height());
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(static_cast<int>(std::lround(1440.0 / twipsPerPixelY())));
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("Created with TIMEVAL"));
    QPainter painter;
    if (!painter.begin(&generator))
        return QByteArray();
    const double scaleX = 1.0 / twipsPerPixelX();
    const double scaleY = 1.0 / twipsPerPixelY();
    painter.translate(-std::lround(area.left() * scaleX), -std::lround(area.top() * scaleY));
    surface.paint(painter, scaleX, scaleY);
    // Ending the painter makes the generator finish the document, so the bytes are complete only
    // after this.
    painter.end();
    return bytes;
}

} // namespace tv
