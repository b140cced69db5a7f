#include <gtest/gtest.h>

#include "benefitcost/BenefitCost.h"
#include "core/ArithmeticError.h"

namespace tv {
namespace {

BCAlternative alt(const char* name, double benefits, double costs)
{
    return {name, Money::fromDouble(costs), Money::fromDouble(benefits)};
}

using Row = std::vector<std::string>;

std::vector<Row> texts(const std::vector<BCResultRow>& rows)
{
    std::vector<Row> out;
    for (const auto& r : rows)
        out.push_back({r.name, r.benefits, r.costs, r.ratio, r.result});
    return out;
}

struct Case {
    const char* what;
    std::vector<BCAlternative> alternatives;
    std::vector<Row> expected;
    const char* choice; // the last row's Result, as benefitCostChoiceText gives it
};

class BenefitCostCases : public ::testing::TestWithParam<Case> { };

TEST_P(BenefitCostCases, GridRowsAndChoice)
{
    const Case& c = GetParam();
    const BCEvaluation evaluation = evaluateBenefitCost(c.alternatives);
    EXPECT_EQ(texts(evaluation.rows), c.expected) << c.what;
    EXPECT_EQ(benefitCostChoiceText(c.alternatives, evaluation), c.choice) << c.what;
    if (!evaluation.rows.empty()) {
        EXPECT_EQ(evaluation.rows.back().result, c.choice) << c.what << ": the last row names the choice";
    }
}

// Hand calculations: a ratio is benefits / costs; against "Do nothing" (no
// benefits, no costs) the differences are the alternative's own figures and an
// alternative is kept from a ratio of 1 up; against a kept alternative the
// newer, dearer one needs an incremental ratio above 1.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, BenefitCostCases,
    ::testing::Values(
        // 50/100 = 0.50 < 1 and 60/200 = 0.30 < 1: neither beats doing nothing.
        // (Comparing B with A instead, 10/100 = 0.10, used to end "Keep A".)
        Case{"no alternative pays for itself: do nothing",
             {alt("A", 50, 100), alt("B", 60, 200)},
             {{"A", "50", "100", "0.50", ""},
              {"A - Do nothing", "50", "100", "0.50", "Do nothing"},
              {"B", "60", "200", "0.30", ""},
              {"B - Do nothing", "60", "200", "0.30", "Do nothing"}},
             "Do nothing"},
        Case{"no alternative", {}, {}, "Do nothing"},
        // 150/100 = 1.50 >= 1.
        Case{"one alternative",
             {alt("A", 150, 100)},
             {{"A", "150", "100", "1.50", ""}, {"A - Do nothing", "150", "100", "1.50", "Keep A"}},
             "Keep A"},
        // 100/100 = 1: a tie keeps the cheaper, here doing nothing.
        Case{"an own ratio of exactly 1 does not pay",
             {alt("A", 100, 100)},
             {{"A", "100", "100", "1.00", ""}, {"A - Do nothing", "100", "100", "1.00", "Do nothing"}},
             "Do nothing"},
        // 100004/100000 = 1.00004, 1.0000 to four decimals, a tie; 100006/100000
        // = 1.0001.
        Case{"own ratios are compared to four decimals",
             {alt("A", 100004, 100000), alt("B", 100006, 100000)},
             {{"A", "100004", "100000", "1.00", ""},
              {"A - Do nothing", "100004", "100000", "1.00", "Do nothing"},
              {"B", "100006", "100000", "1.00", ""},
              {"B - Do nothing", "100006", "100000", "1.00", "Keep B"}},
             "Keep B"},
        // A: 0.50, dropped. B: 150/100 = 1.50, kept. C - B: 110/100 = 1.10 > 1.
        Case{"a later alternative is kept once one pays, then compared incrementally",
             {alt("A", 50, 100), alt("B", 150, 100), alt("C", 260, 200)},
             {{"A", "50", "100", "0.50", ""},
              {"A - Do nothing", "50", "100", "0.50", "Do nothing"},
              {"B", "150", "100", "1.50", ""},
              {"B - Do nothing", "150", "100", "1.50", "Keep B"},
              {"C", "260", "200", "1.30", ""},
              {"C - B", "110", "100", "1.10", "Keep C"}},
             "Keep C"},
        // A: 100/150 = 0.67 < 1, dropped; B: 120/100 = 1.20, kept (it used to
        // be kept through B - A, 20/-50).
        Case{"a first alternative below 1 is not the baseline",
             {alt("A", 100, 150), alt("B", 120, 100)},
             {{"A", "100", "150", "0.67", ""},
              {"A - Do nothing", "100", "150", "0.67", "Do nothing"},
              {"B", "120", "100", "1.20", ""},
              {"B - Do nothing", "120", "100", "1.20", "Keep B"}},
             "Keep B"},
        // B - A: 50/50 = 1.00, not above 1: the cheaper A stays.
        Case{"an incremental ratio of exactly 1 keeps the kept one",
             {alt("A", 150, 100), alt("B", 200, 150)},
             {{"A", "150", "100", "1.50", ""},
              {"A - Do nothing", "150", "100", "1.50", "Keep A"},
              {"B", "200", "150", "1.33", ""},
              {"B - A", "50", "50", "1.00", "Keep A"}},
             "Keep A"},
        // B - A: -50/-50 = 1.00: A's extra cost does not pay, the cheaper B is kept.
        Case{"a cheaper newer one at exactly 1 is kept",
             {alt("A", 200, 150), alt("B", 150, 100)},
             {{"A", "200", "150", "1.33", ""},
              {"A - Do nothing", "200", "150", "1.33", "Keep A"},
              {"B", "150", "100", "1.50", ""},
              {"B - A", "-50", "-50", "1.00", "Keep B"}},
             "Keep B"},
        // B - A: 60/50 = 1.20 > 1; C - B: 5/50 = 0.10.
        Case{"a ratio above 1 switches, and the next one is compared with the new one",
             {alt("A", 150, 100), alt("B", 210, 150), alt("C", 215, 200)},
             {{"A", "150", "100", "1.50", ""},
              {"A - Do nothing", "150", "100", "1.50", "Keep A"},
              {"B", "210", "150", "1.40", ""},
              {"B - A", "60", "50", "1.20", "Keep B"},
              {"C", "215", "200", "1.08", ""},
              {"C - B", "5", "50", "0.10", "Keep B"}},
             "Keep B"},
        // B - A: -80/-50 = 1.60: A's extra 50 of cost buys 80.
        Case{"a cheaper newer one: the dearer stays when its extra cost pays",
             {alt("A", 200, 150), alt("B", 120, 100)},
             {{"A", "200", "150", "1.33", ""},
              {"A - Do nothing", "200", "150", "1.33", "Keep A"},
              {"B", "120", "100", "1.20", ""},
              {"B - A", "-80", "-50", "1.60", "Keep A"}},
             "Keep A"},
        // B - A: -20/-50 = 0.40: A's extra 50 of cost buys only 20.
        Case{"a cheaper newer one: the cheaper is kept when the extra cost does not pay",
             {alt("A", 200, 150), alt("B", 180, 100)},
             {{"A", "200", "150", "1.33", ""},
              {"A - Do nothing", "200", "150", "1.33", "Keep A"},
              {"B", "180", "100", "1.80", ""},
              {"B - A", "-20", "-50", "0.40", "Keep B"}},
             "Keep B"},
        // 100004/100000 = 1.00004 -> 1.0000; 100006/100000 -> 1.0001.
        Case{"1.00004 rounds to 1 and keeps",
             {alt("A", 200000, 100000), alt("B", 300004, 200000)},
             {{"A", "200000", "100000", "2.00", ""},
              {"A - Do nothing", "200000", "100000", "2.00", "Keep A"},
              {"B", "300004", "200000", "1.50", ""},
              {"B - A", "100004", "100000", "1.00", "Keep A"}},
             "Keep A"},
        Case{"1.00006 rounds to 1.0001 and switches",
             {alt("A", 200000, 100000), alt("B", 300006, 200000)},
             {{"A", "200000", "100000", "2.00", ""},
              {"A - Do nothing", "200000", "100000", "2.00", "Keep A"},
              {"B", "300006", "200000", "1.50", ""},
              {"B - A", "100006", "100000", "1.00", "Keep B"}},
             "Keep B"},
        Case{"equal costs: larger benefits kept, no ratio",
             {alt("A", 100, 50), alt("B", 120, 50), alt("C", 120, 50)},
             {{"A", "100", "50", "2.00", ""},
              {"A - Do nothing", "100", "50", "2.00", "Keep A"},
              {"B", "120", "50", "2.40", ""},
              {"B - A", "20", "0", "", "Keep B"},
              {"C", "120", "50", "2.40", ""},
              {"C - B", "0", "0", "", "Keep B"}},
             "Keep B"},
        // Costs of 0: benefits for nothing beat doing nothing, no benefits do not.
        Case{"own costs of 0 give no ratio",
             {alt("A", 0, 0), alt("B", 150, 0)},
             {{"A", "0", "0", "n/a", ""},
              {"A - Do nothing", "0", "0", "", "Do nothing"},
              {"B", "150", "0", "n/a", ""},
              {"B - Do nothing", "150", "0", "", "Keep B"}},
             "Keep B"},
        // -10/100 < 0: costs that bring a loss.
        Case{"negative benefits never beat doing nothing",
             {alt("A", -10, 100)},
             {{"A", "-10", "100", "-0.10", ""}, {"A - Do nothing", "-10", "100", "-0.10", "Do nothing"}},
             "Do nothing"},
        // Doing nothing costs 100 more than A and brings 50 more: 50/100 = 0.50,
        // so the extra cost of doing nothing does not pay.
        Case{"negative costs: saving more than the benefits lost is kept",
             {alt("A", -50, -100)},
             {{"A", "-50", "-100", "0.50", ""}, {"A - Do nothing", "-50", "-100", "0.50", "Keep A"}},
             "Keep A"},
        // B - A: 100000000000000 / 0.0001 = 1e18, beyond the amounts.
        Case{"an incremental ratio beyond the Money range shows n/a but still decides",
             {alt("A", 0.0002, 0.0001),
              BCAlternative{"B", Money::fromDouble(0.0002), Money::fromCount(1000000000000000002)}},
             {{"A", "0.0002", "0.0001", "2.00", ""},
              {"A - Do nothing", "0.0002", "0.0001", "2.00", "Keep A"},
              {"B", "100000000000000.0002", "0.0002", "500000000000000000.00", ""},
              {"B - A", "100000000000000", "0.0001", kNoRatio, "Keep B"}},
             "Keep B"}));

TEST(BenefitCost, DifferenceBeyondMoneyRangeIsReported)
{
    // A saves 9e14 of costs for a benefit of 1 and is kept; B's costs then
    // differ from A's by 1.8e15, beyond the amounts.
    const std::vector<BCAlternative> alternatives{{"A", Money::fromWhole(-900000000000000), Money::fromWhole(1)},
                                                  {"B", Money::fromWhole(900000000000000), Money::fromWhole(1)}};
    EXPECT_THROW((void)evaluateBenefitCost(alternatives), ArithmeticError);
}

} // namespace
} // namespace tv
