#pragma once

#include <memory>

#include <QFont>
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

    int currentX() const override { return x_; }
    int currentY() const override { return y_; }
    void setPosition(int x, int y) override
    {
        x_ = x;
        y_ = y;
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
    std::unique_ptr<QPrinter> owned_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
    int x_ = 0;
    int y_ = 0;
};

} // namespace tv
