/*
 * Checks that grids filled in bulk show the text that plain formatting gives. The loan,
 * depreciation and evaluation tests let the bench code fill and compare the grids, then hand the
 * results to expectAgreement. The last test runs compareGrid on a small grid with a planted
 * difference and with a wrong size, so that an empty failure report is known to mean something.
 */
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "GridTextCheck.h"
#include "platform/FlexGrid.h"
#include "support/ScriptedDialogs.h"

namespace {

using namespace tv;
using tv::bench::GridCheck;

// Every input of the table filled its grid, and every cell shows what the
// plain formatting gives.
void expectAgreement(const std::vector<GridCheck>& checks, std::size_t inputs, const test::ScriptedDialogs& dialogs)
{
    EXPECT_EQ(checks.size(), inputs);
    for (const GridCheck& check : checks)
        EXPECT_GT(check.cells, 0) << check.input;
    // Comparing the description instead of a count makes a failing run print which cells differ.
    EXPECT_EQ(bench::describeFailures(checks), "");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(GridTexts, LoanScheduleCellsMatchPlainFormatting)
{
    test::ScriptedDialogs dialogs;
    const auto checks = bench::checkLoanGrids(dialogs);
    expectAgreement(checks, 7, dialogs);
    // The longest schedule is among them: 32760 months of 11 columns.
    EXPECT_EQ(checks.front().cells, 32760L * 11);
}

TEST(GridTexts, DepreciationScheduleCellsMatchPlainFormatting)
{
    test::ScriptedDialogs dialogs;
    const auto checks = bench::checkDepreciationGrids(dialogs);
    expectAgreement(checks, 7, dialogs);
    EXPECT_EQ(checks.front().cells, 32767L * 3);
}

TEST(GridTexts, EvaluationCellsMatchPlainFormatting)
{
    test::ScriptedDialogs dialogs;
    const auto checks = bench::checkEvaluationGrids(dialogs);
    expectAgreement(checks, 3, dialogs);
    // Flows of lives up to 625 in three columns, then 30001 increments in two.
    EXPECT_EQ(checks.front().cells, 626L * 3 + 30001L * 2);
}

TEST(GridTexts, ADifferentCellOrSizeIsReported)
{
    FlexGrid grid;
    grid.setFormatString(QStringLiteral("a|b"));
    grid.setBulkRows(3, [](int row, int column) { return QString::number(row * 10 + column); });
    // Agrees with the grid except in its last cell, row 2, column 1, where the grid holds 2 * 10 +
    // 1 = 21.
    const auto plain = [](int row, int column) {
        return row == 2 && column == 1 ? std::string("x") : std::to_string(row * 10 + column);
    };

    GridCheck same;
    bench::compareGrid(same, grid, 3, 2, [](int row, int column) { return std::to_string(row * 10 + column); });
    EXPECT_EQ(same.cells, 6);
    EXPECT_EQ(same.mismatchCount, 0);

    GridCheck differs;
    differs.input = "small grid";
    bench::compareGrid(differs, grid, 3, 2, plain);
    EXPECT_EQ(differs.mismatchCount, 1);
    // Row 2 of the callbacks is reported as row 3, while column 1 stays column 1.
    EXPECT_EQ(bench::describeFailures({differs}),
              "small grid: 1 of 6 cells differ\n  row 3, column 1: grid \"21\", plain \"x\"\n");

    // A wrong size counts as one mismatch and no cell is compared: 4 rows are asked for, the grid
    // has 3.
    GridCheck shorter;
    bench::compareGrid(shorter, grid, 4, 2, plain);
    EXPECT_EQ(shorter.mismatchCount, 1);
    EXPECT_EQ(shorter.cells, 0);
}

} // namespace
