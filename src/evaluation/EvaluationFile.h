#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/AnalysisFile.h"

// The rate-of-return evaluation file. Every line ends in CR LF:
//
//   [Rate of Return]
//   10                  the MARR box as typed (any text, even none)
//   [Alternative]       then, for each alternative in the window's order:
//   Pump A                its name
//   -1000                 its cash flows from period 0 on, each as it was
//   300                   entered in the cash flow list
//   [Alternative]
//   Pump B
//   ...
//
// The flows are kept as typed, so an opened file shows the very entries and
// gives the very values (and so the very rates) the window had.

namespace tv {

// One alternative as a person entered it.
struct EnteredAlternative {
    std::string name;
    std::vector<std::string> entries; // one number per period, from period 0
    friend bool operator==(const EnteredAlternative&, const EnteredAlternative&) = default;
};

struct EvaluationRecord {
    std::string marr; // the MARR box's text
    std::vector<EnteredAlternative> alternatives;
    friend bool operator==(const EvaluationRecord&, const EvaluationRecord&) = default;
};

inline constexpr std::string_view kAlternativeLine = "[Alternative]";

std::string writeEvaluationFile(const EvaluationRecord& record);

using EvaluationFileRead = AnalysisFileRead<EvaluationRecord>;

// Only what Add would take is read: every alternative has a name without
// "|", at most 32767 flows, each a number, both a negative and a positive one;
// at most 32767 alternatives. Anything else is Malformed, its reason naming
// the line. One empty line at the end (as editors add) is allowed.
EvaluationFileRead readEvaluationFile(std::string_view bytes);

} // namespace tv
