#pragma once

#include <string>
#include <vector>

#include "core/Drawing.h"
#include "core/Money.h"

namespace tv {

// The drawing of the loan graph. The window replays it on its surface.
inline constexpr DrawingColor kEquityColor{0, 0, 192}; // S(t)
inline constexpr DrawingColor kBalanceColor{192, 0, 0}; // U(t)

// The frame of the graph.
inline constexpr int kGraphLeft = 1000;
inline constexpr int kGraphRight = 7000;
inline constexpr int kGraphTop = 1000;
inline constexpr int kGraphAxis = 4000;

// The amount scale has at most this many round steps (1, 2 or 5 times a
// power of ten).
inline constexpr int kLoanGraphMostSteps = 5;
// A text's width as the drawing lays it out: a width per character that no
// character of the drawing's font passes, so a label placed by it never
// reaches what lies beside it.
inline constexpr int kLoanGraphCharWidth = 100;
int loanGraphTextWidth(const std::string& text);

// Draws the cumulative equity (texts of S(t), month 1 first) and the unpaid
// balance (texts of U(t)) against the months: month 1 on the frame's left
// edge, the last month on its right edge, at the exact (fractional) step in
// between. The amount scale runs in round steps from $0 to the first step at
// or past maxValue (or the largest amount drawn, where that is larger), and
// the frame's top stands for that step, so both curves stay inside the frame.
// The frame's left edge moves right of kGraphLeft only where an amount label
// needs the room.
// Texts are read by their leading number; a list shorter than the other reads
// as empty texts past its end. The first month whose balance is below the
// equity (the equity break point) is marked "ebp" on the balance curve, with
// its month number under the axis (a row lower where it would meet the first
// or the last month's number). A legend names the two curves.
//
// With no texts, or a maxValue of 0 (nothing to scale by), no curve is drawn:
// the frame, the amount labels, the axis labels and the title still are.
// Coordinates far outside the drawing are held at +-2^24 twips.
Drawing loanGraphOps(const std::vector<std::string>& equity, const std::vector<std::string>& balance, Money maxValue);

// What the graph shows, for a screen reader: the months, the amount scale and
// the equity break point, as the drawing has them.
std::string loanGraphDescription(const std::vector<std::string>& equity, const std::vector<std::string>& balance,
                                 Money maxValue);

} // namespace tv
