#pragma once

#include <optional>

#include <QString>

#include "cashflow/CashFlowSeries.h"
#include "core/ChartData.h"
#include "platform/ReportTable.h"

namespace tv {

class PrintJob;
class Surface;

// The measure texts as the window shows them; the report prints them as they
// are, not computed anew.
struct CashFlowReportTexts {
    QString pw;
    QString fw;
    QString aw;
    QString interest;
};

// The charts of the window as they are drawn now, for the report's end.
struct CashFlowReportCharts {
    ChartData profile;
    ChartData sensitivity;
    QString breakEven; // "Break-even amount for period 3: 176.00"
    ReportTable sensitivityTable;
};

// "Created with TIMEVAL", the window's title line, the diagram's image, the measures and the rate, then the table
// of periods and amounts, continued on new pages as needed; then, given charts, from a new page the present worth
// profile, the sensitivity chart, the break-even amount and the sensitivity table; ends the document.
// Returns what the job's endDoc returned (false, without ending, when the job gave the report up).
bool printCashFlowReport(PrintJob& job, const QString& title, const CashFlowReportTexts& texts, const Surface& diagram,
                         const CashFlowSeries& series,
                         const std::optional<CashFlowReportCharts>& charts = std::nullopt);

} // namespace tv
