#pragma once

#include <cstdint>
#include <string>

#include "cashflow/CashFlowSeries.h"
#include "core/Drawing.h"
#include "core/Money.h"

namespace tv {

// The cash flow diagram as a list of drawing operations in twips, so it can be
// checked without a window; the window replays it onto its drawing surface.

inline constexpr DrawingColor kDiagramAxisColor{0, 0, 0};
inline constexpr DrawingColor kDiagramArrowColor{0, 128, 0};
inline constexpr DrawingColor kDiagramArrowHighlight{128, 0, 0};
inline constexpr DrawingColor kDiagramAmountColor{0, 0, 0};
inline constexpr DrawingColor kDiagramAmountHighlight{128, 0, 0};
inline constexpr DrawingColor kDiagramPeriodColor{128, 128, 128};
inline constexpr DrawingColor kDiagramPeriodHighlight{255, 128, 128};

inline constexpr int kDiagramBaseline = 2000;
inline constexpr int kDiagramSpacing = 500; // between periods, period 0 at 500
inline constexpr int kDiagramFullLength = 1500; // arrow of the largest magnitude
inline constexpr int kDiagramWidth = 17115;
inline constexpr int kDiagramHeight = 3975;

// The room a label takes, in twips: widths per character and a line height
// at least as large as the diagram's 8-point sans-serif font needs, so labels
// placed apart by these sizes never touch on screen or on paper.
inline constexpr int kDiagramDigitWidth = 110;
inline constexpr int kDiagramNarrowWidth = 60; // blank and decimal point
inline constexpr int kDiagramWideWidth = 140; // anything else
inline constexpr int kDiagramLineHeight = 200;
int diagramTextWidth(const std::string& text);

// The scale: 1, or the largest magnitude in the series rounded to a whole
// number (ties to even) when that magnitude exceeds 1. Kept in 64 bits so
// amounts of any size scale.
std::int64_t diagramScale(const CashFlowSeries& series);

// Signed arrow length for an amount: -1500 x amount / scale, rounded to a whole
// number, ties to even (negative points up). The product is exact in Money
// where it fits; past about 6.1e11 it is taken in double precision instead, so
// such an amount is drawn to scale like any other.
std::int16_t diagramArrowLength(Money amount, std::int64_t scale);

// The whole drawing: axis, then per period the arrow, its amount label and
// its period label. A period equal to `highlightedPeriod` takes the highlight
// colours. An empty series draws nothing.
//
// An amount label sits beside its arrow head; where it would run into a label
// placed before it, it moves along its arrow (towards the axis, or beyond the
// head) to the nearest free place on its side of the axis. A period label sits
// under the axis at its arrow's foot, left of the shaft of an arrow pointing down.
Drawing cashFlowDiagram(const CashFlowSeries& series, double highlightedPeriod);

// What the diagram shows, for a screen reader: "Cash flow diagram of 4
// periods: period 0 pays 1000, period 1 receives 300, ..." (a zero amount
// neither pays nor receives); "Cash flow diagram without periods" when empty.
std::string cashFlowDiagramDescription(const CashFlowSeries& series);

} // namespace tv
