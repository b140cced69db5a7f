#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "platform/Exports.h"
#include "platform/ReportTable.h"

class QMimeData;

namespace tv {

class FlexGrid;

// The three forms a copied table takes on the clipboard: tab-separated text,
// comma-separated values and an HTML table, each with the column headings
// first and the cells exactly as the grid shows them.
struct ClipboardTexts {
    QString plain;
    QString csv;
    QString html;
};

// The cells at the crossings of `dataRows` (0 is the first row under the
// headings) and `columns`, in the order given. A cell for which `picked` is
// false stays empty, so a selection of scattered cells keeps its shape.
ClipboardTexts clipboardTexts(const FlexGrid& grid, const std::vector<int>& dataRows, const std::vector<int>& columns,
                              const std::function<bool(int dataRow, int column)>& picked = {});
// The grid's selected cells; every cell when nothing is selected.
ClipboardTexts selectionTexts(const FlexGrid& grid);
QMimeData* toMimeData(const ClipboardTexts& texts);

// One field of a CSV record: quoted (quotes doubled) when it holds a comma,
// a quote, a line end or blanks at either end.
QString csvField(const QString& text);
// A table as CSV: the headings, then every row; CR LF line ends, UTF-8.
std::string tableCsv(const ReportTable& table);
std::string gridCsv(const FlexGrid& grid);
// Several tables in one file, one after the other with a blank line between
// them, each under a line with its title. One table is written alone.
std::string tablesCsv(const std::vector<ReportTable>& tables);
// What File > Export writes as CSV: the inputs, when there are any, as
// "label,value" lines and a blank line, then the tables.
std::string exportCsv(const ExportSources& sources);

// The grid as a report table under `title`, reading its cells as they are
// printed; the grid must outlive the table.
ReportTable reportTableOf(const FlexGrid& grid, const QString& title);

// A column heading as shown: the blanks that only widen the column dropped.
QString gridHeading(const FlexGrid& grid, int column);

} // namespace tv
