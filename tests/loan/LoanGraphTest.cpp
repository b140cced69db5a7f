#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/NumericText.h"
#include "loan/Amortization.h"
#include "loan/LoanGraph.h"

namespace tv {
namespace {

using Texts = std::vector<std::string>;
using Ops = Drawing;

// The S(t) and U(t) cells of the 100000 / 12 % / 1 year schedule.
const Texts kEquity{"7884.88",  "15848.61", "23891.97", "32015.77", "40220.81", "48507.89",
                    "56877.85", "65331.51", "73869.70", "82493.28", "91203.09", "100000.00"};
const Texts kBalance{"92115.12", "84151.39", "76108.03", "67984.23", "59779.19", "51492.11",
                     "43122.15", "34668.49", "26130.30", "17506.72", "8796.91",  "0.00"};

const Ops kFrame{DrawingLine{1000, 4000, 7000, 4000}, DrawingLine{1000, 1000, 7000, 1000},
                 DrawingLine{7000, 1000, 7000, 4000}, DrawingLine{1000, 1000, 1000, 4000}};

// The amount labels, bottom to top: each ends 100 left of the frame by the
// drawing's width of a character, 100 above its step.
Ops amountLabels(const Texts& labels)
{
    Ops ops;
    const auto steps = static_cast<int>(labels.size()) - 1;
    for (int j = 0; j <= steps; ++j) {
        const std::string& label = labels[static_cast<std::size_t>(j)];
        const int y = 4000 - (steps > 0 ? 3000 * j / steps : 0) - 100;
        ops.push_back(DrawingText{900 - kLoanGraphCharWidth * static_cast<int>(label.size()), y, label});
    }
    return ops;
}

Ops join(std::initializer_list<Ops> parts)
{
    Ops all;
    for (const Ops& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<DrawingText> textsOf(const Ops& ops)
{
    std::vector<DrawingText> texts;
    for (const DrawingOp& op : ops)
        if (const auto* t = std::get_if<DrawingText>(&op))
            texts.push_back(*t);
    return texts;
}

std::vector<DrawingPolyline> curvesOf(const Ops& ops)
{
    std::vector<DrawingPolyline> curves;
    for (const DrawingOp& op : ops)
        if (const auto* c = std::get_if<DrawingPolyline>(&op))
            curves.push_back(*c);
    return curves;
}

// Every line the drawing draws, in order: its lines, and each curve's
// segments from point to point (a curve of one point as a line to itself).
std::vector<DrawingLine> linesOf(const Ops& ops)
{
    std::vector<DrawingLine> lines;
    for (const DrawingOp& op : ops) {
        if (const auto* l = std::get_if<DrawingLine>(&op))
            lines.push_back(*l);
        if (const auto* c = std::get_if<DrawingPolyline>(&op)) {
            const auto& p = c->points;
            for (std::size_t k = p.size() == 1 ? 0 : 1; k < p.size(); ++k)
                lines.push_back(
                    DrawingLine{p[k == 0 ? 0 : k - 1].x, p[k == 0 ? 0 : k - 1].y, p[k].x, p[k].y, c->color});
        }
    }
    return lines;
}

bool hasText(const Ops& ops, const std::string& text)
{
    for (const DrawingText& t : textsOf(ops))
        if (t.text == text)
            return true;
    return false;
}

const Texts kLoanLabels{"$0", "$20,000", "$40,000", "$60,000", "$80,000", "$100,000"};

Ops legend()
{
    return {
        DrawingLine{1000, 650, 1300, 650, kEquityColor}, DrawingText{1400, 550, "S(t) cumulative equity", kEquityColor},
        DrawingLine{4000, 650, 4300, 650, kBalanceColor}, DrawingText{4400, 550, "U(t) unpaid balance", kBalanceColor}};
}

Ops axisAndTitle(const std::string& first, const std::string& count)
{
    // Month numbers centred under their places, "Months" under the middle.
    const auto half = [](const std::string& text) { return 50 * static_cast<int>(text.size()); };
    return join(
        {{DrawingText{1000 - half(first), 4100, first}, DrawingText{7000 - half(count), 4100, count},
          DrawingText{3700, 4550, "Months"}, DrawingText{1000, 100, "Plot of Unpaid Balance and Cumulative Equity"}},
         legend()});
}

TEST(LoanGraph, TwelveMonthLoan)
{
    // Each curve one polyline through its months, the texts on them after.
    // Month 1 at x 1000, month 12 at x 7000: step 6000 / 11 = 545.45..., each
    // x rounded to the nearest twip. y = 4000 - v / 100000 * 3000.
    const DrawingColor S = kEquityColor;
    const DrawingColor U = kBalanceColor;
    const Ops curves{
        DrawingPolyline{{{1000, 3763},
                         {1545, 3525},
                         {2091, 3283},
                         {2636, 3040},
                         {3182, 2793},
                         {3727, 2545},
                         {4273, 2294},
                         {4818, 2040},
                         {5364, 1784},
                         {5909, 1525},
                         {6455, 1264},
                         {7000, 1000}},
                        S},
        DrawingPolyline{{{1000, 1237},
                         {1545, 1475},
                         {2091, 1717},
                         {2636, 1960},
                         {3182, 2207},
                         {3727, 2455},
                         {4273, 2706},
                         {4818, 2960},
                         {5364, 3216},
                         {5909, 3475},
                         {6455, 3736},
                         {7000, 4000}},
                        U},
        // month 5 (index 4 = 12 / 3): the labels at its points, "U(t)" 200 higher
        DrawingText{3182, 2793, "S(t)", S},
        DrawingText{3182, 2007, "U(t)", U},
        // month 7: 43122.15 below 56877.85 for the first time, marked on the crossing
        DrawingText{4273, 2306, "ebp"},
        DrawingText{4223, 4100, "7"},
    };
    const Ops expected = join({kFrame, curves, amountLabels(kLoanLabels), axisAndTitle("1", "12")});
    EXPECT_EQ(loanGraphOps(kEquity, kBalance, Money::fromWhole(100000)), expected);
}

// The S(t) and U(t) texts of a schedule, as the loan window hands them over.
std::pair<Texts, Texts> scheduleTexts(double years, double rate)
{
    Texts equity;
    Texts balance;
    computeAmortizationSchedule(LoanTerms{Money::fromWhole(100000), rate, years}, [&](const AmortizationRow& row) {
        equity.push_back(row.cumulativeEquity.toString());
        balance.push_back(row.unpaidBalance.toString());
    });
    return {equity, balance};
}

TEST(LoanGraph, EveryLengthDrawsInsideTheFrameFromFirstToLastMonth)
{
    // 12 months, 30 years, and the longest schedule: no point leaves the
    // frame, month 1 is on its left edge and the last month on its right, and
    // the curves do not collapse (many distinct x positions).
    for (const double years : {1.0, 30.0, 32767.0 / 12.0}) {
        const auto [equity, balance] = scheduleTexts(years, 6.0);
        const Ops ops = loanGraphOps(equity, balance, Money::fromWhole(100000));
        std::vector<DrawingLine> curves = linesOf(ops);
        curves.erase(curves.begin(), curves.begin() + 4); // the frame
        curves.resize(curves.size() - 2); // the legend
        ASSERT_EQ(curves.size(), 2 * (equity.size() - 1)) << years;
        // One polyline a curve, a point for every month.
        const auto polylines = curvesOf(ops);
        ASSERT_EQ(polylines.size(), 2u) << years;
        EXPECT_EQ(polylines[0].points.size(), equity.size()) << years;
        EXPECT_EQ(polylines[1].points.size(), equity.size()) << years;
        std::set<int> xs;
        for (const DrawingLine& l : curves) {
            for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
                EXPECT_GE(x, kGraphLeft) << years;
                EXPECT_LE(x, kGraphRight) << years;
                EXPECT_GE(y, kGraphTop) << years;
                EXPECT_LE(y, kGraphAxis) << years;
                xs.insert(x);
            }
        }
        EXPECT_EQ(curves.front().x1, kGraphLeft) << years;
        EXPECT_EQ(curves.back().x2, kGraphRight) << years;
        EXPECT_GE(xs.size(), std::min<std::size_t>(equity.size(), 6001)) << years;
        // The mark's month lies under the point where the balance first drops
        // below the equity.
        const auto texts = textsOf(ops);
        const auto ebp = std::find_if(texts.begin(), texts.end(), [](const DrawingText& t) { return t.text == "ebp"; });
        ASSERT_NE(ebp, texts.end()) << years;
        const DrawingText month = *(ebp + 1);
        const auto k = static_cast<std::size_t>(std::stoi(month.text)) - 1;
        EXPECT_LT(leadingNumber(balance[k]), leadingNumber(equity[k])) << years;
        if (k > 0) {
            EXPECT_GE(leadingNumber(balance[k - 1]), leadingNumber(equity[k - 1])) << years;
        }
        // The month is centred under the point, the mark beside it within the frame.
        const int point = polylines[1].points[k].x;
        EXPECT_EQ(month.x + loanGraphTextWidth(month.text) / 2, point) << years;
        EXPECT_LE(ebp->x, point) << years;
        EXPECT_LE(ebp->x + loanGraphTextWidth("ebp"), kGraphRight) << years;
    }
}

TEST(LoanGraph, AmountsAboveTheMaximumRaiseTheTop)
{
    // An equity of 150 against a maximum of 100: the top stands for 150.
    const Ops ops = loanGraphOps({"0", "150"}, {"100", "0"}, Money::fromWhole(100));
    const auto lines = linesOf(ops);
    EXPECT_EQ(lines[4], (DrawingLine{1000, 4000, 7000, 1000, kEquityColor}));
    EXPECT_EQ(lines[5], (DrawingLine{1000, 2000, 7000, 4000, kBalanceColor}));
    // The scale runs in steps of 50 to 150, whose place the top stands for.
    EXPECT_EQ(textsOf(ops)[5].text, "$150"); // after "ebp", "2", "$0", "$50", "$100"
}

TEST(LoanGraph, SingleRowIsAPointOnTheLeftEdge)
{
    // The loan window's empty row before any calculation reads as 0 and 0.
    const Ops expected =
        join({kFrame,
              {DrawingPolyline{{{1000, 4000}}, kEquityColor}, DrawingPolyline{{{1000, 4000}}, kBalanceColor}},
              amountLabels(kLoanLabels),
              axisAndTitle("1", "1")});
    EXPECT_EQ(loanGraphOps({""}, {""}, Money::fromWhole(100000)), expected);
}

TEST(LoanGraph, NothingToScaleDrawsFrameAndLabelsOnly)
{
    // No rows (count 0) or a maximum of 0: no step or height to divide by.
    EXPECT_EQ(loanGraphOps({}, {}, Money::fromWhole(100000)),
              join({kFrame, amountLabels(kLoanLabels), axisAndTitle("0", "0")}));
    EXPECT_EQ(loanGraphOps(kEquity, kBalance, Money()), join({kFrame, amountLabels({"$0"}), axisAndTitle("1", "12")}));
}

TEST(LoanGraph, CurveLabelsOnlyWhenCountIsAMultipleOfThree)
{
    struct Case {
        std::size_t count;
        bool labelled;
    };
    for (const Case c : {Case{31, false}, Case{30, true}, Case{32, false}, Case{2, false}, Case{3, true}}) {
        Texts equity;
        Texts balance;
        for (std::size_t k = 0; k < c.count; ++k) {
            equity.push_back(std::to_string(k * 1000));
            balance.push_back(std::to_string(100000 - k * 1000));
        }
        const Ops ops = loanGraphOps(equity, balance, Money::fromWhole(100000));
        EXPECT_EQ(hasText(ops, "S(t)"), c.labelled) << c.count;
        EXPECT_EQ(hasText(ops, "U(t)"), c.labelled) << c.count;
        EXPECT_EQ(linesOf(ops).size(), 4 + 2 * (c.count - 1) + 2) << c.count;
    }
}

TEST(LoanGraph, ThirtyOneMonthStepAndAmountLabels)
{
    // 31 months: month 31 on the right edge; an amount scale with fractions.
    const Texts equity(31, "1");
    const Ops ops = loanGraphOps(equity, equity, Money::fromCount(12345)); // 1.2345
    const auto lines = linesOf(ops);
    EXPECT_EQ(lines[lines.size() - 3].x2, 7000);
    const auto texts = textsOf(ops);
    // The scale of 1.2345 runs in round steps of 0.5 to 1.5.
    const Texts labels{"$0", "$0.5", "$1", "$1.5"};
    for (std::size_t j = 0; j < labels.size(); ++j)
        EXPECT_EQ(texts[j].text, labels[j]);
}

TEST(LoanGraph, BalanceNeverBelowEquityLeavesNoMark)
{
    const Ops ops = loanGraphOps({"0", "10", "20"}, {"100", "90", "80"}, Money::fromWhole(100));
    EXPECT_FALSE(hasText(ops, "ebp"));
    // Equal is not below.
    EXPECT_FALSE(hasText(loanGraphOps({"0", "50"}, {"100", "50"}, Money::fromWhole(100)), "ebp"));
}

TEST(LoanGraph, TextsAreReadByTheirLeadingNumber)
{
    // "1,000" reads 1, "abc" 0; the shorter list reads empty past its end.
    const Ops ops = loanGraphOps({"0", "1,000", "abc"}, {"100"}, Money::fromWhole(100));
    const auto lines = linesOf(ops);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4], (DrawingLine{1000, 4000, 4000, 3970, kEquityColor}));
    EXPECT_EQ(lines[5], (DrawingLine{4000, 3970, 7000, 4000, kEquityColor}));
    EXPECT_EQ(lines[6], (DrawingLine{1000, 1000, 4000, 4000, kBalanceColor}));
    // Index 1 is count / 3 and the first where the balance (0) is below the
    // equity (1): the mark hangs 400 above the balance curve, month 2 below.
    const auto texts = textsOf(ops);
    EXPECT_EQ(texts[0], (DrawingText{4000, 3970, "S(t)", kEquityColor}));
    EXPECT_EQ(texts[1], (DrawingText{4000, 3800, "U(t)", kBalanceColor}));
    EXPECT_EQ(texts[2], (DrawingText{4000, 3600, "ebp"}));
    EXPECT_EQ(texts[3], (DrawingText{3950, 4100, "2"}));
}

TEST(LoanGraph, HugeAmountsStayWithinIntegerCoordinates)
{
    // A tiny maximum and amounts near the double range below it: held, never inf.
    const Ops ops = loanGraphOps({"0", "-1e308"}, {"-1e308", "0"}, Money::fromCount(1));
    const auto lines = linesOf(ops);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], (DrawingLine{1000, 4000, 7000, 16777216, kEquityColor}));
    EXPECT_EQ(lines[5], (DrawingLine{1000, 16777216, 7000, 4000, kBalanceColor}));
    // A negative maximum turns the scale over; the labels keep their sign.
    const auto texts = textsOf(loanGraphOps({}, {}, Money::fromWhole(-500)));
    EXPECT_EQ(texts[0].text, "$0");
    EXPECT_EQ(texts[5].text, "-$500");
}

} // namespace
} // namespace tv
