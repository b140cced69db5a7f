/*
 * Prints the benefit/cost report: a title, the alternatives, the results table, an optional note
 * and the choice. The choice is read back from the results table instead of being computed again,
 * so the printed choice agrees with the printed rows.
 */
#include "benefitcost/BenefitCostReport.h"

#include <memory>

#include "core/Formats.h"
#include "platform/PrintJob.h"

namespace tv {

QString benefitCostChoice(const ReportTable& results)
{
    // Without a heading that reads exactly "Result" the last column is used; with no headings at
    // all the column stays -1 and the answer is empty.
    int column = static_cast<int>(results.headings.indexOf(QStringLiteral("Result")));
    if (column < 0)
        column = static_cast<int>(results.headings.size()) - 1;
    if (column < 0 || !results.cell)
        return QString();
    // The search runs upwards because the last comparison names the final choice, while an
    // alternative's own ratio row has an empty Result.
    for (int row = results.rowCount - 1; row >= 0; --row) {
        QString text = results.cell(row, column).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

bool printBenefitCostReport(PrintJob& job, const std::vector<BCAlternative>& alternatives, const ReportTable& results,
                            const QString& note)
{
    ReportWriter report(job);
    report.text(QStringLiteral("Created with TIMEVAL"));
    report.text(QStringLiteral("Benefit / Cost Evaluation"));
    report.blankLine();

    ReportTable entered;
    entered.title = QStringLiteral("Alternatives");
    entered.headings = {QStringLiteral("Name"), QStringLiteral("Annual Benefits"), QStringLiteral("Annual Costs")};
    entered.rowCount = static_cast<int>(alternatives.size());
    // Captures the caller's list by reference, so the table must be written before this function
    // returns.
    entered.cell = [&alternatives](int row, int column) {
        const BCAlternative& a = alternatives[static_cast<std::size_t>(row)];
        switch (column) {
        case 0:
            return QString::fromStdString(a.name);
        case 1:
            return QString::fromStdString(formatMoney(a.benefits));
        default:
            return QString::fromStdString(formatMoney(a.costs));
        }
    };
    report.table(entered);
    report.table(results);
    if (!note.isEmpty()) {
        report.paragraph(note);
        report.blankLine();
    }

    const QString choice = benefitCostChoice(results);
    if (!choice.isEmpty())
        report.labelled(QStringLiteral("Choice:"), choice);
    return job.endDoc();
}

} // namespace tv
