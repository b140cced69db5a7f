/*
 * Lays out a cash flow series as lines and texts to draw, and describes the same series in words.
 * The largest amount sets the scale, each amount becomes a signed arrow length, the period labels
 * take fixed places, and the amount labels are then fitted in around them. The vertical coordinate
 * grows downward, so a negative length points up and stands for money received, a positive one
 * points down for money paid. Labels already placed are collected as boxes, which makes the order
 * of the steps matter.
 */
#include "cashflow/CashFlowDiagram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Formats.h"
#include "core/NumericText.h"

namespace tv {

namespace {

// Magnitude of a Money count without overflow at the lowest count.
std::uint64_t magnitude(Money amount)
{
    const std::int64_t c = amount.count();
    // Subtracting in unsigned arithmetic is well defined for the lowest count too, where a plain
    // -c would overflow. A count of -5 gives 5.
    return c < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
}

std::int16_t clampedToInt16(double value)
{
    if (const auto rounded = roundToInt16(value))
        return *rounded;
    // Tested before the sign, because a comparison with NaN is false and would pick the largest
    // value.
    if (std::isnan(value))
        return 0;
    return value < 0 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max();
}

struct Box {
    int left, top, right, bottom;
    // The comparisons are strict, so boxes that merely touch do not intersect: one ending at 100
    // leaves room for another starting there.
    bool intersects(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box labelBox(int x, int y, const std::string& text)
{
    // The point is the label's top left corner, and the width is the estimate of diagramTextWidth.
    return Box{x, y, x + diagramTextWidth(text), y + kDiagramLineHeight};
}

bool isFree(const Box& box, const std::vector<Box>& taken)
{
    for (const Box& other : taken)
        if (box.intersects(other))
            return false;
    return true;
}

// The nearest free top for a label whose natural top is `natural`, trying
// one line nearer the axis, then one beyond, and so on, within [low, high]
// (the tops that keep it on its side of the axis). A place clear of the
// labels and the arrows is taken first, else one clear of the labels; the
// natural place when neither is free.
int freeTop(int x, int natural, int low, int high, const std::string& text, const std::vector<Box>& labels,
            const std::vector<Box>& arrows)
{
    const auto clear = [&](int top, bool ofArrows) {
        const Box box = labelBox(x, top, text);
        return isFree(box, labels) && (!ofArrows || isFree(box, arrows));
    };
    // Enough steps to cross the whole height in either direction; the extra one covers the
    // remainder lost in the division.
    const int reach = (kDiagramHeight / kDiagramLineHeight) + 1;
    // The whole search runs with the arrows counted before it is repeated without them, so a
    // distant place clear of everything wins over a near one that lies across an arrow.
    for (const bool ofArrows : {true, false}) {
        if (clear(natural, ofArrows))
            return natural;
        for (int step = 1; step <= reach; ++step) {
            // At equal distance the lower place is tried first.
            for (const int top : {natural + step * kDiagramLineHeight, natural - step * kDiagramLineHeight}) {
                if (top >= low && top <= high && clear(top, ofArrows))
                    return top;
            }
        }
    }
    return natural;
}

// One period's arrow. The length is signed, and 0 means that no head and no amount label are
// drawn.
struct Arrow {
    int x;
    int length;
    Money amount;
    bool highlighted;
};

std::string amountLabel(Money amount)
{
    // The label shows the amount's text read back as a real number.
    const double value = parseDouble(amount.toString()).value_or(amount.toDouble());
    // The sign is dropped because the arrow's direction already shows it.
    return printedNumber(std::fabs(value));
}

} // namespace

// Estimates the width from three character classes without asking a font, so the layout is the
// same wherever it is computed. "1.5" counts as two digits and one narrow character; letters,
// signs and commas count as wide.
int diagramTextWidth(const std::string& text)
{
    int width = 0;
    for (const char c : text)
        width += (c >= '0' && c <= '9')   ? kDiagramDigitWidth
                 : (c == ' ' || c == '.') ? kDiagramNarrowWidth
                                          : kDiagramWideWidth;
    return width;
}

// The largest magnitude in whole units, rounded half to even and at least 1, so it can serve as a
// divisor. A largest amount of 250.5 gives 250, one of 251.5 gives 252.
std::int64_t diagramScale(const CashFlowSeries& series)
{
    std::uint64_t scale = 1;
    const auto unit = static_cast<std::uint64_t>(Money::kScale);
    for (int k = 0; k < series.count(); ++k) {
        const std::uint64_t mag = magnitude(series.amount(k));
        // An amount gets in only when it exceeds the scale so far, so the scale never falls. The
        // product fits because the arithmetic is unsigned.
        if (mag > scale * unit) {
            std::uint64_t whole = mag / unit;
            const std::uint64_t rest = mag % unit;
            if (rest > unit / 2 || (rest == unit / 2 && whole % 2 == 1))
                ++whole;
            scale = whole;
        }
    }
    return static_cast<std::int64_t>(scale);
}

// An amount equal to the scale gives the full length upward, half of it negated gives half the
// length downward.
std::int16_t diagramArrowLength(Money amount, std::int64_t scale)
{
    if (scale < 1)
        scale = 1;
    const auto m = static_cast<double>(scale);
    // The largest count that can be multiplied by the full length without overflowing 64 bits.
    // Larger amounts are converted to double before the multiplication.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kDiagramFullLength;
    double length = 0;
    if (amount.count() >= -kLimit && amount.count() <= kLimit)
        length = Money::fromCount(amount.count() * kDiagramFullLength).toDouble() / m * -1.0;
    else
        length = amount.toDouble() * kDiagramFullLength / m * -1.0;
    return clampedToInt16(length);
}

// The highlighted period is compared as a real number, so a fraction, a negative value or NaN
// highlights nothing.
Drawing cashFlowDiagram(const CashFlowSeries& series, double highlightedPeriod)
{
    Drawing ops;
    const int n = series.count();
    if (n == 0)
        return ops;
    const int y = kDiagramBaseline;
    // The axis runs from the first arrow to the last; with a single period it has no extent.
    ops.emplace_back(DrawingLine{kDiagramSpacing, y, kDiagramSpacing * n, y, kDiagramAxisColor});
    const std::int64_t scale = diagramScale(series);

    std::vector<Arrow> arrows;
    arrows.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const Money amount = series.amount(k);
        arrows.push_back(Arrow{kDiagramSpacing * k + kDiagramSpacing, diagramArrowLength(amount, scale), amount,
                               highlightedPeriod == static_cast<double>(k)});
    }

