/*
 * Paints the tool bar pictures, the application icon, the splash picture and the About picture
 * with QPainter. For the tool bar, toolBarPictureImage picks a draw function, runs it on a grey 24
 * by 24 image, and toolBarPicture turns that exact grey into a mask. The draw functions therefore
 * use fixed pixel coordinates and rely on the caller for the background and for smoothing being
 * off. The other three pictures are smoothed and need no mask: the icon scales a 64-unit drawing,
 * the splash has a fixed size, and the About picture derives its layout from the requested size.
 */
#include "shell/Pictures.h"

#include <cmath>

#include <QBitmap>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace tv {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kDarkGreen(0, 128, 0);
const QColor kGreen(0, 176, 0);
const QColor kRed(200, 0, 0);
const QColor kYellow(255, 224, 64);
const QColor kDarkYellow(200, 160, 0);
// None of these colours may equal kToolBarTransparent (192, 192, 192): the mask goes by colour
// alone, so a shape painted in that grey would become a hole.
const QColor kLightGrey(224, 224, 224);
const QColor kMidGrey(128, 128, 128);
const QColor kDarkGrey(64, 64, 64);
const QColor kBlue(0, 64, 200);
const QColor kBrown(128, 64, 0);

// Tool bar pictures are drawn pixel by pixel, without smoothing, so that no
// edge pixel blends with the see-through grey.

void filledPolygon(QPainter& p, const QPolygon& polygon, const QColor& fill, const QColor& outline)
{
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPolygon(polygon);
}

