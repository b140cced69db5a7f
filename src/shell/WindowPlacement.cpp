#include "shell/WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tv {

void applyOuterSize(QWidget* window, QSize outer)
{
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize(outer - frame);
}

void centreOn(QWidget* window, const QRect& area)
{
    // A window larger than the area keeps its title bar and left edge in it.
    const QSize outer = window->frameGeometry().size();
    window->move(std::max(area.x(), area.x() + (area.width() - outer.width()) / 2),
                 std::max(area.y(), area.y() + (area.height() - outer.height()) / 2));
}

QRect screenArea(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void placeDocument(QMdiSubWindow* sub, const QMdiArea& area, QSize outer, bool offsetFromOthers)
{
    // The size a kind asks for is never less than what its controls take in
    // this style and font, frame and title bar included.
    sub->resize(outer.expandedTo(sub->minimumSizeHint()));
    if (!offsetFromOthers) {
        sub->move(kDocumentOffset, kDocumentOffset);
        return;
    }
    // Each new window one title bar down and right of the one before, so the
    // earlier window stays in sight; back to the corner once a window would
    // start beyond half the area.
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const int others = static_cast<int>(area.subWindowList().size()) - 1;
    const QSize size = area.viewport()->size();
    const int room = std::max(1, std::min(size.width(), size.height()) / 2 / std::max(step, 1));
    const int offset = kDocumentOffset + step * (others % room);
    sub->move(offset, offset);
}

namespace {

QList<QMdiSubWindow*> openWindows(const QMdiArea& area, bool minimised)
{
    QList<QMdiSubWindow*> result;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isMinimized() == minimised && !sub->isHidden())
            result.append(sub);
    }
    return result;
}

} // namespace

void tileDocuments(QMdiArea& area, Qt::Orientation direction)
{
    const QList<QMdiSubWindow*> windows = openWindows(area, false);
    if (windows.isEmpty())
        return;
    const QRect rect = area.viewport()->rect();
    const bool stacked = direction == Qt::Vertical;
    const int length = stacked ? rect.height() : rect.width();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int from = length * i / count;
        const int to = length * (i + 1) / count;
        // A band smaller than the window would cut its controls: the window
        // keeps its size there and the area scrolls to the rest.
        const QSize least = sub->minimumSizeHint();
        if (stacked)
            sub->setGeometry(0, from, std::max(rect.width(), least.width()), std::max(to - from, least.height()));
        else
            sub->setGeometry(from, 0, std::max(to - from, least.width()), std::max(rect.height(), least.height()));
    }
}

void arrangeMinimisedDocuments(QMdiArea& area)
{
    const QRect rect = area.viewport()->rect();
    int x = 0;
    int y = rect.height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : openWindows(area, true)) {
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > rect.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        sub->move(x, y - size.height());
        x += size.width();
    }
}

} // namespace tv
