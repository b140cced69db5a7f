#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Money.h"
#include "replacement/ReplacementProject.h"

// The EUAC of keeping each asset against the year, for a chart of the two
// curves with their economic service lives and the decision between them.

namespace tv {

struct EuacPoint {
    std::int16_t year = 0;
    Money euac; // the EUAC the project's row shows for the year

    bool operator==(const EuacPoint&) const = default;
};

struct EuacCurve {
    std::vector<EuacPoint> points; // years 1 to count - 1
    // The year and EUAC the window reports as the economic service life; empty
    // without a year 1, where the window reports year 0 and no EUAC.
    std::optional<EconomicServiceLife> serviceLife;
};

// The decision Result gives, from the two minimum EUACs.
struct ReplacementComparison {
    EconomicServiceLife challenger;
    EconomicServiceLife defender;
    ReplacementDecision decision = ReplacementDecision::Indifferent;
};

struct EuacCurves {
    EuacCurve challenger;
    EuacCurve defender;
    std::optional<ReplacementComparison> comparison; // when both have a year 1, as Result needs
};

// Reads the EUACs the project already holds; computes nothing again.
EuacCurve euacCurve(const ReplacementProject& project);
EuacCurves euacCurves(const ReplacementProject& challenger, const ReplacementProject& defender);

} // namespace tv
