#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

#include "ShellTestSupport.h"

namespace tv::test {
namespace {

QChar accessKey(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// Alt and a letter always open the same menu: no two menus share an access key.
TEST_F(MainWindow, EveryMenuHasAnAccessKeyOfItsOwn)
{
    QList<QChar> keys;
    for (QAction* menu : main->menuBar()->actions()) {
        const QChar key = accessKey(menu->text());
        EXPECT_FALSE(key.isNull()) << menu->text().toStdString();
        EXPECT_FALSE(keys.contains(key)) << menu->text().toStdString();
        keys << key;
    }
    EXPECT_EQ(accessKey(main->windowMenu()->title()), QLatin1Char('w'));
}

TEST_F(MainWindow, WindowMenuClosesTheActiveWindowAndMarksOnlyIt)
{
    press(Qt::Key_F7);
    press(Qt::Key_F7);
    main->refreshWindowMenu();
    QAction* close = main->commandAction(Command::CloseWindow);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("&Close"));
    EXPECT_EQ(close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_TRUE(main->windowMenu()->actions().contains(close));
    // The list: only the active window carries a mark; the other has no box.
    int checkable = 0;
    for (QAction* entry : main->windowMenu()->actions()) {
        if (entry->text().startsWith(QStringLiteral("Loan"))) {
            checkable += entry->isCheckable() ? 1 : 0;
            EXPECT_EQ(entry->isChecked(), entry->isCheckable());
        }
    }
    EXPECT_EQ(checkable, 1);

    const QString active = activeCaption();
    close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(subWindows().size(), 1);
    EXPECT_NE(activeCaption(), active);
    close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(subWindows().isEmpty());
    main->refreshWindowMenu();
    EXPECT_FALSE(close->isEnabled());
}

// Cascade, Tile and Maximize/Restore never leave a window smaller than it
// was laid out for: its controls are never cut, a small area scrolls instead.
TEST_F(MainWindow, ArrangementsKeepEveryWindowWhole)
{
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        press(key);
    QApplication::processEvents();
    std::vector<std::pair<QMdiSubWindow*, QSize>> designed;
    for (QMdiSubWindow* sub : subWindows())
        designed.emplace_back(sub, sub->size());
    ASSERT_EQ(designed.size(), 7u);

    // Whole: at least what the window's controls need, never a title-bar stub.
    const auto expectWhole = [&](const char* arrangement) {
        for (const auto& [sub, size] : designed) {
            const QSize least = sub->minimumSizeHint();
            EXPECT_GE(least.width(), std::min(size.width(), 300)) << sub->windowTitle().toStdString();
            EXPECT_GE(least.height(), std::min(size.height(), 300)) << sub->windowTitle().toStdString();
            EXPECT_GE(sub->width(), least.width()) << arrangement << " " << sub->windowTitle().toStdString();
            EXPECT_GE(sub->height(), least.height()) << arrangement << " " << sub->windowTitle().toStdString();
        }
    };
    main->runCommand(Command::Cascade);
    expectWhole("cascade");
    main->runCommand(Command::TileVertically);
    expectWhole("tile vertically");
    main->runCommand(Command::TileHorizontally);
    expectWhole("tile horizontally");

    for (const auto& [sub, size] : designed) {
        sub->resize(size);
        sub->showMaximized();
        sub->showNormal();
    }
    expectWhole("maximize and restore");
}

// Ctrl+F4, typed in the active window, closes it through the question its
// close box asks: Cancel keeps it, Discard closes it.
TEST_F(MainWindow, CtrlF4ClosesTheActiveWindowThroughItsCloseQuestion)
{
    press(Qt::Key_F7);
    press(Qt::Key_F2);
    QApplication::processEvents();
    DocumentWindow* window = main->activeDocument();
    ASSERT_NE(window, nullptr);
    const QString caption = captionOf(window);
    QWidget* box = window->findChild<QWidget*>(QStringLiteral("txtCashFlow"));
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("-1000"));
    QTest::keyClick(box, Qt::Key_Return);
    const QPointer<DocumentWindow> watch = window;

    dialogs.answerQuestion(Button::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions().front().text, QStringLiteral("Save changes to %1?").arg(caption));
    ASSERT_TRUE(watch && main->subWindowOf(watch));
    EXPECT_EQ(subWindows().size(), 2);

    dialogs.answerQuestion(Button::Discard);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.questions().size(), 2u);
    EXPECT_TRUE(!watch || !main->subWindowOf(watch));
    ASSERT_EQ(subWindows().size(), 1);

