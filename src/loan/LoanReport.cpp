/*
 * Writes one loan calculation to a print job as a document, in a fixed order through a single
 * ReportWriter, and closes the job to learn whether printing worked.
 */
#include "loan/LoanReport.h"

#include "platform/PrintJob.h"

namespace tv {

bool printLoanReport(PrintJob& job, const LoanReportInputs& inputs, const ReportTable& schedule)
{
    ReportWriter report(job);
    report.text(QStringLiteral("Created with TIMEVAL"));
    report.text(QStringLiteral("Loan / Mortgage"));
    report.blankLine();
    report.labelled(QStringLiteral("Loan Amount:"), inputs.loanText);
    report.labelled(QStringLiteral("Annual Nominal Interest Rate:"), inputs.rateText + QStringLiteral(" %"));
    report.labelled(QStringLiteral("Length:"), inputs.yearsText + QStringLiteral(" years"));
    // The extra payment's text alone decides both optional blocks, so its input line and the two
    // savings lines are printed together or left out together, whatever the savings fields hold.
    const bool extra = !inputs.extraText.isEmpty();
    if (extra)
        report.labelled(QStringLiteral("Extra payment:"), inputs.extraText);
    report.blankLine();
    report.labelled(QStringLiteral("Monthly Payment:"), inputs.payment);
    report.labelled(QStringLiteral("Total Interest:"), inputs.totalInterest);
    report.labelled(QStringLiteral("Total Paid:"), inputs.totalPaid);
    if (extra) {
        report.labelled(QStringLiteral("Months saved:"), inputs.monthsSaved);
        report.labelled(QStringLiteral("Interest saved:"), inputs.interestSaved);
    }
    report.blankLine();
    report.table(schedule);
    return job.endDoc();
}

} // namespace tv
