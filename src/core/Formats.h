#pragma once

#include <cstdint>
#include <string>

#include "core/Money.h"

namespace tv {

// Default texts.
std::string formatMoney(Money value); // same as Money::toString
std::string formatDouble(double value); // 15 significant digits; "1E+15", "1E-05" outside 1e-4 <= |x| < 1e15
std::string formatWhole(std::int64_t value); // "-12"

// Printed number form: " " or "-", digits, one trailing blank (" 1000 ", "-250 ").
std::string printedNumber(Money value);
std::string printedNumber(double value);
std::string printedNumber(std::int64_t value);

// Fixed-decimal patterns "0.00", "0.0000", "0.00000": exactly `decimals`
// decimals, halves away from zero. A double is rounded from its
// 15-significant-digit decimal form, so 1.005 gives "1.01".
// Values whose fixed text would need more than 15 significant digits are
// formatted from their shortest exact decimal form instead.
std::string formatFixed(double value, int decimals);
std::string formatFixed(Money value, int decimals); // exact on the integer

} // namespace tv
