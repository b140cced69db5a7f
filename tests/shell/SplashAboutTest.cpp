/*
 * Checks the splash window, the startup sequence, the About window and the pictures they and the
 * tool bar use. Window sizes are given in twips and converted, so they hold at other screen scales
 * too. Code that blocks or waits is looked at from inside: startup takes its wait as a function,
 * and About is examined by a timer that fires while it is open. The icon tests compare the files
 * in the resources folder with what the program draws.
 */
#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>

#include "ShellTestSupport.h"
#include "platform/Units.h"
#include "shell/Pictures.h"
#include "shell/Startup.h"
#include "shell/WindowPlacement.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"

#ifndef TIMEVAL_RESOURCE_DIR
#error "TIMEVAL_RESOURCE_DIR must name the resources folder"
#endif

namespace tv::test {
namespace {

// Hidden windows are listed as well, so an empty result means that no splash exists any more, not
// just that none is visible.
QList<frmSplash*> splashWindows()
{
    QList<frmSplash*> result;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* splash = qobject_cast<frmSplash*>(widget))
            result << splash;
    }
    return result;
}

TEST(Splash, IsAFramelessPictureCentredOnTheScreen)
{
    frmSplash splash;
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window type is a value spread over several bits, so it is cut out with the mask and
    // compared whole; testing a single flag could match other types too.
    EXPECT_EQ(splash.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    EXPECT_EQ(splash.size(), twipsToPixels(4755, 3570));
    // At 15 twips to the pixel 4755 / 15 = 317 and 3570 / 15 = 238; at another scale only the
    // converted size above can be checked.
    if (twipsPerPixelX() == 15.0 && twipsPerPixelY() == 15.0) {
        EXPECT_EQ(splash.size(), QSize(317, 238));
    }
    EXPECT_EQ(splash.lineWidth(), 1);
    auto* picture = splash.findChild<QLabel*>("Picture1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(320, 240));
    splash.show();
    const QRect screen = screenArea(&splash);
    EXPECT_TRUE(centredOn(splash.frameGeometry(), screen));
}

TEST(Startup, SplashStaysAloneDuringTheWaitAndIsGoneAfterIt)
{
    ScriptedDialogs dialogs;
    frmMain main(dialogs);
    int waits = 0;
    // The function given as the wait runs in the middle of startup, when the splash must be up and
    // the main window still hidden. An ASSERT that fails in it leaves only the function, not the
    // test.
    runStartup(main, [&] {
        ++waits;
        const QList<frmSplash*> splashes = splashWindows();
        ASSERT_EQ(splashes.size(), 1);
        EXPECT_TRUE(splashes[0]->isVisible());
        EXPECT_FALSE(main.isVisible());
    });
    // Without this count, a startup that skipped the wait would pass, since the checks inside
    // would not have run.
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(splashWindows().isEmpty());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    const QRect screen = screenArea(&main);
    EXPECT_TRUE(centredOn(main.frameGeometry(), screen));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(About, ShowsItsControlsAtTheirPlaces)
{
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.size(), twipsToPixels(7650, 3915));

    struct Expect {
        const char* name;
        const char* text;
        bool heading;
    };
    const Expect labels[] = {
        {"lblTitle", "TIMEVAL:  Engineering Economic Analysis", false},
        {"Label1", "Software Development", true},
        {"Label2", "Software Design", true},
        {"Label3", "Software Testing", true},
    };
    for (const Expect& e : labels) {
        SCOPED_TRACE(e.name);
        auto* label = about.findChild<QLabel*>(e.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(e.text));
        EXPECT_EQ(label->font().bold(), e.heading);
        EXPECT_EQ(label->font().underline(), e.heading);
        EXPECT_EQ(label->accessibleName(), label->text());
    }
    auto* title = about.findChild<QLabel*>("lblTitle");
    // The title must fit its label at the font in use, or its end would be cut off.
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());

    // The names, indented under their headings, top to bottom.
    int lastTop = about.findChild<QLabel*>("Label1")->y();
    // Headings and names in their order down the window. Each label must start below the one
    // before it, and lastTop carries that position on from Label1.
    for (const char* name : {"Label4", "Label2", "Label5", "Label6", "Label3", "Label7", "Label8"}) {
        auto* label = about.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->text().isEmpty()) << name;
        EXPECT_GT(label->y(), lastTop) << name;
        lastTop = label->y();
        const bool heading = label->font().bold();
        // Bold tells a heading from a name here; only the names have to be indented.
        if (!heading) {
            EXPECT_GT(label->x(), about.findChild<QLabel*>("Label1")->x()) << name;
        }
    }
    auto* okay = about.findChild<QPushButton*>("butOkay");
    ASSERT_NE(okay, nullptr);
    EXPECT_EQ(okay->text(), QStringLiteral("OK"));
    // lastTop is now the top of Label8, the lowest label, so the button must start below it.
    EXPECT_GT(okay->y(), lastTop);

    auto* picture = about.findChild<QLabel*>("Picture1");
    ASSERT_NE(picture, nullptr);
    // The picture fills the right half. Subtracting the left half instead of halving twice gives
    // the odd pixel to the picture: a width of 511 makes 255 on the left and 256 for the picture.
    EXPECT_EQ(picture->geometry(), QRect(about.width() / 2, 0, about.width() - about.width() / 2, about.height()));
    EXPECT_EQ(picture->pixmap().size(), picture->size());
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (label != picture) {
            EXPECT_LE(label->geometry().right(), picture->x()) << label->objectName().toStdString();
        }
    }
}

