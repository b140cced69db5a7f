#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Money.h"

namespace tv {

// The interest calculator's keypad: a running history of evaluated factors
// and the entry in progress. Plain state, no widgets; the window forwards its
// keys here and shows screenText() and prompt().
class CalculatorKeypad {
public:
    // Entry states, kept as a signed 16-bit value.
    static constexpr std::int16_t kSelectFunction = 0;
    static constexpr std::int16_t kKeyInterest = 1;
    static constexpr std::int16_t kKeyPeriods = 2;

    static constexpr std::string_view kPromptSelect = "Select Function";
    static constexpr std::string_view kPromptInterest = "Enter Interest Amount and Press Enter";
    static constexpr std::string_view kPromptPeriods = "Enter Period Number and Press Enter";

    // Shown on the result line when the factor has no value (a division by
    // zero, a result beyond the double range) or when a keyed text is not a
    // number.
    static constexpr std::string_view kErrorText = "Error";
    // Shown there instead when a keyed number is too large to take: an
    // interest beyond the Money range, periods beyond 32 bits.
    static constexpr std::string_view kOutOfRangeText = "Out of Range";

    // The history keeps whole calculations (expression line and result line);
    // the oldest are dropped while it holds more than kMaxHistoryLines lines
    // or more than kMaxHistoryChars characters, so redrawing the screen after
    // every key stays cheap. The newest calculation is always kept.
    static constexpr std::size_t kMaxHistoryLines = 1000;
    static constexpr std::size_t kMaxHistoryChars = 64 * 1024;

    CalculatorKeypad() = default;

    // "F/P", "P/F", "P/A", "A/P", "F/A", "A/F", "P/G" or "A/G" starts a new
    // entry in any state; any other name is ignored.
    void factor(std::string_view name);
    // '0'..'9', '.', '-': appended to the text being keyed; other characters
    // and keys in the select state change nothing.
    void key(char c);
    void enter();
    void back();
    void clear();

    // The history followed by the entry in progress.
    std::string screenText() const;
    const std::string& prompt() const { return prompt_; }

    const std::string& history() const { return history_; }
    const std::string& functionName() const { return function_; }
    const std::string& interestText() const { return interest_; }
    const std::string& periodText() const { return periods_; }
    std::int16_t state() const { return state_; }

private:
    void appendHistoryLine(std::string_view line);
    void trimHistory();

    std::string history_;
    std::string function_;
    std::string interest_;
    std::string periods_;
    std::int16_t state_ = kSelectFunction;
    std::string prompt_{kPromptSelect};
    std::size_t historyLines_ = 0;
};

// The keyed interest in percent, rounded half to even to four decimals. An
// empty text reads as 0; a text that is not one number (an optional minus
// sign, digits, at most one point: "--5", "1.2.3", "5-3", "." are not) has no
// value, nor has a number beyond the Money range.
std::optional<Money> readCalculatorInterest(std::string_view text);
// The keyed number of periods, read the same way and rounded half to even to
// a whole number. Empty beyond the signed 32-bit range.
std::optional<std::int32_t> readCalculatorPeriods(std::string_view text);

// The result line's text for one calculation: "0.0000" (four decimals), or
// "0.00000" for A/P and A/F; kErrorText where there is no value, and
// kOutOfRangeText where each refused keyed text is a number too large.
std::string evaluateCalculatorFactor(std::string_view functionName, std::string_view interestText,
                                     std::string_view periodText);

} // namespace tv
