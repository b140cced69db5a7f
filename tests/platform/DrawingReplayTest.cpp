/*
 * Checks that a drawing held as plain data is replayed onto a Surface. The surface is given a line
 * of its own first; after the replay its operations are turned into short strings and compared as
 * one list, which tests order, coordinates, text and colour together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Drawing.h"
#include "platform/DrawingReplay.h"
#include "platform/Surface.h"

namespace tv {
namespace {

// Gives "L x1 y1 x2 y2 r,g,b" for a line and "T x y 'text' r,g,b" for a text. The quotes make
// leading and trailing spaces visible.
std::string describe(const Surface::Op& op)
{
    const auto color = [](const QColor& c) {
        return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
    };
    if (const auto* l = std::get_if<Surface::Line>(&op))
        return "L " + std::to_string(l->x1) + " " + std::to_string(l->y1) + " " + std::to_string(l->x2) + " " +
               std::to_string(l->y2) + " " + color(l->color);
    const auto& t = std::get<Surface::Text>(op);
    return "T " + std::to_string(t.x) + " " + std::to_string(t.y) + " '" + t.text.toStdString() + "' " + color(t.color);
}

// Every operation lands on the surface in order, in its own colour, after
// what the surface already held; texts keep their characters.
TEST(DrawingReplay, AddsEachOperationInItsColourAfterWhatWasThere)
{
    Surface surface(8000, 5000);
    // A colour that appears nowhere in the drawing. Operations without a colour must come out as
    // 0,0,0 and not take this one over.
    surface.setForeColor(QColor(1, 2, 3));
    surface.line(0, 0, 10, 10);
    const Drawing drawing = {
        DrawingLine{1000, 4000, 7000, 4000},
        DrawingText{564, 314, " 1000 ", DrawingColor{128, 0, 0}},
        DrawingLine{500, 2000, 500, 500, DrawingColor{0, 128, 0}},
        DrawingText{4000, 4300, "U(t) \xc3\xa9"},
    };
    replayDrawing(surface, drawing);
    std::vector<std::string> ops;
    for (const Surface::Op& op : surface.ops())
        ops.push_back(describe(op));
    EXPECT_EQ(
        ops, (std::vector<std::string>{"L 0 0 10 10 1,2,3", "L 1000 4000 7000 4000 0,0,0", "T 564 314 ' 1000 ' 128,0,0",
                                       "L 500 2000 500 500 0,128,0", "T 4000 4300 'U(t) \xc3\xa9' 0,0,0"}));
}

} // namespace
} // namespace tv
