#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "core/ChartData.h"
#include "platform/ReportTable.h"

namespace tv {

class PrintJob;

// What the window shows beside its tables, from the last screening and
// evaluation.
struct RateOfReturnReportTexts {
    QString marr; // the MARR the tables were computed at
    QStringList notes; // the notes under the screening table
    QString result;
    QString presentWorthLine;
};

// Title, the MARR, the alternatives' cash flows and their screening with the
// notes under it, then the increments and their decisions, the result line,
// the present-worth line, and last the chart titled `chartTitle` with its
// tables; ends the document. The tables come in that order: the first two
// are the cash flows and the screening. False when the printer reported a
// failure.
bool printRateOfReturnReport(PrintJob& job, const RateOfReturnReportTexts& texts,
                             const std::vector<ReportTable>& tables, const QString& chartTitle, const ChartData& chart,
                             const std::vector<ReportTable>& chartTables);

} // namespace tv
