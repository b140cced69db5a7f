#include "benefitcost/BenefitCost.h"

#include <cmath>

#include "core/Formats.h"

namespace tv {

namespace {

std::string ratioText(double ratio)
{
    return std::isfinite(ratio) ? formatFixed(ratio, 2) : std::string(kNoRatio);
}

// Which of the two to keep, with the shown ratio text.
struct Increment {
    std::string ratio;
    bool keepNewer;
};

// One rule for every step, the first against "Do nothing" included: only a
// ratio above 1 (as rounded Money) pays for the extra cost, so a tie at
// exactly 1 keeps the cheaper of the two.
Increment compare(Money newerBenefits, Money keptBenefits, Money deltaB, Money deltaC)
{
    if (deltaC.isZero())
        return {"", newerBenefits > keptBenefits};

    const double ratio = deltaB.toDouble() / deltaC.toDouble();
    // The ratio is compared as the rounded Money value, so 1.00004 counts as 1.
    const std::optional<Money> rounded = Money::tryFromDouble(ratio);
    const Money one = Money::fromWhole(1);
    const bool pays = rounded ? *rounded > one : ratio > 1.0;
    const std::string text = rounded ? formatFixed(*rounded, 2) : std::string(kNoRatio);

    // deltaC > 0: the newer one is dearer and is kept when its extra cost pays.
    // deltaC < 0: the kept one is dearer and stays when its extra cost pays.
    const bool keepNewer = deltaC.isNegative() ? !pays : pays;
    return {text, keepNewer};
}

} // namespace

BCEvaluation evaluateBenefitCost(const std::vector<BCAlternative>& alternatives)
{
    BCEvaluation out;
    out.rows.reserve(alternatives.size() * 2);
    const BCAlternative* kept = nullptr;
    for (std::size_t index = 0; index < alternatives.size(); ++index) {
        const BCAlternative& a = alternatives[index];
        out.rows.push_back({a.name, a.benefits.toString(), a.costs.toString(),
                            ratioText(a.benefits.toDouble() / a.costs.toDouble()), ""});
        // "Do nothing" has neither benefits nor costs.
        const Money keptBenefits = kept ? kept->benefits : Money();
        const Money deltaB = a.benefits - keptBenefits;
        const Money deltaC = a.costs - (kept ? kept->costs : Money());
        const Increment inc = compare(a.benefits, keptBenefits, deltaB, deltaC);
        const std::string rowName = a.name + " - " + (kept ? kept->name : std::string(kDoNothing));
        if (inc.keepNewer) {
            kept = &a;
            out.kept = index;
        }
        out.rows.push_back({rowName, deltaB.toString(), deltaC.toString(), inc.ratio,
                            kept ? "Keep " + kept->name : std::string(kDoNothing)});
    }
    return out;
}

std::string benefitCostChoiceText(const std::vector<BCAlternative>& alternatives, const BCEvaluation& evaluation)
{
    if (!evaluation.kept || *evaluation.kept >= alternatives.size())
        return kDoNothing;
    return "Keep " + alternatives[*evaluation.kept].name;
}

} // namespace tv
