#include "evaluation/EvaluationCharts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "core/QuotedText.h"
#include "evaluation/ChoiceByMarr.h"
#include "evaluation/PresentWorthProfiles.h"

namespace tv {

namespace {

constexpr std::string_view kAddAlternative = "Add an alternative to see the chart";
constexpr std::string_view kEnterMarr = "Enter a valid MARR to mark it on the chart";
constexpr std::string_view kMarrAboveLimit = "Enter a MARR above -100 % to mark it on the chart";

std::string rangeLabel(const std::vector<Alternative>& alternatives, const MarrRange& range)
{
    if (!range.decided)
        return "No choice";
    return range.chosen ? quotedEntry(alternatives[*range.chosen].name) : std::string("Do nothing");
}

// The worth on a curve at a rate the profiles were computed at exactly.
std::optional<double> worthAt(const std::vector<WorthPoint>& curve, double rate)
{
    const auto at = std::lower_bound(curve.begin(), curve.end(), rate,
                                     [](const WorthPoint& p, double r) { return p.ratePercent < r; });
    if (at == curve.end() || at->ratePercent != rate)
        return std::nullopt;
    return at->presentWorth;
}

// Evaluate's choice at the MARR, for the curve drawn bold.
std::optional<std::size_t> chosenAtMarr(const std::vector<Alternative>& alternatives, const ChoiceByMarr& choice,
                                        double marr)
{
    for (const MarrRange& range : choice.ranges)
        if (marr > range.fromPercent && marr < range.toPercent)
            return range.decided ? range.chosen : std::nullopt;
    // On a boundary Evaluate decides as for a tie: ask it.
    try {
        return chosenAt(alternatives, marr);
    } catch (const ArithmeticError&) {
        return std::nullopt;
    }
}

} // namespace

ChartData worthAgainstMarrChart(const std::vector<Alternative>& alternatives, std::string_view marrText, int samples)
{
    ChartData chart;
    chart.title = std::string(kWorthAgainstMarrTitle);
    chart.x = ChartAxis{"MARR", "%", 2};
    chart.y = ChartAxis{"Present worth", "", 2};
    if (alternatives.empty()) {
        chart.note = std::string(kAddAlternative);
        return chart;
    }

    std::optional<double> marr = parseDouble(marrText);
    if (!marr)
        chart.note = std::string(kEnterMarr);
    else if (!(*marr > -100.0)) {
        chart.note = std::string(kMarrAboveLimit);
        marr.reset();
    }

    const ChoiceByMarr choice = choiceByMarr(alternatives);
    PresentWorthProfiles profiles;
    try {
        profiles = presentWorthProfiles(alternatives, choice, marr, profileRange(alternatives, choice, marr), samples);
    } catch (const ArithmeticError& error) {
        chart.note = std::string("The chart cannot be drawn: ") + error.what();
        return chart;
    }
    chart.y.title = "Present worth over " + std::to_string(profiles.studyPeriod) +
                    (profiles.studyPeriod == 1 ? " period" : " periods");

    const std::optional<std::size_t> bold = marr ? chosenAtMarr(alternatives, choice, *marr) : std::nullopt;
    for (std::size_t a = 0; a < alternatives.size(); ++a) {
        ChartSeries series{quotedEntry(alternatives[a].name), {}, ChartSeriesKind::Line, bold == a};
        series.points.reserve(profiles.curves[a].size());
        for (const WorthPoint& p : profiles.curves[a])
            series.points.push_back(ChartPoint{p.ratePercent, p.presentWorth});
        chart.series.push_back(std::move(series));
    }

    for (std::size_t k = 1; k < choice.ranges.size(); ++k) {
        const double rate = choice.ranges[k].fromPercent;
        if (rate < profiles.fromPercent || rate > profiles.toPercent)
            continue;
        const MarrRange& below = choice.ranges[k - 1];
        const std::optional<std::size_t> on = below.chosen ? below.chosen : choice.ranges[k].chosen;
        const std::optional<double> worth = on ? worthAt(profiles.curves[*on], rate) : 0.0;
        if (worth)
            chart.marks.push_back(ChartMark{ChartPoint{rate, *worth}, percentText(rate)});
    }

    if (marr)
        chart.rules.push_back(
            ChartRule{ChartRule::Direction::Vertical, *marr, "MARR " + chartValueText(chart.x, *marr)});

    for (const MarrRange& range : choice.ranges) {
        const double from = std::max(range.fromPercent, profiles.fromPercent);
        const double to = std::min(range.toPercent, profiles.toPercent);
        if (from < to)
            chart.band.push_back(ChartRange{from, to, rangeLabel(alternatives, range)});
    }
    return chart;
}

std::vector<std::string> choiceLines(const std::vector<Alternative>& alternatives)
{
    if (alternatives.empty())
        return {};
    return choiceByMarrLines(alternatives, choiceByMarr(alternatives));
}

} // namespace tv
