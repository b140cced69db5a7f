/*
 * Lays out a report from top to bottom on a PrintJob. The writer keeps its own height y_ in twips,
 * hands it to the job with each text, line or drawing, and moves it on afterwards. Page breaks are
 * decided by comparing y_ with the page height before printing. Tables are measured completely
 * first, then split into parts and printed, with progress reported in both phases so that either
 * can be stopped.
 */
#include "platform/ReportTable.h"

#include <algorithm>
#include <vector>

#include "platform/PrintJob.h"
#include "platform/Surface.h"

namespace tv {

namespace {

// Judges by characters alone: "12.5%" and "1E-5" pass, "1:30" and a lone "-" do not. Blank text
// passes, so that empty cells do not push a column of numbers to the left.
bool looksNumeric(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    bool digit = false;
    for (const QChar c : trimmed) {
        if (c.isDigit())
            digit = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char('E') &&
                 c != QLatin1Char('e') && c != QLatin1Char('%'))
            return false;
    }
    return digit;
}

// Rows between two reports of progress: often enough for Cancel to answer at
// once, seldom enough to cost nothing.
constexpr int kRowsPerStep = 128;

struct Column {
    int index = 0;
    int width = 0;
    bool numeric = true;
};

} // namespace

// The job is held by reference and must outlive the writer.
ReportWriter::ReportWriter(PrintJob& job) : job_(job)
{ }

int ReportWriter::pageWidth() const
{
    return job_.pageWidth();
}

void ReportWriter::newPage()
{
    job_.newPage();
    y_ = 0;
}

void ReportWriter::makeRoom(int lines)
{
    // A fresh page always takes what comes, so a tiny page cannot loop.
    if (y_ > 0 && y_ + lines * job_.lineHeight() > job_.pageHeight())
        newPage();
}

void ReportWriter::text(const QString& text)
{
    makeRoom(1);
    job_.printAt(0, y_, text);
    y_ += job_.lineHeight();
}

