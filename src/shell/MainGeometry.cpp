/*
 * Stores the main window's normal rectangle and maximized flag in the user's native settings,
 * reads them back, and computes rectangles that fit a screen. Reading, saving and forgetting share
 * two keys and one location, so these must change together. A rectangle comes back as stored;
 * fitting it to a screen is keptInside's separate step.
 */
#include "shell/MainGeometry.h"

#include <algorithm>

#include <QSettings>
#include <QWidget>

namespace tv {

namespace {

const QString kNormal = QStringLiteral("MainWindow/normalGeometry");
const QString kMaximized = QStringLiteral("MainWindow/maximized");

QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("timeval"),
                     QStringLiteral("timeval"));
}

} // namespace

QSize mainStartSize(const QRect& available)
{
    return available.size() * 3 / 4;
}

QRect keptInside(const QRect& rect, const QRect& available)
{
    // Shrinking first keeps each upper bound at or above its lower one, as std::clamp requires.
    // With 1920 pixels available from 0, x 1800 at width 800 becomes 1120.
    const QSize size = rect.size().boundedTo(available.size());
    const int x = std::clamp(rect.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(rect.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

std::optional<SavedMainGeometry> savedMainGeometry()
{
    const QSettings store = settings();
    const QRect normal = store.value(kNormal).toRect();
    // The file is the user's to edit: a rectangle of no size is none.
    if (!normal.isValid() || normal.width() < 100 || normal.height() < 100)
        return std::nullopt;
    return SavedMainGeometry{normal, store.value(kMaximized).toBool()};
}

void saveMainGeometry(const QWidget& window)
{
    QSettings store = settings();
    store.setValue(kNormal, window.normalGeometry());
    store.setValue(kMaximized, window.isMaximized());
}

void forgetMainGeometry()
{
    QSettings store = settings();
    store.remove(kNormal);
    store.remove(kMaximized);
}

} // namespace tv
