#pragma once

#include <string>
#include <vector>

#include "depreciation/Depreciation.h"

namespace tv {

// One method's schedule: its book values against the period are the curve.
struct MethodSchedule {
    DepreciationMethod method;
    DepreciationSchedule schedule;
};

// A method with no schedule for these inputs, and why, in words
// ("MACRS: only defined for a life of 3, 5, 7, 10, 15 or 20 periods.").
struct MethodLeftOut {
    DepreciationMethod method;
    std::string note;
};

// The five methods on one asset, in the order SL, SOYD, DB, DDB, MACRS.
struct DepreciationComparison {
    std::vector<MethodSchedule> schedules; // the methods that apply
    std::vector<MethodLeftOut> leftOut; // the others
};

// Every method's schedule from computeDepreciationSchedule with the same
// cost, salvage value and life (factor: DB's). A method that refuses the
// inputs (a failure, or an ArithmeticError such as the SOYD digit sum or an
// amount out of range) is left out with its note; no method throws here.
DepreciationComparison compareDepreciationMethods(Money initialCost, Money salvageValue, std::int16_t life,
                                                  double factor);

// The schedules' book values side by side: a heading "Period,SL,..." naming
// the methods that apply, then one row per period from 0 to the longest
// schedule's last, each value as the window's grid shows it ("1234.50") and
// empty where a method has no such period. CR LF line ends.
std::string depreciationComparisonCsv(const DepreciationComparison& comparison);

} // namespace tv
