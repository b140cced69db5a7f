/*
 * Checks the drawing surface at three levels: the list of recorded operations, the images and
 * scaled paintings made from that list, and the widget that shows it. Coordinates go in as twips,
 * and on the 96 dpi screen these tests expect, 15 twips make one pixel. The list tests compare
 * exact integers and colours, while the image tests probe single pixels on and beside what was
 * drawn. The expected pixel values hold only at that resolution, and the font and widget tests
 * need a running Qt application.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/Surface.h"
#include "platform/Units.h"

using tv::Surface;
using tv::SurfaceView;

namespace {

// Both lookups are strict: at() throws for a missing operation and std::get throws when the
// operation is of the other kind, so a wrong list fails the test.
const Surface::Line& lineAt(const Surface& s, size_t i)
{
    return std::get<Surface::Line>(s.ops().at(i));
}
const Surface::Text& textAt(const Surface& s, size_t i)
{
    return std::get<Surface::Text>(s.ops().at(i));
}

} // namespace

TEST(Surface, DisplayListRecordsLinesAndTextsExactly)
{
    Surface s(17115, 3975);
    EXPECT_EQ(s.width(), 17115);
    EXPECT_EQ(s.height(), 3975);
    EXPECT_EQ(s.background(), QColor(Qt::white));
    EXPECT_EQ(s.foreColor(), QColor(Qt::black));

    s.line(500, 2000, 2000, 2000);
    EXPECT_EQ(s.currentX(), 2000);
    EXPECT_EQ(s.currentY(), 2000);

    s.setForeColor(QColor(0, 128, 0));
    s.line(500, 2000, 500, 500);
    s.setForeColor(QColor(128, 0, 0));
    s.setPosition(564, 314);
    // Printing ends like a typed line: x goes back to 0, not to 564, and y moves down from 314 by
    // one line height.
    s.print(" 1000 ");
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 314 + s.lineHeight());

    // The reads below need three entries, so a wrong count has to stop the test here.
    ASSERT_EQ(s.ops().size(), 3u);
    const auto& axis = lineAt(s, 0);
    EXPECT_EQ((std::array{axis.x1, axis.y1, axis.x2, axis.y2}), (std::array{500, 2000, 2000, 2000}));
    // An operation keeps the colour in force when it was recorded; the axis stays black through
    // two later colour changes.
    EXPECT_EQ(axis.color, QColor(0, 0, 0));
    const auto& shaft = lineAt(s, 1);
    EXPECT_EQ((std::array{shaft.x1, shaft.y1, shaft.x2, shaft.y2}), (std::array{500, 2000, 500, 500}));
    EXPECT_EQ(shaft.color, QColor(0, 128, 0));
    const auto& label = textAt(s, 2);
    EXPECT_EQ(label.x, 564);
    EXPECT_EQ(label.y, 314);
    EXPECT_EQ(label.text, " 1000 ");
    EXPECT_EQ(label.color, QColor(128, 0, 0));

    s.clear();
    EXPECT_TRUE(s.ops().empty());
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);
}

TEST(Surface, LineHeightFollowsTheFontInTwips)
{
    Surface s(1000, 1000);
    EXPECT_EQ(s.font().pointSize(), 8);
    const int small = s.lineHeight();
    EXPECT_EQ(small, QFontMetrics(s.font()).height() * 15); // offscreen screen: 96 dpi
    QFont big = s.font();
    big.setPointSize(24);
    s.setFont(big);
    // 24 points is three times 8; asking only for more than double leaves room for font metrics
    // that do not scale exactly.
    EXPECT_GT(s.lineHeight(), 2 * small);
}

TEST(Surface, ImageHasTheScreenSizeAndShowsTheDrawing)
{
    Surface s(17115, 3975);
    s.setForeColor(QColor(0, 128, 0));
    s.line(300, 2000, 6000, 2000);
    s.setForeColor(QColor(0, 0, 255));
    s.setPosition(7500, 750);
    s.print("MMMM");

    const QImage image = s.toImage();
    EXPECT_EQ(image.size(), QSize(1141, 265)); // 17115 / 15, 3975 / 15
    // On the line (y 2000 twips = 133.3 pixels).
    EXPECT_EQ(QColor(image.pixel(200, 133)), QColor(0, 128, 0));
    // Off the line: background.
    EXPECT_EQ(QColor(image.pixel(200, 140)), QColor(Qt::white));
    // The line starts at 300 twips, which is pixel 20, so pixel 10 lies before it.
    EXPECT_EQ(QColor(image.pixel(10, 133)), QColor(Qt::white));
    // The text is below and right of its top-left corner (500, 50 pixels).
    bool blue = false;
    const int h = QFontMetrics(s.font()).height();
    // Glyph shapes depend on the font, so one clearly blue pixel inside the text's box is enough.
    for (int y = 50; y < 50 + h && !blue; ++y)
        for (int x = 500; x < 560 && !blue; ++x) {
            const QColor c(image.pixel(x, y));
            blue = c.blue() > 128 && c.red() < 128 && c.green() < 128;
        }
    EXPECT_TRUE(blue);
    // Row 48 is two pixels above the text's top edge at 50, so nothing may be drawn there.
    for (int x = 480; x < 560; ++x)
        EXPECT_EQ(QColor(image.pixel(x, 48)), QColor(Qt::white)) << x;
}

TEST(Surface, ZeroLengthLineDrawsADot)
{
    Surface s(1500, 1500);
    s.line(750, 750, 750, 750);
    const QImage image = s.toImage();
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(Qt::black));
}

TEST(Surface, PaintScalesToTheDevice)
{
    Surface s(1440, 1440, QColor(255, 255, 0));
    s.setForeColor(Qt::red);
    s.line(0, 720, 1440, 720);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // 1440 units become 100 device pixels, so the drawing fills the upper left quarter of the
    // image and the line at 720 lands on row 50.
    s.paint(painter, 100.0 / 1440, 100.0 / 1440); // 100 device units an inch
    painter.end();
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(150, 150)), QColor(Qt::black)); // outside the drawing
}

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the view still paints while it is being counted.
        return false;
    }
};

} // namespace

TEST(SurfaceView, SizedInPixelsAndRepaintsOnChange)
{
    Surface s(7935, 5055);
    SurfaceView view(s);
    EXPECT_EQ(view.size(), QSize(529, 337));
    PaintCounter counter;
    view.installEventFilter(&counter);
    view.show();
    // The paints caused by show() must be over before the count is taken, or they would satisfy
    // the check below.
    QApplication::processEvents();
    const int before = counter.paints;

    s.line(0, 1500, 7935, 1500);
    QApplication::processEvents(); // the change schedules the repaint itself
    EXPECT_GT(counter.paints, before);

    const QImage shown = view.grab().toImage();
    // 1500 twips are row 100, and row 90 is clear of the line.
    EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(100, 90)), QColor(Qt::white));
}
