/*
 * Plays a recorded drawing back onto a Surface. Each operation is tested against the variant's
 * types in turn; its colour is set on the surface first, then its shape or text is issued, so no
 * operation depends on a colour left by the one before.
 */
#include "platform/DrawingReplay.h"

#include <QColor>
#include <QString>

#include "platform/Surface.h"

namespace tv {

namespace {

QColor toQColor(DrawingColor c)
{
    return QColor(c.r, c.g, c.b);
}

} // namespace

void replayDrawing(Surface& surface, const Drawing& drawing)
{
    for (const DrawingOp& op : drawing) {
        if (const auto* line = std::get_if<DrawingLine>(&op)) {
            surface.setForeColor(toQColor(line->color));
            surface.line(line->x1, line->y1, line->x2, line->y2);
        } else if (const auto* curve = std::get_if<DrawingPolyline>(&op)) {
            surface.setForeColor(toQColor(curve->color));
            surface.polyline(curve->points);
        } else if (const auto* text = std::get_if<DrawingText>(&op)) {
            surface.setForeColor(toQColor(text->color));
            // print is given no coordinates, so the position must be set before it.
            surface.setPosition(text->x, text->y);
            surface.print(QString::fromStdString(text->text));
        }
    }
}

} // namespace tv
