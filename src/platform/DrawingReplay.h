#pragma once

#include "core/Drawing.h"

namespace tv {

class Surface;

// Adds the drawing's operations to the surface in order, each in its own
// colour; what the surface held before stays.
void replayDrawing(Surface& surface, const Drawing& drawing);

} // namespace tv
