#include "shell/WindowPlacement.h"

#include <algorithm>

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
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

void leaveCloseKeyToMainWindow(QMdiSubWindow* sub)
{
    // The frame's own Close item would answer the key in some desktop themes
    // only, and two actions on one key answer none.
    const QKeySequence key(Qt::CTRL | Qt::Key_F4);
    if (QMenu* menu = sub->systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(key) > 0)
                action->setShortcuts(keys);
        }
    }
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
    // Each band starts where the one before ends: a window that cannot shrink
    // to its share takes the room it needs, and the area scrolls to the rest.
    int from = 0;
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int share = length * (i + 1) / count - length * i / count;
        const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
        if (stacked) {
            const int height = std::max(share, least.height());
            sub->setGeometry(0, from, std::max(rect.width(), least.width()), height);
            from += height;
        } else {
            const int width = std::max(share, least.width());
            sub->setGeometry(from, 0, width, std::max(rect.height(), least.height()));
            from += width;
        }
    }
}

void cascadeDocuments(QMdiArea& area)
{
    // Each window keeps its own size; only its place changes, one title bar
    // down and right of the one before.
    int offset = 0;
    for (QMdiSubWindow* sub : openWindows(area, false)) {
        if (sub->isMaximized())
            sub->showNormal();
        sub->move(offset, offset);
        sub->raise();
        offset += std::max(sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub), 1);
    }
    if (QMdiSubWindow* active = area.activeSubWindow())
        active->raise();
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
