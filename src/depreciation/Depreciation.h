#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Money.h"

namespace tv {

enum class DepreciationMethod {
    SL,
    SOYD,
    DB,
    DDB,
    MACRS
};

// "SL", "SOYD", "DB", "DDB", "MACRS": the method's text in files and reports.
std::string_view depreciationMethodToken(DepreciationMethod method);
// Exact, case-sensitive comparison; empty for any other text.
std::optional<DepreciationMethod> depreciationMethodFromToken(std::string_view token);

// Which inputs a method reads besides the initial cost and the life.
bool usesSalvageValue(DepreciationMethod method); // SL, SOYD
bool usesFactor(DepreciationMethod method); // DB

struct DepreciationRow {
    Money depreciation;
    Money bookValue;
    friend bool operator==(const DepreciationRow&, const DepreciationRow&) = default;
};

// The rows of periods 0, 1, ..., N, indexed by the period. Row 0 is
// (0, initial cost); N is the life, or the life + 1 for MACRS.
using DepreciationSchedule = std::vector<DepreciationRow>;

// MACRS percentages (half-year convention, general depreciation system) of
// the initial cost for periods 1 to life + 1. Every row sums to 100.
class MacrsPercentTable {
public:
    static constexpr int kLives[] = {3, 5, 7, 10, 15, 20};
    // Empty for a life that has no row.
    static std::span<const double> percentages(int life);
};

enum class DepreciationFailure {
    MacrsLifeUnsupported, // MACRS with a life other than 3, 5, 7, 10, 15, 20
    NegativeLife,
    // DB with a factor above the life, or DDB (factor 2) with a life of 1:
    // more than the whole book value would go each period, and the book
    // values would alternate in sign.
    FactorAboveLife,
};

using DepreciationResult = std::variant<DepreciationSchedule, DepreciationFailure>;

// Reasons carried by the ArithmeticError that computeDepreciationSchedule
// throws when a schedule cannot be represented (the window's guard shows them
// after "The calculation could not be completed: ").
inline constexpr std::string_view kScheduleTooLongReason = "a depreciation schedule holds at most 32766 periods.";
inline constexpr std::string_view kSoydLifeTooLongReason = "Sum of Years Digits allows a life of at most 255 periods.";
inline constexpr std::string_view kAmountOutOfRangeReason = "an amount of the schedule is too large.";

// The schedule of one asset. salvageValue is read by SL and SOYD only, factor
// by DB only. Any amount of the Money range is accepted as the cost and the
// salvage value: a charge or book value that is exactly within the range is
// never lost to the rounding of doubles. Throws ArithmeticError (with one of the reasons above) when the
// row count, the SOYD digit sum or an amount leaves its range.
DepreciationResult computeDepreciationSchedule(DepreciationMethod method, Money initialCost, Money salvageValue,
                                               std::int16_t life, double factor);

} // namespace tv
