#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "replacement/ReplacementReport.h"
#include "support/RecordingPrintJob.h"

namespace tv {
namespace {

using test::RecordingPrintJob;
using Printed = std::tuple<int, int, int, QString>; // page, x, y, text

Money m(double value)
{
    return Money::fromDouble(value);
}

std::vector<Printed> printed(const RecordingPrintJob& job)
{
    std::vector<Printed> result;
    for (const auto& t : job.texts())
        result.emplace_back(t.page, t.x, t.y, t.text);
    return result;
}

// The column heads in the recording's font (120 twips a character): a head
// wider than its 1500-twip column less a character breaks at a blank that
// fits, so the heads take two lines and the rows start a line lower.
constexpr int kHeadsExtra = RecordingPrintJob::kLineHeight;

void addHeads(std::vector<Printed>& out, int page, int y)
{
    const std::vector<std::vector<const char*>> heads = {{"End of Year", "(EOY)"},
                                                         {"Market", "Value (MV)"},
                                                         {"Loss in MV"},
                                                         {"Cost of", "Capital"},
                                                         {"Annual", "Expenses"},
                                                         {"TMC"},
                                                         {"EUAC"}};
    for (int c = 0; c < 7; ++c) {
        int lineY = y;
        for (const char* line : heads[static_cast<std::size_t>(c)]) {
            out.emplace_back(page, 1500 * c, lineY, QString::fromLatin1(line));
            lineY += RecordingPrintJob::kLineHeight;
        }
    }
}

void addRow(std::vector<Printed>& out, int page, int y, const char* year, std::vector<const char*> amounts)
{
    out.emplace_back(page, 0, y, QString::fromLatin1(year));
    for (int c = 0; c < 6; ++c)
        out.emplace_back(page, 1500 * (c + 1), y, QString::fromLatin1(amounts[c]));
}

ReplacementProject threeRows()
{
    ReplacementProject p;
    p.setCostOfCapital(10);
    p.appendMarketValueRow(m(10000), Money());
    p.appendMarketValueRow(m(8000), m(1000));
    p.appendMarketValueRow(m(6500), m(1500));
    return p;
}

ReplacementProject tmcRows(int count)
{
    ReplacementProject p;
    for (int k = 0; k < count; ++k)
        p.appendTotalMarginalCostRow(m(-k));
    return p;
}

TEST(ReplacementReport, ThreeChallengerRowsPutTheDefenderAt3340)
{
    RecordingPrintJob job;
    printReplacementReport(job, threeRows(), QStringLiteral("10"), tmcRows(1), QStringLiteral("0"));

    std::vector<Printed> expected;
    expected.emplace_back(0, 0, 0, QStringLiteral("Created with TIMEVAL"));
    expected.emplace_back(0, 0, 1700, QStringLiteral("Challenger: "));
    expected.emplace_back(0, 0, 1900, QStringLiteral("Cost of Capital: "));
    expected.emplace_back(0, 19 * RecordingPrintJob::kCharWidth, 1900, QStringLiteral("10%"));
    addHeads(expected, 0, 2100);
    addRow(expected, 0, 2300 + kHeadsExtra, "0", {" 10000 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    addRow(expected, 0, 2500 + kHeadsExtra, "1", {" 8000 ", " 2000 ", " 1000 ", " 1000 ", " 4000 ", " 4000 "});
    addRow(expected, 0, 2700 + kHeadsExtra, "2", {" 6500 ", " 1500 ", " 800 ", " 1500 ", " 3800 ", " 3905 "});
    expected.emplace_back(0, 0, 3340, QStringLiteral("Defender: "));
    expected.emplace_back(0, 0, 3540, QStringLiteral("Cost of Capital: "));
    expected.emplace_back(0, 19 * RecordingPrintJob::kCharWidth, 3540, QStringLiteral("0%"));
    addHeads(expected, 0, 3740);
    addRow(expected, 0, 3940 + kHeadsExtra, "0", {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    EXPECT_EQ(printed(job), expected);
    EXPECT_EQ(job.pages(), 1);
    EXPECT_FALSE(job.ended()); // the window ends the document
}

TEST(ReplacementReport, NoChallengerRowsPutTheDefenderAt2740)
{
    RecordingPrintJob job;
    printReplacementReport(job, ReplacementProject(), QStringLiteral("0"), tmcRows(2), QStringLiteral("12.5"));
    const std::vector<Printed> all = printed(job);
    auto at = [&all](const QString& text, int x) {
        for (const Printed& p : all)
            if (std::get<3>(p) == text && std::get<1>(p) == x)
                return std::get<2>(p);
        return -1;
    };
    EXPECT_EQ(at(QStringLiteral("Defender: "), 0), 2740);
    EXPECT_EQ(at(QStringLiteral("12.5%"), 2280), 2940);
    EXPECT_EQ(at(QStringLiteral("TMC"), 7500), 2100); // the Challenger's heads come first
    int defenderHeads = 0;
    for (const Printed& p : all)
        if (std::get<3>(p) == QStringLiteral("EUAC") && std::get<2>(p) == 3140)
            ++defenderHeads;
    EXPECT_EQ(defenderHeads, 1);
    EXPECT_EQ(at(QStringLiteral("0"), 0), 3580);
    EXPECT_EQ(at(QStringLiteral("-1 "), 7500), 3780); // the TMC of year 1
}

// Rows past the printable height go on at the top of the next page, under
// their section's column heads.
TEST(ReplacementReport, RowsPastThePageContinueUnderRepeatedHeads)
{
    RecordingPrintJob job;
    printReplacementReport(job, tmcRows(33), QStringLiteral("0"), tmcRows(33), QStringLiteral("0"));
    EXPECT_EQ(job.pages(), 2);
    std::vector<Printed> page1;
    for (const Printed& p : printed(job))
        if (std::get<0>(p) == 1)
            page1.push_back(p);

    // Defender rows start at 10180; year 23 at 14780 is the last that fits 15120.
    std::vector<Printed> expected;
    addHeads(expected, 1, 0);
    for (int k = 24; k <= 32; ++k) {
        const std::string year = std::to_string(k);
        const std::string tmc = "-" + std::to_string(k) + " ";
        addRow(expected, 1, 200 + kHeadsExtra + 200 * (k - 24), year.c_str(),
               {" 0 ", " 0 ", " 0 ", " 0 ", tmc.c_str(), ""});
    }
    ASSERT_EQ(page1.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(std::get<1>(page1[n]), std::get<1>(expected[n])) << n;
        EXPECT_EQ(std::get<2>(page1[n]), std::get<2>(expected[n])) << n;
        if (!std::get<3>(expected[n]).isEmpty()) {
            EXPECT_EQ(std::get<3>(page1[n]), std::get<3>(expected[n])) << n;
        }
    }
    const auto last = printed(job);
    bool year23OnFirstPage = false;
    for (const Printed& p : last)
        if (std::get<0>(p) == 0 && std::get<1>(p) == 0 && std::get<3>(p) == QStringLiteral("23"))
            year23OnFirstPage = std::get<2>(p) == 14780 || year23OnFirstPage;
    EXPECT_TRUE(year23OnFirstPage);
}

class ShortPageJob : public RecordingPrintJob {
public:
    int pageHeight() const override { return 3500; }
};

std::tuple<int, int> placeOf(const RecordingPrintJob& job, const QString& text, int x = 0)
{
    for (const auto& t : job.texts())
        if (t.text == text && t.x == x)
            return {t.page, t.y};
    return {-1, -1};
}

TEST(ReplacementReport, ShortPagesBreakBeforeRowsAndKeepATitleWithItsHeads)
{
    // Challenger rows break after year 3 (3340 + 240 passes 3500).
    ShortPageJob rows;
    printReplacementReport(rows, tmcRows(10), QStringLiteral("0"), ReplacementProject(), QStringLiteral("0"));
    EXPECT_EQ(placeOf(rows, QStringLiteral("3")), std::make_tuple(0, 3140));
    EXPECT_EQ(placeOf(rows, QStringLiteral("End of Year")), std::make_tuple(0, 2100));
    EXPECT_EQ(placeOf(rows, QStringLiteral("4")), std::make_tuple(1, 200 + kHeadsExtra));
    EXPECT_EQ(placeOf(rows, QStringLiteral("9")), std::make_tuple(1, 1200 + kHeadsExtra));
    EXPECT_EQ(placeOf(rows, QStringLiteral("Defender: ")), std::make_tuple(1, 1600 + kHeadsExtra));
    EXPECT_EQ(rows.pages(), 2);

    // Three Challenger rows: the Defender's title, rate and heads (3340 to
    // 3740 + 240) do not fit, so they start the next page together and its
    // rows follow under the two lines of heads.
    ShortPageJob title;
    printReplacementReport(title, threeRows(), QStringLiteral("10"), tmcRows(2), QStringLiteral("5"));
    EXPECT_EQ(placeOf(title, QStringLiteral("Defender: ")), std::make_tuple(1, 0));
    EXPECT_EQ(placeOf(title, QStringLiteral("5%"), 2280), std::make_tuple(1, 200));
    EXPECT_EQ(placeOf(title, QStringLiteral("-1 "), 7500), std::make_tuple(1, 800 + kHeadsExtra));
    EXPECT_EQ(title.pages(), 2);
}

// The heads' boxes in the printer's font never meet: each ends before the
// next column begins, on every line.
TEST(ReplacementReport, HeadingsNeverOverlapInThePrintersFont)
{
    RecordingPrintJob job;
    printReplacementReport(job, threeRows(), QStringLiteral("10"), ReplacementProject(), QStringLiteral("0"));
    std::vector<RecordingPrintJob::Text> heads;
    for (const auto& t : job.texts())
        if (t.y == 2100 || t.y == 2100 + RecordingPrintJob::kLineHeight)
            heads.push_back(t);
    ASSERT_EQ(heads.size(), 11u);
    for (const auto& a : heads)
        for (const auto& b : heads) {
            if (&a == &b || a.y != b.y)
                continue;
            const int aRight = a.x + job.textWidth(a.text);
            const int bRight = b.x + job.textWidth(b.text);
            EXPECT_TRUE(aRight <= b.x || bRight <= a.x) << a.text.toStdString() << " / " << b.text.toStdString();
        }
}

} // namespace
} // namespace tv
