#pragma once

#include <utility>
#include <vector>

#include <QRect>
#include <QSize>
#include <QtCore/qnamespace.h>

class QWidget;

namespace tv {

// How a window whose controls have fixed places uses more room than it was
// laid out for: the widgets named stretch (each along the directions given),
// and the room they gain pushes what lies right of or below them along. Side
// by side stretching widgets share the room by their designed lengths. A
// control keeps its size and stays with the edge of the stretching span it is
// nearer to, so controls that did not overlap at the designed size never do.
class GrowRule {
public:
    void stretch(QWidget* widget, Qt::Orientations directions);
    bool isEmpty() const { return stretching_.empty(); }
    // The designed places: the window's direct children as they are now, in
    // a window of `designed` size.
    void capture(const QWidget& window, QSize designed);
    // Places the children for the window's present size; below the designed
    // size, at their designed places.
    void apply(const QWidget& window) const;

private:
    std::vector<std::pair<QWidget*, Qt::Orientations>> stretching_;
    std::vector<std::pair<QWidget*, QRect>> designed_;
    QSize designedSize_;
};

} // namespace tv
