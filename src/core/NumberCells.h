#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The cells of a pasted text, in order: a column of lines, CSV rows or a
// spreadsheet's cells. Line ends, tabs, semicolons and commas all separate
// cells; a cell in double quotes is kept whole ("1,000" is one cell, as CSV
// writes it) and "" in it stands for one quote. Blanks around a cell are
// dropped and empty cells (a blank line, a spreadsheet's empty cell, the
// line end after the last row) are no cells.
std::vector<std::string> splitNumberCells(std::string_view text);

// Whether a text that is no number is one written for reading: with a
// currency sign, thousands separators, blanks between digits, a percent sign
// or the accountant's parentheses ("$100", "1,000", "1 000", "(250)").
bool looksLikeWrittenAmount(std::string_view text);

// The line added to a refusal of such a text.
inline constexpr std::string_view kPlainAmountHint = "Type amounts as plain numbers, for example 1000 or -1000.50.";

} // namespace tv
