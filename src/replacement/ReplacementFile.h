#pragma once

#include <optional>
#include <string>
#include <vector>

#include "replacement/ReplacementProject.h"

namespace tv {

// The lines of a replacement analysis file, the tag line first, each without
// its line end: both projects with rows 0 to count - 1.
std::vector<std::string> writeReplacementFile(const ReplacementProject& challenger,
                                              const ReplacementProject& defender);

enum class ReplacementReadStatus {
    Loaded,
    NotReplacementFile,   // the first line is not the replacement tag (or there is none)
    Malformed,            // the body does not follow the layout; `problem` says where
};

struct ReplacementReadResult {
    ReplacementReadStatus status = ReplacementReadStatus::NotReplacementFile;
    ReplacementProject challenger;
    ReplacementProject defender;
    // The state of the after-tax box once the file is read: the last TRUE or
    // FALSE line; empty when neither section had one.
    std::optional<bool> afterTaxShown;
    std::string problem;
};

// Reads the lines of a file into fresh copies of the two projects given (their
// rows are dropped; an after-tax line that is neither TRUE nor FALSE keeps
// their flag). Rows are taken as stored: eoy is the row's position and the
// cost of capital charge 0. Nothing is applied unless the whole file reads:
// a number line that is no number, a file that ends inside a section or a
// row, or more than 33 rows in a section make it Malformed.
ReplacementReadResult readReplacementFile(const std::vector<std::string>& lines,
                                          const ReplacementProject& challengerBefore,
                                          const ReplacementProject& defenderBefore);

} // namespace tv
