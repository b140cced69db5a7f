#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/AnalysisFile.h"
#include "replacement/ReplacementProject.h"

namespace tv {

// Both projects of a replacement analysis file.
struct ReplacementRecord {
    ReplacementProject challenger;
    ReplacementProject defender;
    // What each section's after-tax line said; empty when it was neither TRUE
    // nor FALSE, and then the project's flag is false here and a window keeps
    // the flag it had.
    std::optional<bool> challengerAfterTax;
    std::optional<bool> defenderAfterTax;

    // The state of the after-tax box once the file is read: the last TRUE or
    // FALSE line; empty when neither section had one.
    std::optional<bool> afterTaxShown() const { return defenderAfterTax ? defenderAfterTax : challengerAfterTax; }
};

// The tag line, then both projects with rows 0 to count - 1; every line ends
// in CR LF. The cost of capital charge is not written.
std::string writeReplacementFile(const ReplacementRecord& record);

using ReplacementFileRead = AnalysisFileRead<ReplacementRecord>;

// Rows are taken as stored: eoy is the row's position, and the cost of capital
// charge of a row entered from its market value is what the stored amounts
// leave of the TMC (TMC - loss - AE); it is 0 when the row before had no
// market value and for a row entered as a TMC. One empty line at the end (as editors
// add) is allowed. A number line that is no number, a file that ends inside a
// section or a row, more than 33 rows in a section or a charge out of range
// make it Malformed; a line longer than a text box holds, LineTooLong.
ReplacementFileRead readReplacementFile(std::string_view bytes);

} // namespace tv
