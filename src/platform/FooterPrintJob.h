#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "platform/PrintJob.h"

namespace tv {

// Puts a footer on every page of a report: the given text on the left and
// "Page n of m" on the right, under a rule. The report is held until endDoc,
// when the page count is known, then printed on the printer it wraps. The
// report sees a page shorter by the footer's band, so its own page breaks
// leave the footer room; everything else stays where the report puts it.
class FooterPrintJob : public PrintJob {
public:
    FooterPrintJob(std::unique_ptr<PrintJob> printer, QString footer);
    // Prints on a printer someone else owns (a preview's or an export's).
    FooterPrintJob(PrintJob& printer, QString footer);

    int currentX() const override;
    int currentY() const override { return y_; }
    void setPosition(int x, int y) override
    {
        x_ = x;
        y_ = y;
        unmeasured_.clear();
    }
    void printText(const QString& text) override;
    void newLine() override;
    void tabToColumn(int column) override;
    void line(int x1, int y1, int x2, int y2) override;
    void drawSurface(int x, int y, const Surface& surface) override;
    void drawSurfaceScaled(int x, int y, const Surface& surface, int width) override;
    int textWidth(const QString& text) const override { return printer_->textWidth(text); }
    int pageWidth() const override { return printer_->pageWidth(); }
    int pageHeight() const override;
    int lineHeight() const override { return printer_->lineHeight(); }
    int averageCharWidth() const override { return printer_->averageCharWidth(); }
    void newPage() override;
    // Ends the document, reporting the pages as they are printed. Given up
    // (while written or printed), it sends nothing and returns false.
    bool endDoc() override;
    // The report's rows fill the first quarter of the progress, the pages
    // printed the rest.
    bool rowsWritten(qint64 done, qint64 total) override;

    // The footer's band at the bottom of each page, in twips.
    int footerHeight() const;

private:
    struct Op {
        enum class Kind {
            Text,
            Line,
            Image
        } kind;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // an image's width in x2, < 0 for full size
        QString text;
        const Surface* surface = nullptr;
    };

    void printFooter(int page, int pages);
    // Its own, or else its printer's.
    Progress* watcher() const { return progress() ? progress() : printer_->progress(); }

    std::unique_ptr<PrintJob> owned_;
    PrintJob* printer_;
    QString footer_;
    std::vector<std::vector<Op>> pages_{1};
    // The text printed last, not yet measured: most texts are placed by
    // position, and measuring every cell of a long table twice costs more
    // than printing it.
    mutable QString unmeasured_;
    mutable int x_ = 0;
    int y_ = 0;
};

// The footer's left text: the window's title, the file's name when there is
// one, and the date.
QString reportFooterText(const QString& title, const QString& fileName, const QString& date);

} // namespace tv
