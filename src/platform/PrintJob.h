#pragma once

#include <QString>

#include "platform/Progress.h"

namespace tv {

class Surface;

// The program's printer. All positions are in twips from the top left of the
// printable area. Text is written with its top-left corner at the current
// position.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    virtual int currentX() const = 0;
    virtual int currentY() const = 0;
    virtual void setPosition(int x, int y) = 0;

    // Writes text at the current position and moves the position right past it.
    virtual void printText(const QString& text) = 0;
    // Moves to the start of the next line (x 0, y + line height).
    virtual void newLine() = 0;
    // Print column n starts n - 1 average character widths from the left edge.
    // At or right of the current position: move right to it; left of it:
    // start a new line, then move to it.
    virtual void tabToColumn(int column) = 0;

    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Copies the surface's image at its full size, top left at (x, y),
    // cut at the page's edges.
    virtual void drawSurface(int x, int y, const Surface& surface) = 0;
    // The surface's image scaled to `width` twips wide, its height in
    // proportion, top left at (x, y). Printers that cannot scale copy it whole.
    virtual void drawSurfaceScaled(int x, int y, const Surface& surface, int width)
    {
        (void)width;
        drawSurface(x, y, surface);
    }

    virtual int pageWidth() const = 0; // printable width
    virtual int pageHeight() const = 0; // printable height
    virtual int lineHeight() const = 0;
    virtual int averageCharWidth() const = 0;
    // The width the text takes when printed; a job without real font
    // metrics counts average character widths.
    virtual int textWidth(const QString& text) const { return static_cast<int>(text.size()) * averageCharWidth(); }

    virtual void newPage() = 0;
    // Sends the document. False when the printer reported a failure.
    virtual bool endDoc() = 0;

    // The progress a long report tells, carried by the printer it goes to;
    // none by default.
    void setProgress(Progress* progress) { progress_ = progress; }
    Progress* progress() const { return progress_; }
    // Writers of long parts tell how far they are: `done` of `total` rows.
    // False once the report was given up: the writer stops, and the report
    // ends without sending anything.
    virtual bool rowsWritten(qint64 done, qint64 total) { return !progress_ || progress_->advance(done, total); }

    // Convenience: text at (x, y), then to the next line.
    void printLineAt(int x, int y, const QString& text)
    {
        setPosition(x, y);
        printText(text);
        newLine();
    }
    void printAt(int x, int y, const QString& text)
    {
        setPosition(x, y);
        printText(text);
    }
    int columnX(int column) const { return (column - 1) * averageCharWidth(); }

private:
    Progress* progress_ = nullptr;
};

} // namespace tv
