#pragma once

#include <vector>

#include <QString>

#include "platform/ReportTable.h"

namespace tv {

class PrintJob;

// Title, the MARR, every table the window shows (the alternatives' cash
// flows, their screening, the increments and their decisions) in the order
// given, then the result line; ends the document. False when the printer
// reported a failure.
bool printRateOfReturnReport(PrintJob& job, const QString& marrText, const std::vector<ReportTable>& tables,
                             const QString& result);

} // namespace tv
