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
    report.blankLine();
    report.labelled(QStringLiteral("Monthly Payment:"), inputs.payment);
    report.labelled(QStringLiteral("Total Interest:"), inputs.totalInterest);
    report.labelled(QStringLiteral("Total Paid:"), inputs.totalPaid);
    report.blankLine();
    report.table(schedule);
    return job.endDoc();
}

} // namespace tv
