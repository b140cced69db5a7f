/*
 * Pins down the drawing made from a cash flow series: its scale, its arrow lengths, and the lines
 * and labels placed from them. The scale is the largest magnitude as a whole number, and an arrow
 * is 1500 x amount / scale long, up for receipts and down for payments, from a baseline at y 2000
 * with y growing downward and periods 500 apart. Exact cases compare the operations as text: the
 * axis, then per period the shaft, two head lines, amount label and period label. Other cases
 * measure labels as boxes and look for collisions, since labels move to avoid them.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DiagramText.h"
#include "cashflow/CashFlowDiagram.h"
#include "core/NumericText.h"

namespace tv {
namespace {

using namespace tv::test;
using Lines = std::vector<std::string>;

// Amounts are given as text so that values such as 922337203685477.5807, which a double cannot
// hold exactly, keep their last digits. value() makes an amount that does not parse end the test
// instead of quietly shortening the series.
CashFlowSeries seriesOf(const std::vector<const char*>& amounts)
{
    CashFlowSeries series;
    for (const char* amount : amounts)
        series.appendAmount(parseMoney(amount).value());
    return series;
}

// Not even the axis is drawn, as there is no period for it to span.
TEST(CashFlowDiagram, EmptySeriesDrawsNothing)
{
    EXPECT_TRUE(cashFlowDiagram(CashFlowSeries(), 0).empty());
}

// As the only amount, 1000 is its own scale and gets the full 1500, so the tip is at 2000 - 1500 =
// 500 and the head runs back 64 to each side. The spaces around the amount are part of the label;
// later tests use the leading one to tell amount labels from period labels.
TEST(CashFlowDiagram, SingleReceiptHighlighted)
{
    const Lines expected = {
        lineText(500, 2000, 500, 2000, kAxis), // the axis shrinks to a point
        lineText(500, 2000, 500, 500, kArrowHi), // shaft up to the tip
        lineText(500, 500, 436, 564, kArrowHi),   lineText(500, 500, 564, 564, kArrowHi),
        labelText(564, 314, " 1000 ", kAmountHi), // 186 above the tip
        labelText(500, 2050, "0", kPeriodHi),
    };
    EXPECT_EQ(describe(cashFlowDiagram(seriesOf({"1000"}), 0)), expected);
}

// An amount label starts 186 above the tip of an upward arrow unless it has to move. For 300 that
// would be 1550 - 186 = 1364, and one line of 200 further gives 1164; 400 goes likewise from 1214
// to 1014. 500 has no arrow after it and stays at 1250 - 186 = 1064. The payment's label starts 14
// above its tip, at 3486, and its period label moves 130 left, from 500 to 370.
TEST(CashFlowDiagram, FourPeriodsWithPaymentDownAndPeriodTwoHighlighted)
{
    const Lines expected = {
        lineText(500, 2000, 2000, 2000, kAxis),
        // -1000: length 1500, down
        lineText(500, 2000, 500, 3500, kArrow),
        lineText(500, 3500, 436, 3436, kArrow),
        lineText(500, 3500, 564, 3436, kArrow),
        labelText(564, 3486, " 1000 ", kAmount),
        labelText(370, 2050, "0", kPeriod), // left of the shaft pointing down
        // 300: length -450
        lineText(1000, 2000, 1000, 1550, kArrow),
        lineText(1000, 1550, 936, 1614, kArrow),
        lineText(1000, 1550, 1064, 1614, kArrow),
        // one line beyond its head: beside it, the next arrow's head would cross it
        labelText(1064, 1164, " 300 ", kAmount),
        labelText(1000, 2050, "1", kPeriod),
        // 400: length -600, highlighted
        lineText(1500, 2000, 1500, 1400, kArrowHi),
        lineText(1500, 1400, 1436, 1464, kArrowHi),
        lineText(1500, 1400, 1564, 1464, kArrowHi),
        labelText(1564, 1014, " 400 ", kAmountHi),
        labelText(1500, 2050, "2", kPeriodHi),
        // 500: length -750
        lineText(2000, 2000, 2000, 1250, kArrow),
        lineText(2000, 1250, 1936, 1314, kArrow),
        lineText(2000, 1250, 2064, 1314, kArrow),
        labelText(2064, 1064, " 500 ", kAmount),
        labelText(2000, 2050, "3", kPeriod),
    };
    EXPECT_EQ(describe(cashFlowDiagram(seriesOf({"-1000", "300", "400", "500"}), 2)), expected);
}

// The shaft is still drawn, from the baseline to itself, and so is the period label, which
// therefore still shows the highlight when the period has no visible arrow.
TEST(CashFlowDiagram, ZeroLengthArrowsHaveNoHeadAndNoAmountLabel)
{
    // 0 and an amount whose length rounds to 0 (0.3 x 1500 / 1000 = 0.45).
    const Lines expected = {
        lineText(500, 2000, 1500, 2000, kAxis),     lineText(500, 2000, 500, 2000, kArrow),
        labelText(500, 2050, "0", kPeriod),         lineText(1000, 2000, 1000, 500, kArrow),
        lineText(1000, 500, 936, 564, kArrow),      lineText(1000, 500, 1064, 564, kArrow),
        labelText(1064, 314, " 1000 ", kAmount),    labelText(1000, 2050, "1", kPeriod),
        lineText(1500, 2000, 1500, 2000, kArrowHi), labelText(1500, 2050, "2", kPeriodHi),
    };
    EXPECT_EQ(describe(cashFlowDiagram(seriesOf({"0", "1000", "0.3"}), 2)), expected);
}

// The period is compared as a fractional number without rounding: 0.5 highlights nothing, and
// neither does 1, which lies past the single amount. The period label is the last operation, so
// back() is enough to see this.
TEST(CashFlowDiagram, HighlightFollowsTheExactPeriodValue)
{
    const CashFlowSeries series = seriesOf({"5"});
    EXPECT_EQ(describe(cashFlowDiagram(series, 0)).back(), labelText(500, 2050, "0", kPeriodHi));
    EXPECT_EQ(describe(cashFlowDiagram(series, 0.5)).back(), labelText(500, 2050, "0", kPeriod));
    EXPECT_EQ(describe(cashFlowDiagram(series, 1)).back(), labelText(500, 2050, "0", kPeriod));
}

// Period 9 is outside the series, so nothing is highlighted. With the axis at index 0 and five
// operations per period, indices 1 and 6 are the shafts, 4 and 9 the amount labels. The label
// positions follow from the tips: 2062 - 14 = 2048 and 469 - 186 = 283.
TEST(CashFlowDiagram, LabelsShowTheMagnitudeInPrintedForm)
{
    const Lines ops = describe(cashFlowDiagram(seriesOf({"-0.5", "12.25"}), 9));
    // scale 12; -0.5 gives 1500 x 0.5 / 12 = 62.5 -> 62 (ties to even), 12.25 gives -1531.25 -> -1531
    EXPECT_EQ(ops[1], lineText(500, 2000, 500, 2062, kArrow));
    EXPECT_EQ(ops[4], labelText(564, 2048, " 0.5 ", kAmount));
    EXPECT_EQ(ops[6], lineText(1000, 2000, 1000, 469, kArrow));
    EXPECT_EQ(ops[9], labelText(1064, 283, " 12.25 ", kAmount));
}

// Amounts are divided by the scale, so it must not be 0: an empty series, 0 and 1.4 all give 1.
// Ties are settled on the magnitude, so -1000.5 gives 1000. The largest amount rounds up to a
// whole number that is itself beyond the largest amount, so the scale is a long long and not
// Money.
TEST(DiagramScale, LargestMagnitudeRoundedTiesToEven)
{
    const std::vector<std::pair<std::vector<const char*>, long long>> cases = {
        {{}, 1},
        {{"0"}, 1},
        {{"1.4"}, 1},
        {{"2.5"}, 2},
        {{"3.5"}, 4},
        {{"-1000.5"}, 1000},
        {{"1.4", "-2.6", "2"}, 3},
        {{"-1000", "300", "400", "500"}, 1000},
        {{"922337203685477.5807"}, 922337203685478},
        {{"-922337203685477.5807"}, 922337203685478},
    };
    for (const auto& [amounts, scale] : cases)
        EXPECT_EQ(diagramScale(seriesOf(amounts)), scale) << (amounts.empty() ? "empty" : amounts.front());
}

TEST(DiagramArrowLength, ProportionalRoundedAndNeverOutOfRange)
{
    struct Case {
        const char* amount;
        long long scale;
        int length;
    };
    const std::vector<Case> cases = {
        {"1000", 1000, -1500},
        {"-1000", 1000, 1500},
        {"0.3", 1000, 0},
        {"1", 3000, 0}, // -0.5 ties to even
        {"3", 2000, -2}, // -2.25
        {"1.4", 1, -2100}, // rounding made the scale smaller than the magnitude
        {"2.5", 2, -1875},
        // 1500 x amount leaves the Money range: taken in double precision, to scale.
        {"900000000000000", 900000000000000, -1500},
        {"-922337203685477.5807", 922337203685478, 1500},
        {"700000000000", 900000000000000, -1},
        {"700000000000", 1, -32768}, // clamped to the 16-bit range
        {"-700000000000", 1, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(diagramArrowLength(parseMoney(c.amount).value(), c.scale), c.length) << c.amount;
}

// 450000000000000 is half the scale, so its arrow rises 750, from 2000 to 1250. An overflow in
// 1500 x amount would put the tips elsewhere.
TEST(CashFlowDiagram, HugeAmountsDrawFullLengthArrows)
{
    const Lines ops = describe(cashFlowDiagram(seriesOf({"-900000000000000", "450000000000000"}), 7));
    EXPECT_EQ(ops[1], lineText(500, 2000, 500, 3500, kArrow));
    EXPECT_EQ(ops[4], labelText(564, 3486, " 900000000000000 ", kAmount));
    EXPECT_EQ(ops[6], lineText(1000, 2000, 1000, 1250, kArrow));
}

// A label's rectangle in drawing units; top is the smaller y because y grows downward.
struct LabelBox {
    int left, top, right, bottom;
    std::string text;
};

// Takes amount and period labels alike, in drawing order. Where each period has both, box 2k is
// the amount of period k and box 2k + 1 its period label; an arrow of length 0 has no amount label
// and shifts the boxes after it.
std::vector<LabelBox> labelBoxes(const Drawing& ops)
{
    std::vector<LabelBox> boxes;
    for (const DrawingOp& op : ops)
        if (const auto* t = std::get_if<DrawingText>(&op))
            boxes.push_back({t->x, t->y, t->x + diagramTextWidth(t->text), t->y + kDiagramLineHeight, t->text});
    return boxes;
}

// Two boxes overlap when they do so both across and down. The comparisons are strict, so labels
// that merely touch pass: one ending at x 1200 and one starting there are apart. Labels must also
// stay within the height of the drawing; its width is not checked.
void expectNoLabelsOverlap(const Drawing& ops, const std::string& what)
{
    const auto boxes = labelBoxes(ops);
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_GE(boxes[a].top, 0) << what << boxes[a].text;
        EXPECT_LE(boxes[a].bottom, kDiagramHeight) << what << boxes[a].text;
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const bool overlap = boxes[a].left < boxes[b].right && boxes[b].left < boxes[a].right &&
                                 boxes[a].top < boxes[b].bottom && boxes[b].top < boxes[a].bottom;
            EXPECT_FALSE(overlap) << what << ": '" << boxes[a].text << "' at " << boxes[a].left << "," << boxes[a].top
                                  << " and '" << boxes[b].text << "' at " << boxes[b].left << "," << boxes[b].top;
        }
    }
}

TEST(CashFlowDiagram, LabelsNeverOverlap)
{
    // Each series ran labels together before: ordinary five-digit amounts at
    // 500-twip spacing, amounts at the range limit (labels four periods
    // wide), alternating signs, and short arrows beside long labels.
    std::vector<const char*> fiveDigits{"-120000", "25000", "30000",  "35000", "40000", "45000",
                                        "50000",   "25000", "-30000", "30000", "30000", "30000"};
    std::vector<const char*> largest(33, "922337203685477.5807");
    std::vector<const char*> largestDown(33, "-922337203685477.5807");
    std::vector<const char*> alternating;
    std::vector<const char*> shortBesideLong;
    // The short arrows come to 1500 x 4000000000000 / 922337203685478 = 6.5, rounded to 7, yet
    // their labels are many characters wide and stand beside full-length payments.
    for (int k = 0; k < 33; ++k) {
        alternating.push_back(k % 2 == 0 ? "922337203685477.5807" : "-922337203685477.5807");
        shortBesideLong.push_back(k % 3 == 0 ? "-922337203685477.5807" : "4000000000000.1234");
    }
    for (const auto& [name, amounts] :
         {std::pair{"five digits", fiveDigits}, std::pair{"largest", largest}, std::pair{"largest down", largestDown},
          std::pair{"alternating", alternating}, std::pair{"short beside long", shortBesideLong}})
        expectNoLabelsOverlap(cashFlowDiagram(seriesOf(amounts), 3), name);
}

TEST(CashFlowDiagram, AmountLabelsKeepClearOfTheOtherArrows)
{
    // Small receipts beside larger ones (period 7 of the twelve amounts: 25000
    // between 50000 and a payment) and the four-amount series: no amount
    // label lies under an arrow's shaft or head, its own arrow's included.
    const std::vector<std::vector<const char*>> cases{
        {"-120000", "25000", "30000", "35000", "40000", "45000", "50000", "25000", "-30000", "30000", "30000", "30000"},
        {"-1000", "300", "400", "500"},
        {"-1000", "-300", "-400", "-500", "100", "-50"},
    };
    for (const auto& amounts : cases) {
        const Drawing ops = cashFlowDiagram(seriesOf(amounts), 99);
        std::vector<DrawingLine> lines;
        for (const DrawingOp& op : ops)
            if (const auto* l = std::get_if<DrawingLine>(&op))
                lines.push_back(*l);
        lines.erase(lines.begin()); // the axis
        for (const DrawingOp& op : ops) {
            const auto* t = std::get_if<DrawingText>(&op);
            if (t == nullptr || t->text.front() != ' ')
                continue;
            const int right = t->x + diagramTextWidth(t->text);
            const int bottom = t->y + kDiagramLineHeight;
            for (const DrawingLine& l : lines) {
                // Tests the rectangle around the line, which for a slanted head stroke is stricter
                // than the stroke itself. Strict comparisons let a label begin where its own
                // arrow's head ends: with the shaft at 500 the head reaches 564, and 564 > 564 is
                // false.
                const bool crosses = std::max(l.x1, l.x2) > t->x && std::min(l.x1, l.x2) < right &&
                                     std::max(l.y1, l.y2) > t->y && std::min(l.y1, l.y2) < bottom;
                EXPECT_FALSE(crosses) << amounts.size() << " amounts: '" << t->text << "' at " << t->x << "," << t->y
                                      << " under the line " << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
            }
        }
    }
}

TEST(CashFlowDiagram, LabelsStayOnTheirSideOfTheAxis)
{
    // Amounts of receipts above the axis, of payments below, wherever they moved.
    std::vector<const char*> alternating;
    for (int k = 0; k < 33; ++k)
        alternating.push_back(k % 2 == 0 ? "922337203685477.5807" : "-922337203685477.5807");
    const auto ops = cashFlowDiagram(seriesOf(alternating), 40);
    // Counts amount labels, not operations. It matches the period number only while each period
    // has such a label, which holds because no amount here is 0; the final check for 33 would
    // reveal a missing one.
    int k = 0;
    for (const DrawingOp& op : ops) {
        const auto* t = std::get_if<DrawingText>(&op);
        if (t == nullptr || t->text.front() != ' ')
            continue;
        if (k % 2 == 0)
            EXPECT_LE(t->y + kDiagramLineHeight, kDiagramBaseline) << k;
        else
            EXPECT_GE(t->y, kDiagramBaseline) << k;
        ++k;
    }
    EXPECT_EQ(k, 33);
}

// At scale 1000, -1 is 1.5 long and rounds to 2. Operation 10 is the label of period 1, moved from
// 1000 to 870. boxes[3] is that same label, after the two of period 0 and the amount of period 1.
TEST(CashFlowDiagram, ShortPaymentKeepsClearOfItsPeriodLabel)
{
    // -1 beside 1000: a 2-twip arrow down; its period label moves left of the
    // shaft and its amount label below the period labels.
    const Lines ops = describe(cashFlowDiagram(seriesOf({"1000", "-1", "1000"}), 9));
    EXPECT_EQ(ops[10], labelText(870, 2050, "1", kPeriod));
    const auto boxes = labelBoxes(cashFlowDiagram(seriesOf({"1000", "-1", "1000"}), 9));
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_LT(boxes[3].right, 1000); // the period label ends before the shaft
    expectNoLabelsOverlap(cashFlowDiagram(seriesOf({"1000", "-1", "1000"}), 9), "short payment");
}

} // namespace
} // namespace tv
