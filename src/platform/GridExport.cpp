/*
 * Turns a grid, its selection or report tables into text for the clipboard and for CSV files.
 * Clipboard copies are built in three forms at once, plain, CSV and HTML, from the same rows of
 * cells, so the forms agree in shape. File exports go through a report table, whose cells are
 * fetched one at a time while the CSV is written. Row indices here count data rows from 0, and the
 * grid's header row is added when a cell is read.
 */
#include "platform/GridExport.h"

#include <algorithm>

#include <QItemSelectionModel>
#include <QMimeData>

#include "platform/FlexGrid.h"

namespace tv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool breaksLine(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A tab or a line end inside a cell would break the tab-separated rows.
void appendPlain(QString& out, const QString& text)
{
    // Most texts need no change and are appended whole. Otherwise each breaking character becomes
    // one blank, so a CR LF pair leaves two.
    if (std::none_of(text.begin(), text.end(), breaksLine)) {
        out += text;
        return;
    }
    for (const QChar c : text)
        out += breaksLine(c) ? QLatin1Char(' ') : c;
}

// Escapes the characters that HTML would read as markup, so a cell such as a<b shows as typed.
void appendHtml(QString& out, const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
            break;
        }
    }
}

// Collects the three forms side by side. The constructor opens the HTML table and finish() closes
// it and moves the texts out, so finish() comes last and once.
class TextsBuilder {
public:
    explicit TextsBuilder(qsizetype expectedCells)
    {
        // Most cells are short numbers; reserving spares regrowing the
        // strings of a 32767-row copy again and again.
        texts_.plain.reserve(expectedCells * 12);
        texts_.csv.reserve(expectedCells * 12);
        texts_.html.reserve(expectedCells * 24);
        texts_.html += QStringLiteral("<table>\n");
    }

    void row(const std::vector<QString>& cells, bool heading)
    {
        const QLatin1String open = heading ? QLatin1String("<th>") : QLatin1String("<td>");
        const QLatin1String close = heading ? QLatin1String("</th>") : QLatin1String("</td>");
        texts_.html += QLatin1String("<tr>");
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Separators go between cells only, so a row has one fewer than its cells.
            if (i > 0) {
                texts_.plain += QLatin1Char('\t');
                texts_.csv += QLatin1Char(',');
            }
            appendPlain(texts_.plain, cells[i]);
            texts_.csv += csvField(cells[i]);
            texts_.html += open;
            appendHtml(texts_.html, cells[i]);
            texts_.html += close;
        }
        texts_.plain += kCrLf;
        texts_.csv += kCrLf;
        texts_.html += QLatin1String("</tr>\n");
    }

    ClipboardTexts finish()
    {
        texts_.html += QStringLiteral("</table>\n");
        return std::move(texts_);
    }

private:
    ClipboardTexts texts_;
};

