/*
 * Records a report page by page and replays it on another printer once the page count is known.
 * Printing calls append operations to the last page and move a position kept here, without drawing
 * anything; endDoc then sends the pages in order, each followed by its footer. Measurements come
 * from the wrapped printer, so the recorded layout fits it.
 */
#include "platform/FooterPrintJob.h"

#include <utility>

#include <QFileInfo>

namespace tv {

namespace {

// Progress runs over 1000 steps, the first 250 for writing rows and the other 750 for printing
// pages.
constexpr qint64 kSteps = 1000;
constexpr qint64 kWritingSteps = 250;

} // namespace

// The printer pointer is read from the owning member, which works because that member is declared,
// and so initialised, first.
FooterPrintJob::FooterPrintJob(std::unique_ptr<PrintJob> printer, QString footer)
    : owned_(std::move(printer)),
      printer_(owned_.get()),
      footer_(std::move(footer))
{ }

// Nothing is owned here, so the given printer must outlive this job.
FooterPrintJob::FooterPrintJob(PrintJob& printer, QString footer) : printer_(&printer), footer_(std::move(footer))
{ }

int FooterPrintJob::footerHeight() const
{
    return 2 * printer_->lineHeight();
}

int FooterPrintJob::pageHeight() const
{
    return printer_->pageHeight() - footerHeight();
}

void FooterPrintJob::printText(const QString& text)
{
    // currentX() adds the width of the text before this one, so it must run before the pending
    // text is replaced.
    pages_.back().push_back(Op{Op::Kind::Text, currentX(), y_, 0, 0, text, nullptr});
    unmeasured_ = text;
}

int FooterPrintJob::currentX() const
{
    if (!unmeasured_.isEmpty()) {
        x_ += printer_->textWidth(unmeasured_);
        unmeasured_.clear();
    }
    return x_;
}

void FooterPrintJob::newLine()
{
    unmeasured_.clear();
    x_ = 0;
    y_ += lineHeight();
}

void FooterPrintJob::tabToColumn(int column)
{
    // As the printer does: a column at or left of the position starts a new line.
    const int target = columnX(column < 1 ? 1 : column);
    if (target <= currentX())
        newLine();
    // The pending text has been measured or dropped by now, so its width can't be added to the new
    // position later.
    x_ = target;
}

void FooterPrintJob::line(int x1, int y1, int x2, int y2)
{
    pages_.back().push_back(Op{Op::Kind::Line, x1, y1, x2, y2, {}, nullptr});
    unmeasured_.clear();
    x_ = x2;
    y_ = y2;
}

void FooterPrintJob::drawSurface(int x, int y, const Surface& surface)
{
    // Width -1 asks for full size. Only the surface's address is kept, so the surface must live
    // until endDoc has replayed it.
    pages_.back().push_back(Op{Op::Kind::Image, x, y, -1, 0, {}, &surface});
}

void FooterPrintJob::drawSurfaceScaled(int x, int y, const Surface& surface, int width)
{
    pages_.back().push_back(Op{Op::Kind::Image, x, y, width, 0, {}, &surface});
}

void FooterPrintJob::newPage()
{
    pages_.emplace_back();
    unmeasured_.clear();
    x_ = 0;
    y_ = 0;
}

void FooterPrintJob::printFooter(int page, int pages)
{
    // This uses the printer's full height, not the shortened one the report sees. With height
    // 15840 and line height 240, the report ends at 15360, the rule lies at 15480 and the text
    // starts at 15600.
    const int ruleY = printer_->pageHeight() - footerHeight() + printer_->lineHeight() / 2;
    const int textY = printer_->pageHeight() - printer_->lineHeight();
    printer_->line(0, ruleY, printer_->pageWidth(), ruleY);
    printer_->printAt(0, textY, footer_);
    const QString number = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
    printer_->printAt(printer_->pageWidth() - printer_->textWidth(number), textY, number);
}

bool FooterPrintJob::rowsWritten(qint64 done, qint64 total)
{
    Progress* progress = watcher();
    // For 500 of 2000 rows this reports step 62 of 1000. A total of zero or less skips the
    // division and counts as going on.
    return !progress || total <= 0 || progress->advance(done * kWritingSteps / total, kSteps);
}

bool FooterPrintJob::endDoc()
{
    Progress* progress = watcher();
    const int pages = static_cast<int>(pages_.size());
    for (int p = 0; p < pages; ++p) {
        // Asked before each page is sent; page index 2 of 4 reports step 625. Giving up returns
        // without ending the printer's document.
        if (progress && !progress->advance(kWritingSteps + (kSteps - kWritingSteps) * p / pages, kSteps)) {
            pages_.assign(1, {});
            return false;
        }
        if (p > 0)
            printer_->newPage();
        for (const Op& op : pages_[static_cast<std::size_t>(p)]) {
            switch (op.kind) {
            case Op::Kind::Text:
                printer_->printAt(op.x1, op.y1, op.text);
                break;
            case Op::Kind::Line:
                printer_->line(op.x1, op.y1, op.x2, op.y2);
                break;
            case Op::Kind::Image:
                if (op.x2 < 0)
                    printer_->drawSurface(op.x1, op.y1, *op.surface);
                else
                    printer_->drawSurfaceScaled(op.x1, op.y1, *op.surface, op.x2);
                break;
            }
        }
        printFooter(p + 1, pages);
    }
    // One empty page is left, because the recording methods append to the last page and need one
    // to exist.
    pages_.assign(1, {});
    return printer_->endDoc();
}

QString reportFooterText(const QString& title, const QString& fileName, const QString& date)
{
    QStringList parts{title};
    if (!fileName.isEmpty())
        parts << QFileInfo(fileName).fileName();
    parts << date;
    return parts.join(QStringLiteral("  -  "));
}

} // namespace tv
