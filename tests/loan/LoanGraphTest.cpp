#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "loan/LoanGraph.h"

namespace tv {
namespace {

using Texts = std::vector<std::string>;
using Ops = std::vector<GraphOp>;

// The S(t) and U(t) cells of the 100000 / 12 % / 1 year schedule.
const Texts kEquity{"7884.88",  "15848.61", "23891.97", "32015.77", "40220.81", "48507.89",
                    "56877.85", "65331.51", "73869.70", "82493.28", "91203.09", "100000.00"};
const Texts kBalance{"92115.12", "84151.39", "76108.03", "67984.23", "59779.19", "51492.11",
                     "43122.15", "34668.49", "26130.30", "17506.72", "8796.91",  "0.00"};

const Ops kFrame{GraphLine{1000, 4000, 7000, 4000}, GraphLine{1000, 1000, 7000, 1000},
                 GraphLine{7000, 1000, 7000, 4000}, GraphLine{1000, 1000, 1000, 4000}};

Ops amountLabels(const Texts& labels)
{
    Ops ops;
    for (int j = 0; j < 6; ++j)
        ops.push_back(GraphText{100, 4000 - 600 * j, labels[static_cast<std::size_t>(j)]});
    return ops;
}

Ops axisAndTitle(const std::string& count)
{
    return {GraphText{1000, 4100, "0"}, GraphText{7000, 4100, count}, GraphText{4000, 4300, "Months"},
            GraphText{1000, 100, "Plot of Unpaid Balance and Cumulative Equity"}};
}

Ops join(std::initializer_list<Ops> parts)
{
    Ops all;
    for (const Ops& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<GraphText> textsOf(const Ops& ops)
{
    std::vector<GraphText> texts;
    for (const GraphOp& op : ops)
        if (const auto* t = std::get_if<GraphText>(&op))
            texts.push_back(*t);
    return texts;
}

std::vector<GraphLine> linesOf(const Ops& ops)
{
    std::vector<GraphLine> lines;
    for (const GraphOp& op : ops)
        if (const auto* l = std::get_if<GraphLine>(&op))
            lines.push_back(*l);
    return lines;
}

bool hasText(const Ops& ops, const std::string& text)
{
    for (const GraphText& t : textsOf(ops))
        if (t.text == text)
            return true;
    return false;
}

const Texts kLoanLabels{"$0", "$20000", "$40000", "$60000", "$80000", "$100000"};

TEST(LoanGraph, TwelveMonthLoan)
{
    // y = 4000 - v / 100000 * 3000, to the nearest twip; xStep = 6000 / 12 = 500.
    const Ops curves{
        GraphLine{1000, 3763, 1500, 3525}, GraphLine{1000, 1237, 1500, 1475},
        GraphLine{1500, 3525, 2000, 3283}, GraphLine{1500, 1475, 2000, 1717},
        GraphLine{2000, 3283, 2500, 3040}, GraphLine{2000, 1717, 2500, 1960},
        // index 4 = 12 / 3: the labels at the segments' ends, "U(t)" 200 higher
        GraphLine{2500, 3040, 3000, 2793}, GraphText{3000, 2793, "S(t)"},
        GraphLine{2500, 1960, 3000, 2207}, GraphText{3000, 2007, "U(t)"},
        GraphLine{3000, 2793, 3500, 2545}, GraphLine{3000, 2207, 3500, 2455},
        // index 6: 43122.15 below 56877.85 for the first time
        GraphLine{3500, 2545, 4000, 2294}, GraphLine{3500, 2455, 4000, 2706},
        GraphText{4000, 2306, "ebp"}, GraphText{4000, 4100, "6"},
        GraphLine{4000, 2294, 4500, 2040}, GraphLine{4000, 2706, 4500, 2960},
        GraphLine{4500, 2040, 5000, 1784}, GraphLine{4500, 2960, 5000, 3216},
        GraphLine{5000, 1784, 5500, 1525}, GraphLine{5000, 3216, 5500, 3475},
        GraphLine{5500, 1525, 6000, 1264}, GraphLine{5500, 3475, 6000, 3736},
        GraphLine{6000, 1264, 6500, 1000}, GraphLine{6000, 3736, 6500, 4000},
    };
    const Ops expected = join({kFrame, curves, amountLabels(kLoanLabels), axisAndTitle("12")});
    EXPECT_EQ(loanGraphOps(kEquity, kBalance, Money::fromWhole(100000)), expected);
}

TEST(LoanGraph, SingleEmptyRowDrawsNoCurve)
{
    const Ops expected = join({kFrame, amountLabels(kLoanLabels), axisAndTitle("1")});
    EXPECT_EQ(loanGraphOps({""}, {""}, Money::fromWhole(100000)), expected);
}

TEST(LoanGraph, NothingToScaleDrawsFrameAndLabelsOnly)
{
    // No rows (count 0) or a maximum of 0: no step or height to divide by.
    EXPECT_EQ(loanGraphOps({}, {}, Money::fromWhole(100000)),
              join({kFrame, amountLabels(kLoanLabels), axisAndTitle("0")}));
    EXPECT_EQ(loanGraphOps(kEquity, kBalance, Money()),
              join({kFrame, amountLabels({"$0", "$0", "$0", "$0", "$0", "$0"}), axisAndTitle("12")}));
}

TEST(LoanGraph, CurveLabelsOnlyWhenCountIsAMultipleOfThree)
{
    struct Case { std::size_t count; bool labelled; };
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
        EXPECT_EQ(linesOf(ops).size(), 4 + 2 * (c.count - 1)) << c.count;
    }
}

TEST(LoanGraph, ThirtyOneMonthStepAndAmountLabels)
{
    // xStep = 6000 / 31 = 193.5..., 194; an amount scale with fractions.
    const Texts equity(31, "1");
    const Ops ops = loanGraphOps(equity, equity, Money::fromCount(12345));   // 1.2345
    const auto lines = linesOf(ops);
    EXPECT_EQ(lines.back().x2, 1000 + 194 * 30);
    const auto texts = textsOf(ops);
    const Texts labels{"$0", "$0.2469", "$0.4938", "$0.7407", "$0.9876", "$1.2345"};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(texts[static_cast<std::size_t>(j)].text, labels[static_cast<std::size_t>(j)]);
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
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], (GraphLine{1000, 4000, 3000, 3970}));
    EXPECT_EQ(lines[5], (GraphLine{1000, 1000, 3000, 4000}));
    EXPECT_EQ(lines[6], (GraphLine{3000, 3970, 5000, 4000}));
    // Index 1 is count / 3 and the first where the balance (0) is below the
    // equity (1): the mark still hangs 400 above the balance segment's end.
    const auto texts = textsOf(ops);
    EXPECT_EQ(texts[0], (GraphText{3000, 3970, "S(t)"}));
    EXPECT_EQ(texts[1], (GraphText{3000, 3800, "U(t)"}));
    EXPECT_EQ(texts[2], (GraphText{3000, 3600, "ebp"}));
    EXPECT_EQ(texts[3], (GraphText{3000, 4100, "1"}));
}

TEST(LoanGraph, HugeAmountsStayWithinIntegerCoordinates)
{
    // A tiny maximum and an amount near the double range: held, never inf.
    const Ops ops = loanGraphOps({"0", "1e308"}, {"-1e308", "0"}, Money::fromCount(1));
    const auto lines = linesOf(ops);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], (GraphLine{1000, 4000, 4000, -16777216}));
    EXPECT_EQ(lines[5], (GraphLine{1000, 16777216, 4000, 4000}));
    // A negative maximum turns the scale over; the labels keep their sign.
    const auto texts = textsOf(loanGraphOps({}, {}, Money::fromWhole(-500)));
    EXPECT_EQ(texts[0].text, "$0");
    EXPECT_EQ(texts[5].text, "$-500");
}

} // namespace
} // namespace tv
