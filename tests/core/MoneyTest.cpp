/*
 * Checks Money as a 64-bit count of ten-thousandths: conversion from and to double, arithmetic,
 * comparison and default text. Fixed tables cover the ties and the ends of the range, where a
 * result that doesn't fit must raise ArithmeticError rather than wrap. Two round trips, through
 * text and through double, then run over the amounts that sampleAmounts builds. The text trip
 * needs parseMoney to undo toString, so a failure there may lie on either side.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "core/Money.h"
#include "core/NumericText.h"

using namespace tv;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// One conversion and the count it must give, in ten-thousandths, so 1234.5 goes with 12'345'000.
struct FromDoubleCase {
    double value;
    std::int64_t count;
};

TEST(Money, FromDoubleRoundsToNearestTenThousandthTiesToEven)
{
    // k/32 are exact in binary and land on a half ten-thousandth.
    const FromDoubleCase cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {1500.0, 15'000'000},
        {1234.5, 12'345'000},
        {-0.25, -2'500},
        {0.03125, 312}, // 312.5 -> 312
        {0.09375, 938}, // 937.5 -> 938
        {0.15625, 1'562}, // 1562.5 -> 1562
        {-0.03125, -312},
        {-0.09375, -938},
        {std::nextafter(0.03125, 1.0), 313},
        {std::nextafter(0.09375, 0.0), 937},
        // The double nearest 0.00005 lies above it; 0.00005 * 10000 rounds
        // to exactly 0.5 in double, which would wrongly give 0.
        {0.00005, 1},
        // The double nearest 0.00015 lies below it.
        {0.00015, 1},
        {1.23456789, 12'346},
        {1e-300, 0},
        {std::numeric_limits<double>::denorm_min(), 0},
        {922337203685477.5, 9'223'372'036'854'775'000},
        {-922337203685477.5, -9'223'372'036'854'775'000},
    };
    for (const auto& c : cases) {
        // Both ways in are held to the same count: tryFromDouble reports refusal as an empty
        // optional, and fromDouble reports it by throwing.
        const auto m = Money::tryFromDouble(c.value);
        // ASSERT leaves the test here on failure, since the next line dereferences m and an empty
        // optional must not be read.
        ASSERT_TRUE(m.has_value()) << c.value;
        EXPECT_EQ(m->count(), c.count) << c.value;
        EXPECT_EQ(Money::fromDouble(c.value).count(), c.count) << c.value;
    }
}

TEST(Money, FromDoubleRefusesWhatItCannotHold)
{
    // Doubles of this size lie 0.125 apart, so 922337203685477.5 is the last one that fits below
    // the largest amount, 922337203685477.5807. The next, .625, needs the count
    // 9223372036854776250, which is above kMax.
    const double refused[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        922337203685477.625, // next double after the largest amount
        -922337203685477.625,
        1e15,
        -1e15,
        1e300,
        std::numeric_limits<double>::max(),
    };
    for (double value : refused) {
        EXPECT_FALSE(Money::tryFromDouble(value).has_value()) << value;
        EXPECT_THROW(Money::fromDouble(value), ArithmeticError) << value;
    }
}

TEST(Money, ToDoubleDividesTheCount)
{
    // Exact equality is fair here: 12345 and 10000 are exact doubles and one division rounds
    // correctly, so the quotient is the same double as the literal 1.2345.
    EXPECT_EQ(Money::fromCount(12'345).toDouble(), 1.2345);
    EXPECT_EQ(Money::fromCount(-2'500).toDouble(), -0.25);
    EXPECT_EQ(Money::fromWhole(1500).toDouble(), 1500.0);
}

TEST(Money, SumsAndDifferencesAreExactAndDetectOverflow)
{
    const Money a = Money::fromCount(1);
    const Money b = Money::fromCount(2);
    EXPECT_EQ((a + b).count(), 3);
    EXPECT_EQ((a - b).count(), -1);
    EXPECT_EQ((-b).count(), -2);
    EXPECT_EQ(Money::fromCount(-7).abs().count(), 7);
    EXPECT_EQ(Money::fromCount(7).abs().count(), 7);
    Money c = a;
    c += b;
    c -= Money::fromCount(10);
    EXPECT_EQ(c.count(), -7);
    // Opposite ends may be added, as kMax + kMin is -1; only a result outside the range counts as
    // overflow.
    EXPECT_EQ((Money::fromCount(kMax) + Money::fromCount(kMin)).count(), -1);

    EXPECT_THROW(Money::fromCount(kMax) + a, ArithmeticError);
    EXPECT_THROW(Money::fromCount(kMin) - a, ArithmeticError);
    EXPECT_THROW(Money::fromCount(kMin) + Money::fromCount(-1), ArithmeticError);
    // Negating kMin would give 2^63, one more than kMax, so both the minus and abs() have to
    // throw.
    EXPECT_THROW(-Money::fromCount(kMin), ArithmeticError);
    EXPECT_THROW(Money::fromCount(kMin).abs(), ArithmeticError);
    Money d = Money::fromCount(kMax);
    EXPECT_THROW(d += a, ArithmeticError);
    // A refused += must leave the amount as it was, so the sum has to be checked before it is
    // stored.
    EXPECT_EQ(d.count(), kMax);
}

TEST(Money, ComparesByCount)
{
    EXPECT_LT(Money::fromCount(-1), Money{});
    EXPECT_EQ(Money::fromWhole(2), Money::fromCount(20'000));
    EXPECT_TRUE(Money::fromCount(-1).isNegative());
    EXPECT_FALSE(Money{}.isNegative());
    EXPECT_TRUE(Money{}.isZero());
}

struct TextCase {
    std::int64_t count;
    const char* text;
};

// Expected texts by hand: the count divided by 10000, trailing zeros dropped.
TEST(Money, DefaultTextIsExact)
{
    const TextCase cases[] = {
        {0, "0"},
        {15'000'000, "1500"},
        {12'345'000, "1234.5"},
        {-2'500, "-0.25"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {10, "0.001"},
        {123'450, "12.345"},
        {10'000, "1"},
        {-100'000, "-10"},
        {kMax, "922337203685477.5807"},
        {kMin, "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromCount(c.count).toString(), c.text) << c.count;
}

// Builds 10 chosen amounts at zero, around one whole unit and at both ends, then 40 random ones
// for each of 63 widths, 2530 in total. The fixed seed makes a run repeatable with the same
// standard library.
std::vector<Money> sampleAmounts()
{
    std::vector<Money> sample;
    // The elements of a braced list in a range-for must share one type, hence the spelled-out
    // std::int64_t beside kMax and kMin.
    for (std::int64_t count : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{9'999},
                               std::int64_t{10'000}, std::int64_t{10'001}, kMax, kMin, kMax - 1, kMin + 1})
        sample.push_back(Money::fromCount(count));
    std::mt19937_64 random(20240611);
    // Widening the range step by step, from -1..0 at 1 bit to -2^62..2^62-1 at 63, gives small
    // amounts their share; a single draw over the full range would hardly ever yield one.
    for (int bits = 1; bits <= 63; ++bits) {
        std::uniform_int_distribution<std::int64_t> spread(-(std::int64_t{1} << (bits - 1)),
                                                           (std::int64_t{1} << (bits - 1)) - 1);
        for (int k = 0; k < 40; ++k)
            sample.push_back(Money::fromCount(spread(random)));
    }
    return sample;
}

TEST(Money, DefaultTextReadsBackToTheSameAmount)
{
    for (const Money m : sampleAmounts()) {
        const auto back = parseMoney(m.toString());
        ASSERT_TRUE(back.has_value()) << m.toString();
        EXPECT_EQ(*back, m) << m.toString();
    }
}

TEST(Money, DoubleValueConvertsBackToTheSameAmount)
{
    // Below 2^52 ten-thousandths R(x) is close enough for M to find x again.
    for (const Money m : sampleAmounts()) {
        if (m.count() >= (std::int64_t{1} << 52) || m.count() <= -(std::int64_t{1} << 52))
            continue;
        EXPECT_EQ(Money::fromDouble(m.toDouble()), m) << m.toString();
    }
}

} // namespace
