/*
 * Pins down the conversion between twips and pixels, its rounding, and the placing of widgets
 * given in twips, all on a 96 dpi screen.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Units.h"

using namespace tv;

TEST(Units, FifteenTwipsAPixelAt96Dpi)
{
    // The remaining tests also rest on this resolution; a null screen must stop the test before it
    // is dereferenced.
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(twipsPerPixelY(), 15.0);
}

TEST(Units, ConversionsRoundToNearest)
{
    struct Case {
        int twips;
        int pixels;
    };
    // 22 / 15 is 1.47 and gives 1, 23 / 15 is 1.53 and gives 2; -8 / 15 is -0.53 and gives -1.
    for (const Case c : {Case{0, 0}, Case{15, 1}, Case{7, 0}, Case{8, 1}, Case{22, 1}, Case{23, 2}, Case{17115, 1141},
                         Case{3975, 265}, Case{-30, -2}, Case{-8, -1}}) {
        EXPECT_EQ(twipsToPixelsX(c.twips), c.pixels) << c.twips;
        EXPECT_EQ(twipsToPixelsY(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(pixelsToTwipsX(1141), 17115);
    EXPECT_EQ(pixelsToTwipsY(-2), -30);
    EXPECT_EQ(twipsToPixels(7935, 5055), QSize(529, 337));
}

TEST(Units, PlaceTwipsSetsThePixelGeometry)
{
    QWidget parent;
    QWidget child(&parent);
    placeTwips(&child, 120, 240, 1200, 315);
    EXPECT_EQ(child.geometry(), QRect(8, 16, 80, 21));
    placeTwips(nullptr, 0, 0, 10, 10); // nothing to place, nothing happens
}
