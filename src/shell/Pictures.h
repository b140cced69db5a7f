#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace tv {

// Every picture of the program is drawn here, in code.

// The tool bar's backdrop grey; it is see-through on the buttons.
inline const QColor kToolBarTransparent(192, 192, 192);
inline constexpr int kToolBarPictureSize = 24;

// The tool bar's pictures.
enum class ToolBarPicture {
    Open,
    Save,
    Print,
    CashFlow,
    Replacement,
    Depreciation,
    RateOfReturn,
    BenefitCost,
    Loan,
    Calculator,
    Tables,
};

// A tool bar picture, 24 by 24 pixels, with the grey masked out.
QPixmap toolBarPicture(ToolBarPicture picture);
// The same picture before masking: grey where it is see-through.
QImage toolBarPictureImage(ToolBarPicture picture);

// The program's icon, square, `size` pixels a side.
QImage appIconImage(int size);

// The splash window's picture, 320 by 240 pixels.
inline constexpr int kSplashPictureWidth = 320;
inline constexpr int kSplashPictureHeight = 240;
QPixmap splashPicture();

// The About window's picture at the given size.
QPixmap aboutPicture(QSize size);

} // namespace tv
