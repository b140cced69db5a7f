/*
 * Picks round tick positions for an axis and words its title and values. The functions share no
 * state. Unusable or flat bounds are repaired first, since the step is derived from their
 * distance.
 */
#include "core/ChartData.h"

#include <algorithm>
#include <cmath>

#include "core/Formats.h"

namespace tv {

ChartTicks chartTicks(double low, double high)
{
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) {
        low = 0.0;
        high = 1.0;
    }
    // A zero span would put log10(0) into the step; 5 to 5 becomes 4 to 6.
    if (low == high) {
        const double half = std::max(1.0, std::fabs(low) * 0.1);
        low -= half;
        high += half;
    }
    const double raw = (high - low) / 6.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * power;
    // The smallest multiple reaching raw wins: 0 to 10 gives raw 1.67 and step 2. If none does, 10
    // * power stands.
    for (const double multiple : {1.0, 2.0, 2.5, 5.0}) {
        if (multiple * power >= raw * (1.0 - 1e-12)) {
            step = multiple * power;
            break;
        }
    }
    // A bound already on a tick stays there, not one step out.
    const double slack = 1e-9;
    ChartTicks ticks;
    ticks.step = step;
    ticks.from = std::floor(low / step + slack) * step;
    ticks.to = std::ceil(high / step - slack) * step;
    ticks.decimals = 0;
    // A step of 0.25 first scales to a whole number at 25, so it gets two decimals.
    while (ticks.decimals < 12) {
        const double scaled = step * std::pow(10.0, ticks.decimals);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled)
            break;
        ++ticks.decimals;
    }
    return ticks;
}

std::string chartAxisTitle(const ChartAxis& axis)
{
    if (axis.unit.empty())
        return axis.title;
    return axis.title + " (" + axis.unit + ")";
}

std::string chartValueText(const ChartAxis& axis, double value)
{
    std::string text = formatFixed(value, axis.decimals);
    if (!axis.unit.empty())
        text += " " + axis.unit;
    return text;
}

} // namespace tv