void ReportWriter::paragraph(const QString& text)
{
    QString line;
    // Runs of blanks shrink to one, and a text of blanks alone prints nothing.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Words are gathered until the next would overrun the page. The check for an empty line
        // lets an overlong word through instead of printing an empty line before it.
        if (!line.isEmpty() && job_.textWidth(longer) > job_.pageWidth()) {
            this->text(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        this->text(line);
}

void ReportWriter::labelled(const QString& label, const QString& value)
{
    makeRoom(1);
    job_.printAt(0, y_, label);
    job_.tabToColumn(kValueColumn);
    job_.printText(value);
    y_ += job_.lineHeight();
}

void ReportWriter::drawing(std::shared_ptr<const Surface> surface, int width)
{
    if (!surface || surface->width() <= 0 || width <= 0)
        return;
    // Multiplied in 64 bits and before dividing, so neither overflow nor early rounding spoils the
    // proportion: 8000 by 6000 at width 4000 gives 3000.
    const auto height = static_cast<int>(static_cast<qint64>(surface->height()) * width / surface->width());
    if (y_ > 0 && y_ + height > job_.pageHeight())
        newPage();
    job_.drawSurfaceScaled(0, y_, *surface, width);
    y_ += height;
    drawings_.push_back(std::move(surface));
}

void ReportWriter::keepTogether(int lines, int twips)
{
    if (y_ > 0 && y_ + lines * job_.lineHeight() + twips > job_.pageHeight())
        newPage();
}

void ReportWriter::blankLine()
{
    y_ += job_.lineHeight();
}

bool ReportWriter::rowsWritten(qint64 done, qint64 total)
{
    // Once stopped, the job is not asked again and the answer stays false.
    if (!stopped_ && !job_.rowsWritten(done, total))
        stopped_ = true;
    return !stopped_;
}

void ReportWriter::table(const ReportTable& table)
{
    const int columnCount = static_cast<int>(table.headings.size());
    if (columnCount == 0 || stopped_)
        return;
    // Measuring the rows counts as one pass, printing each part as another;
    // until the parts are known, one part is assumed.
    const qint64 rows = table.rowCount;
    const int gap = kColumnGap * job_.averageCharWidth();

    std::vector<Column> columns(static_cast<std::size_t>(columnCount));
    std::vector<int> headingWidths;
    for (int c = 0; c < columnCount; ++c) {
        Column& column = columns[static_cast<std::size_t>(c)];
        column.index = c;
        column.width = job_.textWidth(table.headings[c]);
        headingWidths.push_back(column.width);
    }
    // Every cell is measured once; its width serves again to align it.
    std::vector<int> widths(static_cast<std::size_t>(table.rowCount) * static_cast<std::size_t>(columnCount));
    // Widths lie row by row: with 5 columns, row 2, column 3 is at 2 * 5 + 3 = 13.
    auto widthAt = [&](int row, int column) -> int& {
        return widths[static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) +
                      static_cast<std::size_t>(column)];
    };
    for (int r = 0; r < table.rowCount; ++r) {
        // Asked at rows 0, 128, 256 and so on. The total of 2 * rows stands for this pass and a
        // single printed part.
        if (r % kRowsPerStep == 0 && !rowsWritten(r, 2 * rows))
            return;
        for (Column& column : columns) {
            // Each cell is fetched again when printed, so the callback must return the same text
            // both times or the stored width misaligns it.
            const QString text = table.cell ? table.cell(r, column.index) : QString();
            const int width = job_.textWidth(text);
            widthAt(r, column.index) = width;
            column.width = std::max(column.width, width);
            // A single cell that is not a number turns the whole column to left alignment.
            if (column.numeric && !looksNumeric(text))
                column.numeric = false;
        }
    }

    // Parts as wide as the page, each led by the first column.
    std::vector<std::vector<Column>> parts;
    const int pageWidth = job_.pageWidth();
    int next = 1;
    // Runs at least once, so a table with one column still gets its part.
    do {
        std::vector<Column> part{columns.front()};
        int width = columns.front().width;
        while (next < columnCount) {
            const Column& candidate = columns[static_cast<std::size_t>(next)];
            // A part takes at least one column besides the first, even one too wide for the page;
            // otherwise `next` would never advance. With page 10000, gap 200, first column 2000
            // and others 3000, widths run 5200, 8400, then 11600, so each part holds two others.
            if (part.size() > 1 && width + gap + candidate.width > pageWidth)
                break;
            width += gap + candidate.width;
            part.push_back(candidate);
            ++next;
        }
        parts.push_back(std::move(part));
    } while (next < columnCount);

    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::vector<Column>& part = parts[p];
        std::vector<int> lefts;
        int x = 0;
        for (const Column& column : part) {
            lefts.push_back(x);
            x += column.width + gap;
        }
        // Takes off the gap added after the last column, so the rule ends where the table does.
        const int right = x - gap;
        QString title = table.title;
        if (parts.size() > 1)
            title += QStringLiteral(" (part %1 of %2)").arg(p + 1).arg(parts.size());

        auto printCell = [&](std::size_t i, const QString& text, int width) {
            // A number 300 wide in a column of 900 starts 600 further right. Headings go through
            // here too and so line up with their column.
            const int offset = part[i].numeric ? part[i].width - width : 0;
            job_.printAt(lefts[i] + std::max(offset, 0), y_, text);
        };
        auto headings = [&] {
            if (!title.isEmpty())
                text(title);
            makeRoom(1);
            for (std::size_t i = 0; i < part.size(); ++i)
                printCell(i, table.headings[part[i].index], headingWidths[static_cast<std::size_t>(part[i].index)]);
            y_ += job_.lineHeight();
            job_.line(0, y_, right, y_);
            y_ += job_.lineHeight() / 4;
        };

        // The title, the headings and a first row are kept together.
        makeRoom(table.title.isEmpty() ? 2 : 3);
        headings();
        // The total is now exact. With 1000 rows in 2 parts, printing starts at 1000 of 3000, a
        // smaller share than measuring had reached; QtProgress::advance() does not move its bar
        // back.
        const auto passes = static_cast<qint64>(parts.size()) + 1;
        for (int r = 0; r < table.rowCount; ++r) {
            if (r % kRowsPerStep == 0 && !rowsWritten((static_cast<qint64>(p) + 1) * rows + r, passes * rows))
                return;
            // Checked before each row; after a break the row is printed without a second check, so
            // even a tiny page takes one row and the loop moves on.
            if (y_ + job_.lineHeight() > job_.pageHeight()) {
                newPage();
                headings();
            }
            for (std::size_t i = 0; i < part.size(); ++i)
                printCell(i, table.cell ? table.cell(r, part[i].index) : QString(), widthAt(r, part[i].index));
            y_ += job_.lineHeight();
        }
        blankLine();
    }
}

} // namespace tv
