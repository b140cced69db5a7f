// Strict conversions and the leading-number reading never fail badly, and
// agree with each other where both apply.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Formats.h"
#include "core/NumericText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const bool numeric = tv::isNumericText(text);
    const auto asDouble = tv::parseDouble(text);
    const auto asMoney = tv::parseMoney(text);
    const auto as16 = tv::parseInt16(text);
    const auto as32 = tv::parseInt32(text);
    const double leading = tv::leadingNumber(text);

    FUZZ_CHECK(std::isfinite(leading));
    // Every strict conversion accepts numeric text only.
    if (asDouble || asMoney || as16 || as32)
        FUZZ_CHECK(numeric);
    if (asDouble)
        FUZZ_CHECK(std::isfinite(*asDouble));
    // A 16-bit value is also a 32-bit one.
    if (as16)
        FUZZ_CHECK(as32 && *as32 == *as16);
    // Money text reads back to the same value.
    if (asMoney)
        FUZZ_CHECK(tv::parseMoney(asMoney->toString()) == asMoney);
    // The double's default text reads back within its 15 significant digits.
    if (asDouble) {
        const auto again = tv::parseDouble(tv::formatDouble(*asDouble));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(std::fabs(*again - *asDouble) <= std::fabs(*asDouble) * 1e-14);
    }
    return 0;
}
