/*
 * Draws a report on a printer through a QPainter, turning positions given in twips into printer
 * dots with unitsPerTwip(). The painter starts with the first drawing call or newPage(), while
 * measuring works without it. Failures latch in failed_: later drawing calls do nothing and
 * endDoc() returns false. endDoc() has to close the document, or the destructor aborts it.
 */
#include "platform/QtPrintJob.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPen>

#include "platform/Surface.h"
#include "platform/Units.h"

namespace tv {

namespace {

constexpr double kTwipsPerInch = 1440.0;

int roundToInt(double v)
{
    // The negated test also catches NaN, which fails every comparison. Values are clamped before
    // lround, whose result is unspecified when it does not fit.
    if (!(v > -2e9))
        return -2000000000;
    if (!(v < 2e9))
        return 2000000000;
    return static_cast<int>(std::lround(v));
}

} // namespace

// owned_ is declared before printer_, so it already holds the printer when its pointer is read
// here.
QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer) : owned_(std::move(printer)), printer_(owned_.get())
{
    if (!printer_)
        failed_ = true;
}

QtPrintJob::QtPrintJob(QPrinter& printer) : printer_(&printer)
{ }

QtPrintJob::~QtPrintJob()
{
    // Still drawing: the report was given up before endDoc, so nothing of it
    // is sent.
    if (painter_ && painter_->isActive()) {
        // abort() has to come before end(), which would otherwise complete the document.
        printer_->abort();
        painter_->end();
    }
}

bool QtPrintJob::ensureBegun()
{
    if (failed_)
        return false;
    // A second call never begins again: a painter already ended, as after endDoc(), counts as
    // failure.
    if (painter_) {
        if (painter_->isActive() && printer_->printerState() != QPrinter::Error &&
            printer_->printerState() != QPrinter::Aborted)
            return true;
        failed_ = true;
        return false;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_)) {
        failed_ = true;
        return false;
    }
    // Called for its side effect: it fills font_, which the next line dereferences. Drawing with
    // the very font that is measured keeps printed widths equal to textWidth().
    metrics();
    painter_->setFont(*font_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    return true;
}

const QFontMetricsF& QtPrintJob::metrics() const
{
    if (!metrics_) {
        // The printer's default font, resolved for the printer's resolution.
        font_.emplace(QGuiApplication::font(), printer_);
        metrics_.emplace(*font_, printer_);
    }
    return *metrics_;
}

double QtPrintJob::unitsPerTwip() const
{
    // Dots per twip: 1200 dpi gives 1200 / 1440 = 0.83. The fallback keeps the result above zero,
    // as the measuring methods divide by it.
    const int res = printer_->resolution();
    return (res > 0 ? res : 72) / kTwipsPerInch;
}

void QtPrintJob::printText(const QString& text)
{
    if (!ensureBegun())
        return;
    const double s = unitsPerTwip();
    painter_->setPen(Qt::black);
    // y_ is the top of the line but drawText() wants the baseline, hence the ascent. currentX()
    // first adds the width of the text printed before, so unmeasured_ may be replaced only
    // afterwards.
    painter_->drawText(QPointF(currentX() * s, y_ * s + metrics().ascent()), text);
    unmeasured_ = text;
}

int QtPrintJob::currentX() const
{
    // Adds the postponed width once, then clears it so that a second call does not count it again.
    if (!unmeasured_.isEmpty()) {
        x_ += textWidth(unmeasured_);
        unmeasured_.clear();
    }
    return x_;
}

void QtPrintJob::newLine()
{
    if (failed_)
        return;
    x_ = 0;
    unmeasured_.clear();
    y_ += lineHeight();
}

void QtPrintJob::tabToColumn(int column)
{
    if (failed_)
        return;
    // Columns below 1 count as 1. A position already at or past the target moves to the next line
    // first. Asking currentX() also settles the postponed width, which would otherwise be added to
    // the new x_ later.
    const int target = columnX(std::max(column, 1));
    if (target <= currentX())
        newLine();
    x_ = target;
}

void QtPrintJob::line(int x1, int y1, int x2, int y2)
{
    if (!ensureBegun())
        return;
    const double s = unitsPerTwip();
    // A rule one screen pixel thick, as it looks in the windows.
    QPen pen(Qt::black);
    // At least one dot: 15 twips at 72 dpi would come to 0.75.
    pen.setWidthF(std::max(1.0, twipsPerPixelY() * s));
    painter_->setPen(pen);
    painter_->drawLine(QPointF(x1 * s, y1 * s), QPointF(x2 * s, y2 * s));
    unmeasured_.clear();
    x_ = x2;
    y_ = y2;
}

void QtPrintJob::drawSurface(int x, int y, const Surface& surface)
{
    if (!ensureBegun())
        return;
    const double s = unitsPerTwip();
    painter_->save();
    // Set before translate(), so the clip is the page itself and does not move with the drawing.
    painter_->setClipRect(QRect(0, 0, printer_->width(), printer_->height()));
    painter_->translate(x * s, y * s);
    surface.paint(*painter_, s, s);
    painter_->restore();
}

void QtPrintJob::drawSurfaceScaled(int x, int y, const Surface& surface, int width)
{
    if (!ensureBegun())
        return;
    if (surface.width() <= 0 || width <= 0)
        return;
    const double s = unitsPerTwip();
    // Dots per surface unit: a surface 6000 wide drawn 3000 wide gets s / 2, in both directions.
    const double k = s * width / surface.width();
    painter_->save();
    painter_->setClipRect(QRect(0, 0, printer_->width(), printer_->height()));
    painter_->translate(x * s, y * s);
    surface.paint(*painter_, k, k);
    painter_->restore();
}

int QtPrintJob::pageWidth() const
{
    if (!printer_)
        return 0;
    return roundToInt(printer_->width() / unitsPerTwip());
}

int QtPrintJob::pageHeight() const
{
    if (!printer_)
        return 0;
    return roundToInt(printer_->height() / unitsPerTwip());
}

int QtPrintJob::lineHeight() const
{
    if (!printer_)
        return 0;
    return roundToInt(metrics().height() / unitsPerTwip());
}

int QtPrintJob::averageCharWidth() const
{
    if (!printer_)
        return 0;
    return roundToInt(metrics().averageCharWidth() / unitsPerTwip());
}

int QtPrintJob::textWidth(const QString& text) const
{
    if (!printer_)
        return 0;
    return roundToInt(metrics().horizontalAdvance(text) / unitsPerTwip());
}

void QtPrintJob::newPage()
{
    if (!ensureBegun())
        return;
    if (!printer_->newPage())
        failed_ = true;
    unmeasured_.clear();
    x_ = 0;
    y_ = 0;
}

bool QtPrintJob::endDoc()
{
    if (!printer_)
        return false;
    if (!painter_)
        ensureBegun(); // an empty document still makes its page
    if (!painter_)
        return false;
    if (failed_) {
        if (painter_->isActive()) {
            printer_->abort();
            painter_->end();
        }
        return false;
    }
    // The printer's state is read after end(), so an error raised while finishing the document
    // counts too.
    const bool ended = painter_->isActive() && painter_->end();
    failed_ = true; // the document is gone: nothing more can be drawn on it
    return ended && printer_->printerState() != QPrinter::Error && printer_->printerState() != QPrinter::Aborted;
}

} // namespace tv
