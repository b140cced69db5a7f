/*
 * Prepares the inputs and the schedule of one calculation for paper, CSV and chart.
 * depreciationInputLines gives the label and value pairs for an export, bookValueChartInputs
 * parses the same texts for the chart, and printDepreciationReport lays out the pages and ends the
 * job. All work from the texts in DepreciationReportInputs, so what is printed can be what the
 * user typed and not a reformatted number.
 */
#include "depreciation/DepreciationReport.h"

#include <cmath>
#include <string>

#include "core/Formats.h"
#include "core/NumericText.h"
#include "platform/ChartsWindow.h"
#include "platform/PrintJob.h"

namespace tv {

namespace {

using Layout = DepreciationReportLayout;

void printLabelAndValue(PrintJob& job, int y, const QString& label, const QString& value)
{
    job.printAt(0, y, label);
    job.tabToColumn(Layout::kValueColumn);
    job.printText(value);
}

void printHeadings(PrintJob& job, int y)
{
    job.printAt(Layout::kPeriodX, y, QStringLiteral("Period"));
    job.printAt(Layout::kDepreciationX, y, QStringLiteral("Depreciation"));
    job.printAt(Layout::kBookValueX, y, QStringLiteral("Book Value"));
}

QString methodText(const DepreciationReportInputs& inputs)
{
    // DB is the one method with a typed factor, so the factor is printed on the method's line and
    // takes no line of its own.
    if (inputs.method == DepreciationMethod::DB)
        return QStringLiteral("DB  Factor: ") + inputs.factorText;
    const std::string_view token = depreciationMethodToken(inputs.method);
    return QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size()));
}

} // namespace

std::vector<std::pair<QString, QString>> depreciationInputLines(const DepreciationReportInputs& inputs)
{
    const std::string_view token = depreciationMethodToken(inputs.method);
    std::vector<std::pair<QString, QString>> lines{
        {QStringLiteral("Method"), QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size()))}};
    if (inputs.method == DepreciationMethod::DB)
        lines.emplace_back(QStringLiteral("Factor"), inputs.factorText.trimmed());
    lines.emplace_back(QStringLiteral("Initial Cost"), inputs.initialCostText.trimmed());
    if (usesSalvageValue(inputs.method))
        lines.emplace_back(QStringLiteral("Salvage Value"), inputs.salvageValueText.trimmed());
    lines.emplace_back(QStringLiteral("Life"), inputs.periodsText.trimmed());
    return lines;
}

BookValueChartInputs bookValueChartInputs(const DepreciationReportInputs& inputs)
{
    BookValueChartInputs read;
    read.chosen = inputs.method;
    read.initialCost = parseMoney(inputs.initialCostText.toStdString());
    read.salvageValue = parseMoney(inputs.salvageValueText.toStdString());
    read.factor = parseDouble(inputs.factorText.toStdString());
    // A part period is no life, as Calculate refuses it.
    const std::string lifeText = inputs.periodsText.toStdString();
    const std::optional<double> typed = parseDouble(lifeText);
    // A text of 7.5 leaves the life empty, because floor gives 7; a text of 7 goes on to
    // parseInt16. A text that parseDouble refuses goes on as well, and parseInt16 decides. A life
    // of -3 can pass here; bookValueComparison turns it away.
    if (!typed || *typed == std::floor(*typed))
        read.life = parseInt16(lifeText);
    return read;
}

bool printDepreciationReport(PrintJob& job, const QString& title, const DepreciationReportInputs& inputs,
                             const DepreciationSchedule& schedule, const ChartData* chart)
{
    job.printAt(0, 0, QStringLiteral("Created with TIMEVAL"));
    job.printAt(0, Layout::kTitleY, title);
    printLabelAndValue(job, Layout::kMethodY, QStringLiteral("Method: "), methodText(inputs));
    printLabelAndValue(job, Layout::kInitialCostY, QStringLiteral("Initial Cost:"), inputs.initialCostText);
    // y is the last input line printed so far, and the rest hangs from it, so no gap is left
    // without a salvage value. With one, y is 1000: life at 1200, headings at 1600, first row at
    // 1800. Without one, each of these is 200 higher up the page.
    int y = Layout::kInitialCostY;
    if (usesSalvageValue(inputs.method)) {
        printLabelAndValue(job, Layout::kSalvageValueY, QStringLiteral("Salvage Value: "), inputs.salvageValueText);
        y = Layout::kSalvageValueY;
    }
    printLabelAndValue(job, y + Layout::kLineStep, QStringLiteral("Life: "), inputs.periodsText);
    printHeadings(job, y + Layout::kHeadingsGap);

    int rowY = y + Layout::kFirstRowGap;
    // A new page always takes at least one row, so a tiny page cannot loop.
    bool freshPage = false;
    for (std::size_t period = 0; period < schedule.size(); ++period) {
        // The whole line must fit, not just its top: with a line height of 200 and a page height
        // of 2000, a row at 1800 still fits and one at 2000 goes to the next page.
        if (!freshPage && rowY + job.lineHeight() > job.pageHeight()) {
            job.newPage();
            printHeadings(job, 0);
            rowY = Layout::kLineStep;
            freshPage = true;
        }
        const DepreciationRow& row = schedule[period];
        job.printAt(Layout::kPeriodX, rowY, QString::fromStdString(formatWhole(static_cast<std::int64_t>(period))));
        job.printAt(Layout::kDepreciationX, rowY, QString::fromStdString(formatFixed(row.depreciation, 2)));
        job.printAt(Layout::kBookValueX, rowY, QString::fromStdString(formatFixed(row.bookValue, 2)));
        rowY += Layout::kLineStep;
        freshPage = false;
    }
    // The writer keeps the chart's picture until the document has ended.
    ReportWriter writer(job);
    // writer is declared outside this block so that it outlives the endDoc call below.
    if (chart) {
        job.newPage();
        writeChart(writer, QString::fromStdString(chart->title), *chart);
    }
    return job.endDoc();
}

} // namespace tv
