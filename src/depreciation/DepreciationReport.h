#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "depreciation/Depreciation.h"
#include "depreciation/DepreciationCharts.h"

namespace tv {

class PrintJob;
struct ChartData;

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

// The inputs as label and value lines for the head of a CSV export: the
// method, the factor of DB, the cost, the salvage value where the method
// uses one, and the life.
std::vector<std::pair<QString, QString>> depreciationInputLines(const DepreciationReportInputs& inputs);

// Positions, in twips from the top left of the printable area.
struct DepreciationReportLayout {
    static constexpr int kTitleY = 200; // the window's title, under "Created with TIMEVAL"
    static constexpr int kMethodY = 600;
    static constexpr int kInitialCostY = 800;
    static constexpr int kSalvageValueY = 1000;
    static constexpr int kLineStep = 200;
    static constexpr int kHeadingsGap = 600; // headings below the last input line
    static constexpr int kFirstRowGap = 800; // first row below the last input line
    static constexpr int kValueColumn = 20; // print column of the input values
    static constexpr int kPeriodX = 0;
    static constexpr int kDepreciationX = 1500;
    static constexpr int kBookValueX = 3000;
};

// Parses the input texts as Calculate reads them: a box that does not hold
// a valid value is empty.
BookValueChartInputs bookValueChartInputs(const DepreciationReportInputs& inputs);

// Prints the report under its title line, then, when given, the chart on a
// page of its own, and ends the document. Rows that would pass the bottom of
// the printable area go on to further pages, each of which repeats the column
// headings at its top (y 0) with its first row 200 twips below them.
// False when the printer reported a failure.
bool printDepreciationReport(PrintJob& job, const QString& title, const DepreciationReportInputs& inputs,
                             const DepreciationSchedule& schedule, const ChartData* chart = nullptr);

} // namespace tv
