#pragma once

#include <memory>
#include <optional>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "platform/PrintJob.h"

namespace tv {

// Prints through QPainter on a QPrinter (a real printer or a PDF file).
class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer);
    // Prints on a printer owned elsewhere (a print preview's).
    explicit QtPrintJob(QPrinter& printer);
    ~QtPrintJob() override;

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
    int pageWidth() const override;
    int pageHeight() const override;
    int lineHeight() const override;
    int averageCharWidth() const override;
    int textWidth(const QString& text) const override;
    void newPage() override;
    bool endDoc() override;

    QPrinter& printer() { return *printer_; }

private:
    bool ensureBegun();
    // The font and its metrics at the printer's resolution, made once: a
    // report measures every cell it prints.
    const QFontMetricsF& metrics() const;
    double unitsPerTwip() const;
    std::unique_ptr<QPrinter> owned_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    mutable std::optional<QFont> font_;
    mutable std::optional<QFontMetricsF> metrics_;
    bool failed_ = false;
    // The text printed last, whose width the position does not hold yet:
    // most texts are placed by position, so measuring them would be wasted.
    mutable QString unmeasured_;
    mutable int x_ = 0;
    int y_ = 0;
};

} // namespace tv
