#pragma once

#include <QString>

#include "platform/ReportTable.h"

namespace tv {

class PrintJob;

// The inputs as they were at the last Calculate, and the summary figures,
// as the window shows them.
struct LoanReportInputs {
    QString loanText;
    QString rateText;
    QString yearsText;
    QString payment;
    QString totalInterest;
    QString totalPaid;
    // Only where an extra payment above 0 was made: the extra payment as
    // typed and what it saved; empty otherwise, and the report is then as it
    // is without one.
    QString extraText;
    QString monthsSaved;
    QString interestSaved;
};

// Title, the inputs and the summary, then the schedule with its headings
// repeated on every page it goes on to; ends the document. False when the
// printer reported a failure.
bool printLoanReport(PrintJob& job, const LoanReportInputs& inputs, const ReportTable& schedule);

} // namespace tv
