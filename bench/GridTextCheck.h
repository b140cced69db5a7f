#pragma once

// The grids of long schedules keep numbers and format only the cells a view
// asks for. These checks drive the real windows over a table of inputs and
// compare every cell with the text got the plain way: the model's rows
// computed again and each formatted with core's functions.
#include <functional>
#include <string>
#include <vector>

namespace tv {

class Dialogs;
class FlexGrid;

namespace bench {

struct GridCheck {
    std::string input; // what was entered, for the report
    long cells = 0; // cells compared
    long mismatchCount = 0;
    std::vector<std::string> mismatches; // the first few, "row r, column c: grid "x", plain "y""
};

// The text a cell should show, row and column counted from 0 below the header.
using PlainCell = std::function<std::string(int dataRow, int column)>;

// Every data cell of the grid against its plain text; a grid of another size
// counts as one mismatch.
void compareGrid(GridCheck& check, const FlexGrid& grid, int dataRows, int columns, const PlainCell& plain);

std::vector<GridCheck> checkLoanGrids(Dialogs& dialogs);
std::vector<GridCheck> checkDepreciationGrids(Dialogs& dialogs);
std::vector<GridCheck> checkEvaluationGrids(Dialogs& dialogs);

// All of them; the report lists every check with a mismatch, empty when none.
std::vector<GridCheck> checkAllGrids(Dialogs& dialogs);
std::string describeFailures(const std::vector<GridCheck>& checks);

} // namespace bench
} // namespace tv
