/*
 * Lays out a window's direct children again when the window outgrows its designed size. Widgets
 * are named with stretch(), capture() records the children's designed rectangles, and apply()
 * works out the new places from those rectangles rather than the present ones, so rounding does
 * not build up over repeated resizing. Each direction is handled on its own by a Stretch, which
 * maps designed coordinates to grown ones.
 */
#include "platform/GrowRule.h"

#include <algorithm>

#include <QWidget>

namespace tv {

namespace {

struct Span {
    int from;
    int to; // one past the end
};

// The room gained along one direction, spread over the spans that stretch.
class Stretch {
public:
    Stretch(std::vector<Span> spans, int gained) : gained_(gained)
    {
        // Sorting by start lets one pass join spans that overlap or touch, so two stretching
        // widgets one above the other count their shared width once. Empty spans are dropped.
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        for (const Span& span : spans) {
            if (span.to <= span.from)
                continue;
            if (!merged_.empty() && span.from <= merged_.back().to)
                merged_.back().to = std::max(merged_.back().to, span.to);
            else
                merged_.push_back(span);
        }
        for (const Span& span : merged_)
            length_ += span.to - span.from;
    }

    // Where a designed coordinate goes: moved by the share of the room gained
    // by the stretching length before it.
    int map(int at) const
    {
        // Nothing stretches in this direction; this also keeps the division below from dividing by
        // zero.
        if (length_ == 0)
            return at;
        long long before = 0;
        // The clamp counts nothing for a span after `at` and the full length of one before it.
        // With spans 100-200 and 300-400 and 50 gained, 250 has 100 of 200 before it and goes to
        // 275.
        for (const Span& span : merged_)
            before += std::clamp(at, span.from, span.to) - span.from;
        return at + static_cast<int>(static_cast<long long>(gained_) * before / length_);
    }

    // A control of fixed length stays with the nearer edge of the stretching
    // extent.
    int place(int from, int length) const
    {
        if (merged_.empty())
            return from;
        const int middle = merged_.front().from + (merged_.back().to - merged_.front().from) / 2;
        // Compares the control's centre with the middle, both doubled to avoid halving. With the
        // spans above the middle is 250: a control 40 wide at 210 shifts with its left edge, one
        // at 260 with its right edge.
        if (2 * from + length <= 2 * middle)
            return map(from);
        return map(from + length) - length;
    }

private:
    std::vector<Span> merged_;
    int length_ = 0;
    int gained_;
};

} // namespace

void GrowRule::stretch(QWidget* widget, Qt::Orientations directions)
{
    stretching_.emplace_back(widget, directions);
}

void GrowRule::capture(const QWidget& window, QSize designed)
{
    designedSize_ = designed;
    designed_.clear();
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            designed_.emplace_back(child, child->geometry());
    }
}

void GrowRule::apply(const QWidget& window) const
{
    if (!designedSize_.isValid() || stretching_.empty())
        return;
    // A window smaller than designed gains 0, which maps each coordinate to itself.
    const QSize gained = (window.size() - designedSize_).expandedTo(QSize(0, 0));
    std::vector<Span> across;
    std::vector<Span> down;
    for (const auto& [widget, directions] : stretching_) {
        const auto found = std::find_if(designed_.begin(), designed_.end(),
                                        [widget = widget](const auto& entry) { return entry.first == widget; });
        if (found == designed_.end())
            continue;
        const QRect& rect = found->second;
        if (directions & Qt::Horizontal)
            across.push_back({rect.left(), rect.left() + rect.width()});
        if (directions & Qt::Vertical)
            down.push_back({rect.top(), rect.top() + rect.height()});
    }
    const Stretch horizontal(std::move(across), gained.width());
    const Stretch vertical(std::move(down), gained.height());
    for (const auto& [widget, rect] : designed_) {
        Qt::Orientations directions;
        for (const auto& entry : stretching_) {
            if (entry.first == widget)
                directions = entry.second;
        }
        QRect placed(horizontal.place(rect.left(), rect.width()), vertical.place(rect.top(), rect.height()),
                     rect.width(), rect.height());
        if (directions & Qt::Horizontal) {
            placed.setLeft(horizontal.map(rect.left()));
            // QRect's right edge is the last pixel inside, one less than left plus width.
            placed.setRight(horizontal.map(rect.left() + rect.width()) - 1);
        }
        if (directions & Qt::Vertical) {
            placed.setTop(vertical.map(rect.top()));
            placed.setBottom(vertical.map(rect.top() + rect.height()) - 1);
        }
        if (widget->geometry() != placed)
            widget->setGeometry(placed);
    }
}

} // namespace tv
