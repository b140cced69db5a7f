#include "replacement/ReplacementReport.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <QStringList>

#include "core/Formats.h"
#include "platform/PrintJob.h"
#include "replacement/ReplacementCharts.h"

namespace tv {

namespace {

constexpr int kStep = 200;
constexpr int kTitleY = 200;
constexpr int kChallengerTitleY = 600;
constexpr std::array<int, 7> kColumnX{0, 1500, 3000, 4500, 6000, 7500, 9000};

QString amount(Money value)
{
    return QString::fromStdString(printedNumber(value));
}

// Maps the report's positions onto pages. `shift_` is how far up the current
// page has moved everything since the first page.
class Pager {
public:
    explicit Pager(PrintJob& job) : job_(job) { }

    // The page y of a block of `height` twips at report position y, moving to
    // a new page when the block would pass the printable height. A block
    // already at the top of its page stays there, however tall.
    int place(int reportY, int height)
    {
        int y = reportY - shift_;
        if (y > 0 && y + height > job_.pageHeight()) {
            job_.newPage();
            shift_ = reportY;
            y = 0;
        }
        return y;
    }

    // Like place, but a new page begins with `topLines` twips of repeated
    // heads, so the block lands that far down.
    int placeAfterHeads(int reportY, int height, int topLines, bool& newPage)
    {
        int y = reportY - shift_;
        newPage = false;
        if (y > 0 && y + height > job_.pageHeight()) {
            job_.newPage();
            shift_ = reportY - topLines;
            y = topLines;
            newPage = true;
        }
        return y;
    }

private:
    PrintJob& job_;
    int shift_ = 0;
};

// The column headings, each broken into lines that fit its column in the
// printer's font: a heading wider than its column breaks at its last blank
// that fits (or the first blank, when no break fits).
std::array<QStringList, 7> headLines(const PrintJob& job)
{
    static const std::array<QString, 7> heads{QStringLiteral("End of Year (EOY)"),
                                              QStringLiteral("Market Value (MV)"),
                                              QStringLiteral("Loss in MV"),
                                              QStringLiteral("Cost of Capital"),
                                              QStringLiteral("Annual Expenses"),
                                              QStringLiteral("TMC"),
                                              QStringLiteral("EUAC")};
    std::array<QStringList, 7> lines;
    for (std::size_t c = 0; c < heads.size(); ++c) {
        const int right = c + 1 < kColumnX.size() ? kColumnX[c + 1] : job.pageWidth();
        const int room = right - kColumnX[c] - job.averageCharWidth();
        QString rest = heads[c];
        while (job.textWidth(rest) > room && rest.contains(QLatin1Char(' '))) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '));
            while (cut > 0 && job.textWidth(rest.left(cut)) > room) {
                const qsizetype earlier = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
                if (earlier <= 0)
                    break;
                cut = earlier;
            }
            lines[c] << rest.left(cut);
            rest = rest.mid(cut + 1);
        }
        lines[c] << rest;
    }
    return lines;
}

// The height the headings take beyond their first line.
int extraHeadHeight(const PrintJob& job)
{
    qsizetype most = 1;
    for (const QStringList& lines : headLines(job))
        most = std::max(most, lines.size());
    return static_cast<int>(most - 1) * job.lineHeight();
}

void printHeads(PrintJob& job, int y)
{
    const std::array<QStringList, 7> lines = headLines(job);
    for (std::size_t c = 0; c < lines.size(); ++c) {
        int lineY = y;
        for (const QString& line : lines[c]) {
            job.printLineAt(kColumnX[c], lineY, line);
            lineY += job.lineHeight();
        }
    }
}

void printRow(PrintJob& job, int y, int year, const ReplacementRow& row)
{
    job.printLineAt(kColumnX[0], y, QString::fromStdString(formatWhole(year)));
    job.printLineAt(kColumnX[1], y, amount(row.marketValue));
    job.printLineAt(kColumnX[2], y, amount(row.lossInMarketValue));
    job.printLineAt(kColumnX[3], y, amount(row.costOfCapitalCharge));
    job.printLineAt(kColumnX[4], y, amount(row.annualExpenses));
    job.printLineAt(kColumnX[5], y, amount(row.totalMarginalCost));
    job.printLineAt(kColumnX[6], y, amount(row.euac));
}

// Prints one project from its title at report position titleY; returns the
// report position below its last row.
int printProject(PrintJob& job, Pager& pager, int titleY, const QString& title, const ReplacementProject& project,
                 const QString& rate)
{
    const int lineHeight = job.lineHeight();
    const int y = pager.place(titleY, 2 * kStep + lineHeight);
    job.printLineAt(0, y, title);
    job.printAt(0, y + kStep, QStringLiteral("Cost of Capital: "));
    job.tabToColumn(20);
    job.printText(rate + QStringLiteral("%"));
    job.newLine();
    printHeads(job, y + 2 * kStep);

    // Headings that wrapped push the rows down by their extra lines.
    const int extra = extraHeadHeight(job);
    int rowY = titleY + 3 * kStep + extra;
    for (int k = 0; k < project.count; ++k, rowY += kStep) {
        bool newPage = false;
        const int pageY = pager.placeAfterHeads(rowY, lineHeight, kStep + extra, newPage);
        if (newPage)
            printHeads(job, 0);
        printRow(job, pageY, k, project.rows[static_cast<std::size_t>(k)]);
    }
    return rowY;
}

// The project's economic service life and minimum EUAC, as the window's
// fields show them; a project without a year 1 has none.
QString serviceLifeLine(const QString& name, const ReplacementProject& project)
{
    const EconomicServiceLife esl = project.economicServiceLife();
    return name + QStringLiteral(" ESL: year ") + QString::fromStdString(formatWhole(esl.year)) +
           QStringLiteral(", minimum EUAC ") + QString::fromStdString(esl.minimumEuac.toString());
}

} // namespace

QString replacementDecisionText(ReplacementDecision decision)
{
    return QString::fromStdString(replacementDecisionWords(decision));
}

void printReplacementReport(PrintJob& job, const QString& title, const ReplacementProject& challenger,
                            const QString& challengerRate, const ReplacementProject& defender,
                            const QString& defenderRate)
{
    Pager pager(job);
    job.printLineAt(0, 0, QStringLiteral("Created with TIMEVAL"));
    job.printLineAt(0, kTitleY, title);
    const int below =
        printProject(job, pager, kChallengerTitleY, QStringLiteral("Challenger: "), challenger, challengerRate);
    int y = printProject(job, pager, below + kStep, QStringLiteral("Defender: "), defender, defenderRate) + kStep;

    QStringList closing;
    if (challenger.count >= 2)
        closing << serviceLifeLine(QStringLiteral("Challenger"), challenger);
    if (defender.count >= 2)
        closing << serviceLifeLine(QStringLiteral("Defender"), defender);
    if (challenger.count >= 2 && defender.count >= 2) {
        const ReplacementDecision decision = replacementDecision(challenger.economicServiceLife().minimumEuac,
                                                                 defender.economicServiceLife().minimumEuac);
        closing << QStringLiteral("Decision: ") + replacementDecisionText(decision);
    }
    for (const QString& line : closing) {
        job.printLineAt(0, pager.place(y, job.lineHeight()), line);
        y += kStep;
    }
}

} // namespace tv
