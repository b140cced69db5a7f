// The drawing surface keeps the layouts of the texts it draws; painted
// through them, a drawing must show exactly the pixels of drawing every text
// afresh with drawText.
#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QString>

#include <gtest/gtest.h>

#include "cashflow/CashFlowDiagram.h"
#include "cashflow/CashFlowSeries.h"
#include "core/Money.h"
#include "platform/DrawingReplay.h"
#include "platform/Surface.h"
#include "platform/Units.h"

namespace {

using namespace tv;

// Scales each coordinate and rounds it to the nearest whole pixel, so 100 twips at 1/15 become
// 6.67 and then 7. Both ends of a line and the corner of a text go through the same rounding.
QPoint toDevice(int x, int y, double scaleX, double scaleY)
{
    return QPoint(static_cast<int>(std::lround(x * scaleX)), static_cast<int>(std::lround(y * scaleY)));
}

// The plain way: every text laid out and drawn by drawText.
void paintPlainly(const Surface& surface, QPainter& painter, double scaleX, double scaleY)
{
    painter.save();
    // Lines are drawn with hard edges and only texts are smoothed. The images are compared for
    // equality, so these hints have to give the same pixels as the surface's own painting.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QPoint bottomRight = toDevice(surface.width(), surface.height(), scaleX, scaleY);
    painter.fillRect(QRect(QPoint(0, 0), QSize(bottomRight.x(), bottomRight.y())), surface.background());
    QPen pen(Qt::black);
    // The pen is as wide as one screen pixel's twips on this device, but at least one device
    // pixel: at 15 twips a pixel, a scale of 2/15 gives 2, and 0.045 gives 0.675, raised to 1.
    pen.setWidthF(std::max(1.0, twipsPerPixelY() * scaleY));
    pen.setCapStyle(Qt::SquareCap);

    // The point size the surface gives its font on this device.
    const QFont& base = surface.font();
    // A point is 20 twips. A font set in pixels has no point size, so its pixels are turned into
    // twips, and a font with neither counts as 160 twips, which is 8 points.
    const double twips = base.pointSizeF() > 0  ? base.pointSizeF() * 20.0
                         : base.pixelSize() > 0 ? base.pixelSize() * twipsPerPixelY()
                                                : 160.0;
    const int dpi = painter.device()->logicalDpiY() > 0 ? painter.device()->logicalDpiY() : 96;
    QFont font = base;
    // Only the vertical scale sets the text size. For 160 twips at 1/15 and 96 dpi this is 10.67
    // pixels, or 8 points; the lower bound of 0.1 keeps the size above zero, which Qt requires.
    font.setPointSizeF(std::max(twips * scaleY / dpi * 72.0, 0.1));
    painter.setFont(font);
    // A text op holds the top of its text, but drawText at a point expects the baseline, so the
    // ascent is added below. It is measured for the painter's device, whose resolution may differ
    // from the screen's.
    const double ascent = QFontMetricsF(font, painter.device()).ascent();

    for (const Surface::Op& op : surface.ops()) {
        if (const auto* l = std::get_if<Surface::Line>(&op)) {
            pen.setColor(l->color);
            painter.setPen(pen);
            const QPoint a = toDevice(l->x1, l->y1, scaleX, scaleY);
            const QPoint b = toDevice(l->x2, l->y2, scaleX, scaleY);
            // A short line can shrink to a single pixel at a small scale; it is then drawn as a
            // point so that it still leaves a mark.
            if (a == b)
                painter.drawPoint(a);
            else
                painter.drawLine(a, b);
        } else if (const auto* t = std::get_if<Surface::Text>(&op)) {
            painter.setPen(t->color);
            const QPoint p = toDevice(t->x, t->y, scaleX, scaleY);
            painter.drawText(QPointF(p.x(), p.y() + ascent), t->text);
        }
    }
    painter.restore();
}

// Kept paints through Surface::paint, Plain through paintPlainly.
enum class Way {
    Kept,
    Plain
};

QImage render(const Surface& surface, double scaleX, double scaleY, QPoint offset, Way way)
{
    // The image leaves room for the offset and two spare pixels to the right and below, so that
    // painting beyond the drawing's edge shows up in the comparison too.
    const QPoint size = toDevice(surface.width(), surface.height(), scaleX, scaleY) + offset + QPoint(2, 2);
    QImage image(size.x(), size.y(), QImage::Format_ARGB32_Premultiplied);
    // Gray is not a background used here, so a pixel that one way fills and the other leaves alone
    // makes the images differ.
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.translate(offset);
    if (way == Way::Kept)
        surface.paint(painter, scaleX, scaleY);
    else
        paintPlainly(surface, painter, scaleX, scaleY);
    return image;
}

void drawDiagram(Surface& surface, const CashFlowSeries& series, double highlighted)
{
    replayDrawing(surface, cashFlowDiagram(series, highlighted));
}

// A positive pixel size wins over the point size. Such a font reports no point size, which takes
// paintPlainly through its pixel branch.
QFont font(const char* family, double points, int pixels, bool bold)
{
    QFont f{QString::fromLatin1(family)};
    if (pixels > 0)
        f.setPixelSize(pixels);
    else
        f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

TEST(SurfacePixels, KeptTextLayoutsPaintWhatDrawTextPaints)
{
    CashFlowSeries series;
    // Fills the series to its capacity with amounts of both signs: -25000 first, -1500.5 at each
    // later multiple of 5, and otherwise 1234.56 plus the period, as 1235.56 for period 1.
    for (int period = 0; period < kCashFlowCapacity; ++period)
        series.appendAmount(Money::fromDouble(period == 0 ? -25000.0 : period % 5 == 0 ? -1500.5 : 1234.56 + period));

    // These texts are ones where a kept layout could part from drawText: outer spaces, markup and
    // entities that must stay literal, a tab, a line break, characters beyond ASCII, an empty
    // text, and letter pairs that a font may join or kern.
    const QString texts[] = {
        QStringLiteral("0"),
        QStringLiteral("-1,234.56"),
        QStringLiteral("Period 12"),
        QStringLiteral("WWW mmm iii"),
        QStringLiteral("  leading"),
        QStringLiteral("trailing  "),
        QStringLiteral("<b>bold?</b>"),
        QStringLiteral("&amp; &lt;"),
        QStringLiteral("a\tb"),
        QStringLiteral("line\nbreak"),
        QString::fromUtf8("\xc3\xbc"
                          "mlaut"),
        QString::fromUtf8("\xe2\x82\xac 5"),
        QString(),
        QStringLiteral("fi ffl AV To"),
    };
    const QFont fonts[] = {
        font("Sans Serif", 8, 0, false),
        font("Serif", 11, 0, false),
        font("Monospace", 9, 0, true),
        font("Sans Serif", 0, 13, false),
    };
    // The scales cover one and two pixels per 15 twips, a scale that differs across and down, and
    // one that gives no whole number of twips to a pixel.
    const struct {
        double x, y;
    } scales[] = {{1.0 / 15.0, 1.0 / 15.0}, {2.0 / 15.0, 2.0 / 15.0}, {1.0 / 12.0, 1.0 / 18.0}, {0.045, 0.045}};
    const QPoint offsets[] = {QPoint(0, 0), QPoint(7, 3)};

    int compared = 0;
    for (const QFont& f : fonts) {
        // The 3000 twips below the diagram hold the printed texts, which start at kDiagramHeight.
        Surface surface(kDiagramWidth, kDiagramHeight + 3000);
        surface.setFont(f);
        drawDiagram(surface, series, 7);
        surface.setPosition(0, kDiagramHeight);
        for (const QString& text : texts) {
            surface.setForeColor(compared % 2 ? Qt::darkBlue : Qt::black);
            surface.print(text);
        }
        // The same surface is painted at one scale after another, so a layout kept from the last
        // scale must not show at the next.
        for (const auto& scale : scales)
            for (const QPoint offset : offsets)
                // Twice: once laying the texts out, once from the kept layouts.
                for (int pass = 0; pass < 2; ++pass) {
                    const QImage kept = render(surface, scale.x, scale.y, offset, Way::Kept);
                    const QImage plain = render(surface, scale.x, scale.y, offset, Way::Plain);
                    ASSERT_EQ(kept, plain) << f.key().toStdString() << " at " << scale.x << " x " << scale.y
                                           << ", offset " << offset.x() << ", pass " << pass;
                    ++compared;
                }
    }
    // Four fonts, four scales, two offsets and two passes make 64 comparisons, so a loop that ran
    // short would fail here.
    EXPECT_EQ(compared, 4 * 4 * 2 * 2);
}

// The view fills only what lies outside the drawing; the drawing fills the
// rest. Together they show what filling the whole view first showed.
TEST(SurfacePixels, AViewLargerThanItsDrawingShowsTheBackgroundAroundIt)
{
    CashFlowSeries series;
    for (int period = 0; period < 12; ++period)
        series.appendAmount(Money::fromDouble(period == 0 ? -900.0 : 130.25 * period));
    for (const QColor background : {QColor(Qt::white), QColor(255, 255, 224)}) {
        Surface surface(6000, kDiagramHeight, background);
        drawDiagram(surface, series, 3);
        SurfaceView view(surface);
        // Leaves a strip of 37 pixels on the right and 11 below that the drawing does not cover.
        view.resize(view.width() + 37, view.height() + 11);
        // QImage compares formats as well as pixels, so both images are RGB32.
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage expected(view.size(), QImage::Format_RGB32);
        expected.fill(background);
        QPainter painter(&expected);
        paintPlainly(surface, painter, 1.0 / twipsPerPixelX(), 1.0 / twipsPerPixelY());
        painter.end();
        EXPECT_EQ(shown, expected) << background.name().toStdString();
    }
}

// The images differ where the drawings do, so the comparison above can fail.
TEST(SurfacePixels, ADifferentTextGivesDifferentPixels)
{
    // The two texts differ in their last digit only, the smallest kind of difference the
    // comparison has to notice.
    Surface one(3000, 1000);
    Surface other(3000, 1000);
    one.print(QStringLiteral("1234.56"));
    other.print(QStringLiteral("1234.58"));
    EXPECT_NE(render(one, 1.0 / 15.0, 1.0 / 15.0, {}, Way::Kept),
              render(other, 1.0 / 15.0, 1.0 / 15.0, {}, Way::Plain));
}

} // namespace
