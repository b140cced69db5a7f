#include "loan/LoanGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <variant>

#include "core/Formats.h"
#include "core/NumericText.h"

namespace tv {

namespace {

constexpr double kFrameHeight = kGraphAxis - kGraphTop; // 3000
constexpr int kBelowAxis = kGraphAxis + 100;
// The ebp month goes one row lower where it would meet the first or last month.
constexpr int kSecondRow = kBelowAxis + 220;
constexpr int kMonthsTitle = kSecondRow + 230;
// Far beyond any screen or page, yet every line keeps its direction within
// the drawing to a fraction of a twip.
constexpr double kCoordinateLimit = 16777216.0;

int coordinate(double value)
{
    if (std::isnan(value))
        return kGraphAxis;
    return *roundToInt32(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

double valueAt(const std::vector<std::string>& texts, std::size_t k)
{
    return k < texts.size() ? leadingNumber(texts[k]) : 0.0;
}

// "1234567" -> "1,234,567".
std::string grouped(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0)
            out += ',';
        out += digits[k];
    }
    return out;
}

// A round step of the amount scale: 1, 2 or 5 times a power of ten, as
// multiple `digit` and exponent `power`.
struct Step {
    int digit = 1;
    int power = 0;
    double value() const { return digit * std::pow(10.0, power); }
};

Step niceStep(double span)
{
    const double raw = span / kLoanGraphMostSteps;
    Step step;
    step.power = static_cast<int>(std::floor(std::log10(raw)));
    const double fraction = raw / std::pow(10.0, step.power);
    if (fraction <= 1.0 + 1e-9)
        step.digit = 1;
    else if (fraction <= 2.0 + 1e-9)
        step.digit = 2;
    else if (fraction <= 5.0 + 1e-9)
        step.digit = 5;
    else {
        step.digit = 1;
        ++step.power;
    }
    return step;
}

// The amount j steps up, written exactly from the step's digits: "$50,000",
// "$0.25", "-$1,000"; amounts of 10^15 and more in exponent form.
std::string amountLabel(int j, Step step, bool negative)
{
    std::string label = negative && j > 0 ? "-$" : "$";
    const double value = j * step.value();
    if (value >= 1e15) {
        label += formatDouble(value);
        return label;
    }
    std::string digits = std::to_string(static_cast<long long>(j) * step.digit);
    if (step.power >= 0) {
        if (digits != "0")
            digits.append(static_cast<std::size_t>(step.power), '0');
        label += grouped(digits);
        return label;
    }
    const auto decimals = static_cast<std::size_t>(-step.power);
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    label += grouped(whole);
    if (!fraction.empty())
        label += "." + fraction;
    return label;
}

} // namespace

int loanGraphTextWidth(const std::string& text)
{
    return kLoanGraphCharWidth * static_cast<int>(text.size());
}

Drawing loanGraphOps(const std::vector<std::string>& equity, const std::vector<std::string>& balance, Money maxValue)
{
    Drawing ops;
    const std::size_t count = std::max(equity.size(), balance.size());
    double top = maxValue.toDouble();
    if (top > 0.0) {
        for (std::size_t k = 0; k < count; ++k)
            top = std::max({top, valueAt(equity, k), valueAt(balance, k)});
    }

    // The amount scale: round steps from 0 to the first one at or past the
    // top, which the frame's top edge then stands for.
    const double span = std::abs(top);
    std::vector<std::string> labels{"$0"};
    if (span > 0.0 && std::isfinite(span)) {
        const Step step = niceStep(span);
        // An amount a hair past a step (100000.0004) does not open another.
        const int steps = std::max(1, static_cast<int>(std::ceil(span / step.value() - 1e-6)));
        for (int j = 1; j <= steps; ++j)
            labels.push_back(amountLabel(j, step, top < 0.0));
        const double scaleTop = steps * step.value();
        if (std::isfinite(scaleTop))
            top = top < 0.0 ? -scaleTop : scaleTop;
    }
    // The frame starts right of the widest amount label.
    int widest = 0;
    for (const std::string& label : labels)
        widest = std::max(widest, loanGraphTextWidth(label));
    const int left = std::max(kGraphLeft, kGraphLeft - 900 + widest + 100);
    const double frameWidth = kGraphRight - left;

    ops.emplace_back(DrawingLine{left, kGraphAxis, kGraphRight, kGraphAxis});
    ops.emplace_back(DrawingLine{left, kGraphTop, kGraphRight, kGraphTop});
    ops.emplace_back(DrawingLine{kGraphRight, kGraphTop, kGraphRight, kGraphAxis});
    ops.emplace_back(DrawingLine{left, kGraphTop, left, kGraphAxis});

    const auto centred = [](int x, const std::string& text) { return x - loanGraphTextWidth(text) / 2; };
    const std::string first = count > 0 ? "1" : "0";
    const std::string last = formatWhole(static_cast<std::int64_t>(count));

    if (count >= 1 && top != 0.0) {
        const double step = count > 1 ? frameWidth / static_cast<double>(count - 1) : 0.0;
        const auto x = [&](std::size_t k) { return coordinate(left + step * static_cast<double>(k)); };
        const auto y = [&](double amount) { return coordinate(kGraphAxis - (amount / top) * kFrameHeight); };
        // Each curve is one polyline through every month; the texts on the
        // curves follow it.
        DrawingPolyline equityCurve{{}, kEquityColor};
        DrawingPolyline balanceCurve{{}, kBalanceColor};
        equityCurve.points.reserve(count);
        balanceCurve.points.reserve(count);
        Drawing marks;
        bool labelled = false;
        for (std::size_t k = 0; k < count; ++k) {
            const int xk = x(k);
            const double s = valueAt(equity, k);
            const double u = valueAt(balance, k);
            const int sY = y(s);
            const int uY = y(u);
            equityCurve.points.push_back({xk, sY});
            balanceCurve.points.push_back({xk, uY});
            if (3 * k == count) {
                marks.emplace_back(DrawingText{xk, sY, "S(t)", kEquityColor});
                marks.emplace_back(
                    DrawingText{xk, std::max(kGraphTop + 20, coordinate(uY - 200.0)), "U(t)", kBalanceColor});
            }
            if (!labelled && u < s) {
                // The mark stays inside the frame, the month under its point;
                // a month that would meet the first or the last goes a row lower.
                const int markX = std::min(xk, kGraphRight - loanGraphTextWidth("ebp") - 50);
                const int markY = std::clamp(coordinate(uY - 400.0), kGraphTop + 50, kGraphAxis - 250);
                marks.emplace_back(DrawingText{markX, markY, "ebp"});
                const std::string month = formatWhole(static_cast<std::int64_t>(k + 1));
                const int monthX = centred(xk, month);
                const int monthRight = monthX + loanGraphTextWidth(month);
                const bool meetsFirst = monthX < left + loanGraphTextWidth(first) / 2 + 100;
                const bool meetsLast = monthRight > kGraphRight - loanGraphTextWidth(last) / 2 - 100;
                marks.emplace_back(DrawingText{monthX, meetsFirst || meetsLast ? kSecondRow : kBelowAxis, month});
                labelled = true;
            }
        }
        ops.emplace_back(std::move(equityCurve));
        ops.emplace_back(std::move(balanceCurve));
        std::move(marks.begin(), marks.end(), std::back_inserter(ops));
    }

    // Each amount label ends left of the frame, level with its step.
    const auto steps = static_cast<int>(labels.size()) - 1;
    for (int j = 0; j <= steps; ++j) {
        const int tickY = kGraphAxis - (steps > 0 ? static_cast<int>(std::lround(kFrameHeight * j / steps)) : 0);
        std::string& label = labels[static_cast<std::size_t>(j)];
        const int labelX = left - 100 - loanGraphTextWidth(label);
        ops.emplace_back(DrawingText{labelX, tickY - 100, std::move(label)});
    }
    ops.emplace_back(DrawingText{centred(left, first), kBelowAxis, first});
    ops.emplace_back(DrawingText{centred(kGraphRight, last), kBelowAxis, last});
    ops.emplace_back(DrawingText{centred((left + kGraphRight) / 2, "Months"), kMonthsTitle, "Months"});
    ops.emplace_back(DrawingText{kGraphLeft, 100, "Plot of Unpaid Balance and Cumulative Equity"});
    // The legend, between the title and the frame.
    ops.emplace_back(DrawingLine{kGraphLeft, 650, kGraphLeft + 300, 650, kEquityColor});
    ops.emplace_back(DrawingText{kGraphLeft + 400, 550, "S(t) cumulative equity", kEquityColor});
    ops.emplace_back(DrawingLine{4000, 650, 4300, 650, kBalanceColor});
    ops.emplace_back(DrawingText{4400, 550, "U(t) unpaid balance", kBalanceColor});
    return ops;
}

std::string loanGraphDescription(const std::vector<std::string>& equity, const std::vector<std::string>& balance,
                                 Money maxValue)
{
    const Drawing ops = loanGraphOps(equity, balance, maxValue);
    std::vector<std::string> texts;
    for (const DrawingOp& op : ops)
        if (const auto* t = std::get_if<DrawingText>(&op))
            texts.push_back(t->text);
    const std::size_t count = std::max(equity.size(), balance.size());
    std::string text = "Plot of the unpaid balance U(t) and the cumulative equity S(t) over ";
    text += formatWhole(static_cast<std::int64_t>(count));
    text += count == 1 ? " month" : " months";
    // The amount labels run from "$0" up to the one before the month labels.
    const auto zero = std::find(texts.begin(), texts.end(), "$0");
    if (zero != texts.end()) {
        auto topLabel = zero;
        while (topLabel + 1 != texts.end() && (topLabel + 1)->find('$') != std::string::npos)
            ++topLabel;
        text += ", amounts from $0 to " + *topLabel;
    }
    const auto mark = std::find(texts.begin(), texts.end(), "ebp");
    if (mark != texts.end() && mark + 1 != texts.end())
        text += "; the unpaid balance falls below the equity (equity break point, ebp) in month " + *(mark + 1);
    text += ".";
    return text;
}

} // namespace tv
