#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

namespace tv {

class PrintJob;
class Surface;

// A table for a printed report: headings and cells given as texts, rows
// read one at a time so a long schedule is never copied.
struct ReportTable {
    QString title;
    QStringList headings;
    int rowCount = 0;
    std::function<QString(int row, int column)> cell;
};

// Writes a report from the top of the first page down: lines of text,
// labelled values and tables, starting new pages as the rows need them.
class ReportWriter {
public:
    static constexpr int kValueColumn = 32; // print column of labelled values
    static constexpr int kColumnGap = 2; // average characters between table columns

    explicit ReportWriter(PrintJob& job);

    int y() const { return y_; }
    int pageWidth() const;
    void text(const QString& text);
    // A text broken at blanks into lines as wide as the page (a word wider
    // than the page stands alone on its line).
    void paragraph(const QString& text);
    void labelled(const QString& label, const QString& value);
    void blankLine();
    // The title, the headings and the rows. Each page the rows go on to
    // repeats the title line and the headings. A table wider than the page
    // is printed in parts, each repeating the first column, one after the
    // other. Numbers are aligned on the right, other texts on the left.
    // The rows are told to the job as they are written; once it says the
    // report was given up, this table and every later one stop.
    void table(const ReportTable& table);
    // A drawing scaled to `width` twips (its height in proportion) at the
    // left edge, on a new page when it does not fit below. The writer keeps
    // it, as the job paints its pages only when the document ends.
    void drawing(std::shared_ptr<const Surface> surface, int width);
    // Starts a new page unless `lines` lines and then `twips` more fit below.
    void keepTogether(int lines, int twips);
    bool stopped() const { return stopped_; }

private:
    bool rowsWritten(qint64 done, qint64 total);

    void makeRoom(int lines);
    void newPage();

    PrintJob& job_;
    int y_ = 0;
    bool stopped_ = false;
    std::vector<std::shared_ptr<const Surface>> drawings_;
};

} // namespace tv
