#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Money.h"

namespace tv {

// Numeric text: blanks around allowed, optional sign, digits with at most one
// ".", at least one digit, optional exponent (E/e, optional sign, digits).
bool isNumericText(std::string_view text);

// Strict conversions: empty for any text that is not numeric text or whose
// value is outside the target's range.
std::optional<double> parseDouble(std::string_view text);
std::optional<Money> parseMoney(std::string_view text); // exact decimal, ties to even
std::optional<std::int16_t> parseInt16(std::string_view text); // rounded, ties to even
std::optional<std::int32_t> parseInt32(std::string_view text); // rounded, ties to even

// Why a strict conversion above refused a text: a well-formed number whose
// value lies beyond the target's range ("1" and 32,766 zeros, "1e400") is out
// of range; any other text is not a number.
enum class NumberRefusal {
    NotANumber,
    OutOfRange
};
NumberRefusal refusalOf(std::string_view text);

// Whole numbers from doubles: nearest, ties to even; empty outside the range
// (and for NaN / infinities).
std::optional<std::int16_t> roundToInt16(double value);
std::optional<std::int32_t> roundToInt32(double value);
// Throwing forms for model code: ArithmeticError where the above are empty.
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);

// Leading-number reading: blanks, tabs and line feeds are skipped wherever they
// stand; the longest beginning that forms a number is read; 0 when there is
// none. Never fails ("100,000" -> 100, "1.2.3" -> 1.2, "abc" -> 0). A
// beginning beyond the double range reads as the largest finite double of
// its sign, never as an infinity.
double leadingNumber(std::string_view text);

} // namespace tv
