#pragma once

#include <QRect>
#include <QSize>
#include <QtCore/qnamespace.h>

class QMdiArea;
class QMdiSubWindow;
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

// Where new document windows go, in pixels from the document area's corner.
inline constexpr int kDocumentOffset = 16;

// Ctrl+F4 is the main window's Window > Close: the document's frame keeps
// no shortcut of its own for it.
void leaveCloseKeyToMainWindow(QMdiSubWindow* sub);

// Gives a document window its outer size and its place: at the corner, or
// (offsetFromOthers) one title bar further down and right than the window
// opened before it.
void placeDocument(QMdiSubWindow* sub, const QMdiArea& area, QSize outer, bool offsetFromOthers);

// Splits the document area into equal bands, one open window each: stacked
// one above the other (Qt::Vertical) or side by side (Qt::Horizontal). A
// window never goes below its least size; the bands then run past the area.
void tileDocuments(QMdiArea& area, Qt::Orientation direction);
// The open windows one title bar apart from the corner, each at its own size.
void cascadeDocuments(QMdiArea& area);
// Minimised windows in a row along the bottom, further rows above it.
void arrangeMinimisedDocuments(QMdiArea& area);

} // namespace tv
