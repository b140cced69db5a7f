// Money from raw counts and doubles: default text round-trips, conversions
// stay within half a ten-thousandth, arithmetic is exact or refused.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/Money.h"
#include "core/NumericText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 16)
        return 0;
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::memcpy(&a, data, 8);
    std::memcpy(&b, data + 8, 8);
    const tv::Money x = tv::Money::fromCount(a);
    const tv::Money y = tv::Money::fromCount(b);

    FUZZ_CHECK(tv::parseMoney(x.toString()) == x);
    FUZZ_CHECK(tv::formatMoney(x) == x.toString());
    const std::string printed = tv::printedNumber(x);
    FUZZ_CHECK(printed.size() >= 3 && printed.back() == ' ');
    FUZZ_CHECK(tv::parseMoney(printed) == x);
    for (int decimals : {2, 4, 5})
        FUZZ_CHECK(tv::isNumericText(tv::formatFixed(x, decimals)));

    try {
        const tv::Money sum = x + y;
        FUZZ_CHECK(sum - y == x);
    } catch (const tv::ArithmeticError&) {
        // Refused: the exact sum is outside the range.
        const bool sameSign = (a < 0) == (b < 0);
        FUZZ_CHECK(sameSign);
    }

    double d = 0;
    std::memcpy(&d, data, 8);
    if (const auto m = tv::Money::tryFromDouble(d)) {
        FUZZ_CHECK(std::isfinite(d));
        // Within half a ten-thousandth, allowing for the double's own spacing.
        FUZZ_CHECK(std::fabs(m->toDouble() - d) <= 0.00005 + std::fabs(d) * 1e-15);
    } else if (std::isfinite(d)) {
        FUZZ_CHECK(std::fabs(d) > 9.2e14);
    }
    return 0;
}
