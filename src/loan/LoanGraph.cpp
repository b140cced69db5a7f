#include "loan/LoanGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/Formats.h"
#include "core/NumericText.h"

namespace tv {

namespace {

constexpr double kFrameWidth = kGraphRight - kGraphLeft; // 6000
constexpr double kFrameHeight = kGraphAxis - kGraphTop; // 3000
constexpr int kBelowAxis = kGraphAxis + 100;
// Far beyond any screen or page, yet every line keeps its direction within
// the drawing to a fraction of a twip.
constexpr double kCoordinateLimit = 16777216.0;

int coordinate(double value)
{
    if (std::isnan(value))
        return kGraphAxis;
    return *roundToInt32(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

double valueAt(const std::vector<std::string>& texts, std::size_t k)
{
    return k < texts.size() ? leadingNumber(texts[k]) : 0.0;
}

} // namespace

Drawing loanGraphOps(const std::vector<std::string>& equity, const std::vector<std::string>& balance, Money maxValue)
{
    Drawing ops;
    const std::size_t count = std::max(equity.size(), balance.size());
    double top = maxValue.toDouble();
    if (top > 0.0) {
        for (std::size_t k = 0; k < count; ++k)
            top = std::max({top, valueAt(equity, k), valueAt(balance, k)});
    }

    ops.emplace_back(DrawingLine{kGraphLeft, kGraphAxis, kGraphRight, kGraphAxis});
    ops.emplace_back(DrawingLine{kGraphLeft, kGraphTop, kGraphRight, kGraphTop});
    ops.emplace_back(DrawingLine{kGraphRight, kGraphTop, kGraphRight, kGraphAxis});
    ops.emplace_back(DrawingLine{kGraphLeft, kGraphTop, kGraphLeft, kGraphAxis});

    if (count >= 1 && top != 0.0) {
        ops.reserve(ops.size() + 2 * count + 24);
        const double step = count > 1 ? kFrameWidth / static_cast<double>(count - 1) : 0.0;
        const auto x = [&](std::size_t k) { return coordinate(kGraphLeft + step * static_cast<double>(k)); };
        const auto y = [&](double amount) { return coordinate(kGraphAxis - (amount / top) * kFrameHeight); };
        bool labelled = false;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t from = k == 0 ? 0 : k - 1;
            const int x0 = x(from);
            const int x1 = x(k);
            const double s = valueAt(equity, k);
            const double u = valueAt(balance, k);
            // Month 1 alone is a point; every later month a segment from the one before.
            if (k > 0 || count == 1) {
                const bool third = 3 * k == count;
                const int sEnd = y(s);
                ops.emplace_back(DrawingLine{x0, y(valueAt(equity, from)), x1, sEnd, kEquityColor});
                if (third)
                    ops.emplace_back(DrawingText{x1, sEnd, "S(t)", kEquityColor});
                const int uEnd = y(u);
                ops.emplace_back(DrawingLine{x0, y(valueAt(balance, from)), x1, uEnd, kBalanceColor});
                if (third)
                    ops.emplace_back(DrawingText{x1, coordinate(uEnd - 200.0), "U(t)", kBalanceColor});
            }
            if (!labelled && u < s) {
                ops.emplace_back(DrawingText{x1, coordinate(y(u) - 400.0), "ebp"});
                ops.emplace_back(DrawingText{x1, kBelowAxis, formatWhole(static_cast<std::int64_t>(k + 1))});
                labelled = true;
            }
        }
    }

    const double fifth = top / 5.0;
    for (int j = 0; j <= 5; ++j) {
        double amount = j * fifth;
        if (amount == 0.0)
            amount = 0.0; // no "-0" for a negative maximum
        std::string label = "$";
        label += formatDouble(amount);
        ops.emplace_back(DrawingText{100, kGraphAxis - 600 * j, std::move(label)});
    }
    ops.emplace_back(DrawingText{kGraphLeft, kBelowAxis, count > 0 ? "1" : "0"});
    ops.emplace_back(DrawingText{kGraphRight, kBelowAxis, formatWhole(static_cast<std::int64_t>(count))});
    ops.emplace_back(DrawingText{4000, 4300, "Months"});
    ops.emplace_back(DrawingText{kGraphLeft, 100, "Plot of Unpaid Balance and Cumulative Equity"});
    // The legend, between the title and the frame.
    ops.emplace_back(DrawingLine{kGraphLeft, 650, kGraphLeft + 300, 650, kEquityColor});
    ops.emplace_back(DrawingText{kGraphLeft + 400, 550, "S(t) cumulative equity", kEquityColor});
    ops.emplace_back(DrawingLine{4000, 650, 4300, 650, kBalanceColor});
    ops.emplace_back(DrawingText{4400, 550, "U(t) unpaid balance", kBalanceColor});
    return ops;
}

} // namespace tv
