#pragma once

#include <QString>

#include "depreciation/Depreciation.h"

namespace tv {

class PrintJob;

// What the report shows beside the schedule: the method and the raw texts of
// the input boxes the schedule was computed from.
struct DepreciationReportInputs {
    DepreciationMethod method = DepreciationMethod::SL;
    QString factorText;
    QString initialCostText;
    QString salvageValueText;
    QString periodsText;
    friend bool operator==(const DepreciationReportInputs&, const DepreciationReportInputs&) = default;
};

// Positions, in twips from the top left of the printable area.
struct DepreciationReportLayout {
    static constexpr int kMethodY = 1700;
    static constexpr int kInitialCostY = 1900;
    static constexpr int kSalvageValueY = 2100;
    static constexpr int kLineStep = 200;
    static constexpr int kHeadingsGap = 600; // headings below the last input line
    static constexpr int kFirstRowGap = 800; // first row below the last input line
    static constexpr int kValueColumn = 20; // print column of the input values
    static constexpr int kPeriodX = 0;
    static constexpr int kDepreciationX = 1500;
    static constexpr int kBookValueX = 3000;
};

// Prints the report and ends the document. Rows that would pass the bottom of
// the printable area go on to further pages, each of which repeats the column
// headings at its top (y 0) with its first row 200 twips below them.
// False when the printer reported a failure.
bool printDepreciationReport(PrintJob& job, const DepreciationReportInputs& inputs,
                             const DepreciationSchedule& schedule);

} // namespace tv
