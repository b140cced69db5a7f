#pragma once

#include <string>

#include "cashflow/CashFlowSeries.h"
#include "core/ChartData.h"

namespace tv {

// The texts the cash flow charts are drawn from, as the window holds them:
// the rate its measures were computed at, and the From and To boxes of the
// profile (both empty for the automatic range).
struct CashFlowChartInputs {
    std::string rate;
    std::string from;
    std::string to;
};

// The present worth against the interest rate: the window's present worth at
// every rate of the profile, each rate of return marked ("IRR 10.00 %"), the
// window's rate marked with its worth, a rule at a worth of 0. A range the
// boxes cannot give, a series without amounts or without a rate of return,
// and a rate that is no number are told in the note.
ChartData cashFlowProfileChart(const CashFlowSeries& series, const CashFlowChartInputs& inputs);

// The present worth against a change of -50 % to +50 % in the rate, in the
// amount of period 0 and in the later amounts together, a line each, with the
// worth at the rate as it is marked.
ChartData cashFlowSensitivityChart(const CashFlowSeries& series, const std::string& rate);

// "Break-even amount for period 3: 176.00", or why there is none.
std::string breakEvenText(const CashFlowSeries& series, int period, const std::string& rate);

} // namespace tv
