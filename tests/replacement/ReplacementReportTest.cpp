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

const QString kTitle = QStringLiteral("Replacement Analysis 1");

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

TEST(ReplacementReport, ThreeChallengerRowsPutTheDefenderAt2240)
{
    RecordingPrintJob job;
    printReplacementReport(job, kTitle, threeRows(), QStringLiteral("10"), tmcRows(1), QStringLiteral("0"));

    std::vector<Printed> expected;
    expected.emplace_back(0, 0, 0, QStringLiteral("Created with TIMEVAL"));
    expected.emplace_back(0, 0, 200, kTitle);
    expected.emplace_back(0, 0, 600, QStringLiteral("Challenger: "));
    expected.emplace_back(0, 0, 800, QStringLiteral("Cost of Capital: "));
    expected.emplace_back(0, 19 * RecordingPrintJob::kCharWidth, 800, QStringLiteral("10%"));
    addHeads(expected, 0, 1000);
    addRow(expected, 0, 1200 + kHeadsExtra, "0", {" 10000 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    addRow(expected, 0, 1400 + kHeadsExtra, "1", {" 8000 ", " 2000 ", " 1000 ", " 1000 ", " 4000 ", " 4000 "});
    addRow(expected, 0, 1600 + kHeadsExtra, "2", {" 6500 ", " 1500 ", " 800 ", " 1500 ", " 3800 ", " 3905 "});
    expected.emplace_back(0, 0, 2240, QStringLiteral("Defender: "));
    expected.emplace_back(0, 0, 2440, QStringLiteral("Cost of Capital: "));
    expected.emplace_back(0, 19 * RecordingPrintJob::kCharWidth, 2440, QStringLiteral("0%"));
    addHeads(expected, 0, 2640);
    addRow(expected, 0, 2840 + kHeadsExtra, "0", {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    // A blank line on, the Challenger's service life as its fields show it;
    // the Defender has no year 1, so neither a service life nor a decision.
    const EconomicServiceLife esl = threeRows().economicServiceLife();
    ASSERT_EQ(esl.year, 2);
    expected.emplace_back(0, 0, 3240 + kHeadsExtra,
                          "Challenger ESL: year 2, minimum EUAC " + QString::fromStdString(esl.minimumEuac.toString()));
    EXPECT_EQ(printed(job), expected);
    EXPECT_EQ(job.pages(), 1);
    EXPECT_FALSE(job.ended()); // the window ends the document
}

TEST(ReplacementReport, NoChallengerRowsPutTheDefenderAt1640)
{
    RecordingPrintJob job;
    printReplacementReport(job, kTitle, ReplacementProject(), QStringLiteral("0"), tmcRows(2), QStringLiteral("12.5"));
    const std::vector<Printed> all = printed(job);
    auto at = [&all](const QString& text, int x) {
        for (const Printed& p : all)
            if (std::get<3>(p) == text && std::get<1>(p) == x)
                return std::get<2>(p);
        return -1;
    };
    EXPECT_EQ(at(QStringLiteral("Defender: "), 0), 1640);
    EXPECT_EQ(at(QStringLiteral("12.5%"), 2280), 1840);
    EXPECT_EQ(at(QStringLiteral("TMC"), 7500), 1000); // the Challenger's heads come first
    int defenderHeads = 0;
    for (const Printed& p : all)
        if (std::get<3>(p) == QStringLiteral("EUAC") && std::get<2>(p) == 2040)
            ++defenderHeads;
    EXPECT_EQ(defenderHeads, 1);
    EXPECT_EQ(at(QStringLiteral("0"), 0), 2480);
    EXPECT_EQ(at(QStringLiteral("-1 "), 7500), 2680); // the TMC of year 1
}

// Rows past the printable height go on at the top of the next page, under
// their section's column heads.
// The report starts 1100 twips higher than it once did; on a page as much
// shorter the breaks fall where they did.
class ShorterPageJob : public RecordingPrintJob {
public:
    int pageHeight() const override { return kPageHeight - 1100; }
};

TEST(ReplacementReport, RowsPastThePageContinueUnderRepeatedHeads)
{
    ShorterPageJob job;
    printReplacementReport(job, kTitle, tmcRows(33), QStringLiteral("0"), tmcRows(33), QStringLiteral("0"));
    EXPECT_EQ(job.pages(), 2);
    std::vector<Printed> page1;
    for (const Printed& p : printed(job))
        if (std::get<0>(p) == 1)
            page1.push_back(p);

    // Defender rows start at 9080; year 23 at 13680 is the last that fits 14020.
    std::vector<Printed> expected;
    addHeads(expected, 1, 0);
    for (int k = 24; k <= 32; ++k) {
        const std::string year = std::to_string(k);
        const std::string tmc = "-" + std::to_string(k) + " ";
        addRow(expected, 1, 200 + kHeadsExtra + 200 * (k - 24), year.c_str(),
               {" 0 ", " 0 ", " 0 ", " 0 ", tmc.c_str(), ""});
    }
    // Below the rows, a blank line on, each project's service life and the decision.
    ASSERT_EQ(page1.size(), expected.size() + 3);
    const QString closing[] = {QStringLiteral("Challenger ESL: year "), QStringLiteral("Defender ESL: year "),
                               QStringLiteral("Decision: ")};
    for (int k = 0; k < 3; ++k) {
        const Printed& line = page1[expected.size() + static_cast<std::size_t>(k)];
        EXPECT_TRUE(std::get<3>(line).startsWith(closing[k])) << std::get<3>(line).toStdString();
        EXPECT_EQ(std::get<2>(line), 200 + kHeadsExtra + 200 * (32 - 24) + 400 + 200 * k);
    }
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
            year23OnFirstPage = std::get<2>(p) == 13680 || year23OnFirstPage;
    EXPECT_TRUE(year23OnFirstPage);
}

class ShortPageJob : public RecordingPrintJob {
public:
    int pageHeight() const override { return 2400; }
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
    // Challenger rows break after year 3 (2240 + 240 passes 2400).
    ShortPageJob rows;
    printReplacementReport(rows, kTitle, tmcRows(10), QStringLiteral("0"), ReplacementProject(), QStringLiteral("0"));
    EXPECT_EQ(placeOf(rows, QStringLiteral("3")), std::make_tuple(0, 2040));
    EXPECT_EQ(placeOf(rows, QStringLiteral("End of Year")), std::make_tuple(0, 1000));
    EXPECT_EQ(placeOf(rows, QStringLiteral("4")), std::make_tuple(1, 200 + kHeadsExtra));
    EXPECT_EQ(placeOf(rows, QStringLiteral("9")), std::make_tuple(1, 1200 + kHeadsExtra));
    // The Defender's title, rate and heads (1840 to 2240 + 240) pass 2400:
    // they start the third page together.
    EXPECT_EQ(placeOf(rows, QStringLiteral("Defender: ")), std::make_tuple(2, 0));
    EXPECT_EQ(rows.pages(), 3);

    // Three Challenger rows: the Defender's title, rate and heads (2240 to
    // 2640 + 240) do not fit, so they start the next page together and its
    // rows follow under the two lines of heads.
    ShortPageJob title;
    printReplacementReport(title, kTitle, threeRows(), QStringLiteral("10"), tmcRows(2), QStringLiteral("5"));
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
    printReplacementReport(job, kTitle, threeRows(), QStringLiteral("10"), ReplacementProject(), QStringLiteral("0"));
    std::vector<RecordingPrintJob::Text> heads;
    for (const auto& t : job.texts())
        if (t.y == 1000 || t.y == 1000 + RecordingPrintJob::kLineHeight)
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
