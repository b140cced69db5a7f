#include "benefitcost/BenefitCost.h"

#include <cmath>
#include <optional>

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

Increment compare(const BCAlternative& newer, const BCAlternative& kept, Money deltaB, Money deltaC)
{
    if (deltaC.isZero())
        return {"", newer.benefits > kept.benefits};

    const double ratio = deltaB.toDouble() / deltaC.toDouble();
    // The ratio is compared as the rounded Money value, so 1.00004 counts as 1.
    const std::optional<Money> rounded = Money::tryFromDouble(ratio);
    const bool aboveOne = rounded ? *rounded > Money::fromWhole(1) : ratio > 1.0;
    const std::string text = rounded ? formatFixed(*rounded, 2) : std::string(kNoRatio);

    // deltaC > 0: the newer one is dearer and is kept when its extra cost pays.
    // deltaC < 0: the kept one is dearer and stays when its extra cost pays.
    const bool keepNewer = deltaC.isNegative() ? !aboveOne : aboveOne;
    return {text, keepNewer};
}

} // namespace

std::vector<BCResultRow> evaluateBenefitCost(const std::vector<BCAlternative>& alternatives)
{
    std::vector<BCResultRow> rows;
    rows.reserve(alternatives.empty() ? 0 : alternatives.size() * 2 - 1);
    const BCAlternative* kept = nullptr;
    for (const BCAlternative& a : alternatives) {
        rows.push_back({a.name, a.benefits.toString(), a.costs.toString(),
                        ratioText(a.benefits.toDouble() / a.costs.toDouble()), ""});
        if (!kept) {
            kept = &a;
            continue;
        }
        const Money deltaB = a.benefits - kept->benefits;
        const Money deltaC = a.costs - kept->costs;
        const Increment inc = compare(a, *kept, deltaB, deltaC);
        const BCAlternative* winner = inc.keepNewer ? &a : kept;
        rows.push_back({a.name + " - " + kept->name, deltaB.toString(), deltaC.toString(), inc.ratio,
                        "Keep " + winner->name});
        kept = winner;
    }
    return rows;
}

} // namespace tv