    // Period labels first: their places are fixed, the amount labels keep clear of them.
    std::vector<Box> taken;
    std::vector<int> periodX;
    for (int k = 0; k < n; ++k) {
        const Arrow& a = arrows[static_cast<std::size_t>(k)];
        const std::string text = formatWhole(k);
        // An arrow pointing down would run through a label below the axis, so that label ends 20
        // units left of the shaft. Otherwise it starts at the arrow's own position.
        periodX.push_back(a.length > 0 ? a.x - 20 - diagramTextWidth(text) : a.x);
        taken.push_back(labelBox(periodX.back(), y + 50, text));
    }
    // The arrows, heads included: a label beside one arrow keeps clear of the
    // next where it can, which would otherwise be drawn across it.
    std::vector<Box> shafts;
    for (const Arrow& a : arrows) {
        // Each box reaches 64 to either side to cover the head. The min and max put top and bottom
        // in order for either direction.
        if (a.length != 0)
            shafts.push_back(Box{a.x - 64, std::min(y, y + a.length), a.x + 64, std::max(y, y + a.length)});
    }

    for (int k = 0; k < n; ++k) {
        const Arrow& a = arrows[static_cast<std::size_t>(k)];
        const int tip = y + a.length;
        const DrawingColor arrow = a.highlighted ? kDiagramArrowHighlight : kDiagramArrowColor;
        ops.emplace_back(DrawingLine{a.x, y, a.x, tip, arrow});
        if (a.length != 0) {
            // The head's strokes run back from the tip toward the axis: downward for an arrow
            // pointing up, upward for one pointing down.
            const int head = a.length < 0 ? 64 : -64;
            ops.emplace_back(DrawingLine{a.x, tip, a.x - 64, tip + head, arrow});
            ops.emplace_back(DrawingLine{a.x, tip, a.x + 64, tip + head, arrow});
            const std::string text = amountLabel(a.amount);
            const int labelX = a.x + 64;
            int top = 0;
            // The limits passed to freeTop keep the label on the arrow's side, at least 10 units
            // off the axis and within the drawing's height.
            if (a.length < 0) {
                top = freeTop(labelX, tip + 64 - 250, 0, y - 10 - kDiagramLineHeight, text, taken, shafts);
            } else {
                top = freeTop(labelX, tip - 64 + 50, y + 10, kDiagramHeight - kDiagramLineHeight, text, taken, shafts);
            }
            // Recorded at once, so the labels of later periods keep clear of this one.
            taken.push_back(labelBox(labelX, top, text));
            ops.emplace_back(
                DrawingText{labelX, top, text, a.highlighted ? kDiagramAmountHighlight : kDiagramAmountColor});
        }
        // Must use the same position as the box reserved above, or the amount labels would avoid
        // the wrong place.
        ops.emplace_back(DrawingText{periodX[static_cast<std::size_t>(k)], y + 50, formatWhole(k),
                                     a.highlighted ? kDiagramPeriodHighlight : kDiagramPeriodColor});
    }
    return ops;
}

// Names each period in order: a negative amount is paid, a positive one received, and a zero
// stands alone without a verb.
std::string cashFlowDiagramDescription(const CashFlowSeries& series)
{
    const int n = series.count();
    if (n == 0)
        return "Cash flow diagram without periods";
    std::string text = "Cash flow diagram of " + formatWhole(n) + (n == 1 ? " period:" : " periods:");
    for (int k = 0; k < n; ++k) {
        const Money amount = series.amount(k);
        text += k == 0 ? " period " : ", period ";
        text += formatWhole(k);
        if (amount.count() == 0) {
            text += " 0";
            continue;
        }
        text += amount.count() < 0 ? " pays " : " receives ";
        // The minus sign is cut from the text instead of negating the amount, which has no
        // positive counterpart at the lowest count.
        std::string magnitude = amount.toString();
        if (!magnitude.empty() && magnitude.front() == '-')
            magnitude.erase(0, 1);
        text += magnitude;
    }
    return text;
}

} // namespace tv
