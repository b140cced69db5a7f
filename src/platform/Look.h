#pragma once

#include <QColor>
#include <QSize>

#include "platform/Units.h"

namespace tv {

// What several windows share of their look, stated once.

// The grey behind the forms and their fields.
inline const QColor kFormGrey(224, 224, 224);

// A document window's outer size, frame and title bar included: in twips,
// which follow the screen's density, or in pixels, which do not.
struct OuterSize {
    int width;
    int height;
    bool inPixels = false;

    QSize toPixels() const { return inPixels ? QSize(width, height) : twipsToPixels(width, height); }
};

} // namespace tv
