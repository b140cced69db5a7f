#include "depreciation/Depreciation.h"

#include <array>
#include <cmath>
#include <string>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"

namespace tv {

namespace {

constexpr std::array<std::string_view, 5> kTokens = {"SL", "SOYD", "DB", "DDB", "MACRS"};

constexpr double kMacrs3[] = {33.33, 44.45, 14.81, 7.41};
constexpr double kMacrs5[] = {20.00, 32.00, 19.20, 11.52, 11.52, 5.76};
constexpr double kMacrs7[] = {14.29, 24.49, 17.49, 12.49, 8.93, 8.92, 8.93, 4.46};
constexpr double kMacrs10[] = {10.00, 18.00, 14.40, 11.52, 9.22, 7.37, 6.55, 6.55, 6.56, 6.55, 3.28};
constexpr double kMacrs15[] = {5.00, 9.50, 8.55, 7.70, 6.93, 6.23, 5.90, 5.90,
                               5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 2.95};
constexpr double kMacrs20[] = {3.750, 7.219, 6.677, 6.177, 5.713, 5.285, 4.888, 4.522, 4.462, 4.461, 4.462,
                               4.461, 4.462, 4.461, 4.462, 4.461, 4.462, 4.461, 4.462, 4.461, 2.231};

// M(y) for a y whose exact value lies between 0 and `whole` (a share of it).
// At the ends of the Money range the double of `whole` itself rounds beyond
// the range (922337203685477.5807 becomes ...477.625), so a share that comes
// out at or past the whole is the whole, exactly. Below about 1e11 this is
// what M(y) gives anyway.
Money shareOf(double y, Money whole)
{
    const double limit = whole.toDouble();
    if (whole.isNegative() ? y <= limit : y >= limit)
        return whole;
    return Money::fromDouble(y);
}

// Book values of a declining balance: M(C x q^i), the charge the drop from
// the period before.
void fillDecliningBalance(DepreciationSchedule& rows, Money cost, int life, double factor)
{
    const double q = 1.0 - factor / life;
    // While 0 <= q <= 1 every book value is a share of the cost.
    const bool declining = q >= 0.0 && q <= 1.0;
    for (int i = 1; i <= life; ++i) {
        const double y = cost.toDouble() * std::pow(q, i);
        const Money book = declining ? shareOf(y, cost) : Money::fromDouble(y);
        rows.push_back({rows.back().bookValue - book, book});
    }
}

} // namespace

std::string_view depreciationMethodToken(DepreciationMethod method)
{
    return kTokens[static_cast<std::size_t>(method)];
}

std::optional<DepreciationMethod> depreciationMethodFromToken(std::string_view token)
{
    for (std::size_t i = 0; i < kTokens.size(); ++i) {
        if (kTokens[i] == token)
            return static_cast<DepreciationMethod>(i);
    }
    return std::nullopt;
}

bool usesSalvageValue(DepreciationMethod method)
{
    return method == DepreciationMethod::SL || method == DepreciationMethod::SOYD;
}

bool usesFactor(DepreciationMethod method)
{
    return method == DepreciationMethod::DB;
}

std::span<const double> MacrsPercentTable::percentages(int life)
{
    switch (life) {
    case 3:
        return kMacrs3;
    case 5:
        return kMacrs5;
    case 7:
        return kMacrs7;
    case 10:
        return kMacrs10;
    case 15:
        return kMacrs15;
    case 20:
        return kMacrs20;
    default:
        return {};
    }
}

DepreciationResult computeDepreciationSchedule(DepreciationMethod method, Money initialCost, Money salvageValue,
                                               std::int16_t life, double factor)
{
    const int n = life;
    if (n < 0)
        return DepreciationFailure::NegativeLife;

    std::span<const double> macrs;
    if (method == DepreciationMethod::MACRS) {
        macrs = MacrsPercentTable::percentages(n);
        if (macrs.empty())
            return DepreciationFailure::MacrsLifeUnsupported;
    }
    // With no period to depreciate (life 0) the factor is never used.
    if (n > 0 && ((method == DepreciationMethod::DB && factor > n) || (method == DepreciationMethod::DDB && n < 2)))
        return DepreciationFailure::FactorAboveLife;

    // Periods are counted in 16 bits: 0..n, or 0..n+1 for MACRS.
    const int lastPeriod = method == DepreciationMethod::MACRS ? n + 1 : n;
    const std::optional<std::int16_t> rowCount = roundToInt16(static_cast<double>(lastPeriod) + 1.0);
    if (!rowCount)
        throw ArithmeticError(std::string(kScheduleTooLongReason));

    // The sum of the years' digits is a 16-bit count too, summed 0 + 1 + ... + n.
    std::int16_t digitSum = 0;
    if (method == DepreciationMethod::SOYD) {
        for (int i = 1; i <= n; ++i) {
            const std::optional<std::int16_t> next = roundToInt16(static_cast<double>(digitSum) + i);
            if (!next)
                throw ArithmeticError(std::string(kSoydLifeTooLongReason));
            digitSum = *next;
        }
    }

    try {
        DepreciationSchedule rows;
        rows.reserve(static_cast<std::size_t>(*rowCount));
        rows.push_back({Money{}, initialCost});
        if (n == 0)
            return rows;

        switch (method) {
        case DepreciationMethod::SL: {
            // The book value comes from the unrounded charge times the period,
            // rounded once, not from the sum of the rounded charges.
            const Money written = initialCost - salvageValue;
            const double charge = written.toDouble() / n;
            const Money roundedCharge = shareOf(charge, written);
            for (int i = 1; i <= n; ++i)
                rows.push_back({roundedCharge, initialCost - shareOf(charge * i, written)});
            break;
        }
        case DepreciationMethod::SOYD: {
            const Money written = initialCost - salvageValue;
            const double perDigit = written.toDouble() / digitSum;
            for (int i = 1; i <= n; ++i) {
                const Money charge = shareOf(perDigit * ((n - i) + 1), written);
                rows.push_back({charge, rows.back().bookValue - charge});
            }
            break;
        }
        case DepreciationMethod::DB:
            fillDecliningBalance(rows, initialCost, n, factor);
            break;
        case DepreciationMethod::DDB:
            fillDecliningBalance(rows, initialCost, n, 2.0);
            break;
        case DepreciationMethod::MACRS:
            for (const double percent : macrs) {
                const Money charge = Money::fromDouble(initialCost.toDouble() * percent / 100.0);
                rows.push_back({charge, rows.back().bookValue - charge});
            }
            break;
        }
        return rows;
    } catch (const ArithmeticError&) {
        throw ArithmeticError(std::string(kAmountOutOfRangeReason));
    }
}

} // namespace tv
