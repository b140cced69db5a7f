#pragma once

#include <memory>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/DocumentWindow.h"
#include "shell/MainGeometry.h"
#include "shell/frmMain.h"
#include "support/ScriptedDialogs.h"

namespace tv::test {

// True when inner's centre is within half a pixel of outer's; along a side
// where inner is the larger, when it starts at outer's edge.
inline bool centredOn(const QRect& inner, const QRect& outer)
{
    auto along = [](int innerStart, int innerLength, int outerStart, int outerLength) {
        if (innerLength > outerLength)
            return innerStart == outerStart;
        return std::abs((2 * innerStart + innerLength) - (2 * outerStart + outerLength)) <= 1;
    };
    return along(inner.x(), inner.width(), outer.x(), outer.width()) &&
           along(inner.y(), inner.height(), outer.y(), outer.height());
}

// A shown, active main window with scripted dialogs; Exit and the close box
// only record that they were used.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts as the program does the first time.
        forgetMainGeometry();
        main = std::make_unique<frmMain>(dialogs);
        main->setExitHandler([this] { ++exits; });
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    void TearDown() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMdiArea* area() const { return main->mdiArea(); }
    QList<QMdiSubWindow*> subWindows() const { return area()->subWindowList(QMdiArea::CreationOrder); }
    QString captionOf(DocumentWindow* window) const
    {
        QMdiSubWindow* sub = main->subWindowOf(window);
        return sub ? shownTitle(sub) : QString();
    }
    QString activeCaption() const { return captionOf(main->activeDocument()); }
    // The kind the main window made a window as.
    std::optional<DocKind> kindOf(const DocumentWindow* window) const { return main->documents().kindOf(window); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(main.get(), static_cast<Qt::Key>(key), modifiers);
    }

    // Closes a document window by its close box and lets it be deleted.
    void closeWindow(DocumentWindow* window)
    {
        QMdiSubWindow* sub = main->subWindowOf(window);
        ASSERT_NE(sub, nullptr);
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<frmMain> main;
    int exits = 0;
};

} // namespace tv::test