    // A window without work goes without a question.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(main.get()),
                    Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.questions().size(), 2u);
    EXPECT_TRUE(subWindows().isEmpty());
}

// Three windows of different kinds tiled either way lie side by side inside
// the area, none over another; where they cannot shrink to their share, they
// run on past it and the area scrolls.
TEST_F(MainWindow, TilingLaysWindowsSideBySideWithoutOverlap)
{
    for (int key : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F7})
        press(key);
    QApplication::processEvents();
    for (const QSize areaSize : {QSize(2400, 1600), main->size()}) {
        main->resize(areaSize);
        QApplication::processEvents();
        for (Command command : {Command::TileHorizontally, Command::TileVertically}) {
            main->runCommand(command);
            QApplication::processEvents();
            const QList<QMdiSubWindow*> subs = subWindows();
            ASSERT_EQ(subs.size(), 3);
            for (int i = 0; i < subs.size(); ++i) {
                EXPECT_GE(subs[i]->width(), subs[i]->minimumSizeHint().width());
                EXPECT_GE(subs[i]->height(), subs[i]->minimumSizeHint().height());
                for (int j = i + 1; j < subs.size(); ++j)
                    EXPECT_FALSE(subs[i]->geometry().intersects(subs[j]->geometry()))
                        << subs[i]->windowTitle().toStdString() << " and " << subs[j]->windowTitle().toStdString();
            }
            // The first band starts at the area's corner; the last ends at its
            // far edge when the windows fit, beyond it (scrolled to) when not.
            const QRect viewport = area()->viewport()->rect();
            const QRect first = subs.front()->geometry();
            const QRect last = subs.back()->geometry();
            EXPECT_EQ(first.topLeft(), QPoint(0, 0) - QPoint(area()->horizontalScrollBar()->value(),
                                                             area()->verticalScrollBar()->value()));
            if (command == Command::TileHorizontally)
                EXPECT_GE(last.bottom() - first.top() + 1, viewport.height());
            else
                EXPECT_GE(last.right() - first.left() + 1, viewport.width());
        }
    }
}

// Cascade moves the windows, one title bar apart, and keeps each one's size.
TEST_F(MainWindow, CascadeKeepsEachWindowsOwnSize)
{
    for (int key : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F7, Qt::Key_F8})
        press(key);
    QApplication::processEvents();
    std::vector<QSize> sizes;
    for (QMdiSubWindow* sub : subWindows())
        sizes.push_back(sub->size());
    subWindows()[1]->resize(sizes[1] + QSize(40, 30));
    sizes[1] = subWindows()[1]->size();

    main->runCommand(Command::Cascade);
    QApplication::processEvents();
    const QList<QMdiSubWindow*> subs = subWindows();
    ASSERT_EQ(subs.size(), 4);
    for (int i = 0; i < subs.size(); ++i) {
        EXPECT_EQ(subs[i]->size(), sizes[static_cast<std::size_t>(i)]) << subs[i]->windowTitle().toStdString();
        if (i > 0) {
            const QPoint step = subs[i]->pos() - subs[i - 1]->pos();
            EXPECT_GT(step.x(), 0);
            EXPECT_EQ(step.x(), step.y());
        }
    }
}

// A new window opens one title bar below and right of the one before.
TEST_F(MainWindow, NewWindowsOpenOffsetFromTheLastOne)
{
    press(Qt::Key_F7);
    press(Qt::Key_F7);
    const QList<QMdiSubWindow*> subs = subWindows();
    ASSERT_EQ(subs.size(), 2);
    const int step = subs[1]->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs[1]);
    EXPECT_GT(step, 0);
    EXPECT_EQ(subs[1]->pos() - subs[0]->pos(), QPoint(step, step));
}

} // namespace
} // namespace tv::test
