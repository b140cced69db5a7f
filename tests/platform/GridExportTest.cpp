/*
 * Checks how a grid leaves the program: as clipboard text in plain, CSV and HTML form, and as CSV
 * bytes for a file. Most tests share one small fixture and compare against three constants that
 * hold the same table in each form. Some go through the real clipboard, which is shared by the
 * whole process, so they clear it first or copy anew before reading it. Others call the text
 * functions directly. Rows passed to the selection helpers are model rows, where 0 is the first
 * row under the headings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QtTest/QTest>

#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "support/CsvReader.h"

namespace tv {
namespace {

// Cells that need quoting in CSV and escaping in HTML, padded headings.
void fillFixture(FlexGrid& grid)
{
    // The padding only widens the columns on screen; the expected texts below all have the
    // headings without it.
    grid.setFormatString(QStringLiteral("Name      |Amount    |Note      "));
    grid.cutToHeader();
    grid.addRow(QStringLiteral("A\t1.50\tplain"));
    grid.addRow(QStringLiteral("B, Inc.\t-2.00\tsays \"hi\""));
    // The tab at the end leaves the Note cell empty, which must still give an empty last field in
    // each form.
    grid.addRow(QStringLiteral("<C&D>\t3.25\t"));
}

// Plain text joins cells with tabs and leaves quotes and angle brackets as they are. Each row ends
// with CR LF, the last one too.
const QString kAllPlain =
    QStringLiteral("Name\tAmount\tNote\r\nA\t1.50\tplain\r\nB, Inc.\t-2.00\tsays \"hi\"\r\n<C&D>\t3.25\t\r\n");
// A comma or a quote puts the field in quotes, and quotes inside it are doubled. Angle brackets
// mean nothing in CSV and stay bare.
const QString kAllCsv =
    QStringLiteral("Name,Amount,Note\r\nA,1.50,plain\r\n\"B, Inc.\",-2.00,\"says \"\"hi\"\"\"\r\n<C&D>,3.25,\r\n");
const QString kAllHtml = QStringLiteral("<table>\n<tr><th>Name</th><th>Amount</th><th>Note</th></tr>\n"
                                        "<tr><td>A</td><td>1.50</td><td>plain</td></tr>\n"
                                        "<tr><td>B, Inc.</td><td>-2.00</td><td>says &quot;hi&quot;</td></tr>\n"
                                        "<tr><td>&lt;C&amp;D&gt;</td><td>3.25</td><td></td></tr>\n</table>\n");

struct Clip {
    QString plain;
    QString csv;
    QString html;
};

Clip clipboardNow()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Without clipboard data all three texts stay empty, so a comparison fails in the ordinary way
    // instead of reading through a null pointer.
    if (!data)
        return {};
    return {data->text(), QString::fromUtf8(data->data(QStringLiteral("text/csv"))), data->html()};
}

void select(FlexGrid& grid, int top, int left, int bottom, int right,
            QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Select)
{
    // Both corners belong to the block. By default it is added to what is already selected; pass
    // ClearAndSelect to start afresh.
    const QAbstractItemModel* model = grid.model();
    grid.selectionModel()->select(QItemSelection(model->index(top, left), model->index(bottom, right)), how);
}

TEST(GridCopy, CtrlAThenCtrlCPutsEveryCellInThreeFormsWithHeadingsFirst)
{
    // Removes what an earlier test may have copied, since the same fixture text left there would
    // let a broken copy pass.
    QGuiApplication::clipboard()->clear();
    FlexGrid grid;
    fillFixture(grid);
    grid.show();
    grid.setFocus();
    // Leaves a selection smaller than the grid. If Ctrl+A did nothing, the copy would then lack
    // cells, whereas an empty selection would copy the whole grid and hide the failure.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    const Clip clip = clipboardNow();
    EXPECT_EQ(clip.plain, kAllPlain);
    EXPECT_EQ(clip.csv, kAllCsv);
    EXPECT_EQ(clip.html, kAllHtml);
}

TEST(GridCopy, ContextMenuCopyTakesABlockWithItsOwnHeadings)
{
    QGuiApplication::clipboard()->clear();
    FlexGrid grid;
    fillFixture(grid);
    // Rows 1 and 2 with columns 1 and 2 are the amounts and notes of the last two fixture rows.
    // The Name column must be missing from the headings as well.
    select(grid, 1, 1, 2, 2, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(grid.contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* copy = nullptr;
    // The action is found by its object name, so a change of the caption does not break the
    // search.
    for (QAction* action : grid.actions())
        if (action->objectName() == QLatin1String("miGridCopy"))
            copy = action;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("&Copy"));
    // Runs the action as the menu would, without opening a menu that waits for input.
    copy->trigger();
    const Clip clip = clipboardNow();
    EXPECT_EQ(clip.plain, QStringLiteral("Amount\tNote\r\n-2.00\tsays \"hi\"\r\n3.25\t\r\n"));
    EXPECT_EQ(clip.csv, QStringLiteral("Amount,Note\r\n-2.00,\"says \"\"hi\"\"\"\r\n3.25,\r\n"));
    EXPECT_EQ(clip.html, QStringLiteral("<table>\n<tr><th>Amount</th><th>Note</th></tr>\n"
                                        "<tr><td>-2.00</td><td>says &quot;hi&quot;</td></tr>\n"
                                        "<tr><td>3.25</td><td></td></tr>\n</table>\n"));
}

TEST(GridCopy, ScatteredCellsKeepTheirPlacesWithBlanksBetween)
{
    FlexGrid grid;
    fillFixture(grid);
    select(grid, 0, 0, 0, 0, QItemSelectionModel::ClearAndSelect);
    select(grid, 2, 2, 2, 2);
    const ClipboardTexts texts = selectionTexts(grid);
    // Rows and columns without a selected cell drop out: the Amount column and the B, Inc. row are
    // gone. The Note of row A was not selected and stays blank. The last row is blank throughout,
    // because its Name was not selected and its selected Note is itself empty.
    EXPECT_EQ(texts.plain, QStringLiteral("Name\tNote\r\nA\t\r\n\t\r\n"));
}

TEST(GridCopy, NothingSelectedCopiesTheWholeGrid)
{
    FlexGrid grid;
    fillFixture(grid);
    grid.selectionModel()->clearSelection();
    EXPECT_EQ(selectionTexts(grid).plain, kAllPlain);
}

TEST(GridCopy, TabsAndLineEndsInsideACellDoNotBreakTheTextRows)
{
    FlexGrid grid;
    grid.setFormatString(QStringLiteral("a|b"));
    // The bulk source is needed here, as addRow would split the text at the tab into two cells.
    grid.setBulkRows(1,
                     [](int, int column) { return column == 0 ? QStringLiteral("x\ty") : QStringLiteral("1\r\n2"); });
    const ClipboardTexts texts = clipboardTexts(grid, {0}, {0, 1});
    // A tab becomes one space, and CR and LF become one each, hence the two spaces between 1 and
    // 2. Otherwise a cell could pass for two cells or two rows when pasted.
    EXPECT_EQ(texts.plain, QStringLiteral("a\tb\r\nx y\t1  2\r\n"));
    // CSV keeps the characters unchanged. The line end forces quotes, while a tab alone does not.
    EXPECT_EQ(texts.csv, QStringLiteral("a,b\r\nx\ty,\"1\r\n2\"\r\n"));
}

// A schedule as long as the loan window makes, through the bulk source.
void fillLongSchedule(FlexGrid& grid)
{
    grid.setFormatString(QStringLiteral("t|U(t)|A(t)|E(t)|I(t)|C(t)|Q(t)|S(t)|f(t)|F(t)|H(t)"));
    grid.setBulkRows(32767, [](int row, int column) {
        // Every cell gets its own text, so a shifted row or column would show. Row 0, column 10
        // gives 10.00, and row 32766, column 1 gives 360426 + 1 with .01 behind it.
        return column == 0 ? QString::number(row + 1)
                           : QStringLiteral("%1.%2").arg(row * 11 + column).arg(column % 10, 2, 10, QLatin1Char('0'));
    });
}

TEST(GridCopy, EveryRowOfA32767RowScheduleInEachForm)
{
    FlexGrid grid;
    fillLongSchedule(grid);
    grid.selectAll();
    grid.copySelection();
    const Clip clip = clipboardNow();
    const QStringList lines = clip.plain.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 32769); // headings, 32767 rows, the empty text after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("t\tU(t)\tA(t)\tE(t)\tI(t)\tC(t)\tQ(t)\tS(t)\tf(t)\tF(t)\tH(t)"));
    EXPECT_EQ(lines[1], QStringLiteral("1\t1.01\t2.02\t3.03\t4.04\t5.05\t6.06\t7.07\t8.08\t9.09\t10.00"));
    EXPECT_EQ(lines[32767], QStringLiteral("32767\t360427.01\t360428.02\t360429.03\t360430.04\t360431.05\t"
                                           "360432.06\t360433.07\t360434.08\t360435.09\t360436.00"));
    const QStringList csvLines = clip.csv.split(QStringLiteral("\r\n"));
    ASSERT_EQ(csvLines.size(), 32769);
    // No field in this table needs quotes, so the CSV line is the plain line with commas in place
    // of tabs.
    EXPECT_EQ(csvLines[32767], QString(lines[32767]).replace(QLatin1Char('\t'), QLatin1Char(',')));
    // One table row for the headings and 32767 for the data.
    EXPECT_EQ(clip.html.count(QStringLiteral("<tr>")), 32768);
    EXPECT_TRUE(clip.html.endsWith(QStringLiteral("<td>360436.00</td></tr>\n</table>\n")));

    // A selection of the last two rows, two columns.
    select(grid, 32765, 9, 32766, 10, QItemSelectionModel::ClearAndSelect);
    grid.copySelection();
    EXPECT_EQ(clipboardNow().plain, QStringLiteral("F(t)\tH(t)\r\n360424.09\t360425.00\r\n360435.09\t360436.00\r\n"));
}

TEST(GridCsv, BytesOfASmallGridReadBackAsTheShownTexts)
{
    FlexGrid grid;
    fillFixture(grid);
    const std::string bytes = gridCsv(grid);
    EXPECT_EQ(bytes, kAllCsv.toStdString());
    // The reader gives an empty result for text it can not take apart, so this is asserted before
    // the records are used.
    const auto records = test::readCsv(bytes);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 4u);
    // Record 0 is the heading line and grid row 0 is the heading row, so both use the same index
    // without a shift. Headings compare without their padding, cells exactly as shown.
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < grid.cols(); ++column)
            EXPECT_EQ((*records)[static_cast<std::size_t>(row)][column],
                      row == 0 ? grid.cellText(0, column).trimmed() : grid.cellText(row, column))
                << row << "," << column;
}

TEST(GridCsv, FieldsAreQuotedOnlyWhereNeeded)
{
    struct Case {
        const char* text;
        const char* field;
    };
    // A comma, a quote, a line end or a blank at either end calls for quotes. A blank inside the
    // text, a sign, an exponent or a letter beyond ASCII does not.
    const Case cases[] = {
        {"", ""},
        {"1234.5678", "1234.5678"},
        {"-1E+15", "-1E+15"},
        {"a,b", "\"a,b\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {" padded ", "\" padded \""},
        {"Keep B", "Keep B"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.text;
}

TEST(GridCsv, SeveralTablesShareOneFileWithTitlesAndABlankLineBetween)
{
    FlexGrid first;
    fillFixture(first);
    FlexGrid second;
    second.setFormatString(QStringLiteral("x|y"));
    second.cutToHeader();
    second.addRow(QStringLiteral("1\t2"));
    const std::string bytes = tablesCsv(
        {reportTableOf(first, QStringLiteral("First, the fixture")), reportTableOf(second, QStringLiteral("Second"))});
    // A title follows the quoting rule of any other field, so the comma in the first one puts it
    // in quotes. The empty line stands only between the tables, not after the last.
    EXPECT_EQ(bytes, "\"First, the fixture\"\r\n" + kAllCsv.toStdString() + "\r\nSecond\r\nx,y\r\n1,2\r\n");
    const auto records = test::readCsv(bytes);
    ASSERT_TRUE(records);
    // Title, heading and three rows, the blank line, then title, heading and one row: 5 + 1 + 3 =
    // 9.
    ASSERT_EQ(records->size(), 9u);
    EXPECT_EQ((*records)[3][0], QStringLiteral("B, Inc."));
    // The blank line reads back as a record with one empty field, not as no record.
    EXPECT_EQ((*records)[5], QStringList{QString()});
    EXPECT_EQ((*records)[8], (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // One table goes alone, without a title line.
    EXPECT_EQ(tablesCsv({reportTableOf(second, QStringLiteral("Second"))}), "x,y\r\n1,2\r\n");
}

TEST(GridCsv, UnicodeIsWrittenAsUtf8)
{
    FlexGrid grid;
    grid.setFormatString(QStringLiteral("Name"));
    grid.cutToHeader();
    grid.addRow(QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"));
    // The accented letter takes two bytes and the euro sign three, and neither is replaced. The
    // text starts straight with the heading, without a byte order mark.
    EXPECT_EQ(gridCsv(grid), "Name\r\nCaf\xc3\xa9 \xe2\x82\xac\r\n");
}

} // namespace
} // namespace tv
