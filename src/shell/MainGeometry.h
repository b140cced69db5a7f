#pragma once

#include <optional>

#include <QRect>

class QWidget;

namespace tv {

// The main window's place on screen: where the user left it (kept in the
// settings at the end), or three quarters of the screen's available area,
// centred, the first time.

// The outer size the main window starts at on a screen of `available` area.
QSize mainStartSize(const QRect& available);
// `rect` moved and, when larger, shrunk to lie inside `available`.
QRect keptInside(const QRect& rect, const QRect& available);

struct SavedMainGeometry {
    QRect normal; // the window's rectangle when neither maximized nor minimized
    bool maximized = false;
};
std::optional<SavedMainGeometry> savedMainGeometry();
void saveMainGeometry(const QWidget& window);
// Forgets the saved place: the next start is the first again.
void forgetMainGeometry();

} // namespace tv
