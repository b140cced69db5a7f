#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ChartData.h"
#include "evaluation/Alternatives.h"

// The chart of the evaluation: the present worth of each alternative against
// the MARR, and the alternative the incremental method chooses at each MARR.

namespace tv {

inline constexpr std::string_view kWorthAgainstMarrTitle = "Present worth against MARR";

// Present worth over the study period (each cycle repeated) of every
// alternative against the MARR, a curve each named as the alternative, the
// one chosen at `marrText` bold; the MARR as a rule ("MARR 10.00 %"); each
// rate where the choice changes marked on the curve of the alternative
// chosen below it (both curves meet there when an increment's rate is the
// boundary); the choice by MARR as the band under the chart. `marrText` is
// the MARR box as typed: when it is no MARR the chart is drawn without it and
// its note says so. With no alternative, or none with a study period, the
// note alone says why. Never throws for any alternatives the window holds.
ChartData worthAgainstMarrChart(const std::vector<Alternative>& alternatives, std::string_view marrText,
                                int samples = 200);

// The choice by MARR over every MARR, as lines from the lowest MARR to the
// highest (choiceByMarrLines); none when there is no alternative.
std::vector<std::string> choiceLines(const std::vector<Alternative>& alternatives);

} // namespace tv