TEST_F(MainWindow, AboutIsModalCentredOnTheMainWindowAndOkCloses)
{
    for (int round = 0; round < 2; ++round) { // afresh each time
        bool seen = false;
        // Triggering About does not return until it is closed, so the checks are queued beforehand
        // and run in the event loop of the open window.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* about = qobject_cast<frmAbout*>(modal);
            if (!about) {
                // Another modal window in About's place is closed, since it would otherwise keep
                // the trigger below from returning and hang the test.
                if (modal)
                    modal->close();
                FAIL() << "About is not the modal window";
            }
            seen = true;
            EXPECT_EQ(about->parentWidget(), main.get());
            EXPECT_TRUE(about->isModal());
            EXPECT_TRUE(centredOn(about->frameGeometry(), main->frameGeometry()));
            // Keys sent to the main window do nothing while About is open.
            press(Qt::Key_F2);
            QTest::mouseClick(about->findChild<QPushButton*>("butOkay"), Qt::LeftButton);
        });
        main->commandAction(Command::About)->trigger();
        // Shows that the queued checks ran; the FAIL above leaves only the lambda.
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(main->findChildren<frmAbout*>().isEmpty());
    }
    // The F2 pressed in each round must have opened nothing.
    EXPECT_TRUE(subWindows().isEmpty());
    main->activateWindow(); // a window manager's part, which the test platform leaves out
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    press(Qt::Key_F2); // and the main window takes input again
    // The same key now opens one window, which proves that the earlier presses were held back by
    // About and not simply without effect.
    EXPECT_EQ(subWindows().size(), 1);
}

TEST(Pictures, ToolBarPicturesAreTheirOwnWithTheGreySeeThrough)
{
    std::vector<QImage> images;
    for (int position = 1; position <= 12; ++position) {
        SCOPED_TRACE(position);
        const std::optional<ToolBarPicture> id = MainCommands::toolBarEntry(position).picture;
        // Position 4 has no picture and is left before id is read.
        if (position == 4) {
            EXPECT_FALSE(id.has_value());
            continue;
        }
        ASSERT_TRUE(id.has_value());
        const QPixmap picture = toolBarPicture(*id);
        const QImage image = toolBarPictureImage(*id);
        ASSERT_EQ(image.size(), QSize(24, 24));
        ASSERT_EQ(picture.size(), QSize(24, 24));
        const QImage mask = picture.mask().toImage();
        int seeThrough = 0;
        int solid = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const bool grey = image.pixelColor(x, y) == kToolBarTransparent;
                // In a pixmap's mask a 0 bit means see-through, so the grey pixels of the image
                // and the 0 bits must be the same set.
                const bool masked = mask.pixelIndex(x, y) == 0;
                EXPECT_EQ(grey, masked) << x << "," << y;
                (grey ? seeThrough : solid) += 1;
            }
        }
        EXPECT_GT(seeThrough, 0);
        // More than 24 of the 576 pixels must be drawn, so a picture that is almost empty fails.
        EXPECT_GT(solid, 24);
        // Each picture is compared with those collected before it, so in the end the 11 pictures
        // all differ from one another.
        for (const QImage& other : images)
            EXPECT_NE(image, other);
        images.push_back(image);
    }
}

TEST(Pictures, ShippedIconFilesAreTheDrawnIcon)
{
    const QDir folder(QStringLiteral(TIMEVAL_RESOURCE_DIR "/icons"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        QImage shipped(folder.filePath(QStringLiteral("timeval-%1.png").arg(size)));
        ASSERT_FALSE(shipped.isNull());
        // A PNG loads in a pixel format of its own, so it is converted before the two images are
        // compared pixel for pixel.
        EXPECT_EQ(shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied), appIconImage(size))
            << "run timeval_make_icons to redraw resources/icons";
    }
}

// The scalable icon is the same drawing: rendered at 64 pixels it differs
// from the drawn icon only along the antialiased edges.
TEST(Pictures, ScalableIconIsTheDrawnIcon)
{
    QSvgRenderer renderer(QStringLiteral(TIMEVAL_RESOURCE_DIR "/icons/timeval.svg"));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 64, 64));
    for (int size : {64, 256}) {
        SCOPED_TRACE(size);
        QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and the drawing does not have to cover every pixel.
        rendered.fill(Qt::transparent);
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before the pixels are read.
            QPainter painter(&rendered);
            renderer.render(&painter);
        }
        const QImage drawn = appIconImage(size);
        long long total = 0;
        int far = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = rendered.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // The difference of two pixels is that of their worst channel, from 0 to 255, with
                // alpha counted like a colour.
                const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                total += difference;
                far += difference > 64 ? 1 : 0;
            }
        }
        // The mean keeps the whole picture close, while the count below limits strong local
        // differences that a mean would hide.
        EXPECT_LT(static_cast<double>(total) / (size * size), 2.0);
        // Fewer than one pixel in a hundred may differ by more than 64. The division drops the
        // remainder: at size 64, 4096 / 100 gives 40, so at most 39 such pixels pass; at 256 it is
        // 654.
        EXPECT_LT(far, size * size / 100);
    }
}

TEST(Pictures, ProgramIconComesFromTheResources)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    installProgramIcon(*app);
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    EXPECT_FALSE(QApplication::windowIcon().pixmap(QSize(32, 32)).isNull());
}

TEST(Pictures, SplashAndAboutPicturesHaveTheirSizes)
{
    EXPECT_EQ(splashPicture().size(), QSize(320, 240));
    // The About picture is made to the size asked for, while the splash picture has one fixed
    // size.
    EXPECT_EQ(aboutPicture(QSize(255, 230)).size(), QSize(255, 230));
}

} // namespace
} // namespace tv::test
