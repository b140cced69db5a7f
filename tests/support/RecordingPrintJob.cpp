/*
 * Turns print calls into records stamped with the page they fell on, while a simulated cursor
 * advances by fixed character and line sizes. Cursor moves and page changes leave no record of
 * their own; they show in the coordinates and page numbers of later ones.
 */
#include "support/RecordingPrintJob.h"

#include "platform/Surface.h"

namespace tv::test {

void RecordingPrintJob::printText(const QString& text)
{
    ops_.push_back(Text{page_, x_, y_, text});
    x_ += kCharWidth * static_cast<int>(text.size());
}

void RecordingPrintJob::newLine()
{
    x_ = 0;
    y_ += kLineHeight;
}

void RecordingPrintJob::tabToColumn(int column)
{
    const int target = columnX(column);
    // A column already passed is taken on the next line; one exactly at the cursor stays on this
    // line.
    if (target < x_)
        newLine();
    x_ = target;
}

void RecordingPrintJob::line(int x1, int y1, int x2, int y2)
{
    ops_.push_back(Line{page_, x1, y1, x2, y2});
}

void RecordingPrintJob::drawSurface(int x, int y, const Surface& surface)
{
    ops_.push_back(Image{page_, x, y, surface.width(), surface.height()});
}

void RecordingPrintJob::drawSurfaceScaled(int x, int y, const Surface& surface, int width)
{
    // Half the source width is added to round to nearest: a 3 by 2 surface at width 100 gets (200
    // + 1) / 3 = 67. A surface without width gets height 0 instead of a division by zero.
    const int height = surface.width() > 0
                           ? static_cast<int>((static_cast<long long>(surface.height()) * width + surface.width() / 2) /
                                              surface.width())
                           : 0;
    ops_.push_back(Image{page_, x, y, width, height});
}

void RecordingPrintJob::newPage()
{
    ++page_;
    x_ = 0;
    y_ = 0;
}

bool RecordingPrintJob::endDoc()
{
    ended_ = true;
    return true;
}

std::vector<RecordingPrintJob::Text> RecordingPrintJob::texts() const
{
    std::vector<Text> result;
    for (const Op& op : ops_)
        if (const auto* t = std::get_if<Text>(&op))
            result.push_back(*t);
    return result;
}

std::vector<RecordingPrintJob::Line> RecordingPrintJob::lines() const
{
    std::vector<Line> result;
    for (const Op& op : ops_)
        if (const auto* l = std::get_if<Line>(&op))
            result.push_back(*l);
    return result;
}

} // namespace tv::test
