/*
 * Checks the printed cash flow report as a list of drawing operations recorded by a fake print
 * job. Each test prints a title, ready-made measure texts, a diagram surface and a series, then
 * turns the recorded operations into short text lines and compares them. Positions are in twips,
 * and the operations must come in the expected order, because the lines are compared in sequence
 * and the image is looked up by its index.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/CashFlowReport.h"
#include "core/NumericText.h"
#include "platform/Surface.h"
#include "support/RecordingPrintJob.h"

namespace tv {
namespace {

using test::RecordingPrintJob;
using Lines = std::vector<std::string>;

// head() spells this text out again, so the two must change together.
const QString kTitle = QStringLiteral("Cash Flow Analysis 1  -  flows.tvc");

// Turns each operation into a letter for its kind, the page counted from 0, and its position, such
// as "T1 0,240 ' 3 '" for a text on the second page.
Lines describe(const RecordingPrintJob& job)
{
    Lines lines;
    for (const RecordingPrintJob::Op& op : job.ops()) {
        // The generic lambda compiles only if every kind of operation has a page member.
        const std::string page = std::to_string(std::visit([](const auto& o) { return o.page; }, op));
        if (const auto* t = std::get_if<RecordingPrintJob::Text>(&op))
            lines.push_back("T" + page + " " + std::to_string(t->x) + "," + std::to_string(t->y) + " '" +
                            t->text.toStdString() + "'");
        else if (const auto* l = std::get_if<RecordingPrintJob::Line>(&op))
            lines.push_back("L" + page + " " + std::to_string(l->x1) + "," + std::to_string(l->y1) + " " +
                            std::to_string(l->x2) + "," + std::to_string(l->y2));
        else if (const auto* i = std::get_if<RecordingPrintJob::Image>(&op))
            lines.push_back("I" + page + " " + std::to_string(i->x) + "," + std::to_string(i->y) + " " +
                            std::to_string(i->width) + "x" + std::to_string(i->height));
    }
    return lines;
}

// Text that is no amount throws from value(). A refused append goes unnoticed, so lists must stay
// within 33 amounts.
CashFlowSeries seriesOf(const std::vector<const char*>& amounts)
{
    CashFlowSeries series;
    for (const char* amount : amounts)
        series.appendAmount(parseMoney(amount).value());
    return series;
}

// Everything down to the column headers; rows follow at 5980, 240 apart.
Lines head(const std::string& pw, const std::string& fw, const std::string& aw, const std::string& interest)
{
    // Text lines are 240 apart: 4300, 4540, 4780, 5020. The next line, 5260, stays empty, which
    // puts the rule at 5500; another empty line puts the headers at 5740 and the first row at
    // 5980.
    return {
        "T0 0,0 'Created with TIMEVAL'",
        "T0 0,200 'Cash Flow Analysis 1  -  flows.tvc'",
        "I0 0,400 17115x3975",
        "L0 0,4200 11520,4200",
        "T0 0,4300 'PW: '",
        "T0 1680,4300 '" + pw + "'",
        "T0 0,4540 'FW: '",
        "T0 1680,4540 '" + fw + "'",
        "T0 0,4780 'AW: '",
        "T0 1680,4780 '" + aw + "'",
        "T0 0,5020 'i:  '",
        "T0 1680,5020 '" + interest + "%'",
        "L0 0,5500 11520,5500", // after one empty line
        "T0 0,5740 'Period'", // after another
        "T0 1680,5740 'Cash Flow'",
    };
}

TEST(CashFlowReport, EmptySeriesPrintsHeadingsWithoutRows)
{
    RecordingPrintJob job;
    // With few or no amounts the surface is placed at full size although 17115 is wider than the
    // 11520 page.
    const Surface diagram(17115, 3975);
    EXPECT_TRUE(printCashFlowReport(job, kTitle, {"", "", "", "0"}, diagram, CashFlowSeries()));
    EXPECT_EQ(describe(job), head("", "", "", "0"));
    EXPECT_TRUE(job.ended());
    EXPECT_EQ(job.pages(), 1);
}

TEST(CashFlowReport, FourAmountsPrintOneRowEach)
{
    RecordingPrintJob job;
    const Surface diagram(17115, 3975);
    EXPECT_TRUE(printCashFlowReport(job, kTitle, {"-21.04", "-28.00", "-8.46", "10"}, diagram,
                                    seriesOf({"-1000", "300", "400", "500"})));
    // Rows come straight after the headers, two texts each: the period, counted from 0, then the
    // amount.
    Lines expected = head("-21.04", "-28.00", "-8.46", "10");
    const Lines rows = {
        "T0 0,5980 ' 0 '", "T0 1680,5980 '-1000 '", "T0 0,6220 ' 1 '", "T0 1680,6220 ' 300 '",
        "T0 0,6460 ' 2 '", "T0 1680,6460 ' 400 '",  "T0 0,6700 ' 3 '", "T0 1680,6700 ' 500 '",
    };
    expected.insert(expected.end(), rows.begin(), rows.end());
    EXPECT_EQ(describe(job), expected);
    EXPECT_TRUE(job.ended());
}

TEST(CashFlowReport, LongSeriesDiagramIsScaledToThePrintableWidth)
{
    // 33 periods reach x 16500 and their labels the surface's edge at 17115:
    // the whole surface is scaled to the 11520-twip page, its height in proportion.
    std::vector<const char*> amounts(33, "-922337203685477.5807");
    RecordingPrintJob job;
    const Surface diagram(17115, 3975);
    // The measures are plain texts that the report prints as given, so they need not match the
    // series.
    printCashFlowReport(job, kTitle, {"1", "2", "3", "4"}, diagram, seriesOf(amounts));
    // Index 2 is the image, after the two heading texts. The height is 3975 x 11520 / 17115 =
    // 2675.6, rounded to 2676.
    EXPECT_EQ(describe(job)[2], "I0 0,400 11520x2676");

    // 20 periods end at x 10000 and their labels 2500 further: the drawn part
    // just fits the page (the blank rest of the surface is cut).
    amounts.resize(20);
    RecordingPrintJob twenty;
    printCashFlowReport(twenty, kTitle, {"1", "2", "3", "4"}, diagram, seriesOf(amounts));
    const auto image = std::get<RecordingPrintJob::Image>(twenty.ops()[2]);
    // The scale makes a drawn width of 13000 fill the page: 17115 x 11520 / 13000 = 15166 in whole
    // numbers. Scaled back, the drawn part takes 11519 of the 11520 twips.
    EXPECT_EQ(image.width, 17115 * 11520 / 13000);
    EXPECT_LE(static_cast<long long>(image.width) * 13000 / 17115, 11520);
}

// A page too short for the whole table.
class ShortPageJob : public RecordingPrintJob {
public:
    // Rows at 5980 and 6220 fit, the second ending at 6460. A third would start above 6500 but end
    // at 6700, so it has to move to the next page.
    int pageHeight() const override { return 6500; }
};

TEST(CashFlowReport, RowsPastThePageContinueAtTheTopOfANewPage)
{
    ShortPageJob job;
    const Surface diagram(17115, 3975);
    printCashFlowReport(job, kTitle, {"1", "2", "3", "4"}, diagram, seriesOf({"-1000", "300", "400", "500"}));
    const Lines all = describe(job);
    // Four rows of two texts make the last 8 operations. The new page starts at y 0 and repeats
    // neither title nor headers.
    const Lines tail(all.end() - 8, all.end());
    const Lines expected = {
        "T0 0,5980 ' 0 '", "T0 1680,5980 '-1000 '", "T0 0,6220 ' 1 '", "T0 1680,6220 ' 300 '",
        "T1 0,0 ' 2 '",    "T1 1680,0 ' 400 '",     "T1 0,240 ' 3 '",  "T1 1680,240 ' 500 '",
    };
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(job.pages(), 2);
    EXPECT_TRUE(job.ended());
}

} // namespace
} // namespace tv
