#pragma once

#include <optional>
#include <vector>

#include "evaluation/Alternatives.h"
#include "evaluation/ChoiceByMarr.h"

// The present worth of each alternative against the MARR, as the evaluation
// computes it over the study period, for a chart beside the choice by MARR.

namespace tv {

struct WorthPoint {
    double ratePercent = 0.0;
    double presentWorth = 0.0;

    bool operator==(const WorthPoint&) const = default;
};

struct PresentWorthProfiles {
    double fromPercent = 0.0;
    double toPercent = 0.0;
    int studyPeriod = 0;
    // One curve per alternative, in their order, at the same rates: points
    // where the present worth leaves the double range are left out.
    std::vector<std::vector<WorthPoint>> curves;
};

// The range that shows every boundary of the choice, every rate of return of
// an alternative and the MARR (when given), with 0 % and a margin of a tenth
// of the span (at least 5 points) on either side, kept above -100 %.
struct RateRange {
    double fromPercent = 0.0;
    double toPercent = 0.0;
};
RateRange profileRange(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice,
                       std::optional<double> marrPercent);

// The present worth over the study period at the MARR (the alternative's
// cycle repeated, the worth Evaluate sets beside its choice) of each
// alternative, at `samples` evenly spaced rates from range.fromPercent to
// range.toPercent and at every boundary of the choice, rate of an alternative
// and the MARR that lie within it, ascending. Throws ArithmeticError when the
// study period is longer than 32767 periods.
PresentWorthProfiles presentWorthProfiles(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice,
                                          std::optional<double> marrPercent, RateRange range, int samples = 200);

} // namespace tv
