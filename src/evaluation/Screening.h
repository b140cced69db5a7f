#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/Alternatives.h"

// The screening of each alternative alone against the MARR.

namespace tv {

struct ScreenedAlternative {
    std::vector<double> ratesPercent;
    bool byPresentWorth = false; // several rates or none: judged by its present worth
    std::optional<double> presentWorth; // at the MARR over the alternative's own life
    std::optional<double> annualWorth;
    bool retain = false;
};

struct Screening {
    enum class Outcome {
        Done,
        MarrNotNumber,
        RateNotFound
    };
    Outcome outcome = Outcome::Done;
    std::vector<ScreenedAlternative> results; // per alternative, when Done
    int longest = 0; // rows of the cash flow grid
};

// Finds every alternative's rates of return and screens it at the MARR: an
// alternative with one rate is retained when the rate is not below the MARR;
// one with several rates, or none, when its present worth at the MARR is
// positive. A tie retains, whatever the number of rates: a rate nearlyEqual to
// the MARR, or a present worth at the MARR that is zero within nearlyEqual's
// tolerance of the flow's largest amount. Changes nothing; see applyScreening. Throws ArithmeticError
// when an alternative judged by present worth meets a MARR of -100 % or below.
Screening screenAlternatives(const std::vector<Alternative>& alternatives, std::string_view marrText);
void applyScreening(std::vector<Alternative>& alternatives, const Screening& screening);

// Throws ArithmeticError when a decision on `what` by present worth has no
// present worth to go by (a MARR of -100 % or below).
void requirePresentWorth(bool available, const std::string& what);

} // namespace tv
