/*
 * Lays out the printed evaluation as one top-down pass through a ReportWriter on the caller's
 * print job: heading and MARR, the tables with their notes, the result lines, then the chart. The
 * order of the calls is the order on paper, and empty texts are skipped.
 */
#include "evaluation/RateOfReturnReport.h"

#include "platform/ChartsWindow.h"
#include "platform/PrintJob.h"

namespace tv {

bool printRateOfReturnReport(PrintJob& job, const RateOfReturnReportTexts& texts,
                             const std::vector<ReportTable>& tables, const QString& chartTitle, const ChartData& chart,
                             const std::vector<ReportTable>& chartTables)
{
    ReportWriter report(job);
    report.text(QStringLiteral("Created with TIMEVAL"));
    report.text(QStringLiteral("Evaluation of Alternatives (Rate of Return)"));
    report.blankLine();
    report.labelled(QStringLiteral("MARR:"), texts.marr + QStringLiteral(" %"));
    report.blankLine();
    // The notes follow index 1, the second table, so with three tables they stand between the
    // second and third, and with fewer than two they are not printed.
    for (std::size_t k = 0; k < tables.size(); ++k) {
        report.table(tables[k]);
        // The notes stand under the screening, as in the window.
        if (k == 1 && !texts.notes.isEmpty()) {
            for (const QString& note : texts.notes)
                report.paragraph(note);
            report.blankLine();
        }
    }
    if (!texts.result.isEmpty())
        report.labelled(QStringLiteral("Result:"), texts.result);
    if (!texts.presentWorthLine.isEmpty())
        report.paragraph(texts.presentWorthLine);
    writeChart(report, chartTitle, chart, chartTables);
    // Ends the job only after the chart is written; its result is the only success or failure the
    // caller gets.
    return job.endDoc();
}

} // namespace tv
