/*
 * Converts between twips and pixels with the primary screen's logical dpi, read anew on every
 * call. Every conversion to whole units goes through one clamped rounding, and the two axes stay
 * apart because their dpi may differ.
 */
#include "platform/Units.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tv {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

double screenDpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the dpi counts as 0 and takes the fallback, so the divisions by it stay
    // finite.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0.0;
    return dpi > 0.0 ? dpi : kFallbackDpi;
}

double screenDpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    return dpi > 0.0 ? dpi : kFallbackDpi;
}

// Halves round away from zero. NaN fails the first comparison and gives the lower limit.
int roundToInt(double v)
{
    // Sizes on screen are far inside int range; clamp anyway so a wild
    // argument cannot overflow the conversion.
    if (!(v > -2e9))
        return -2000000000;
    if (!(v < 2e9))
        return 2000000000;
    return static_cast<int>(std::lround(v));
}

} // namespace

double twipsPerPixelX()
{
    return kTwipsPerInch / screenDpiX();
}
double twipsPerPixelY()
{
    return kTwipsPerInch / screenDpiY();
}

int twipsToPixelsX(int twips)
{
    return roundToInt(twips / twipsPerPixelX());
}
int twipsToPixelsY(int twips)
{
    return roundToInt(twips / twipsPerPixelY());
}
int pixelsToTwipsX(int pixels)
{
    return roundToInt(pixels * twipsPerPixelX());
}
int pixelsToTwipsY(int pixels)
{
    return roundToInt(pixels * twipsPerPixelY());
}

QSize twipsToPixels(int widthTwips, int heightTwips)
{
    return QSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    if (!widget)
        return;
    // Position and size are rounded separately, so a right edge can land a pixel off: at 96 dpi,
    // left 8 and width 8 give 1 + 1 = 2, though 16 twips alone round to 1.
    widget->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

} // namespace tv
