#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tv {

// A drawing as plain operations in twips (origin top left, y down), so a
// picture can be built and checked without a window; platform/ replays it
// onto a drawing surface.

struct DrawingColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const DrawingColor&) const = default;
};

struct DrawingLine {
    int x1, y1, x2, y2;
    DrawingColor color{};
    bool operator==(const DrawingLine&) const = default;
};

struct DrawingPoint {
    int x, y;
    bool operator==(const DrawingPoint&) const = default;
};

// A curve as one connected run of lines through its points; a single point
// is drawn as a dot. Painted as one path, so a curve of many points costs an
// output one shape, not one per segment.
struct DrawingPolyline {
    std::vector<DrawingPoint> points;
    DrawingColor color{};
    bool operator==(const DrawingPolyline&) const = default;
};

// Text with its top left at (x, y).
struct DrawingText {
    int x, y;
    std::string text;
    DrawingColor color{};
    bool operator==(const DrawingText&) const = default;
};

using DrawingOp = std::variant<DrawingLine, DrawingPolyline, DrawingText>;
using Drawing = std::vector<DrawingOp>;

} // namespace tv
