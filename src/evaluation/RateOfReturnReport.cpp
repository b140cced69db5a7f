#include "evaluation/RateOfReturnReport.h"

#include "platform/PrintJob.h"

namespace tv {

bool printRateOfReturnReport(PrintJob& job, const QString& marrText, const std::vector<ReportTable>& tables,
                             const QString& result)
{
    ReportWriter report(job);
    report.text(QStringLiteral("Created with TIMEVAL"));
    report.text(QStringLiteral("Evaluation of Alternatives (Rate of Return)"));
    report.blankLine();
    report.labelled(QStringLiteral("MARR:"), marrText + QStringLiteral(" %"));
    report.blankLine();
    for (const ReportTable& table : tables)
        report.table(table);
    if (!result.isEmpty())
        report.labelled(QStringLiteral("Result:"), result);
    return job.endDoc();
}

} // namespace tv
