/*
 * Turns two replacement projects into chart data: a curve for each asset, a mark at each economic
 * service life, and a note. The note tells the decision when both curves can be compared, and
 * otherwise which asset still needs values. The numbers come ready from euacCurves; only the
 * difference in the note is worked out here.
 */
#include "replacement/ReplacementCharts.h"

#include <utility>

#include "core/Formats.h"
#include "replacement/EuacCurves.h"

namespace tv {

namespace {

ChartSeries curveSeries(const std::string& name, const EuacCurve& curve)
{
    ChartSeries series{name, {}, ChartSeriesKind::LineWithMarkers, false};
    series.points.reserve(curve.points.size());
    for (const EuacPoint& point : curve.points)
        series.points.push_back({static_cast<double>(point.year), point.euac.toDouble()});
    return series;
}

ChartMark serviceLifeMark(const std::string& name, const EconomicServiceLife& life)
{
    // Year 1 reads "Challenger ESL 1 year: " and year 5 "Challenger ESL 5 years: ", each followed
    // by the minimum EUAC.
    const std::string years = life.year == 1 ? " year: " : " years: ";
    return {{static_cast<double>(life.year), life.minimumEuac.toDouble()},
            name + " ESL " + formatWhole(life.year) + years + life.minimumEuac.toString()};
}

// The decision with the two minima it compares, the lower first.
std::string comparisonNote(const ReplacementComparison& comparison)
{
    const Money c = comparison.challenger.minimumEuac;
    const Money d = comparison.defender.minimumEuac;
    const std::string words = replacementDecisionWords(comparison.decision);
    // Each case subtracts the minimum it names as lower from the other, so the saving reads as a
    // positive amount: 900 against 1000 gives "100 less". The order must change along with the
    // wording.
    switch (comparison.decision) {
    case ReplacementDecision::ReplaceDefender:
        return words + ": minimum EUAC Challenger " + c.toString() + " < Defender " + d.toString() + " (" +
               (d - c).toString() + " less)";
    case ReplacementDecision::KeepDefender:
        return words + ": minimum EUAC Defender " + d.toString() + " < Challenger " + c.toString() + " (" +
               (c - d).toString() + " less)";
    case ReplacementDecision::Indifferent:
        break;
    }
    return words + " (both " + c.toString() + ")";
}

} // namespace

std::string replacementDecisionWords(ReplacementDecision decision)
{
    switch (decision) {
    case ReplacementDecision::ReplaceDefender:
        return "Replace Defender with Challenger now";
    case ReplacementDecision::KeepDefender:
        return "Keep Defender for at least one year";
    // Leaves the switch so that the return below also serves a value outside the enumerators.
    case ReplacementDecision::Indifferent:
        break;
    }
    return "Defender Minimum EUAC equals Challenger EUAC.  Replace or Keep Defender";
}

ChartData euacChart(const ReplacementProject& challenger, const ReplacementProject& defender)
{
    const EuacCurves curves = euacCurves(challenger, defender);
    ChartData data;
    data.title = "EUAC against the year";
    data.x = ChartAxis{"Years kept", "", 0};
    data.y = ChartAxis{"EUAC", "", 0};
    const std::pair<std::string, const EuacCurve*> both[] = {{"Challenger", &curves.challenger},
                                                             {"Defender", &curves.defender}};
    // The series is added even when its curve has no points, so the Challenger stays first and the
    // Defender second. The pointers refer to the local curves and must not outlive them.
    for (const auto& [name, curve] : both) {
        data.series.push_back(curveSeries(name, *curve));
        if (curve->serviceLife)
            data.marks.push_back(serviceLifeMark(name, *curve->serviceLife));
    }
    if (curves.comparison) {
        data.note = comparisonNote(*curves.comparison);
        return data;
    }
    // As Result asks for them, the Challenger first.
    for (const auto& [name, curve] : both) {
        // Stops at the first asset lacking a year 1: with both empty, the note names only the
        // Challenger, and the Defender's turn comes once the Challenger has its values.
        if (!curve->serviceLife) {
            data.note = "Enter values for " + name + " up to at least year 1 to see its EUAC";
            break;
        }
    }
    return data;
}

} // namespace tv
