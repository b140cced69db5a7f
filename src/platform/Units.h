#pragma once

#include <QSize>

class QWidget;

namespace tv {

// Twips (1/1440 inch) and pixels, from the screen's dots per inch,
// horizontally and vertically apart (15 twips a pixel at 96 dpi).
double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
QSize twipsToPixels(int widthTwips, int heightTwips);

// Places a child control by its rectangle in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace tv
