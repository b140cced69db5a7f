#include "evaluation/Alternatives.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/Tolerance.h"
#include "evaluation/EvaluationTexts.h"
#include "evaluation/IncrementalEvaluation.h"
#include "evaluation/Screening.h"

namespace tv {
namespace {

Alternative alternative(const std::string& name, const std::vector<double>& flows)
{
    std::vector<std::string> entries;
    for (const double f : flows)
        entries.push_back(formatDouble(f));
    return makeAlternative(name, entries, 0);
}

std::vector<Alternative> screened(std::vector<Alternative> alternatives, const std::string& marr)
{
    const Screening s = screenAlternatives(alternatives, marr);
    EXPECT_EQ(s.outcome, Screening::Outcome::Done);
    applyScreening(alternatives, s);
    return alternatives;
}

// A screening with the texts the window shows for it.
struct Screened : Screening, ScreeningTexts { };

Screened screen(const std::vector<Alternative>& alternatives, std::string_view marr)
{
    const Screening s = screenAlternatives(alternatives, marr);
    return {s, screeningTexts(alternatives, s)};
}

std::vector<bool> retained(const Screening& s)
{
    std::vector<bool> out;
    for (const ScreenedAlternative& r : s.results)
        out.push_back(r.retain);
    return out;
}

// An evaluation with the texts the window shows for it.
struct Evaluated : Evaluation, EvaluationTexts {
    ScreeningTexts screened;

    std::string cellText(int period, int column) const { return incrementCellText(*this, period, column); }
    std::string rowText(int period) const { return incrementRowText(*this, period); }
};

Evaluated evaluate(const std::vector<Alternative>& alternatives, std::string_view marr)
{
    const Evaluation e = evaluateAlternatives(alternatives, marr);
    return {e, evaluationTexts(alternatives, e), screeningTexts(alternatives, e.screening)};
}

const std::vector<double> kA{-1000, 300, 300, 300, 500};
const std::vector<double> kB{-2000, 700, 700, 700, 900};

// ---- Set Cash Flow >> ---------------------------------------------------------

struct ValuesCase {
    const char* initial;
    const char* annual;
    const char* salvage;
    const char* life;
    std::vector<double> expected;
};

TEST(CashFlowsFromValues, BuildsLifePlusOneEntries)
{
    const std::vector<ValuesCase> cases = {
        {"-1000", "300", "200", "4", {-1000, 300, 300, 300, 500}},
        {"-1000", "300", "200", "0", {-1000}},
        {"-1000", "300", "200", "1", {-1000, 500}},
        {"-1000", "300", "200", "2.5", {-1000, 300, 300, 500}}, // 3.5 rounds to 4 entries
        {"-1000", "300", "200", "1.5", {-1000, 500}}, // 2.5 rounds to 2 entries
        {"-1000", "300", "200", "-0.5", {}},
        {"-1000", "300", "200", "-7", {}},
        {" 5e2 ", "-1.5", "0", "2", {500, -1.5, -1.5}},
    };
    for (const ValuesCase& c : cases) {
        const auto flows = cashFlowsFromValues(c.initial, c.annual, c.salvage, c.life);
        ASSERT_TRUE(flows.has_value()) << c.life;
        EXPECT_EQ(*flows, c.expected) << c.life;
    }
}

TEST(CashFlowsFromValues, NotANumberGivesNothing)
{
    EXPECT_FALSE(cashFlowsFromValues("", "300", "200", "4"));
    EXPECT_FALSE(cashFlowsFromValues("-1000", "x", "200", "4"));
    EXPECT_FALSE(cashFlowsFromValues("-1000", "300", "1,000", "4"));
    EXPECT_FALSE(cashFlowsFromValues("-1000", "300", "200", "four"));
}

TEST(CashFlowsFromValues, RefusesWhatSixteenBitsOrDoublesCannotHold)
{
    EXPECT_EQ(cashFlowsFromValues("1", "1", "1", "32766")->size(), 32767u);
    EXPECT_THROW(cashFlowsFromValues("1", "1", "1", "32767"), ArithmeticError);
    EXPECT_THROW(cashFlowsFromValues("1", "1", "1", "1e9"), ArithmeticError);
    EXPECT_THROW(cashFlowsFromValues("1", "1e308", "1e308", "3"), ArithmeticError);
}

// ---- Add ----------------------------------------------------------------------

TEST(MakeAlternative, TakesTheEntriesAndClosesWithZero)
{
    const Alternative a = makeAlternative("A", {"-1000", " 300 ", "3e2", "300", "500"}, 4);
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.flowCount, 5);
    EXPECT_EQ(a.flows, (std::vector<double>{-1000, 300, 300, 300, 500, 0}));

