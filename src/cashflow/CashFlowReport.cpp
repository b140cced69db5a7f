#include "cashflow/CashFlowReport.h"

#include <algorithm>
#include <cstdint>

#include "cashflow/CashFlowDiagram.h"
#include "core/Formats.h"
#include "platform/ChartsWindow.h"
#include "platform/PrintJob.h"
#include "platform/Surface.h"

namespace tv {

namespace {

constexpr int kValueColumn = 15;
constexpr int kTitleY = 200;
constexpr int kDiagramTop = 400;
constexpr int kRuleY = 4200;
constexpr int kMeasuresTop = 4300;
constexpr int kLabelRoom = 2500; // the widest amount label beside the last arrow

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

void labelledLine(PrintJob& job, const QString& label, const QString& value)
{
    job.printText(label);
    job.tabToColumn(kValueColumn);
    job.printText(value);
    job.newLine();
}

// A row that would pass the bottom of the printable area starts a new page.
void makeRoomForLine(PrintJob& job)
{
    if (job.currentY() + job.lineHeight() > job.pageHeight() && job.currentY() > 0) {
        job.newPage();
        job.setPosition(0, 0);
    }
}

} // namespace

bool printCashFlowReport(PrintJob& job, const QString& title, const CashFlowReportTexts& texts, const Surface& diagram,
                         const CashFlowSeries& series, const std::optional<CashFlowReportCharts>& charts)
{
    job.printLineAt(0, 0, QStringLiteral("Created with TIMEVAL"));
    job.printLineAt(0, kTitleY, title);
    // The diagram shrinks to the printable width when the periods drawn (and
    // room for the last labels) would run past it.
    const int used = std::min(diagram.width(), kDiagramSpacing * (series.count() + 1) + kLabelRoom);
    if (used > job.pageWidth() && used > 0)
        job.drawSurfaceScaled(0, kDiagramTop, diagram,
                              static_cast<int>(static_cast<long long>(diagram.width()) * job.pageWidth() / used));
    else
        job.drawSurface(0, kDiagramTop, diagram);
    job.line(0, kRuleY, job.pageWidth(), kRuleY);

    job.setPosition(0, kMeasuresTop);
    labelledLine(job, QStringLiteral("PW: "), texts.pw);
    labelledLine(job, QStringLiteral("FW: "), texts.fw);
    labelledLine(job, QStringLiteral("AW: "), texts.aw);
    labelledLine(job, QStringLiteral("i:  "), texts.interest + QLatin1Char('%'));

    job.newLine();
    const int ruleY = job.currentY();
    job.line(0, ruleY, job.pageWidth(), ruleY);
    job.newLine();

    makeRoomForLine(job);
    labelledLine(job, QStringLiteral("Period"), QStringLiteral("Cash Flow"));
    for (int k = 0; k < series.count(); ++k) {
        makeRoomForLine(job);
        labelledLine(job, qs(printedNumber(std::int64_t{k})), qs(printedNumber(series.amount(k))));
    }
    if (!charts)
        return job.endDoc();

    // A chart as wide as the page fills half of it: each goes on a page of
    // its own, so its title stays with it. A writer lays out from the top of
    // a page and keeps its drawings until the document ends.
    job.newPage();
    job.setPosition(0, 0);
    ReportWriter profile(job);
    writeChart(profile, QStringLiteral("Present worth profile"), charts->profile);
    job.newPage();
    job.setPosition(0, 0);
    ReportWriter writer(job);
    writeChart(writer, QStringLiteral("Break-even and sensitivity"), charts->sensitivity);
    writer.blankLine();
    writer.paragraph(charts->breakEven);
    writer.blankLine();
    writer.table(charts->sensitivityTable);
    return !writer.stopped() && job.endDoc();
}

} // namespace tv
