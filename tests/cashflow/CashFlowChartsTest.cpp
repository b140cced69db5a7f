/*
 * Checks the chart data and the break-even text made from a cash flow and the texts of the
 * window's input boxes. Amounts are turned into a series, handed on with the rate and range as
 * strings, and the returned points, marks, axes and notes are compared with worths worked out by
 * hand or asked from the series itself. Nothing is painted. Input that cannot be used must come
 * back as a note to the user, in most cases with no lines drawn.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/CashFlowCharts.h"

namespace tv {
namespace {

// Appends in order, so element 0 is the amount of period 0. A refused amount fails the test but
// the series is still returned, because a fatal assertion cannot be used in a function that
// returns a value.
CashFlowSeries seriesOf(const std::vector<double>& amounts)
{
    CashFlowSeries series;
    for (const double amount : amounts)
        EXPECT_TRUE(series.appendAmount(Money::fromDouble(amount)));
    return series;
}

// Keeps the order of the marks, so comparing the lists checks their number and sequence as well as
// their wording.
std::vector<std::string> labelsOf(const ChartData& data)
{
    std::vector<std::string> labels;
    for (const ChartMark& mark : data.marks)
        labels.push_back(mark.label);
    return labels;
}

// 1000 paid at period 0 and 500 received at each of periods 1 to 3.
const std::vector<double> kInvestment = {-1000, 500, 500, 500};

struct ProfileChartCase {
    const char* name;
    std::vector<double> amounts;
    // Box texts in the order rate, From, To. They are strings so that blank and malformed input
    // can be given too.
    CashFlowChartInputs inputs;
    std::vector<std::string> labels; // the marks, rates of return first
    // With both boxes empty the range depends on the flow: 0 to 30 for the investment with its
    // 23.38 % return, 0 to 25 for the flow whose higher return is 20 %.
    double from; // the x range drawn
    double to;
    // Empty when there is nothing to tell. A note does not exclude a curve: a rate of "ten" still
    // draws it and just leaves the rate unmarked.
    std::string note;
};

class ProfileChart : public ::testing::TestWithParam<ProfileChartCase> { };

// The curve is the window's present worth at each rate drawn, every rate of
// return is marked on a root, and the window's rate at the worth it shows.
TEST_P(ProfileChart, CurveIsTheWindowsWorthAndMarksAreLabelled)
{
    const ProfileChartCase& c = GetParam();
    const CashFlowSeries series = seriesOf(c.amounts);
    const ChartData data = cashFlowProfileChart(series, c.inputs);
    EXPECT_EQ(data.title, "Present worth profile");
    EXPECT_EQ(data.x, (ChartAxis{"Interest rate", "%", 2}));
    EXPECT_EQ(data.y, (ChartAxis{"Present worth", "", 2}));
    EXPECT_EQ(data.note, c.note);
    EXPECT_EQ(labelsOf(data), c.labels);
    ASSERT_EQ(data.series.size(), 1u);
    const ChartSeries& curve = data.series[0];
    EXPECT_EQ(curve.name, "Present worth");
    // A lower bound, so the curve may be drawn finer without a change here. The check also makes
    // front() and back() below valid.
    ASSERT_GE(curve.points.size(), 200u);
    EXPECT_DOUBLE_EQ(curve.points.front().x, c.from);
    EXPECT_DOUBLE_EQ(curve.points.back().x, c.to);
    // Compared exactly, since each point must be the very worth the series gives for that rate,
    // not an interpolated one.
    for (const ChartPoint& point : curve.points)
        EXPECT_EQ(point.y, series.presentWorth(point.x).toDouble()) << point.x;
    for (const ChartMark& mark : data.marks) {
        // A mark outside the drawn range has to be left out. With From at 20 the window's 10 % is
        // not marked, although it is a valid rate.
        EXPECT_GE(mark.at.x, c.from);
        EXPECT_LE(mark.at.x, c.to);
        if (mark.label.starts_with("IRR")) {
            // The mark sits exactly on the zero line, while the rate itself is a numerical root,
            // so the worth there may differ from zero by up to 0.001.
            EXPECT_EQ(mark.at.y, 0.0);
            EXPECT_LE(std::fabs(series.presentWorth(mark.at.x).toDouble()), 0.001) << mark.label;
        } else {
            EXPECT_EQ(mark.at.y, series.presentWorth(mark.at.x).toDouble());
        }
    }
    ASSERT_EQ(data.rules.size(), 1u);
    // The zero line, which the curve crosses at a rate of return.
    EXPECT_EQ(data.rules[0], (ChartRule{ChartRule::Direction::Horizontal, 0.0, ""}));
}

// PW of the investment at 10 %: 454.5455 + 413.2231 + 375.6574 - 1000 =
// 243.426; its rate of return 23.3752 %. The two-rate flow at 15 %:
// -1000 + 2000 - 998.1096 = 1.8904. 100 + 200 / 1.1 = 281.8182.
INSTANTIATE_TEST_SUITE_P(
    Flows, ProfileChart,
    ::testing::Values(
        ProfileChartCase{
            "Investment", kInvestment, {"10", "", ""}, {"IRR 23.38 %", "i = 10.00 %, PW = 243.43"}, 0.0, 30.0, ""},
        ProfileChartCase{"TwoRates",
                         {-1000, 2300, -1320},
                         {"15", "", ""},
                         {"IRR 10.00 %", "IRR 20.00 %", "i = 15.00 %, PW = 1.89"},
                         0.0,
                         25.0,
                         ""},
        ProfileChartCase{"NoRate",
                         {100, 200},
                         {"10", "", ""},
                         {"i = 10.00 %, PW = 281.82"},
                         0.0,
                         20.0,
                         "This cash flow has no rate of return"},
        ProfileChartCase{"RateNotANumber",
                         kInvestment,
                         {"ten", "", ""},
                         {"IRR 23.38 %"},
                         0.0,
                         30.0,
                         "Enter a valid interest rate to see it marked"},
        ProfileChartCase{"AskedRange",
                         kInvestment,
                         {"10", "-10", "50"},
                         {"IRR 23.38 %", "i = 10.00 %, PW = 243.43"},
                         -10.0,
                         50.0,
                         ""},
        // An empty end is the automatic one; a rate of return outside is not marked.
        ProfileChartCase{"ToOnly", kInvestment, {"10", " ", "15"}, {"i = 10.00 %, PW = 243.43"}, 0.0, 15.0, ""},
        ProfileChartCase{"FromOnly", kInvestment, {"10", "20", ""}, {"IRR 23.38 %"}, 20.0, 30.0, ""},
        ProfileChartCase{
            "BlankRange", kInvestment, {"10", "  ", "\t"}, {"IRR 23.38 %", "i = 10.00 %, PW = 243.43"}, 0.0, 30.0, ""}),
    [](const ::testing::TestParamInfo<ProfileChartCase>& info) { return std::string(info.param.name); });

// A range the boxes cannot give draws nothing and says why; so does a
// series without amounts.
TEST(ProfileChartRefusal, BadRangeAndNoAmountsAreTold)
{
    struct Case {
        std::vector<double> amounts;
        CashFlowChartInputs inputs;
        const char* note;
    };
    // One message for four of the cases: From above To, From at -100 % itself, both ends equal,
    // and From at 40 with To empty, where the automatic end of 30 lies below it.
    const char* const order = "The From rate must be above -100 % and below the To rate to see the chart";
    // "1e999" is well formed but too large for a double, and is refused like text that is no
    // number. The last case has a valid rate and no amounts.
    for (const Case& c :
         {Case{kInvestment, {"10", "50", "10"}, order}, Case{kInvestment, {"10", "-100", ""}, order},
          Case{kInvestment, {"10", "5", "5"}, order}, Case{kInvestment, {"10", "40", ""}, order},
          Case{kInvestment, {"10", "x", ""}, "Enter a valid From rate, or leave it empty, to see the chart"},
          Case{kInvestment, {"10", "", "1e999"}, "Enter a valid To rate, or leave it empty, to see the chart"},
          Case{{}, {"10", "", ""}, "Add the cash flow's amounts to see the chart"}}) {
        const ChartData data = cashFlowProfileChart(seriesOf(c.amounts), c.inputs);
        EXPECT_EQ(data.note, c.note) << c.inputs.from << " " << c.inputs.to;
        // The note replaces the chart: neither a curve nor a mark may be left beside it.
        EXPECT_TRUE(data.series.empty());
        EXPECT_TRUE(data.marks.empty());
    }
}

// The worths by hand (as in the sensitivity table): at -50 % and +50 % of the
// rate 5 % and 15 %, of period 0 -500 and -1500, of the later amounts 250 and 750.
TEST(SensitivityChart, ThreeLinesThroughTheWorthAtTheRate)
{
    const ChartData data = cashFlowSensitivityChart(seriesOf(kInvestment), "10");
    EXPECT_EQ(data.x, (ChartAxis{"Change", "%", 0}));
    EXPECT_EQ(data.y, (ChartAxis{"Present worth", "", 2}));
    EXPECT_EQ(data.note, "");
    // Worths at the two ends of a line, with the input lowered and raised by 50 %.
    struct Line {
        const char* name;
        double down;
        double up;
    };
    // The 141.6125 comes from amounts discounted at 15 % and each taken to four decimals: 434.7826
    // + 378.0718 + 328.7581 - 1000. Rounding just the total would give 141.6126. Halving the later
    // amounts gives 621.713 - 1000 = -378.287.
    const std::vector<Line> lines = {{"Interest rate", 361.624, 141.6125},
                                     {"First amount (period 0)", 743.426, -256.574},
                                     {"Later amounts (periods 1 on)", -378.287, 865.139}};
    ASSERT_EQ(data.series.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const ChartSeries& series = data.series[k];
        EXPECT_EQ(series.name, lines[k].name);
        ASSERT_EQ(series.points.size(), 11u);
        EXPECT_EQ(series.points.front(), (ChartPoint{-50.0, lines[k].down}));
        // Index 5 is the middle of the eleven points, where nothing is changed. The three lines
        // must therefore meet there at the same worth.
        EXPECT_EQ(series.points[5], (ChartPoint{0.0, 243.426}));
        EXPECT_EQ(series.points.back(), (ChartPoint{50.0, lines[k].up}));
    }
    ASSERT_EQ(data.marks.size(), 1u);
    EXPECT_EQ(data.marks[0], (ChartMark{{0.0, 243.426}, "i = 10.00 %, PW = 243.43"}));
}

TEST(SensitivityChart, WhatCannotBeDrawnIsTold)
{
    struct Case {
        std::vector<double> amounts;
        const char* rate;
        const char* note;
        // Points expected on the first line, the one for the interest rate, or 0 when no line is
        // drawn.
        std::size_t rateLinePoints;
    };
    for (const Case& c : {Case{kInvestment, "ten", "Enter a valid interest rate to see the chart", 0},
                          Case{{}, "10", "Add the cash flow's amounts to see the chart", 0},
                          // -200 % x 0.5 reaches -100 %: that point alone is left out.
                          Case{kInvestment, "-200", "", 10}}) {
        const ChartData data = cashFlowSensitivityChart(seriesOf(c.amounts), c.rate);
        EXPECT_EQ(data.note, c.note) << c.rate;
        // Asks for emptiness first, because series[0] does not exist when the chart was refused.
        EXPECT_EQ(data.series.empty() ? 0u : data.series[0].points.size(), c.rateLinePoints);
    }
}

// Period 3 at 10 %: (1000 - 867.7686) x 1.331 = 176.00; period 0: -1243.43.
TEST(BreakEvenText, ToldInTheWindowsWords)
{
    struct Case {
        std::vector<double> amounts;
        // Counted from 0, so period 4 is the first one that the four-amount investment does not
        // hold.
        int period;
        const char* rate;
        const char* text;
    };
    // The break-even amount is what the period would have to hold for a present worth of zero.
    // Periods 1 and 2 bring 867.7686 at 10 %, so period 3 must supply the remaining 132.2314,
    // which grows by 1.331 to 176.00. For period 0 it is the later amounts' worth with its sign
    // reversed.
    for (const Case& c : {
             Case{kInvestment, 3, "10", "Break-even amount for period 3: 176.00"},
             Case{kInvestment, 0, "10", "Break-even amount for period 0: -1243.43"},
             Case{kInvestment, 4, "10",
                  "Period 4 holds no amount yet: choose a period of the cash flow with < to see its break-even amount"},
             Case{kInvestment, 2, "-100", "No break-even amount for period 2: the rate must be above -100 %"},
             Case{kInvestment, 2, "", "Enter a valid interest rate to see the break-even amount"},
             Case{{}, 0, "10", "Add the cash flow's amounts to see a break-even amount"},
         })
        EXPECT_EQ(breakEvenText(seriesOf(c.amounts), c.period, c.rate), c.text);
}

} // namespace
} // namespace tv
