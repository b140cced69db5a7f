#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/PresentWorthProfile.h"
#include "core/NumericText.h"
#include "core/PresentWorth.h"

namespace tv {
namespace {

CashFlowSeries seriesOf(const std::vector<double>& amounts)
{
    CashFlowSeries series;
    for (const double amount : amounts)
        EXPECT_TRUE(series.appendAmount(Money::fromDouble(amount)));
    return series;
}

double magnitude(const std::vector<double>& values)
{
    double sum = 0.0;
    for (const double v : values)
        sum += std::fabs(v);
    return sum;
}

struct ProfileCase {
    const char* name;
    std::vector<double> amounts;
    std::optional<double> current;
    std::vector<double> rates; // hand-worked rates of return, percent
    RateRange range; // the automatic range expected
};

class Profile : public ::testing::TestWithParam<ProfileCase> { };

// The curve is the window's own present worth at every rate, passes through
// every rate of return (each a root) and the current rate, in order.
TEST_P(Profile, PointsAreTheWindowsWorthAndMarksAreRoots)
{
    const ProfileCase& c = GetParam();
    const CashFlowSeries series = seriesOf(c.amounts);
    const PresentWorthProfile p = presentWorthProfile(series, c.current);

    EXPECT_FALSE(p.userRange);
    EXPECT_DOUBLE_EQ(p.range.fromPercent, c.range.fromPercent);
    EXPECT_DOUBLE_EQ(p.range.toPercent, c.range.toPercent);
    EXPECT_EQ(p.noRate, c.rates.empty());
    ASSERT_EQ(p.ratesOfReturnPercent.size(), c.rates.size());
    const std::vector<double> values = seriesValues(series);
    for (std::size_t k = 0; k < c.rates.size(); ++k) {
        const double rate = p.ratesOfReturnPercent[k];
        EXPECT_NEAR(rate, c.rates[k], 1e-4);
        const std::optional<double> worth = presentWorthAt(values, rate / 100.0);
        ASSERT_TRUE(worth.has_value());
        EXPECT_LE(std::fabs(*worth), 1e-9 * magnitude(values)) << rate;
    }

    ASSERT_GE(p.points.size(), static_cast<std::size_t>(kProfileSamples));
    EXPECT_DOUBLE_EQ(p.points.front().ratePercent, p.range.fromPercent);
    EXPECT_DOUBLE_EQ(p.points.back().ratePercent, p.range.toPercent);
    for (std::size_t k = 0; k < p.points.size(); ++k) {
        const ProfilePoint& point = p.points[k];
        EXPECT_EQ(point.pw, series.computeMeasures(point.ratePercent).pw) << point.ratePercent;
        if (k > 0) {
            EXPECT_LT(p.points[k - 1].ratePercent, point.ratePercent);
        }
    }
    const auto pointAt = [&](double rate) {
        for (const ProfilePoint& point : p.points) {
            if (point.ratePercent == rate)
                return std::optional<ProfilePoint>(point);
        }
        return std::optional<ProfilePoint>();
    };
    for (const double rate : p.ratesOfReturnPercent) {
        const std::optional<ProfilePoint> root = pointAt(rate);
        ASSERT_TRUE(root.has_value()) << rate;
        EXPECT_LE(std::fabs(root->pw.toDouble()), 0.0001 * static_cast<double>(c.amounts.size()));
    }
    if (c.current) {
        ASSERT_TRUE(p.currentPw.has_value());
        EXPECT_EQ(*p.currentPw, series.computeMeasures(*c.current).pw);
        const std::optional<ProfilePoint> current = pointAt(*c.current);
        ASSERT_TRUE(current.has_value());
        EXPECT_EQ(current->pw, *p.currentPw);
    } else {
        EXPECT_FALSE(p.currentRatePercent.has_value());
    }
}

// Ranges by hand: 0 % or the lowest mark less a tenth of the marks' span,
// to 20 % or the highest mark plus a tenth, out to steps of 1, 2 or 5 x 10^k
// giving about ten steps; never down to -100 %.
INSTANTIATE_TEST_SUITE_P(Flows, Profile,
                         ::testing::Values(
                             // PW at 10 %: 454.5455 + 413.2231 + 375.6574 - 1000 = 243.4260; IRR:
                             // 500 (P/A, r, 3) = 1000 at 23.3752 %. Up to 25.71, in steps of 5.
                             ProfileCase{"Investment", {-1000, 500, 500, 500}, 10.0, {23.3752}, {0.0, 30.0}},
                             // -1000 + 2300 / u - 1320 / u^2 = 0 at u = 1.1 and u = 1.2; to 22, steps of 5.
                             ProfileCase{"TwoRates", {-1000, 2300, -1320}, 15.0, {10.0, 20.0}, {0.0, 25.0}},
                             // Only positive amounts: no rate; 0 % to 20 % in steps of 2.
                             ProfileCase{"NoRate", {100, 200}, 10.0, {}, {0.0, 20.0}},
                             ProfileCase{"NoRateNoCurrent", {100, 200}, std::nullopt, {}, {0.0, 20.0}},
                             // 1000 now, 500 back: 1000 - 500 / u = 0 at u = 0.5, -50 %. From -56
                             // to 20, steps of 10.
                             ProfileCase{"NegativeRate", {1000, -500}, 10.0, {-50.0}, {-60.0, 20.0}},
                             // 100 back of 10000: -99 %. From -109.4 (steps of 20: -120), stopped
                             // halfway between -100 % and the rate.
                             ProfileCase{"NearMinus100", {-10000, 100}, 5.0, {-99.0}, {-99.5, 20.0}},
                             // -100 + 400 / u: 300 %; to 330, steps of 50.
                             ProfileCase{"LargeRate", {-100, 400}, 10.0, {300.0}, {0.0, 350.0}}),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ProfileRange, AskedRangeIsUsedWhenValid)
{
    const CashFlowSeries series = seriesOf({-1000, 500, 500, 500});
    struct Case {
        RateRange asked;
        bool used;
    };
    for (const Case& c : {Case{{-10.0, 50.0}, true}, Case{{50.0, 10.0}, false}, Case{{-100.0, 10.0}, false},
                          Case{{5.0, 5.0}, false}, Case{{0.0, INFINITY}, false}}) {
        const PresentWorthProfile p = presentWorthProfile(series, 10.0, c.asked);
        EXPECT_EQ(p.userRange, c.used) << c.asked.fromPercent << " " << c.asked.toPercent;
        const RateRange expected = c.used ? c.asked : RateRange{0.0, 30.0};
        EXPECT_DOUBLE_EQ(p.points.front().ratePercent, expected.fromPercent);
        EXPECT_DOUBLE_EQ(p.points.back().ratePercent, expected.toPercent);
    }
}

// Near -100 % the worth of a long flow leaves the Money range: those rates
// have no point, the others are still the window's worth.
TEST(ProfileRange, RatesBeyondTheMoneyRangeHaveNoPoint)
{
    std::vector<double> amounts(33, 100.0);
    amounts[0] = -3000.0;
    const CashFlowSeries series = seriesOf(amounts);
    const PresentWorthProfile p = presentWorthProfile(series, -100.0, RateRange{-99.9, 10.0});
    EXPECT_FALSE(p.currentPw.has_value()); // -100 %: no worth
    EXPECT_LT(p.points.size(), static_cast<std::size_t>(kProfileSamples));
    ASSERT_FALSE(p.points.empty());
    EXPECT_DOUBLE_EQ(p.points.back().ratePercent, 10.0);
    for (const ProfilePoint& point : p.points)
        EXPECT_EQ(point.pw, series.presentWorth(point.ratePercent));
}

} // namespace
} // namespace tv
