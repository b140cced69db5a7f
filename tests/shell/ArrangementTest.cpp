#include <QMenu>
#include <QMenuBar>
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
