#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>
#include <QTableView>

namespace tv {

class FlexGridModel;

// The program's grid: one header row (row 0) and no header column. A format
// string "a|b|c" sets the headers, and each header text, trailing blanks
// included, sets its column's width. A new grid shows one empty data row.
//
// Data rows are either text rows (appended one by one) or, for large
// schedules, a bulk source that formats only the cells a view asks for.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    using CellSource = std::function<QString(int dataRow, int column)>;

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Sets the columns and their headers; data rows are kept (cut or padded
    // to the new column count).
    void setFormatString(const QString& format);
    QString formatString() const;

    int rows() const; // header row included
    int cols() const;
    void cutToHeader(); // rows() becomes 1
    // Appends a row from its cell texts joined by TAB; cells beyond the last
    // column are ignored, missing ones are empty.
    void addRow(const QString& tabJoinedCells);
    void removeLastRow(); // never removes the header row
    QString cellText(int row, int column) const; // row 0 is the header

    // Replaces every data row by `rowCount` rows whose texts come from source
    // when they are needed. One model reset, however many rows.
    void setBulkRows(int rowCount, CellSource source);

    // Puts the selected cells (every cell when nothing is selected) on the
    // clipboard as text, CSV and an HTML table, headings first. Ctrl+C and
    // the grid's context menu do this.
    void copySelection() const;

    // The names of the data rows, as labels beside the grid show them: a
    // copy, a CSV export and a report put them in a first column.
    void setRowLabels(const QStringList& labels) { rowLabels_ = labels; }
    const QStringList& rowLabels() const { return rowLabels_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumnWidths();
    FlexGridModel* model_;
    QStringList rowLabels_;
};

} // namespace tv
