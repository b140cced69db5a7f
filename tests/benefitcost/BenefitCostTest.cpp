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
};

class BenefitCostCases : public ::testing::TestWithParam<Case> {};

TEST_P(BenefitCostCases, GridRows)
{
    EXPECT_EQ(texts(evaluateBenefitCost(GetParam().alternatives)), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Evaluation, BenefitCostCases,
    ::testing::Values(
        Case{"no alternative", {}, {}},
        Case{"one alternative", {alt("A", 150, 100)}, {{"A", "150", "100", "1.50", ""}}},
        Case{"a ratio of exactly 1 keeps the kept one",
             {alt("A", 150, 100), alt("B", 200, 150)},
             {{"A", "150", "100", "1.50", ""}, {"B", "200", "150", "1.33", ""}, {"B - A", "50", "50", "1.00", "Keep A"}}},
        Case{"a ratio above 1 switches, and the next one is compared with the new one",
             {alt("A", 150, 100), alt("B", 210, 150), alt("C", 215, 200)},
             {{"A", "150", "100", "1.50", ""},
              {"B", "210", "150", "1.40", ""},
              {"B - A", "60", "50", "1.20", "Keep B"},
              {"C", "215", "200", "1.08", ""},
              {"C - B", "5", "50", "0.10", "Keep B"}}},
        Case{"a cheaper newer one: the dearer stays when its extra cost pays",
             {alt("A", 200, 150), alt("B", 120, 100)},
             {{"A", "200", "150", "1.33", ""}, {"B", "120", "100", "1.20", ""}, {"B - A", "-80", "-50", "1.60", "Keep A"}}},
        Case{"a cheaper newer one: the cheaper is kept when the extra cost does not pay",
             {alt("A", 200, 150), alt("B", 180, 100)},
             {{"A", "200", "150", "1.33", ""}, {"B", "180", "100", "1.80", ""}, {"B - A", "-20", "-50", "0.40", "Keep B"}}},
        Case{"a cheaper newer one with more benefits is kept",
             {alt("A", 100, 150), alt("B", 120, 100)},
             {{"A", "100", "150", "0.67", ""}, {"B", "120", "100", "1.20", ""}, {"B - A", "20", "-50", "-0.40", "Keep B"}}},
        Case{"1.00004 rounds to 1 and keeps",
             {alt("A", 100000, 100000), alt("B", 200004, 200000)},
             {{"A", "100000", "100000", "1.00", ""},
              {"B", "200004", "200000", "1.00", ""},
              {"B - A", "100004", "100000", "1.00", "Keep A"}}},
        Case{"1.00006 rounds to 1.0001 and switches",
             {alt("A", 100000, 100000), alt("B", 200006, 200000)},
             {{"A", "100000", "100000", "1.00", ""},
              {"B", "200006", "200000", "1.00", ""},
              {"B - A", "100006", "100000", "1.00", "Keep B"}}},
        Case{"equal costs: larger benefits kept, no ratio",
             {alt("A", 100, 50), alt("B", 120, 50), alt("C", 120, 50)},
             {{"A", "100", "50", "2.00", ""},
              {"B", "120", "50", "2.40", ""},
              {"B - A", "20", "0", "", "Keep B"},
              {"C", "120", "50", "2.40", ""},
              {"C - B", "0", "0", "", "Keep B"}}},
        Case{"own costs of 0 give no ratio",
             {alt("A", 150, 0)},
             {{"A", "150", "0", "n/a", ""}}},
        Case{"an incremental ratio beyond the Money range shows n/a but still decides",
             {alt("A", 0, 0.0001), alt("B", 100000000000000.0, 0.0002)},
             {{"A", "0", "0.0001", "0.00", ""},
              {"B", "100000000000000", "0.0002", "500000000000000000.00", ""},
              {"B - A", "100000000000000", "0.0001", kNoRatio, "Keep B"}}}));

TEST(BenefitCost, DifferenceBeyondMoneyRangeIsReported)
{
    const std::vector<BCAlternative> alternatives{
        {"A", Money::fromWhole(1), Money::fromWhole(-900000000000000)},
        {"B", Money::fromWhole(1), Money::fromWhole(900000000000000)}};
    EXPECT_THROW(evaluateBenefitCost(alternatives), ArithmeticError);
}

} // namespace
} // namespace tv
