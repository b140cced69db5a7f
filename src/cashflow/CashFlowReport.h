#pragma once

#include <QString>

#include "cashflow/CashFlowSeries.h"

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

// "Created with TIMEVAL", the window's title line, the diagram's image, the measures and the rate, then the table
// of periods and amounts, continued on new pages as needed; ends the document.
// Returns what the job's endDoc returned.
bool printCashFlowReport(PrintJob& job, const QString& title, const CashFlowReportTexts& texts, const Surface& diagram,
                         const CashFlowSeries& series);

} // namespace tv
