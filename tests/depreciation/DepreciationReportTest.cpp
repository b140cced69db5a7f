/*
 * Prints depreciation reports to a recording job and compares each text with its page, position
 * and order. The report takes the inputs as texts and the schedule separately, and writes a head,
 * the inputs, the column headings and a row per period, starting further pages as the rows need
 * them. The first tests fix the layout for each kind of method, the later ones the page breaks.
 * Lines are 200 apart, and the columns stand at 0, 1500 and 3000.
 */
#include <algorithm>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/NumericText.h"
#include "depreciation/DepreciationReport.h"
#include "support/RecordingPrintJob.h"

namespace tv {
namespace {

using test::RecordingPrintJob;
using Texts = std::vector<std::tuple<int, int, int, QString>>; // page, x, y, text

// Column 20 of the recording job's font: 19 average characters.
constexpr int kCol20 = 19 * RecordingPrintJob::kCharWidth;
const QString kTitle = QStringLiteral("Depreciation 1  -  machine.tvd");

// Keeps the order of drawing and the empty texts, so comparing two lists also catches a text drawn
// twice or out of turn.
Texts textsOf(const RecordingPrintJob& job)
{
    Texts texts;
    for (const auto& t : job.texts())
        texts.emplace_back(t.page, t.x, t.y, t.text);
    return texts;
}

// For inputs known to be good: both amounts must parse, as the optionals are read unchecked, and
// the calculation must not be refused, or std::get throws. The factor matters to DB only and may
// be left out for the other methods.
DepreciationSchedule scheduleOf(DepreciationMethod method, const char* cost, const char* salvage, std::int16_t life,
                                double factor = 0)
{
    const DepreciationResult result =
        computeDepreciationSchedule(method, *parseMoney(cost), *parseMoney(salvage), life, factor);
    return std::get<DepreciationSchedule>(result);
}

TEST(DepreciationReport, StraightLineAtItsPositions)
{
    RecordingPrintJob job;
    const DepreciationReportInputs inputs{DepreciationMethod::SL, "", "1000", "100", "3"};
    EXPECT_TRUE(printDepreciationReport(job, kTitle, inputs, scheduleOf(DepreciationMethod::SL, "1000", "100", 3)));
    // The inputs appear as typed, "1000", while the rows show two decimals, "1000.00". The steps
    // from 200 to 600 and from 1200 to 1600 leave an empty line before the inputs and before the
    // table.
    const Texts expected = {
        {0, 0, 0, "Created with TIMEVAL"},
        {0, 0, 200, kTitle},
        {0, 0, 600, "Method: "},
        {0, kCol20, 600, "SL"},
        {0, 0, 800, "Initial Cost:"},
        {0, kCol20, 800, "1000"},
        {0, 0, 1000, "Salvage Value: "},
        {0, kCol20, 1000, "100"},
        {0, 0, 1200, "Life: "},
        {0, kCol20, 1200, "3"},
        {0, 0, 1600, "Period"},
        {0, 1500, 1600, "Depreciation"},
        {0, 3000, 1600, "Book Value"},
        {0, 0, 1800, "0"},
        {0, 1500, 1800, "0.00"},
        {0, 3000, 1800, "1000.00"},
        {0, 0, 2000, "1"},
        {0, 1500, 2000, "300.00"},
        {0, 3000, 2000, "700.00"},
        {0, 0, 2200, "2"},
        {0, 1500, 2200, "300.00"},
        {0, 3000, 2200, "400.00"},
        {0, 0, 2400, "3"},
        {0, 1500, 2400, "300.00"},
        {0, 3000, 2400, "100.00"},
    };
    EXPECT_EQ(textsOf(job), expected);
    EXPECT_EQ(job.pages(), 1);
    EXPECT_TRUE(job.ended());
}

TEST(DepreciationReport, NoSalvageLineForDecliningBalanceAndMacrs)
{
    struct Case {
        DepreciationMethod method;
        QString factor;
        QString methodText;
    };
    // Only DB adds its factor to the method's text.
    const Case cases[] = {
        {DepreciationMethod::DDB, "", "DDB"},
        {DepreciationMethod::DB, "1.5", "DB  Factor: 1.5"},
        {DepreciationMethod::MACRS, "", "MACRS"},
    };
    // One schedule serves the three cases, since only the head differs between them. DDB over 4
    // periods halves the value each time: 1000, 500, 250, 125, 62.5.
    const DepreciationSchedule schedule = scheduleOf(DepreciationMethod::DDB, "1000", "0", 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.methodText.toStdString());
        RecordingPrintJob job;
        // The texts are printed raw, whatever the schedule was computed from.
        printDepreciationReport(job, kTitle, {c.method, c.factor, " 1000", "55", "4 "}, schedule);
        const Texts texts = textsOf(job);
        // Two title lines, three pairs of label and value, three headings and three cells for each
        // of five rows make 26. The size is settled first because fixed positions are read below.
        ASSERT_EQ(texts.size(), 2u + 2 + 2 + 2 + 3 + 3 * 5);
        const Texts head(texts.begin(), texts.begin() + 11);
        // Without the salvage line Life moves up to 1000 and the headings to 1400, each 200 higher
        // than in a straight-line report.
        const Texts expected = {
            {0, 0, 0, "Created with TIMEVAL"},
            {0, 0, 200, kTitle},
            {0, 0, 600, "Method: "},
            {0, kCol20, 600, c.methodText},
            {0, 0, 800, "Initial Cost:"},
            {0, kCol20, 800, " 1000"},
            {0, 0, 1000, "Life: "},
            {0, kCol20, 1000, "4 "},
            {0, 0, 1400, "Period"},
            {0, 1500, 1400, "Depreciation"},
            {0, 3000, 1400, "Book Value"},
        };
        EXPECT_EQ(head, expected);
        // The rows start at index 11, after the head, with three texts each, so 13 is the book
        // value of period 0.
        EXPECT_EQ(texts[11], std::make_tuple(0, 0, 1600, QString("0")));
        EXPECT_EQ(texts[13], std::make_tuple(0, 3000, 1600, QString("1000.00")));
        // Period 4 stands at 1600 + 4 * 200 = 2400.
        EXPECT_EQ(texts.back(), std::make_tuple(0, 3000, 2400, QString("62.50")));
    }
}

TEST(DepreciationReport, SumOfYearsDigitsHasTheSalvageLineAndNoScheduleNoRows)
{
    RecordingPrintJob job;
    // Empty inputs are still drawn, as empty texts beside their labels, and an empty schedule
    // leaves the headings without rows.
    printDepreciationReport(job, kTitle, {DepreciationMethod::SOYD, "", "", "", ""}, {});
    const Texts expected = {
        {0, 0, 0, "Created with TIMEVAL"},
        {0, 0, 200, kTitle},
        {0, 0, 600, "Method: "},
        {0, kCol20, 600, "SOYD"},
        {0, 0, 800, "Initial Cost:"},
        {0, kCol20, 800, ""},
        {0, 0, 1000, "Salvage Value: "},
        {0, kCol20, 1000, ""},
        {0, 0, 1200, "Life: "},
        {0, kCol20, 1200, ""},
        {0, 0, 1600, "Period"},
        {0, 1500, 1600, "Depreciation"},
        {0, 3000, 1600, "Book Value"},
    };
    EXPECT_EQ(textsOf(job), expected);
    EXPECT_TRUE(job.ended());
}

TEST(DepreciationReport, RowsContinueOnFurtherPagesUnderRepeatedHeadings)
{
    // 15120 twips of page and 240 of line: the first page takes the rows at
    // 1800 ... 14800 (periods 0 to 65), each further page 74 rows from 200.
    RecordingPrintJob job;
    printDepreciationReport(job, kTitle, {DepreciationMethod::SL, "", "200", "0", "200"},
                            scheduleOf(DepreciationMethod::SL, "200", "0", 200));
    EXPECT_EQ(job.pages(), 3);
    const Texts texts = textsOf(job);
    // Finds a period by its number in the first column. The x test matters: the life, also "200",
    // is printed in column 20 and would otherwise be taken for period 200. A period that was not
    // printed gives (-1, -1), which matches no expected place.
    const auto rowAt = [&](int period) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [page, x, y, text] = texts[i];
            if (x == 0 && text == QString::number(period))
                return std::make_tuple(page, y);
        }
        return std::make_tuple(-1, -1);
    };
    // The row at 14800 ends at 15040, within 15120; one at 15000 would end at 15240, so period 66
    // opens the next page at 200, below the headings.
    EXPECT_EQ(rowAt(65), std::make_tuple(0, 14800));
    EXPECT_EQ(rowAt(66), std::make_tuple(1, 200));
    EXPECT_EQ(rowAt(139), std::make_tuple(1, 14800));
    EXPECT_EQ(rowAt(140), std::make_tuple(2, 200));
    EXPECT_EQ(rowAt(200), std::make_tuple(2, 200 + 60 * 200));
    for (const int page : {1, 2}) {
        const Texts headings = {{page, 0, 0, "Period"}, {page, 1500, 0, "Depreciation"}, {page, 3000, 0, "Book Value"}};
        const auto first = std::find(texts.begin(), texts.end(), headings[0]);
        // Without this stop, a missing heading would make the range below start at the end of the
        // list.
        ASSERT_NE(first, texts.end()) << page;
        EXPECT_EQ(Texts(first, first + 3), headings);
    }
    // Every row printed once, nothing lower than the page allows.
    int rows = 0;
    for (const auto& [page, x, y, text] : texts) {
        EXPECT_LE(y + RecordingPrintJob::kLineHeight, RecordingPrintJob::kPageHeight);
        // Each row has one text in the book value column, so counting there, headings left out,
        // counts the rows.
        if (x == 3000 && text != "Book Value")
            ++rows;
    }
    // Periods 0 to 200, spread as 66 + 74 + 61 over the three pages.
    EXPECT_EQ(rows, 201);
}

// A page too short for even one row still takes one row a page, so the
// report ends.
class TinyPageJob : public RecordingPrintJob {
public:
    // Less than the height of one line, so no row ever fits and a report that waited for room
    // would never finish.
    int pageHeight() const override { return 100; }
};

TEST(DepreciationReport, TinyPageTakesOneRowAPage)
{
    TinyPageJob job;
    printDepreciationReport(job, kTitle, {DepreciationMethod::DDB, "", "1000", "", "4"},
                            scheduleOf(DepreciationMethod::DDB, "1000", "0", 4));
    // The five rows, periods 0 to 4, take a page each after the first.
    EXPECT_EQ(job.pages(), 6); // the first page holds the inputs only
    EXPECT_TRUE(job.ended());
}

} // namespace
} // namespace tv
