/*
 * Turns a diagram's drawing operations into short text lines that tests can compare and read in a
 * failure message. Tests build expected lines with the same line and label helpers that describe()
 * uses, so the format is set in one place, and take their colours from the constants at the end.
 */
#pragma once

#include <string>
#include <vector>

#include "cashflow/CashFlowDiagram.h"

namespace tv::test {

// One drawing operation as a short line of text, so whole drawings compare
// readably: "L 500,2000 500,500 #008000" or "T 564,314 ' 1000 ' #000000".
inline std::string hexColor(int r, int g, int b)
{
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (int v : {r, g, b}) {
        // High half first, then low: 128 gives 8 and 0, so "80". Bits above the lowest eight are
        // dropped.
        text += digits[(v >> 4) & 15];
        text += digits[v & 15];
    }
    return text;
}

inline std::string lineText(int x1, int y1, int x2, int y2, const std::string& color)
{
    return "L " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," + std::to_string(y2) +
           " " + color;
}

inline std::string labelText(int x, int y, const std::string& text, const std::string& color)
{
    return "T " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "' " + color;
}

// Keeps the drawing order, so comparing two results also compares what is drawn over what.
inline std::vector<std::string> describe(const Drawing& ops)
{
    std::vector<std::string> lines;
    for (const DrawingOp& op : ops) {
        if (const auto* l = std::get_if<DrawingLine>(&op))
            lines.push_back(lineText(l->x1, l->y1, l->x2, l->y2, hexColor(l->color.r, l->color.g, l->color.b)));
        else if (const auto* t = std::get_if<DrawingText>(&op))
            lines.push_back(labelText(t->x, t->y, t->text, hexColor(t->color.r, t->color.g, t->color.b)));
    }
    return lines;
}

// The colours of the diagram.
inline const std::string kAxis = "#000000";
// Written out as text and not taken from the diagram's code, so a changed colour there shows up as
// a failing test.
inline const std::string kArrow = "#008000";
inline const std::string kArrowHi = "#800000";
inline const std::string kAmount = "#000000";
// Equal to kArrowHi, as kAmount is to kAxis, so mixing up these pairs would go unnoticed.
inline const std::string kAmountHi = "#800000";
inline const std::string kPeriod = "#808080";
inline const std::string kPeriodHi = "#ff8080";

} // namespace tv::test