    const Alternative empty = makeAlternative("   ", {}, 0);
    EXPECT_EQ(empty.flowCount, 0);
    EXPECT_EQ(empty.flows, std::vector<double>{0});
}

TEST(MakeAlternative, ReportsTheFirstEntryThatIsNoNumberAndNeverBuildsHalf)
{
    EXPECT_EQ(firstNonNumericEntry({"1", "2", "x", ""}), 2u);
    EXPECT_EQ(firstNonNumericEntry({"", "2"}), 0u);
    EXPECT_FALSE(firstNonNumericEntry({"1", "-2.5e1"}).has_value());
    EXPECT_THROW(makeAlternative("A", {"-1000", "abc"}, 0), ArithmeticError);
}

TEST(MakeAlternative, SixteenBitCounts)
{
    EXPECT_THROW(makeAlternative("A", std::vector<std::string>(32768, "1"), 0), ArithmeticError);
    EXPECT_EQ(makeAlternative("A", std::vector<std::string>(32767, "1"), 0).flowCount, 32767);
    EXPECT_THROW(makeAlternative("A", {"-1", "2"}, 32767), ArithmeticError);
    EXPECT_NO_THROW(makeAlternative("A", {"-1", "2"}, 32766));
}

// ---- Screening ------------------------------------------------------------------

TEST(Screening, TwoAlternativesAtTenAndFifteenPercent)
{
    const std::vector<Alternative> ab{alternative("A", kA), alternative("B", kB)};

    const Screened at10 = screen(ab, "10");
    ASSERT_EQ(at10.outcome, Screening::Outcome::Done);
    EXPECT_EQ(at10.header, "A             |B             ");
    EXPECT_EQ(at10.rateRow, "13.66\t17.66\t");
    EXPECT_EQ(at10.retainRow, "Retain\tRetain\t");
    EXPECT_EQ(at10.longest, 5);

    const Screened at15 = screen(ab, " 15 ");
    ASSERT_EQ(at15.outcome, Screening::Outcome::Done);
    EXPECT_EQ(at15.retainRow, "Eliminate\tRetain\t");
    EXPECT_EQ(retained(at15), (std::vector<bool>{false, true}));
    EXPECT_NEAR(at15.results.at(0).ratesPercent.at(0), 13.6636, 1e-4);
}

TEST(Screening, AMarrEqualToTheRateRetains)
{
    const std::vector<Alternative> one{alternative("X", {-100, 150})};
    const Screened at50 = screen(one, "50");
    ASSERT_EQ(at50.results.at(0).ratesPercent.at(0), 50.0);
    EXPECT_EQ(at50.retainRow, "Retain\t");
    EXPECT_EQ(screen(one, "50.000001").retainRow, "Eliminate\t");
}

TEST(Screening, RaisingTheMarrTurnsEarlierMarks)
{
    std::vector<Alternative> alternatives = screened({alternative("A", kA), alternative("B", kB)}, "10");
    EXPECT_TRUE(alternatives[0].retain);
    alternatives.push_back(alternative("C", {-500, 200, 200, 200, 200}));
    alternatives = screened(alternatives, "20");
    EXPECT_FALSE(alternatives[0].retain);
    EXPECT_FALSE(alternatives[1].retain);
    EXPECT_TRUE(alternatives[2].retain);
    EXPECT_NEAR(alternatives[2].ratePercent, 21.862, 1e-3);
}

// -100, 200, -100 is -100 (1 - d)^2 with d = 1 / (1 + r): its present worth
// only touches zero at 0 % and is negative at every other rate, so it is
// judged by its present worth and never earns a MARR, not even -5 %.
TEST(Screening, ARateThatOnlyTouchesZeroIsJudgedByPresentWorth)
{
    const std::vector<Alternative> touching{alternative("T", {-100, 200, -100})};
    for (const char* marr : {"-5", "5", "-50"}) {
        const Screened s = screen(touching, marr);
        ASSERT_EQ(s.results.size(), 1u) << marr;
        EXPECT_FALSE(s.results[0].retain) << marr;
        EXPECT_TRUE(s.results[0].byPresentWorth) << marr;
        EXPECT_EQ(s.retainRow, "Eliminate\t") << marr;
    }
    // At 0 % itself the present worth ties with zero, which retains.
    EXPECT_TRUE(screen(touching, "0").results[0].retain);
    const Evaluated e = evaluate(screened(touching, "-5"), "-5");
    EXPECT_FALSE(e.chosen.has_value());
    EXPECT_EQ(e.result, "No alternative earns the MARR");
}

TEST(Screening, Failures)
{
    const std::vector<Alternative> ab{alternative("A", kA), alternative("B", kB)};
    EXPECT_EQ(screenAlternatives(ab, "").outcome, Screening::Outcome::MarrNotNumber);
    EXPECT_EQ(screenAlternatives(ab, "10%").outcome, Screening::Outcome::MarrNotNumber);
    EXPECT_EQ(screenAlternatives({}, "x").outcome, Screening::Outcome::MarrNotNumber);

    const Alternative empty = makeAlternative("E", {}, 0);
    EXPECT_EQ(screenAlternatives({ab[0], empty}, "10").outcome, Screening::Outcome::RateNotFound);
    EXPECT_EQ(screenAlternatives({alternative("P", {100, 200})}, "10").outcome, Screening::Outcome::RateNotFound);

    const Screened none = screen({}, "10");
    EXPECT_EQ(none.outcome, Screening::Outcome::Done);
    EXPECT_EQ(none.header, "");
    EXPECT_EQ(none.longest, 0);
}

TEST(Screening, FlowCellsLeaveShorterAlternativesEmpty)
{
    const std::vector<Alternative> alternatives{alternative("A", {-100, 60, 70}),
                                                alternative("B", {-200, 90, 90, 110})};
    EXPECT_EQ(flowCellText(alternatives, 0, 0), "-100");
    EXPECT_EQ(flowCellText(alternatives, 2, 0), "70");
    EXPECT_EQ(flowCellText(alternatives, 3, 0), "");
    EXPECT_EQ(flowCellText(alternatives, 3, 1), "110");
    EXPECT_EQ(flowCellText(alternatives, 4, 1), "");
    EXPECT_EQ(flowCellText(alternatives, 0, 2), "");
}

// ---- Study period and repeated flows -------------------------------------------

TEST(LeastCommonMultiple, Table)
{
    struct Case {
        std::int16_t life, multiple, expected;
    };
    const Case cases[] = {{4, 1, 4}, {4, 4, 4},       {2, 3, 6},       {3, 2, 6},         {4, 6, 12},
                          {1, 1, 1}, {256, 128, 256}, {181, 181, 181}, {32767, 1, 32767}, {200, 100, 200}};
    for (const Case& c : cases)
        EXPECT_EQ(leastCommonMultiple(c.life, c.multiple), c.expected) << c.life << " " << c.multiple;
}

TEST(LeastCommonMultiple, RefusesBeyondSixteenBits)
{
    EXPECT_THROW(leastCommonMultiple(200, 199), ArithmeticError);
    EXPECT_THROW(leastCommonMultiple(32767, 2), ArithmeticError);
    EXPECT_THROW(leastCommonMultiple(0, 1), ArithmeticError);
}

TEST(RepeatedFlow, CyclesMeetWhereOneEndsAndTheNextBegins)
{
    const Alternative a = alternative("A", {-100, 60, 70});
    const Alternative b = alternative("B", {-200, 90, 90, 110});
    const std::vector<double> expectedA{-100, 60, -30, 60, -30, 60, 70};
    const std::vector<double> expectedB{-200, 90, 90, -90, 90, 90, 110};
    for (int t = 0; t <= 6; ++t) {
        EXPECT_EQ(repeatedFlow(a, t, 6), expectedA[static_cast<std::size_t>(t)]) << t;
        EXPECT_EQ(repeatedFlow(b, t, 6), expectedB[static_cast<std::size_t>(t)]) << t;
    }
    const Alternative once = alternative("O", {-5, 7});
    EXPECT_EQ(repeatedFlow(once, 0, 3), -5);
    EXPECT_EQ(repeatedFlow(once, 1, 3), 2);
    EXPECT_EQ(repeatedFlow(once, 3, 3), 7);
}

// ---- Evaluate -------------------------------------------------------------------

std::vector<std::string> rows(const Evaluated& e)
{
    std::vector<std::string> out;
    for (int t = 0; t < e.rowCount(); ++t)
        out.push_back(e.rowText(t));
    return out;
}

TEST(Evaluate, TwoAlternativesChooseB)
{
    const auto alternatives = screened({alternative("A", kA), alternative("B", kB)}, "10");
    const Evaluated e = evaluate(alternatives, "10");
    ASSERT_EQ(e.outcome, Evaluation::Outcome::Done);
    EXPECT_EQ(e.studyPeriod, 4);
    EXPECT_EQ(e.header, "B to A     ");
    EXPECT_EQ(rows(e), (std::vector<std::string>{"-1000\t", "400\t", "400\t", "400\t", "400\t"}));
    EXPECT_EQ(e.rateRow, "21.86\t");
    EXPECT_EQ(e.decisionRow, "Yes\t");
    EXPECT_EQ(e.result, "Choose Alternative: B");
    EXPECT_EQ(e.cellText(0, 0), "-1000");
}

TEST(Evaluate, AChangedMarrIsScreenedAgain)
{
    // Marked at 10 %, evaluated at 25 %: A (13.66 %) and B (17.66 %) are both
    // below the MARR now, whatever the marks of the last Add say. Before,
    // "Choose Alternative: A" came out.
    const auto alternatives = screened({alternative("A", kA), alternative("B", kB)}, "10");
    const Evaluated e = evaluate(alternatives, "25");
    EXPECT_EQ(e.screened.retainRow, "Eliminate\tEliminate\t");
    EXPECT_EQ(e.header, "");
    EXPECT_EQ(e.rateRow, "");
    EXPECT_EQ(e.result, "No alternative earns the MARR");
    EXPECT_FALSE(e.chosen.has_value());
    EXPECT_EQ(e.presentWorthLine, "Present worth agrees: no alternative earns the MARR");

    // Marked at 25 %, evaluated at 15 %: B is retained again and chosen.
    const Evaluated at15 = evaluate(screened(alternatives, "25"), "15");
    EXPECT_EQ(at15.screened.retainRow, "Eliminate\tRetain\t");
    EXPECT_EQ(at15.result, "Choose Alternative: B");
}

TEST(Evaluate, LivesTwoAndThreeOverSixPeriods)
{
    const auto alternatives = screened({alternative("A", {-100, 60, 70}), alternative("B", {-200, 90, 90, 110})}, "10");
    const Evaluated e = evaluate(alternatives, "10");
    EXPECT_EQ(e.studyPeriod, 6);
    EXPECT_EQ(rows(e), (std::vector<std::string>{"-100\t", "30\t", "120\t", "-150\t", "120\t", "30\t", "40\t"}));
    EXPECT_EQ(e.rateRow, "22.00\t");
    EXPECT_EQ(e.decisionRow, "Yes\t");
    EXPECT_EQ(e.result, "Choose Alternative: B");
}

TEST(Evaluate, ThreeAlternativesCompareWithTheWinnerSoFar)
{
    // B beats A, then C is compared with B (and loses); then with A winning.
    const auto abc =
        screened({alternative("A", kA), alternative("B", kB), alternative("C", {-3000, 1000, 1000, 1000, 1200})}, "10");
    const Evaluated e = evaluate(abc, "10");
    EXPECT_EQ(e.header, "B to A     |C to B     ");
    EXPECT_EQ(e.rowText(0), "-1000\t-1000\t");
    EXPECT_EQ(e.rowText(4), "400\t300\t");
    EXPECT_EQ(e.rateRow, "21.86\t7.71\t");
    EXPECT_EQ(e.decisionRow, "Yes\tNo\t");
    EXPECT_EQ(e.result, "Choose Alternative: B");

    // At 12 % B to A still pays (21.86 %) and C to B not (7.71 %).
    const Evaluated at12 = evaluate(abc, "12");
    EXPECT_EQ(at12.header, "B to A     |C to B     ");
    EXPECT_EQ(at12.decisionRow, "Yes\tNo\t");
    EXPECT_EQ(at12.result, "Choose Alternative: B");
    // At 22 % B to A no longer pays, and C is compared with A.
    const Evaluated at22 =
        evaluate(screened({alternative("A", {-1000, 800, 800}), alternative("B", {-2000, 1400, 1400}),
                           alternative("C", {-1500, 1100, 1100})},
                          "10"),
                 "22");
    EXPECT_EQ(at22.screened.retainRow, "Retain\tRetain\tRetain\t");
    EXPECT_EQ(at22.header, "B to A     |C to A     ");
    EXPECT_EQ(at22.decisionRow, "No\tNo\t");
    EXPECT_EQ(at22.result, "Choose Alternative: A");
}

TEST(Evaluate, OneRetainedGivesNoColumnsAndIsChosen)
{
    const auto alternatives = screened({alternative("A", kA), alternative("B", kB)}, "15");
    const Evaluated e = evaluate(alternatives, "15");
    EXPECT_EQ(e.header, "");
    EXPECT_EQ(e.rowCount(), 5);
    EXPECT_EQ(rows(e), std::vector<std::string>(5, ""));
    EXPECT_EQ(e.rateRow, "");
    EXPECT_EQ(e.decisionRow, "");
    EXPECT_EQ(e.result, "Choose Alternative: B");
    // The screening reads the MARR even when no comparison does.
    EXPECT_EQ(evaluateAlternatives(alternatives, "not a number").outcome, Evaluation::Outcome::MarrNotNumber);
}

TEST(Evaluate, NoneRetainedOrNoneAtAll)
{
    const auto alternatives = screened({alternative("A", kA), alternative("B", kB)}, "30");
    const Evaluated e = evaluate(alternatives, "30");
    EXPECT_EQ(e.result, "No alternative earns the MARR");
    EXPECT_FALSE(e.chosen.has_value());
    EXPECT_EQ(e.studyPeriod, 4);

    const Evaluated nothing = evaluate({}, "10");
    EXPECT_EQ(nothing.result, "No alternative earns the MARR");
    EXPECT_EQ(nothing.studyPeriod, 1);
    EXPECT_EQ(nothing.rowCount(), 2);
}

TEST(Evaluate, EliminatedAlternativesStillSetTheStudyPeriod)
{
    // Lives 2 (retained), 3 (eliminated) and 4 (retained).
    const auto alternatives = screened({alternative("A", {-100, 70, 70}), alternative("B", {-100, 10, 10, 10}),
                                        alternative("C", {-300, 120, 120, 120, 120})},
                                       "10");
    ASSERT_TRUE(alternatives[0].retain);
    ASSERT_FALSE(alternatives[1].retain);
    ASSERT_TRUE(alternatives[2].retain);
    const Evaluated e = evaluate(alternatives, "10");
    EXPECT_EQ(e.studyPeriod, 12);
    EXPECT_EQ(e.rowCount(), 13);
    EXPECT_EQ(e.header, "C to A     ");
    // Period 4: C's cycle ends and restarts (120 - 300); A's too (70 - 100).
    EXPECT_EQ(e.rowText(4), "-150\t");
    EXPECT_EQ(e.rowText(12), "50\t");
}

TEST(Evaluate, ReversedEntryOrderStillChoosesTheBetterAlternative)
{
    // The increment B - A is borrowing-type: A's extra 1000 earns 21.86 %,
    // more than the MARR, so A stays.
    const auto alternatives = screened({alternative("A", kB), alternative("B", kA)}, "10");
    const Evaluated e = evaluate(alternatives, "10");
    EXPECT_EQ(e.header, "B to A     ");
    EXPECT_EQ(rows(e), (std::vector<std::string>{"1000\t", "-400\t", "-400\t", "-400\t", "-400\t"}));
    EXPECT_EQ(e.rateRow, "21.86\t");
    EXPECT_EQ(e.decisionRow, "No\t");
    EXPECT_EQ(e.result, "Choose Alternative: A");

    // Above 21.86 % the cheaper alternative wins even the other way round:
    // (-2000, 1400 x 4) and (-1000, 1000 x 4) both earn far more than 25 %,
    // and the increment (1000, -400 x 4) borrows at 21.86 %.
    const auto rich = screened(
        {alternative("A", {-2000, 1400, 1400, 1400, 1400}), alternative("B", {-1000, 1000, 1000, 1000, 1000})}, "10");
    EXPECT_EQ(evaluate(rich, "10").decisionRow, "No\t");
    const Evaluated at25 = evaluate(rich, "25");
    EXPECT_EQ(at25.screened.retainRow, "Retain\tRetain\t");
    EXPECT_EQ(at25.rateRow, "21.86\t");
    EXPECT_EQ(at25.decisionRow, "Yes\t");
    EXPECT_EQ(at25.result, "Choose Alternative: B");
}

TEST(Evaluate, TiesWithTheMarr)
{
    // Increment (-100, 150): 50 % exactly (A earns 200 %, B 125 %). An
    // investment at the MARR does not pay.
    const auto investment = screened({alternative("A", {-100, 300}), alternative("B", {-200, 450})}, "-10");
    EXPECT_EQ(evaluate(investment, "50").decisionRow, "No\t");
    EXPECT_EQ(evaluate(investment, "49.99").decisionRow, "Yes\t");
    // Borrowing at the MARR does not pay either.
    const auto borrowing = screened({alternative("A", {-200, 450}), alternative("B", {-100, 300})}, "-10");
    EXPECT_EQ(evaluate(borrowing, "50").decisionRow, "No\t");
    EXPECT_EQ(evaluate(borrowing, "50.01").decisionRow, "Yes\t");
}

TEST(Evaluate, WithoutAnIncrementalRateThePresentWorthDecides)
{
    // B is better in every period: the increment (50, 50) has no rate.
    const auto dominated = screened({alternative("A", {-100, 150}), alternative("B", {-50, 200})}, "10");
    const Evaluated e = evaluate(dominated, "10");
    EXPECT_EQ(e.rateRow, "N/A\t");
    EXPECT_EQ(e.decisionRow, "Yes\t");
    EXPECT_EQ(e.result, "Choose Alternative: B");

    // Identical alternatives: nothing to gain, the first stays.
    const auto same = screened({alternative("A", kA), alternative("B", kA)}, "10");
    const Evaluated tie = evaluate(same, "10");
    EXPECT_EQ(tie.rowText(0), "0\t");
    EXPECT_EQ(tie.rateRow, "N/A\t");
    EXPECT_EQ(tie.decisionRow, "No\t");
    EXPECT_EQ(tie.result, "Choose Alternative: A");

    // A MARR of -100 % gives no present worth to decide by.
    EXPECT_THROW(evaluateAlternatives(dominated, "-100"), ArithmeticError);
    // With a rate the comparison needs no present worth.
    const auto ab = screened({alternative("A", kA), alternative("B", kB)}, "10");
    EXPECT_EQ(evaluate(ab, "-150").decisionRow, "Yes\t");
}

TEST(Evaluate, MarrNotANumberWhenAComparisonReadsIt)
{
    const auto alternatives = screened({alternative("A", kA), alternative("B", kB)}, "10");
    EXPECT_EQ(evaluateAlternatives(alternatives, "ten").outcome, Evaluation::Outcome::MarrNotNumber);
    EXPECT_EQ(evaluateAlternatives(alternatives, "").outcome, Evaluation::Outcome::MarrNotNumber);
}

TEST(Evaluate, StudyPeriodBeyondSixteenBitsIsRefused)
{
    auto withLife = [](const std::string& name, int life) {
        std::vector<double> flows(static_cast<std::size_t>(life) + 1, 30.0);
        flows[0] = -100.0;
        return alternative(name, flows);
    };
    const auto alternatives = screened({withLife("A", 200), withLife("B", 199)}, "10");
    EXPECT_THROW(evaluateAlternatives(alternatives, "10"), ArithmeticError);
}

TEST(Evaluate, LongStudyPeriod)
{
    // Lives 181, 179 and 1 give 32399 periods.
    auto withLife = [](const std::string& name, int life, double cost, double annual) {
        std::vector<double> flows(static_cast<std::size_t>(life) + 1, annual);
        flows[0] = cost;
        return alternative(name, flows);
    };
    const auto alternatives =
        screened({withLife("A", 181, -1000, 150), withLife("B", 179, -2000, 280), withLife("C", 1, -10, 13)}, "10");
    const Evaluated e = evaluate(alternatives, "10");
    EXPECT_EQ(e.studyPeriod, 32399);
    EXPECT_EQ(e.comparisons.size(), 2u);
    for (const Comparison& c : e.comparisons) {
        EXPECT_EQ(c.increments.size(), 32400u);
        EXPECT_TRUE(c.ratePercent.has_value());
    }
    EXPECT_EQ(e.rateRow.find("N/A"), std::string::npos);
}

// ---- Ties with the MARR, several rates, PW and AW ----------------------------------

TEST(Screening, RatesWithinRoundingOfTheMarrAreTies)
{
    struct Case {
        const char* what;
        std::vector<double> flows;
        const char* marr;
        const char* retain;
    };
    const Case cases[] = {
        // 1120 / 1000 - 1 is 12 % by hand; the solver gives 11.999999999999988 %,
        // which eliminated the alternative before.
        {"-1000, 1120 at 12", {-1000, 1120}, "12", "Retain\t"},
        // 150 / 100 - 1 = 50 % exactly.
        {"-100, 150 at 50", {-100, 150}, "50", "Retain\t"},
        // Beyond the tie: a rate a millionth of a percent below the MARR.
        {"-100, 150 at 50.000001", {-100, 150}, "50.000001", "Eliminate\t"},
        // (1.1)^2 = 1.21: 10 % from two periods.
        {"-100, 0, 121 at 10", {-100, 0, 121}, "10", "Retain\t"},
        {"-100, 0, 121 at 10.0000001", {-100, 0, 121}, "10.0000001", "Eliminate\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen({alternative("X", c.flows)}, c.marr).retainRow, c.retain) << c.what;
    EXPECT_TRUE(nearlyEqual(11.999999999999988, 12.0));
    EXPECT_FALSE(nearlyEqual(11.9999, 12.0));
    EXPECT_TRUE(nearlyEqual(0.0, 0.0));
}

// One tie rule, whatever the number of rates: a present worth at the MARR that
// is zero within the tie tolerance of the flow's largest amount retains.
TEST(Screening, PresentWorthZeroAtTheMarrRetainsWhateverTheNumberOfRates)
{
    struct Case {
        const char* what;
        std::vector<double> flows;
        const char* marr;
        const char* retain;
    };
    const Case cases[] = {
        // One rate, 10 %, PW 0 at 10 %.
        {"-100, 110 at 10", {-100, 110}, "10", "Retain\t"},
        // Rates 10 % and 20 %: PW at 10 % is 0 but for rounding.
        {"-100, 230, -132 at 10", {-100, 230, -132}, "10", "Retain\t"},
        {"-100, 230, -132 at 20", {-100, 230, -132}, "20", "Retain\t"},
        // Between the rates PW is positive, outside them negative.
        {"-100, 230, -132 at 15", {-100, 230, -132}, "15", "Retain\t"},
        {"-100, 230, -132 at 5", {-100, 230, -132}, "5", "Eliminate\t"},
        {"-100, 230, -132 at 25", {-100, 230, -132}, "25", "Eliminate\t"},
        // Large amounts: the tolerance grows with the flow.
        {"-1e9, 2.3e9, -1.32e9 at 10", {-1e9, 2.3e9, -1.32e9}, "10", "Retain\t"},
        // A present worth just off zero, beyond rounding, is no tie.
        {"-100, 230, -132 at 9.9999", {-100, 230, -132}, "9.9999", "Eliminate\t"},
    };
    for (const Case& c : cases) {
        const ScreeningTexts texts = screen({alternative("X", c.flows)}, c.marr);
        EXPECT_EQ(texts.retainRow, c.retain) << c.what;
    }
}

TEST(Evaluate, IncrementalRatesWithinRoundingOfTheMarrSayNo)
{
    struct Case {
        const char* what;
        std::vector<double> a, b;
        const char* marr;
        const char* decision;
    };
    const Case cases[] = {
        // Increment (-100, 110): 10 % by hand, 10.000000000000009 % from the
        // solver, which said "Yes" before. A earns 100 %, B 55 %.
        {"increment -100, 110 at 10", {-100, 200}, {-200, 310}, "10", "No\t"},
        {"the same at 9.99", {-100, 200}, {-200, 310}, "9.99", "Yes\t"},
        // Increment (-1000, 1120): 12 % by hand.
        {"increment -1000, 1120 at 12", {-1000, 2000}, {-2000, 3120}, "12", "No\t"},
        {"the same at 11.99", {-1000, 2000}, {-2000, 3120}, "11.99", "Yes\t"},
    };
    for (const Case& c : cases) {
        const Evaluated e = evaluate({alternative("A", c.a), alternative("B", c.b)}, c.marr);
        EXPECT_EQ(e.decisionRow, c.decision) << c.what;
    }
}

TEST(Screening, PresentAndAnnualWorthAtTheMarr)
{
    // By hand at 10 %: (P/A, 10 %, 4) = 3.169865, (P/F, 10 %, 4) = 0.683013,
    // (A/P, 10 %, 4) = 0.315471.
    // A: -1000 + 300 x 3.169865 + 200 x 0.683013 = 87.56; x 0.315471 = 27.62.
    // B: -2000 + 700 x 3.169865 + 200 x 0.683013 = 355.51; x 0.315471 = 112.15.
    const Screened s = screen({alternative("A", kA), alternative("B", kB)}, "10");
    EXPECT_EQ(s.presentWorthRow, "87.56\t355.51\t");
    EXPECT_EQ(s.annualWorthRow, "27.62\t112.15\t");
    EXPECT_TRUE(s.notes.empty());
    // At 0 % the worths are the sums, the annual worth the sum over the life.
    const Screened at0 = screen({alternative("A", kA)}, "0");
    EXPECT_EQ(at0.presentWorthRow, "400.00\t");
    EXPECT_EQ(at0.annualWorthRow, "100.00\t");
    // No present worth at -100 %: the cells say so, a single rate still screens.
    const Screened atMinus100 = screen({alternative("A", kA)}, "-100");
    EXPECT_EQ(atMinus100.presentWorthRow, "N/A\t");
    EXPECT_EQ(atMinus100.annualWorthRow, "N/A\t");
    EXPECT_EQ(atMinus100.retainRow, "Retain\t");

    const Evaluated e = evaluate({alternative("A", kA), alternative("B", kB)}, "10");
    EXPECT_EQ(e.result, "Choose Alternative: B");
    EXPECT_EQ(e.presentWorthLine, "Present worth agrees: B");
    ASSERT_EQ(e.studyPresentWorth.size(), 2u);
    EXPECT_NEAR(*e.studyPresentWorth[1], 355.5085, 1e-3); // 2218.9058 + 136.6027 - 2000
}

TEST(Screening, AnnualWorthOverALifeBeyondTheRangeOfTheGrowthFactor)
{
    // 1.05^15000 is past the double range, the worths are not: by hand
    // PW = -1000 + 60 / 0.05 = 200 (the discounted tail is below 1e-300) and
    // AW = 200 x (A/P, 5 %, 15000) = 200 x 0.05 = 10.
    std::vector<double> flows(15001, 60.0);
    flows[0] = -1000.0;
    const Screened s = screen({alternative("Long", flows)}, "5");
    EXPECT_EQ(s.presentWorthRow, "200.00\t");
    EXPECT_EQ(s.annualWorthRow, "10.00\t");
}

TEST(Screening, SeveralRatesOrNoneAreJudgedByPresentWorth)
{
    struct Case {
        const char* what;
        std::vector<double> flows;
        const char* marr;
        const char* rates;
        const char* retain;
        const char* note;
    };
    const char* several = "Alternative X has several rates of return; it is judged by its present worth at the MARR";
    const char* none = "Alternative X has no rate of return; it is judged by its present worth at the MARR";
    const char* touching = "Alternative X has a rate of return at which its present worth only touches zero; it is "
                           "judged by its present worth at the MARR";
    const Case cases[] = {
        // -100 (1 - 1.1 d)(1 - 1.2 d): 10 % and 20 %; by hand the present
        // worth is -100 + 230 / 1.12 - 132 / 1.2544 = +0.13 at 12 %, and
        // -100 + 184 - 84.48 = -0.48 at 25 %.
        {"two rates at 12", {-100, 230, -132}, "12", "10.00 / 20.00", "Retain\t", several},
        {"two rates at 25", {-100, 230, -132}, "25", "10.00 / 20.00", "Eliminate\t", several},
        {"two rates at 5", {-100, 230, -132}, "5", "10.00 / 20.00", "Eliminate\t", several},
        // 250^2 < 4 x 100 x 170: no rate; -100 + 250 d - 170 d^2 < 0 for every d.
        {"no rate, always negative", {-100, 250, -170}, "10", "N/A", "Eliminate\t", none},
        // The same with the signs turned: always positive.
        {"no rate, always positive", {100, -250, 170}, "10", "N/A", "Retain\t", none},
        // -100 (1 - 1.1 d)^2: the present worth only touches zero at 10 %,
        // and is -100 (1 - 1.1 / 1.12)^2 = -0.03 at 12 %.
        {"touching at 10", {-100, 220, -121}, "12", "10.00", "Eliminate\t", touching},
        // Norstrom: one rate, nothing said.
        {"Norstrom", {-1000, 900, -80, 330}, "5", "10.00", "Retain\t", nullptr},
    };
    for (const Case& c : cases) {
        const Screened s = screen({alternative("X", c.flows)}, c.marr);
        ASSERT_EQ(s.outcome, Screening::Outcome::Done) << c.what;
        EXPECT_EQ(s.rateRow, std::string(c.rates) + "\t") << c.what;
        EXPECT_EQ(s.retainRow, c.retain) << c.what;
        if (c.note)
            EXPECT_EQ(s.notes, std::vector<std::string>{c.note}) << c.what;
        else
            EXPECT_TRUE(s.notes.empty()) << c.what;
    }
    // A decision by present worth needs a MARR above -100 %.
    EXPECT_THROW(screenAlternatives({alternative("X", {-100, 230, -132})}, "-100"), ArithmeticError);
}

TEST(Evaluate, AnIncrementWithTwoRatesIsDecidedByItsPresentWorth)
{
    // B - A = (-100, 230, -132), rates 10 % and 20 %; its present worth by
    // hand: +0.13 at 12 %, -0.48 at 25 %, -0.68 at 5 % (-100 + 219.05 - 119.73).
    // A (-1000, 800, 800) earns 38.7 %, B (-1100, 1030, 668) more than 25 %.
    const std::vector<Alternative> ab{alternative("A", {-1000, 800, 800}), alternative("B", {-1100, 1030, 668})};
    struct Case {
        const char* marr;
        const char* decision;
        const char* result;
    };
    const Case cases[] = {{"12", "Yes\t", "Choose Alternative: B"},
                          {"25", "No\t", "Choose Alternative: A"},
                          {"5", "No\t", "Choose Alternative: A"}};
    for (const Case& c : cases) {
        const Evaluated e = evaluate(ab, c.marr);
        EXPECT_EQ(e.screened.retainRow, "Retain\tRetain\t") << c.marr;
        EXPECT_EQ(e.rateRow, "10.00 / 20.00\t") << c.marr;
        ASSERT_EQ(e.comparisons.size(), 1u);
        EXPECT_TRUE(e.comparisons[0].byPresentWorth);
        EXPECT_EQ(e.decisionRow, c.decision) << c.marr;
        EXPECT_EQ(e.result, c.result) << c.marr;
        EXPECT_EQ(e.presentWorthLine, std::string("Present worth agrees: ") + (c.result + 20)) << c.marr;
    }
}

TEST(Evaluate, PresentWorthLineWhenTheMethodsDisagreeOrCannotCompare)
{
    // A borrowing flow: 100 now, 150 back a period later, 50 % by rate. The
    // rate is above a MARR of 10 %, so the screening retains it, while its
    // present worth 100 - 150 / 1.1 = -36.36 says doing nothing is better.
    const Evaluated e = evaluate({alternative("L", {100, -150})}, "10");
    EXPECT_EQ(e.result, "Choose Alternative: L");
    EXPECT_FALSE(e.chosenByPresentWorth.has_value());
    EXPECT_EQ(e.presentWorthLine,
              "Present worth over the study period of 1 periods chooses none, as no alternative earns the MARR; follow "
              "present worth, which holds for every flow: a rate of return compared with the MARR misleads on "
              "borrowing flows and on flows with several rates or none");
    // A rate equal to the MARR leaves a present worth of zero: indifferent.
    EXPECT_EQ(evaluate({alternative("X", {-100, 150})}, "50").presentWorthLine, "Present worth agrees: X");
    // No present worth at -150 %.
    EXPECT_EQ(evaluate({alternative("A", kA), alternative("B", kB)}, "-150").presentWorthLine,
              "Present worth over the study period cannot be computed at this MARR");
}

} // namespace
} // namespace tv
