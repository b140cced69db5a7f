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

// Text with its top left at (x, y).
struct DrawingText {
    int x, y;
    std::string text;
    DrawingColor color{};
    bool operator==(const DrawingText&) const = default;
};

using DrawingOp = std::variant<DrawingLine, DrawingText>;
using Drawing = std::vector<DrawingOp>;

} // namespace tv
