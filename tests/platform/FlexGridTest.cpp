
/*
 * Checks a read-only table widget whose row numbers include the heading: grid row 0 is the
 * heading, and grid row r is row r - 1 of the model. A format string split at bars sets the
 * columns, and the rows come either as tab-joined text or from a callback that is asked for single
 * cells. A fresh grid already has one empty row, so tests that count their own rows call
 * cutToHeader or setBulkRows first. Text rows added after a bulk fill stand below it.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <gtest/gtest.h>

#include "platform/FlexGrid.h"
#include "support/WindowDriver.h"

using tv::FlexGrid;
using tv::test::gridRow;

TEST(FlexGrid, NewGridShowsHeaderAndOneEmptyRow)
{
    FlexGrid grid;
    // The count includes the heading, so 2 means the heading and one empty row.
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 1);
    EXPECT_EQ(grid.cellText(1, 0), "");

    grid.setFormatString("Period|Amount|Balance");
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(gridRow(grid, 0), (QStringList{"Period", "Amount", "Balance"}));
    EXPECT_EQ(gridRow(grid, 1), (QStringList{"", "", ""}));
    EXPECT_EQ(grid.formatString(), "Period|Amount|Balance");
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
}

TEST(FlexGrid, HeaderTrailingBlanksKeptAndWidenTheColumn)
{
    FlexGrid grid;
    grid.setFormatString("A|A             |B/C Ratio          ");
    EXPECT_EQ(grid.cellText(0, 1), "A             ");
    EXPECT_EQ(grid.cellText(0, 2), "B/C Ratio          ");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "A             ");

    const QFontMetrics metrics(grid.font());
    // Both columns show a single A, so only the trailing blanks can make the second one wider.
    EXPECT_GT(grid.columnWidth(1), grid.columnWidth(0));
    EXPECT_GE(grid.columnWidth(1), metrics.horizontalAdvance("A             "));
    EXPECT_GE(grid.columnWidth(2), metrics.horizontalAdvance("B/C Ratio          "));
    // The same padding on every column: widths differ exactly by the text widths.
    EXPECT_EQ(grid.columnWidth(1) - grid.columnWidth(0),
              metrics.horizontalAdvance("A             ") - metrics.horizontalAdvance("A"));
}

TEST(FlexGrid, WidthsFollowAFontChange)
{
    FlexGrid grid;
    grid.setFormatString("Benefits            |Costs");
    const int before = grid.columnWidth(0);
    QFont big = grid.font();
    big.setPointSize(big.pointSize() * 2);
    grid.setFont(big);
    // Doubling the point size should add about half of the word's new width. Asking for a third
    // leaves room for rounding and for padding that does not grow with the font.
    EXPECT_GT(grid.columnWidth(0), before + QFontMetrics(grid.font()).horizontalAdvance("Benefits") / 3);
    EXPECT_GE(grid.columnWidth(0), QFontMetrics(big).horizontalAdvance("Benefits            "));
}

TEST(FlexGrid, RowsFromTabJoinedCells)
{
    FlexGrid grid;
    grid.setFormatString("a|b|c");
    // Removes the empty row that a new grid starts with; otherwise the rows added below would
    // begin at grid row 2.
    grid.cutToHeader();
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 0);

    grid.addRow("1\t2\t3\t4\t5"); // cells past the last column are dropped
    grid.addRow("x"); // missing cells are empty
    grid.addRow("");
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(gridRow(grid, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(gridRow(grid, 2), (QStringList{"x", "", ""}));
    EXPECT_EQ(gridRow(grid, 3), (QStringList{"", "", ""}));
    // Model row 0 is grid row 1, the first one added, hence the 2 from its second cell.
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "2");

    grid.removeLastRow();
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(gridRow(grid, 2), (QStringList{"x", "", ""}));
    // Two rows are left under the heading, so the first two calls empty the grid and the third
    // must do nothing.
    grid.removeLastRow();
    grid.removeLastRow();
    grid.removeLastRow(); // the header row stays
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.cellText(0, 2), "c");
}

TEST(FlexGrid, NewFormatKeepsRowsCutOrPadded)
{
    FlexGrid grid;
    grid.setFormatString("a|b|c");
    grid.cutToHeader();
    grid.addRow("1\t2\t3");
    grid.setFormatString("p|q");
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(gridRow(grid, 1), (QStringList{"1", "2"}));
    // The 3 cut off by the two-column format does not come back: a row loses its surplus cells for
    // good, and new columns start empty.
    grid.setFormatString("p|q|r|s");
    EXPECT_EQ(gridRow(grid, 1), (QStringList{"1", "2", "", ""}));
}

TEST(FlexGrid, CellsOutsideTheGridReadEmpty)
{
    FlexGrid grid;
    grid.setFormatString("a|b");
    // The grid has two rows and two columns, so these reads lie past the last row, past the last
    // column and before the first column.
    EXPECT_EQ(grid.cellText(5, 0), "");
    EXPECT_EQ(grid.cellText(1, 7), "");
    EXPECT_EQ(grid.cellText(0, -1), "");
}

TEST(FlexGrid, CellsAreReadOnly)
{
    FlexGrid grid;
    grid.setFormatString("a|b");
    const QModelIndex cell = grid.model()->index(0, 0);
    // Editing is refused at three levels: the item flag, a direct write through the model and the
    // view's edit triggers.
    EXPECT_FALSE(grid.model()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.model()->setData(cell, "x"));
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(FlexGrid, NumbersAlignRightTextsLeftAndHeadingsFollowTheirColumn)
{
    FlexGrid grid;
    grid.setFormatString("Name|Amount|Rate|Retain?");
    grid.cutToHeader();
    grid.addRow("Pump A\t-1000.00\t 12.5\tYes");
    grid.addRow("B\t1E+15\tN/A\t");
    // Takes model rows, so 0 is the Pump A row and not the heading.
    const auto alignment = [&](int row, int column) {
        return grid.model()->index(row, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    EXPECT_EQ(alignment(0, 0), left);
    EXPECT_EQ(alignment(0, 1), right);
    EXPECT_EQ(alignment(0, 2), right); // blanks around a number
    EXPECT_EQ(alignment(0, 3), left);
    EXPECT_EQ(alignment(1, 1), right); // exponent form
    EXPECT_EQ(alignment(1, 2), left); // no number
    const auto heading = [&](int column) {
        return grid.model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // A heading follows the cells below it: Name holds texts, Amount only numbers, and Retain? a
    // text and a blank. Rate mixes a number with N/A, and its heading is not checked.
    EXPECT_EQ(heading(0), left);
    EXPECT_EQ(heading(1), right);
    EXPECT_EQ(heading(3), left);
}

TEST(FlexGrid, BulkRowsFormattedOnDemandThenTextRowsAfterThem)
{
    FlexGrid grid;
    grid.setFormatString("n|twice");
    int calls = 0;
    // The callback gets bulk rows counted from 0 without the heading. It holds the counter by
    // reference, so the counter has to live as long as the grid may ask for cells.
    grid.setBulkRows(1000, [&calls](int row, int column) {
        ++calls;
        return QString::number(column == 0 ? row : 2 * row);
    });
    EXPECT_EQ(calls, 0); // nothing formatted until asked
    EXPECT_EQ(grid.rows(), 1001);
    EXPECT_EQ(grid.cellText(1, 0), "0");
    // Grid row 1000 is bulk row 999, and twice that is 1998.
    EXPECT_EQ(grid.cellText(1000, 1), "1998");
    EXPECT_EQ(calls, 2);

    grid.addRow("total\t999000");
    EXPECT_EQ(grid.rows(), 1002);
    EXPECT_EQ(grid.cellText(1001, 0), "total");
    EXPECT_EQ(grid.cellText(1000, 0), "999");

    grid.removeLastRow(); // the text row first
    grid.removeLastRow(); // then the last bulk row
    // Of the 1002 rows, one text row and one bulk row have gone. The last row left, grid row 999,
    // shows bulk row 998.
    EXPECT_EQ(grid.rows(), 1000);
    EXPECT_EQ(grid.cellText(999, 0), "998");

    grid.setFormatString("n|twice|extra"); // the source knows two columns only
    // Asked for column 2, the callback would answer 8, the same as for column 1. The empty text
    // shows that the grid does not ask it about columns added after the fill.
    EXPECT_EQ(grid.cellText(5, 2), "");
    EXPECT_EQ(grid.cellText(5, 1), "8");

    // A second bulk fill replaces the first one instead of adding to it: three rows and the
    // heading make four.
    grid.setBulkRows(3, [](int row, int) { return QString::number(row); });
    EXPECT_EQ(grid.rows(), 4);
    grid.cutToHeader();
    EXPECT_EQ(grid.rows(), 1);
}

TEST(FlexGrid, LargeBulkFillFormatsOnlyTheCellsShown)
{
    FlexGrid grid;
    grid.setFormatString("Month|Payment|Interest|Principal|Balance|a|b|c|d|e|f");
    grid.resize(800, 400);
    grid.show();
    // The grid is shown and laid out before the fill, so that there is a real visible area when
    // the rows arrive.
    QApplication::processEvents();

    int calls = 0;
    grid.setBulkRows(32767, [&calls](int row, int column) {
        ++calls;
        return QString::number(row * 11 + column);
    });
    // Paints at once, so the calls made for the visible cells are counted before the check below.
    grid.repaint();
    QApplication::processEvents();

    EXPECT_EQ(grid.rows(), 32768);
    // The last grid row is bulk row 32766, as the heading takes row 0. This read adds just one
    // call to the count.
    EXPECT_EQ(grid.cellText(32767, 10), QString::number(32766 * 11 + 10));
    // Only what the view shows was formatted, not 360,000 cells.
    EXPECT_LT(calls, 2000);
}
