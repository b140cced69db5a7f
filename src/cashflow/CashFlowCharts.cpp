/*
 * Turns a cash flow series and the window's rate texts into chart data and a break-even sentence.
 * Each function first looks for input it cannot use and, if it finds some, returns early with the
 * reason in words. Otherwise it leaves the arithmetic to presentWorthProfile, sensitivityTable or
 * breakEvenAmount and arranges the figures as curves, marks, rules and notes. No state is kept
 * between calls.
 */
#include "cashflow/CashFlowCharts.h"

#include <optional>
#include <string_view>

#include "cashflow/CashFlowSensitivity.h"
#include "cashflow/PresentWorthProfile.h"
#include "core/NumericText.h"

namespace tv {

namespace {

// Also passed to chartValueText for the rates in the marks' labels, so a change here alters those
// labels along with the axis.
const ChartAxis kRateAxis{"Interest rate", "%", 2};
const ChartAxis kWorthAxis{"Present worth", "", 2};
const ChartAxis kChangeAxis{"Change", "%", 0};

const char* const kNoAmounts = "Add the cash flow's amounts to see the chart";

bool isBlank(std::string_view text)
{
    // An empty text counts as blank too, because the search finds nothing in it.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

ChartRule zeroWorthRule()
{
    return {ChartRule::Direction::Horizontal, 0.0, ""};
}

// "i = 10.00 %, PW = 243.43": the window's rate and the worth it shows there.
std::string rateAndWorth(double ratePercent, Money pw)
{
    return "i = " + chartValueText(kRateAxis, ratePercent) + ", PW = " + formatMeasure(pw);
}

void addNote(ChartData& data, const std::string& note)
{
    // The line break goes in front of each note except the first, so the text neither starts nor
    // ends with an empty line.
    data.note += (data.note.empty() ? "" : "\n") + note;
}

// The range the From and To boxes ask for: none when both are empty, an
// empty end taken from the automatic range; a refusal when it cannot be used.
struct AskedRange {
    std::optional<RateRange> range;
    std::string refusal;
};

// Turns the two boxes into one range. With From "5", To empty and an automatic range of 0 to 20,
// the result is 5 to 20.
AskedRange askedRange(const CashFlowSeries& series, std::optional<double> rate, const CashFlowChartInputs& inputs)
{
    const bool noFrom = isBlank(inputs.from);
    const bool noTo = isBlank(inputs.to);
    if (noFrom && noTo)
        return {};
    // A blank box is not parsed, so that the tests below can tell an empty box from one holding
    // something unreadable.
    const std::optional<double> from = noFrom ? std::nullopt : parseDouble(inputs.from);
    const std::optional<double> to = noTo ? std::nullopt : parseDouble(inputs.to);
    if (!noFrom && !from)
        return {std::nullopt, "Enter a valid From rate, or leave it empty, to see the chart"};
    if (!noTo && !to)
        return {std::nullopt, "Enter a valid To rate, or leave it empty, to see the chart"};
    // The zeros are placeholders: when either box is blank, the block below sets both ends again.
    RateRange range{from.value_or(0.0), to.value_or(0.0)};
    if (noFrom || noTo) {
        // This profile is computed for its range alone; the caller computes another one over the
        // range returned here.
        const RateRange automatic = presentWorthProfile(series, rate).range;
        range.fromPercent = from.value_or(automatic.fromPercent);
        range.toPercent = to.value_or(automatic.toPercent);
    }
    // Tested after the automatic end is filled in, because a typed end can be fine alone and still
    // not fit the other one.
    if (!isValidRateRange(range))
        return {std::nullopt, "The From rate must be above -100 % and below the To rate to see the chart"};
    return {range, std::string()};
}

} // namespace

ChartData cashFlowProfileChart(const CashFlowSeries& series, const CashFlowChartInputs& inputs)
{
    ChartData data;
    data.title = "Present worth profile";
    data.x = kRateAxis;
    data.y = kWorthAxis;
    if (series.count() == 0) {
        data.note = kNoAmounts;
        return data;
    }
    // An unreadable rate does not stop this chart. The profile is drawn without the window's rate,
    // and a note at the end asks for a valid one.
    const std::optional<double> rate = parseDouble(inputs.rate);
    const AskedRange asked = askedRange(series, rate, inputs);
    if (!asked.refusal.empty()) {
        data.note = asked.refusal;
        return data;
    }
    const PresentWorthProfile profile = presentWorthProfile(series, rate, asked.range);
    // The range the profile settled on is tested as well, since with both boxes empty askedRange
    // has checked nothing.
    if (!isValidRateRange(profile.range)) {
        data.note = "The interest rate is too large to draw the profile";
        return data;
    }

    ChartSeries curve{"Present worth", {}, ChartSeriesKind::Line, true};
    curve.points.reserve(profile.points.size());
    for (const ProfilePoint& point : profile.points)
        curve.points.push_back({point.ratePercent, point.pw.toDouble()});
    data.series.push_back(std::move(curve));

    // A mark outside the range would stretch the axis past what was asked.
    const auto inRange = [&](double ratePercent) {
        // Both ends count as inside: with a range of 5 to 20, a rate of return of 20 is marked and
        // one of 25 is not.
        return ratePercent >= profile.range.fromPercent && ratePercent <= profile.range.toPercent;
    };
    // A rate of return is a rate at which the present worth is zero, so its mark sits at height 0.
    for (const double root : profile.ratesOfReturnPercent) {
        if (inRange(root))
            data.marks.push_back({{root, 0.0}, "IRR " + chartValueText(kRateAxis, root)});
    }
    // The rate and its worth are tested separately before either is read, as a mark needs both.
    if (profile.currentRatePercent && profile.currentPw && inRange(*profile.currentRatePercent))
        data.marks.push_back({{*profile.currentRatePercent, profile.currentPw->toDouble()},
                              rateAndWorth(*profile.currentRatePercent, *profile.currentPw)});
    data.rules.push_back(zeroWorthRule());

    // This note and the next can both apply; addNote then puts them on separate lines.
    if (profile.noRate)
        addNote(data, "This cash flow has no rate of return");
    if (!rate)
        addNote(data, "Enter a valid interest rate to see it marked");
    return data;
}

// Needs a readable rate, unlike the profile, because the changes are measured from it. The table
// is computed once and the three lines are picked out of it.
ChartData cashFlowSensitivityChart(const CashFlowSeries& series, const std::string& rate)
{
    ChartData data;
    data.title = "Sensitivity of the present worth";
    data.x = kChangeAxis;
    data.y = kWorthAxis;
    if (series.count() == 0) {
        data.note = kNoAmounts;
        return data;
    }
    const std::optional<double> ratePercent = parseDouble(rate);
    if (!ratePercent) {
        data.note = "Enter a valid interest rate to see the chart";
        return data;
    }
    const std::vector<SensitivityRow> table = sensitivityTable(series, *ratePercent);
    struct Line {
        const char* name;
        SensitivityQuantity quantity;
    };
    // Becomes true once any line has a point. A line without points stays in the chart as long as
    // another one has some.
    bool drawn = false;
    for (const Line& line : {Line{"Interest rate", SensitivityQuantity::Rate},
                             Line{"First amount (period 0)", SensitivityQuantity::FirstAmount},
                             Line{"Later amounts (periods 1 on)", SensitivityQuantity::LaterAmounts}}) {
        ChartSeries shown{line.name, {}, ChartSeriesKind::LineWithMarkers, false};
        for (const SensitivityPoint& point : sensitivitySeries(table, line.quantity))
            shown.points.push_back({static_cast<double>(point.changePercent), point.pw.toDouble()});
        drawn = drawn || !shown.points.empty();
        data.series.push_back(std::move(shown));
    }
    if (!drawn) {
        // The three lines were added without points, so they are removed to leave the note by
        // itself.
        data.series.clear();
        data.note = "The present worth cannot be computed at this interest rate";
        return data;
    }
    for (const SensitivityRow& row : table) {
        // The row with no change holds the worth at the rate as typed. It is skipped when that
        // worth could not be computed.
        if (row.changePercent == 0 && row.rate)
            data.marks.push_back({{0.0, row.rate->toDouble()}, rateAndWorth(*ratePercent, *row.rate)});
    }
    data.rules.push_back(zeroWorthRule());
    return data;
}

// The order of the tests matters: in an empty series period 0 equals the count, so the test for
// emptiness must come first or the user would be told to choose another period. Periods count from
// 0, so with four amounts period 4 is the place for the next one.
std::string breakEvenText(const CashFlowSeries& series, int period, const std::string& rate)
{
    const std::optional<double> ratePercent = parseDouble(rate);
    if (!ratePercent)
        return "Enter a valid interest rate to see the break-even amount";
    if (series.count() == 0)
        return "Add the cash flow's amounts to see a break-even amount";
    // The period after the last is where the next amount is added.
    if (period == series.count())
        return "Period " + std::to_string(period) + " holds no amount yet: choose a period of the cash flow with < " +
               "to see its break-even amount";
    const BreakEvenAmount found = breakEvenAmount(series, period, *ratePercent);
    const std::string named = "for period " + std::to_string(period);
    // Without an amount, the reason given by breakEvenAmount completes the sentence.
    if (!found.amount)
        return "No break-even amount " + named + ": " + found.reason;
    return "Break-even amount " + named + ": " + formatMeasure(*found.amount);
}

} // namespace tv
