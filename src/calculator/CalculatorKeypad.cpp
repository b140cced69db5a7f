#include "calculator/CalculatorKeypad.h"

#include <array>
#include <utility>

#include "core/Factors.h"
#include "core/Formats.h"
#include "core/NumericText.h"

namespace tv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kResultIndent = "          "; // ten blanks

using FactorFn = std::optional<double> (*)(double, double);

struct FactorKey {
    std::string_view name;
    FactorFn fn;
    int decimals;
};

constexpr std::array<FactorKey, 8> kFactors{{
    {"F/P", &factorFP, 4},
    {"P/F", &factorPF, 4},
    {"P/A", &factorPA, 4},
    {"A/P", &factorAP, 5},
    {"F/A", &factorFA, 4},
    {"A/F", &factorAF, 5},
    {"P/G", &factorPG, 4},
    {"A/G", &factorAG, 4},
}};

const FactorKey* findFactor(std::string_view name)
{
    for (const auto& f : kFactors) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a keyed text is one number: an optional minus sign, then digits
// with at most one point, at least one digit. Anything else ("--5", "1.2.3",
// "5-3", a lone "." or "-") was not meant as the number it begins with.
bool isKeyedNumber(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    bool point = false;
    bool digit = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

} // namespace

std::optional<Money> readCalculatorInterest(std::string_view text)
{
    if (text.empty())
        return Money{};
    if (!isKeyedNumber(text))
        return std::nullopt;
    return parseMoney(text);
}

std::optional<std::int32_t> readCalculatorPeriods(std::string_view text)
{
    if (text.empty())
        return 0;
    if (!isKeyedNumber(text))
        return std::nullopt;
    return parseInt32(text);
}

std::string evaluateCalculatorFactor(std::string_view functionName, std::string_view interestText,
                                     std::string_view periodText)
{
    const FactorKey* factor = findFactor(functionName);
    const std::optional<Money> percent = readCalculatorInterest(interestText);
    const std::optional<std::int32_t> periods = readCalculatorPeriods(periodText);
    if (factor == nullptr)
        return std::string(CalculatorKeypad::kErrorText);
    if (!percent || !periods) {
        // A keyed number refused by a reader above lay beyond its range.
        const bool tooLarge = (percent || isKeyedNumber(interestText)) && (periods || isKeyedNumber(periodText));
        return std::string(tooLarge ? CalculatorKeypad::kOutOfRangeText : CalculatorKeypad::kErrorText);
    }

    const double rate = percent->toDouble() / 100.0;
    const std::optional<double> value = factor->fn(rate, static_cast<double>(*periods));
    if (!value)
        return std::string(CalculatorKeypad::kErrorText);
    return formatFixed(*value, factor->decimals);
}

void CalculatorKeypad::factor(std::string_view name)
{
    if (findFactor(name) == nullptr)
        return;
    function_ = std::string(name);
    prompt_ = std::string(kPromptInterest);
    interest_.clear();
    periods_.clear();
    state_ = kKeyInterest;
}

void CalculatorKeypad::key(char c)
{
    if (!isDigit(c) && c != '.' && c != '-')
        return;
    if (state_ == kKeyInterest) {
        interest_.push_back(c);
    } else if (state_ == kKeyPeriods) {
        periods_.push_back(c);
    }
}

void CalculatorKeypad::enter()
{
    if (state_ == kKeyInterest) {
        prompt_ = std::string(kPromptPeriods);
        periods_.clear();
        state_ = kKeyPeriods;
    } else if (state_ == kKeyPeriods) {
        std::string expression;
        expression.reserve(function_.size() + interest_.size() + periods_.size() + 8);
        expression.append("(").append(function_).append(", ").append(interest_);
        expression.append("%, ").append(periods_).append(")");
        // Computed before anything is appended, so the history always gains
        // the expression and its result together.
        std::string result(kResultIndent);
        result += evaluateCalculatorFactor(function_, interest_, periods_);
        appendHistoryLine(expression);
        appendHistoryLine(result);
        trimHistory();

        function_.clear();
        interest_.clear();
        periods_.clear();
        prompt_ = std::string(kPromptSelect);
        state_ = kSelectFunction;
    }
}

void CalculatorKeypad::back()
{
    if (state_ == kKeyInterest) {
        if (interest_.empty()) {
            state_ = kSelectFunction;
            interest_.clear();
            periods_.clear();
            // Keys do nothing until a function is chosen, and the prompt says so.
            prompt_ = std::string(kPromptSelect);
        } else {
            interest_.pop_back();
        }
    } else if (state_ == kKeyPeriods) {
        if (periods_.empty()) {
            state_ = kKeyInterest;
        } else {
            periods_.pop_back();
        }
    }
}

void CalculatorKeypad::clear()
{
    state_ = kSelectFunction;
    interest_.clear();
    periods_.clear();
    // A prompt for the interest or the periods would ask for keys that now do nothing.
    prompt_ = std::string(kPromptSelect);
}

std::string CalculatorKeypad::screenText() const
{
    std::string text = history_;
    if (state_ == kKeyInterest || state_ == kKeyPeriods) {
        text.append("(").append(function_).append(", ").append(interest_);
    }
    if (state_ == kKeyPeriods) {
        text.append("%, ").append(periods_);
    }
    return text;
}

void CalculatorKeypad::appendHistoryLine(std::string_view line)
{
    history_.append(line).append(kLineEnd);
    ++historyLines_;
}

void CalculatorKeypad::trimHistory()
{
    // Lines come in pairs, so cutting two at a time keeps each expression
    // with its result.
    std::size_t cut = 0;
    std::size_t lines = historyLines_;
    while (lines > 2 && (lines > kMaxHistoryLines || history_.size() - cut > kMaxHistoryChars)) {
        for (int i = 0; i < 2; ++i) {
            cut = history_.find(kLineEnd, cut) + kLineEnd.size();
        }
        lines -= 2;
    }
    if (cut > 0) {
        history_.erase(0, cut);
        historyLines_ = lines;
    }
}

} // namespace tv
