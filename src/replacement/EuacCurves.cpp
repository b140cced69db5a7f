/*
 * Copies the yearly EUACs out of each project and compares the two assets only when both have an
 * economic service life.
 */
#include "replacement/EuacCurves.h"

namespace tv {

EuacCurve euacCurve(const ReplacementProject& project)
{
    EuacCurve curve;
    for (int year = 1; year < project.count; ++year)
        curve.points.push_back({static_cast<std::int16_t>(year), project.row(year).euac});
    // Row 0 gives no point, so a project needs a count of at least 2 before its service life is
    // asked for; otherwise it stays empty and blocks the comparison.
    if (!curve.points.empty())
        curve.serviceLife = project.economicServiceLife();
    return curve;
}

EuacCurves euacCurves(const ReplacementProject& challenger, const ReplacementProject& defender)
{
    EuacCurves curves;
    curves.challenger = euacCurve(challenger);
    curves.defender = euacCurve(defender);
    if (curves.challenger.serviceLife && curves.defender.serviceLife) {
        ReplacementComparison comparison;
        comparison.challenger = *curves.challenger.serviceLife;
        comparison.defender = *curves.defender.serviceLife;
        comparison.decision = replacementDecision(comparison.challenger.minimumEuac, comparison.defender.minimumEuac);
        curves.comparison = comparison;
    }
    return curves;
}

} // namespace tv
