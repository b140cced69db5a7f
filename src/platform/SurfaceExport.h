#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace tv {

class Surface;

// The size of the drawing on the screen, in pixels.
QSize surfaceScreenSize(const Surface& surface);
// The part of the drawing a picture of it shows, in twips: what its
// operations cover with a small margin around, within the drawing (all of
// it when it is empty), so a picture holds the drawing and no wide blank field.
QRect surfaceExportArea(const Surface& surface);
inline constexpr int kSurfaceExportMargin = 120;
// The drawing's export area painted from its display list at `factor` times
// its screen size, so the picture is the screen's, only sharper.
QImage surfaceImage(const Surface& surface, double factor);
// PNG bytes of surfaceImage at twice the screen size; empty on failure.
QByteArray surfacePng(const Surface& surface, double factor = 2.0);
// SVG bytes of the same display list, at the screen size; texts stay texts.
QByteArray surfaceSvg(const Surface& surface, const QString& title);

} // namespace tv
