#pragma once

#include <variant>
#include <vector>

#include <QString>

#include "platform/PrintJob.h"

namespace tv::test {

// A PrintJob with fixed font metrics that records what is printed.
// ScriptedDialogs owns the recording jobs it hands out (the window gets a
// forwarding handle), so the record outlives the window's print command.
class RecordingPrintJob : public PrintJob {
public:
    struct Text {
        int page;
        int x;
        int y;
        QString text;
    };
    struct Line {
        int page;
        int x1;
        int y1;
        int x2;
        int y2;
    };
    struct Image {
        int page;
        int x;
        int y;
        int width;
        int height;
    };
    using Op = std::variant<Text, Line, Image>;

    static constexpr int kCharWidth = 120;
    static constexpr int kLineHeight = 240;
    static constexpr int kPageWidth = 11520; // 8 inches printable
    static constexpr int kPageHeight = 15120; // 10.5 inches printable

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
    int pageWidth() const override { return kPageWidth; }
    int pageHeight() const override { return kPageHeight; }
    int lineHeight() const override { return kLineHeight; }
    int averageCharWidth() const override { return kCharWidth; }
    void newPage() override;
    bool endDoc() override;

    const std::vector<Op>& ops() const { return ops_; }
    std::vector<Text> texts() const; // Text ops only, in order
    std::vector<Line> lines() const; // Line ops only, in order
    int pages() const { return page_ + 1; }
    bool ended() const { return ended_; }

private:
    std::vector<Op> ops_;
    int page_ = 0;
    int x_ = 0;
    int y_ = 0;
    bool ended_ = false;
};

} // namespace tv::test
