#include "cashflow/CashFlowDiagram.h"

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
    return c < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
}

std::int16_t clampedToInt16(double value)
{
    if (const auto rounded = roundToInt16(value))
        return *rounded;
    if (std::isnan(value))
        return 0;
    return value < 0 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max();
}

void addArrow(std::vector<DiagramOp>& ops, int x, int length, Money amount, int period, bool highlighted)
{
    const int y = kDiagramBaseline;
    const int tip = y + length;
    const DiagramColor arrow = highlighted ? kDiagramArrowHighlight : kDiagramArrowColor;
    ops.push_back(DiagramLine{x, y, x, tip, arrow});

    int labelX = x + 64;
    int labelY = 0;
    if (length < 0) {
        ops.push_back(DiagramLine{x, tip, x - 64, tip + 64, arrow});
        ops.push_back(DiagramLine{x, tip, x + 64, tip + 64, arrow});
        labelY = tip + 64 - 250;
    } else if (length > 0) {
        ops.push_back(DiagramLine{x, tip, x - 64, tip - 64, arrow});
        ops.push_back(DiagramLine{x, tip, x + 64, tip - 64, arrow});
        labelY = tip - 64 + 50;
    }
    if (length != 0) {
        // The label shows the amount's text read back as a real number.
        const double value = parseDouble(amount.toString()).value_or(amount.toDouble());
        ops.push_back(DiagramText{labelX, labelY, printedNumber(std::fabs(value)),
                                  highlighted ? kDiagramAmountHighlight : kDiagramAmountColor});
    }
    ops.push_back(DiagramText{x, y + 50, formatWhole(period),
                              highlighted ? kDiagramPeriodHighlight : kDiagramPeriodColor});
}

} // namespace

std::int64_t diagramScale(const CashFlowSeries& series)
{
    std::uint64_t scale = 1;
    const auto unit = static_cast<std::uint64_t>(Money::kScale);
    for (int k = 0; k < series.count(); ++k) {
        const std::uint64_t mag = magnitude(series.amount(k));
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

std::int16_t diagramArrowLength(Money amount, std::int64_t scale)
{
    if (scale < 1)
        scale = 1;
    const auto m = static_cast<double>(scale);
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kDiagramFullLength;
    double length = 0;
    if (amount.count() >= -kLimit && amount.count() <= kLimit)
        length = Money::fromCount(amount.count() * kDiagramFullLength).toDouble() / m * -1.0;
    else
        length = amount.toDouble() * kDiagramFullLength / m * -1.0;
    return clampedToInt16(length);
}

std::vector<DiagramOp> cashFlowDiagram(const CashFlowSeries& series, double highlightedPeriod)
{
    std::vector<DiagramOp> ops;
    const int n = series.count();
    if (n == 0)
        return ops;
    ops.push_back(DiagramLine{kDiagramSpacing, kDiagramBaseline, kDiagramSpacing * n, kDiagramBaseline,
                              kDiagramAxisColor});
    const std::int64_t scale = diagramScale(series);
    for (int k = 0; k < n; ++k) {
        const Money amount = series.amount(k);
        addArrow(ops, kDiagramSpacing * k + kDiagramSpacing, diagramArrowLength(amount, scale), amount, k,
                 highlightedPeriod == static_cast<double>(k));
    }
    return ops;
}

} // namespace tv