// A rectangle with a one-pixel outline, exactly w by h pixels in all.
void box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& outline = kBlack)
{
    // Two fills give the exact size; drawRect with a one-pixel pen would come out one pixel wider
    // and higher. Both sides must be at least 3 for any fill to show.
    p.fillRect(x, y, w, h, outline);
    p.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

// A vertical arrow two pixels wide from the baseline y0 to the tip y1.
void verticalArrow(QPainter& p, int x, int y0, int y1, const QColor& color)
{
    // x is the left column of the shaft. The head's rows are 2, 4 and 6 pixels wide from the tip
    // back. From 12 up to 7, the shaft fills rows 10 to 12 and the head rows 7 to 9.
    const bool up = y1 < y0;
    const int headRows = 3;
    const int shaftEnd = up ? y1 + headRows : y1 - headRows;
    p.fillRect(x, std::min(y0, shaftEnd), 2, std::abs(y0 - shaftEnd) + 1, color);
    for (int row = 0; row < headRows; ++row) {
        const int y = up ? y1 + row : y1 - row;
        p.fillRect(x - row, y, 2 + 2 * row, 1, color);
    }
}

void drawOpen(QPainter& p)
{
    box(p, 2, 5, 7, 3, kDarkYellow); // tab
    box(p, 2, 7, 17, 13, kDarkYellow); // back of the folder
    // The slanted front goes on last so that it covers the lower part of the back and leaves the
    // folder looking open.
    filledPolygon(p, QPolygon({QPoint(2, 19), QPoint(6, 11), QPoint(22, 11), QPoint(18, 19)}), kYellow, kBlack);
    // an arrow coming out of the folder
    p.fillRect(14, 2, 6, 2, kDarkGreen);
    p.fillRect(18, 2, 2, 6, kDarkGreen);
    // The head narrows by a pixel on each side per row, 6, 4 and then 2 wide, centred on the stem
    // at columns 18 and 19.
    p.fillRect(16, 6, 6, 1, kDarkGreen);
    p.fillRect(17, 7, 4, 1, kDarkGreen);
    p.fillRect(18, 8, 2, 1, kDarkGreen);
}

void drawSave(QPainter& p)
{
    box(p, 3, 3, 18, 18, kNavy);
    p.fillRect(7, 4, 10, 7, kWhite); // label
    p.fillRect(8, 6, 8, 1, kMidGrey);
    p.fillRect(8, 8, 8, 1, kMidGrey);
    box(p, 7, 14, 10, 7, kLightGrey); // shutter
    p.fillRect(13, 15, 2, 4, kNavy);
}

void drawPrint(QPainter& p)
{
    box(p, 6, 2, 12, 9, kWhite); // paper going in
    p.fillRect(8, 4, 8, 1, kMidGrey);
    p.fillRect(8, 6, 6, 1, kMidGrey);
    // The order gives the depth: the body hides the bottom two rows of the upper sheet, and the
    // lower sheet then covers part of the body.
    box(p, 2, 9, 20, 9, kLightGrey); // body
    p.fillRect(17, 11, 3, 2, kGreen); // light
    box(p, 5, 15, 14, 7, kWhite); // paper coming out
    p.fillRect(7, 17, 10, 1, kMidGrey);
    p.fillRect(7, 19, 8, 1, kMidGrey);
}

void drawCashFlow(QPainter& p)
{
    p.fillRect(1, 12, 22, 1, kBlack); // time line
    verticalArrow(p, 3, 12, 22, kRed);
    verticalArrow(p, 9, 12, 7, kGreen);
    verticalArrow(p, 14, 12, 4, kGreen);
    verticalArrow(p, 19, 12, 1, kGreen);
}

void drawReplacement(QPainter& p)
{
    // old machine out, new machine in
    box(p, 1, 13, 8, 8, kMidGrey);
    box(p, 15, 3, 8, 8, kBlue);
    p.fillRect(4, 5, 9, 2, kDarkGreen); // arrow to the new one
    p.fillRect(4, 5, 2, 7, kDarkGreen);
    // The head is built from columns 6, 4 and 2 pixels high and ends at column 14, right against
    // the new machine's box at 15.
    p.fillRect(12, 3, 1, 6, kDarkGreen);
    p.fillRect(13, 4, 1, 4, kDarkGreen);
    p.fillRect(14, 5, 1, 2, kDarkGreen);
    p.fillRect(11, 17, 9, 2, kRed); // arrow away from the old one
    p.fillRect(18, 12, 2, 7, kRed);
    p.fillRect(11, 15, 1, 6, kRed);
    p.fillRect(10, 16, 1, 4, kRed);
    p.fillRect(9, 17, 1, 2, kRed);
}

void drawDepreciation(QPainter& p)
{
    p.fillRect(1, 2, 1, 20, kBlack); // axes
    p.fillRect(1, 21, 22, 1, kBlack);
    // Bars stand on row 20, just above the axis at row 21, and start every 5 pixels, which leaves
    // a one-pixel gap between them. The first is 17 high, so its top is row 4 and its red mark row
    // 2.
    const int heights[] = {17, 12, 8, 5};
    for (int i = 0; i < 4; ++i)
        box(p, 3 + 5 * i, 21 - heights[i], 4, heights[i], kBlue);
    for (int i = 0; i < 4; ++i) // book value falling
        p.fillRect(4 + 5 * i, 21 - heights[i] - 2, 3, 1, kRed);
}

void drawRateOfReturn(QPainter& p)
{
    p.setPen(kDarkGreen);
    p.setBrush(Qt::NoBrush);
    // A second ellipse, one pixel further in on every side, thickens each ring of the percent
    // sign.
    p.drawEllipse(3, 3, 6, 6);
    p.drawEllipse(4, 4, 4, 4);
    p.drawEllipse(14, 14, 6, 6);
    p.drawEllipse(15, 15, 4, 4);
    for (int i = 0; i < 18; ++i) // the slash, two pixels wide
        p.fillRect(19 - i, 3 + i, 2, 1, kDarkGreen);
}

void drawBenefitCost(QPainter& p)
{
    p.fillRect(11, 4, 2, 16, kBrown); // post
    p.fillRect(6, 20, 12, 2, kBrown); // foot
    p.fillRect(2, 4, 20, 2, kDarkGrey); // beam
    p.setPen(kDarkGrey);
    p.drawLine(3, 6, 1, 13); // left pan, lower: the benefits
    p.drawLine(3, 6, 6, 13);
    p.fillRect(0, 13, 8, 2, kDarkYellow);
    p.drawLine(20, 6, 18, 10); // right pan: the costs
    p.drawLine(20, 6, 23, 10);
    p.fillRect(16, 10, 8, 2, kDarkYellow);
}

void drawLoan(QPainter& p)
{
    filledPolygon(p, QPolygon({QPoint(1, 12), QPoint(12, 2), QPoint(22, 12)}), kRed, kBlack);
    // The walls' top edge falls on row 12, the roof's base line, and the door's bottom edge on row
    // 21, the walls' own, so neither outline is doubled.
    box(p, 4, 12, 16, 10, QColor(255, 255, 224)); // walls
    box(p, 10, 15, 5, 7, kBrown); // door
    box(p, 5, 14, 4, 4, QColor(160, 200, 255)); // window
    box(p, 16, 14, 3, 4, QColor(160, 200, 255));
}

void drawCalculator(QPainter& p)
{
    box(p, 5, 1, 14, 22, kDarkGrey);
    box(p, 7, 3, 10, 5, QColor(160, 232, 160)); // display
    // Keys are 2 pixels square, 4 apart across and 3 apart down. The last column ends at 16, level
    // with the right edge of the display.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(7 + 4 * col, 10 + 3 * row, 2, 2, kWhite);
}

void drawTables(QPainter& p)
{
    box(p, 2, 3, 20, 18, kWhite);
    p.fillRect(3, 4, 18, 4, kNavy); // header row
    for (int x : {8, 15})
        p.fillRect(x, 8, 1, 12, kMidGrey);
    for (int y : {11, 14, 17})
        p.fillRect(3, y, 18, 1, kMidGrey);
}

QFont pictureFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels rather than points keep the text in proportion to the picture whatever the screen's
    // resolution. The style hint steers the choice to another sans serif where the named family is
    // absent.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QImage toolBarPictureImage(ToolBarPicture picture)
{
    using Draw = void (*)(QPainter&);
    Draw draw = nullptr;
    switch (picture) {
    case ToolBarPicture::Open:
        draw = &drawOpen;
        break;
    case ToolBarPicture::Save:
        draw = &drawSave;
        break;
    case ToolBarPicture::Print:
        draw = &drawPrint;
        break;
    case ToolBarPicture::CashFlow:
        draw = &drawCashFlow;
        break;
    case ToolBarPicture::Replacement:
        draw = &drawReplacement;
        break;
    case ToolBarPicture::Depreciation:
        draw = &drawDepreciation;
        break;
    case ToolBarPicture::RateOfReturn:
        draw = &drawRateOfReturn;
        break;
    case ToolBarPicture::BenefitCost:
        draw = &drawBenefitCost;
        break;
    case ToolBarPicture::Loan:
        draw = &drawLoan;
        break;
    case ToolBarPicture::Calculator:
        draw = &drawCalculator;
        break;
    case ToolBarPicture::Tables:
        draw = &drawTables;
        break;
    default:
        // A value without a drawing gives a null image, which toolBarPicture passes on as a null
        // pixmap. A new picture needs its own case here.
        return {};
    }
    // With no alpha channel, untouched pixels keep exactly the fill colour, which the mask has to
    // match.
    QImage image(kToolBarPictureSize, kToolBarPictureSize, QImage::Format_RGB32);
    image.fill(kToolBarTransparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    return image;
}

QPixmap toolBarPicture(ToolBarPicture picture)
{
    const QImage image = toolBarPictureImage(picture);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    // MaskInColor makes the pixels of the given colour transparent; MaskOutColor would keep only
    // the backdrop.
    pixmap.setMask(pixmap.createMaskFromColor(kToolBarTransparent, Qt::MaskInColor));
    return pixmap;
}

QImage appIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the corners outside the rounded backdrop have to be
    // cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // From here on coordinates run from 0 to 64 whatever the size; at 32 pixels each unit is half
    // a pixel.
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient backdrop(0, 0, 0, 64);
    backdrop.setColorAt(0, QColor(40, 90, 170));
    backdrop.setColorAt(1, QColor(16, 36, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(backdrop);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 38.5, 48, 3)); // time line

    // The shaft stops 7 units short of the tip, where the triangle's base lies. From 38.5 up to
    // 26, it spans 38.5 to 33 and the head 33 to 26. An arrow must be longer than 7 units, or its
    // shaft would run backwards.
    auto arrow = [&p](double x, double from, double to, const QColor& color) {
        const double head = 7;
        const double dir = to < from ? -1 : 1;
        p.setBrush(color);
        p.drawRect(QRectF(x - 2.5, std::min(from, to - dir * head), 5, std::abs(to - dir * head - from)));
        QPolygonF tip;
        tip << QPointF(x - 6, to - dir * head) << QPointF(x + 6, to - dir * head) << QPointF(x, to);
        p.drawPolygon(tip);
    };
    // The downward arrow starts at 41.5, the lower edge of the time line, and the upward ones at
    // 38.5, its upper edge.
    arrow(15, 41.5, 56, QColor(235, 70, 60));
    arrow(27, 38.5, 26, QColor(90, 220, 110));
    arrow(39, 38.5, 17, QColor(90, 220, 110));
    arrow(51, 38.5, 8, QColor(90, 220, 110));
    return image;
}

QPixmap splashPicture()
{
    QPixmap pixmap(kSplashPictureWidth, kSplashPictureHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QLinearGradient backdrop(0, 0, 0, kSplashPictureHeight);
    backdrop.setColorAt(0, QColor(12, 32, 92));
    backdrop.setColorAt(1, QColor(34, 86, 156));
    // This covers the whole pixmap, whose contents are undefined until painted.
    p.fillRect(pixmap.rect(), backdrop);

    p.setPen(Qt::white);
    p.setFont(pictureFont(54, true));
    p.drawText(QRect(0, 28, kSplashPictureWidth, 76), Qt::AlignCenter, QStringLiteral("TIMEVAL"));
    p.fillRect(QRect(60, 108, 200, 2), QColor(232, 192, 64));
    p.setPen(QColor(220, 230, 255));
    p.setFont(pictureFont(17, false));
    p.drawText(QRect(0, 116, kSplashPictureWidth, 30), Qt::AlignCenter,
               QStringLiteral("Engineering Economic Analysis"));

    // a small cash flow diagram along the bottom
    const int baseline = 192;
    p.fillRect(QRect(48, baseline, 224, 2), QColor(200, 210, 235));
    // Signed lengths in pixels: negative points down. The tallest, 42, ends at y 150, just below
    // the subtitle's area, which stops at 146.
    const int heights[] = {-30, 12, 18, 24, 30, 36, 42};
    for (int i = 0; i < 7; ++i) {
        const int x = 64 + 32 * i;
        const int h = heights[i];
        const QColor color = h < 0 ? QColor(235, 90, 80) : QColor(110, 220, 120);
        const int tip = baseline - h;
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        const int dir = h < 0 ? 1 : -1;
        // The last 6 pixels belong to the head. A height of 12 puts the tip at 180 and the shaft's
        // end at 186; -30 gives 222 and 216.
        const int shaftEnd = tip - dir * 6;
        p.drawRect(QRect(x - 1, std::min(baseline, shaftEnd), 3, std::abs(shaftEnd - baseline)));
        p.drawPolygon(QPolygon({QPoint(x - 5, shaftEnd), QPoint(x + 6, shaftEnd), QPoint(x, tip)}));
    }
    return pixmap;
}

QPixmap aboutPicture(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QLinearGradient backdrop(0, 0, 0, size.height());
    backdrop.setColorAt(0, QColor(240, 244, 252));
    backdrop.setColorAt(1, QColor(214, 224, 242));
    p.fillRect(pixmap.rect(), backdrop);

    // Margins are fractions of the size, so the chart follows any proportions and leaves the top
    // for the formula.
    const double w = size.width();
    const double h = size.height();
    const double left = w * 0.12;
    const double right = w * 0.92;
    const double top = h * 0.24;
    const double bottom = h * 0.86;

    // a sum growing at compound interest, year by year
    const int years = 8;
    const double rate = 0.10;
    // Dividing by the final value, about 2.14, makes the last bar fill the full chart height; the
    // first is then about 0.47 of it.
    const double largest = std::pow(1 + rate, years);
    // Years 0 to 8 make nine bars, hence years + 1 slots. Each bar takes the middle 60 percent of
    // its slot.
    const double step = (right - left) / (years + 1);
    for (int n = 0; n <= years; ++n) {
        const double value = std::pow(1 + rate, n) / largest;
        const double barTop = bottom - value * (bottom - top);
        QLinearGradient bar(0, barTop, 0, bottom);
        bar.setColorAt(0, QColor(70, 120, 210));
        bar.setColorAt(1, QColor(30, 60, 140));
        p.fillRect(QRectF(left + step * n + step * 0.2, barTop, step * 0.6, bottom - barTop), bar);
    }
    QPainterPath curve;
    for (int i = 0; i <= 64; ++i) {
        // Fractional years make the curve smooth between bars. Adding 0.5 puts whole years over
        // the bar centres, and the 6 subtracted lifts the line clear of the bar tops.
        const double t = years * i / 64.0;
        const QPointF point(left + step * (t + 0.5), bottom - std::pow(1 + rate, t) / largest * (bottom - top) - 6);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setPen(QPen(QColor(190, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);

    p.setPen(QPen(QColor(40, 40, 60), 1));
    p.drawLine(QPointF(left - 4, bottom), QPointF(right + 4, bottom));
    p.drawLine(QPointF(left - 4, bottom), QPointF(left - 4, top - 10));

    p.setPen(QColor(20, 30, 80));
    // The size follows the height, 20 pixels at 240, but never drops below 10, which takes over
    // under a height of 120.
    p.setFont(pictureFont(std::max(10, size.height() / 12), true));
    p.drawText(QRectF(0, h * 0.04, w, h * 0.16), Qt::AlignCenter, QStringLiteral("F = P (1 + i)\u207F"));
    return pixmap;
}

} // namespace tv