std::vector<int> allIndices(int count)
{
    // A negative count gives an empty list; without the limit the cast would ask for a huge size.
    std::vector<int> result(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        result[static_cast<std::size_t>(i)] = i;
    return result;
}

void appendUtf8(std::string& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

QString gridHeading(const FlexGrid& grid, int column)
{
    // Blanks at the end of a heading only widen its column on screen, so they are cut from
    // exported text.
    return grid.cellText(0, column).trimmed();
}

// The table reads the grid through a reference when a cell is asked for, so the grid must outlive
// it. The row count, however, is fixed now.
ReportTable reportTableOf(const FlexGrid& grid, const QString& title)
{
    ReportTable table;
    table.title = title;
    const bool labelled = !grid.rowLabels().isEmpty();
    if (labelled)
        table.headings << QString();
    for (int column = 0; column < grid.cols(); ++column)
        table.headings << gridHeading(grid, column);
    table.rowCount = grid.rows() - 1;
    if (labelled) {
        table.cell = [&grid](int row, int column) {
            // With labels every grid column moves one to the right: table column 1 is grid column
            // 0. A row beyond the end of the label list gets an empty name.
            return column == 0 ? grid.rowLabels().value(row) : grid.cellText(row + 1, column - 1);
        };
    } else {
        table.cell = [&grid](int row, int column) { return grid.cellText(row + 1, column); };
    }
    return table;
}

QString csvField(const QString& text)
{
    // Blanks at either end are quoted too, since some readers would trim them.
    bool quote = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString field = text;
    // Quotes inside are doubled before the outer pair is added, so 5" pipe becomes "5"" pipe". The
    // other way round would double the outer pair as well.
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

// Builds the headings and then the given rows and columns in the given order. An empty picked
// function takes every crossing.
ClipboardTexts clipboardTexts(const FlexGrid& grid, const std::vector<int>& dataRows, const std::vector<int>& columns,
                              const std::function<bool(int, int)>& picked)
{
    // Named rows keep their names in a first column, whatever cells are picked.
    const std::size_t first = grid.rowLabels().isEmpty() ? 0 : 1;
    TextsBuilder builder(static_cast<qsizetype>((dataRows.size() + 1) * (columns.size() + first)));
    std::vector<QString> cells(columns.size() + first);
    for (std::size_t i = 0; i < columns.size(); ++i)
        cells[first + i] = gridHeading(grid, columns[i]);
    builder.row(cells, true);
    for (const int row : dataRows) {
        if (first > 0)
            cells[0] = grid.rowLabels().value(row);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int column = columns[i];
            // A crossing that isn't picked is written as an empty cell, which keeps its neighbours
            // in their columns. It must be written, because the cells are reused from row to row.
            cells[first + i] = !picked || picked(row, column) ? grid.cellText(row + 1, column) : QString();
        }
        builder.row(cells, false);
    }
    return builder.finish();
}

ClipboardTexts selectionTexts(const FlexGrid& grid)
{
    const QItemSelectionModel* selection = grid.selectionModel();
    const QItemSelection ranges = selection ? selection->selection() : QItemSelection();
    // Without a selection the whole grid is copied; if it has no data rows, only the headings are.
    if (ranges.isEmpty())
        return clipboardTexts(grid, allIndices(grid.rows() - 1), allIndices(grid.cols()));

    // The rows and columns any range touches; with one range (a drag or
    // Select All) every crossing is selected and nothing needs looking up.
    std::vector<char> rowUsed(static_cast<std::size_t>(std::max(grid.rows() - 1, 0)), 0);
    std::vector<char> columnUsed(static_cast<std::size_t>(std::max(grid.cols(), 0)), 0);
    // Marking rows and columns puts them in grid order and lists each once, even where ranges
    // overlap or were picked from the bottom up. The limits keep a range from marking outside the
    // grid.
    for (const QItemSelectionRange& range : ranges) {
        for (int r = std::max(range.top(), 0); r <= range.bottom() && r < static_cast<int>(rowUsed.size()); ++r)
            rowUsed[static_cast<std::size_t>(r)] = 1;
        for (int c = std::max(range.left(), 0); c <= range.right() && c < static_cast<int>(columnUsed.size()); ++c)
            columnUsed[static_cast<std::size_t>(c)] = 1;
    }
    std::vector<int> rows;
    std::vector<int> columns;
    for (std::size_t r = 0; r < rowUsed.size(); ++r)
        if (rowUsed[r])
            rows.push_back(static_cast<int>(r));
    for (std::size_t c = 0; c < columnUsed.size(); ++c)
        if (columnUsed[c])
            columns.push_back(static_cast<int>(c));

    std::function<bool(int, int)> picked;
    // Selecting cells (0,0) and (2,1) gives rows 0 and 2 with columns 0 and 1, so crossings (0,1)
    // and (2,0) were not selected and must come out empty. The function refers to the local
    // ranges, which last until the call below returns.
    if (ranges.size() > 1) {
        picked = [&ranges](int row, int column) {
            for (const QItemSelectionRange& range : ranges)
                if (row >= range.top() && row <= range.bottom() && column >= range.left() && column <= range.right())
                    return true;
            return false;
        };
    }
    return clipboardTexts(grid, rows, columns, picked);
}

// The caller owns the result until it hands it on, as to the clipboard.
QMimeData* toMimeData(const ClipboardTexts& texts)
{
    auto* data = new QMimeData;
    data->setText(texts.plain);
    data->setData(QStringLiteral("text/csv"), texts.csv.toUtf8());
    data->setHtml(texts.html);
    return data;
}

std::string tableCsv(const ReportTable& table)
{
    std::string out;
    const int columns = static_cast<int>(table.headings.size());
    // Reserves a guess of 12 bytes a cell. Both factors are kept at 1 or more, so a negative row
    // count can't turn into a huge unsigned size.
    out.reserve(static_cast<std::size_t>(std::max(table.rowCount + 1, 1)) *
                static_cast<std::size_t>(std::max(columns, 1)) * 12);
    QString line;
    // Row -1 stands for the headings, which lets one loop write them and the data alike. The
    // headings also set how many cells each row has, and a table without a cell function gives
    // empty ones.
    for (int row = -1; row < table.rowCount; ++row) {
        line.clear();
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                line += QLatin1Char(',');
            line += csvField(row < 0 ? table.headings[column] : table.cell ? table.cell(row, column) : QString());
        }
        line += kCrLf;
        appendUtf8(out, line);
    }
    return out;
}

std::string gridCsv(const FlexGrid& grid)
{
    // The title can stay empty because a single table is written without it.
    return tableCsv(reportTableOf(grid, QString()));
}

// A single table is written bare, starting with its headings. Several are told apart by a title
// line above each and an empty line between them.
std::string tablesCsv(const std::vector<ReportTable>& tables)
{
    if (tables.size() == 1)
        return tableCsv(tables.front());
    std::string out;
    bool first = true;
    for (const ReportTable& table : tables) {
        if (!first)
            out += "\r\n";
        first = false;
        appendUtf8(out, csvField(table.title) + kCrLf);
        out += tableCsv(table);
    }
    return out;
}

// Writes the inputs as label and value lines, then an empty line, then the tables. Without inputs
// the empty line is left out too, so the output starts with the tables.
std::string exportCsv(const ExportSources& sources)
{
    std::string out;
    for (const auto& [label, value] : sources.inputs)
        appendUtf8(out, csvField(label) + QLatin1Char(',') + csvField(value) + kCrLf);
    if (!sources.inputs.empty())
        out += "\r\n";
    return out + tablesCsv(sources.tables);
}

} // namespace tv
