#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tv {

// Sizes here are outer sizes: frame and title bar included. The window
// system's frame is known only once a window is on screen, so callers apply
// these again after showing.

// Gives a top-level window the outer size `outer`.
void applyOuterSize(QWidget* window, QSize outer);
// Puts a top-level window's outer rectangle centred on `area`; one larger
// than the area starts at its top or left edge.
void centreOn(QWidget* window, const QRect& area);
// The available area of the screen the window is on (or will be).
QRect screenArea(const QWidget* window);

} // namespace tv
