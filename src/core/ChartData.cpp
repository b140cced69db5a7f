#include "core/ChartData.h"

#include "core/Formats.h"

namespace tv {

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
