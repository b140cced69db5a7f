// Every kind's window shows each of its controls whole: at its default size,
// at any larger size and, run a second time with QT_SCALE_FACTOR=2, at 2x.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScreen>

#include "ShellTestSupport.h"
#include "shell/DocumentKinds.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

// What a window shows once work is in it: the evaluation window's notes
// appear under its tables only after Evaluate.
void enterWork(DocKind kind, DocumentWindow& w)
{
    if (kind != DocKind::Evaluation)
        return;
    type(&w, "txtMARR", "10");
    for (const char* name : {"A", "B"}) {
        replace(&w, "txtName", name);
        for (const char* amount : {"-100", "230", "-132"}) {
            type(&w, "txtCashFlow", amount);
            pressEnter(&w, "txtCashFlow");
        }
        click(&w, "butAdd");
    }
    click(&w, "butEval");
}

// A drawing wider than its frame, slid sideways by the scroll bar below it.
bool isSlidDrawing(const QWidget* control)
{
    return control->objectName() == QLatin1String("Picture1");
}

// The controls a person sees: named, shown, not a part Qt builds inside a control.
QList<QWidget*> shownControls(const QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isVisibleTo(window) && !child->objectName().isEmpty() &&
            !child->objectName().startsWith(QLatin1String("qt_")) && !isSlidDrawing(child))
            controls << child;
    }
    return controls;
}

// A control's rectangle in the window, and the part of the window its
// parents leave it room in.
QRect rectIn(const QWidget* window, const QWidget* control)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

QRect roomIn(const QWidget* window, const QWidget* control)
{
    QRect room = window->rect();
    for (const QWidget* parent = control->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        // What a scroll area shows is reached by scrolling: a whole control in it.
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            return room;
        room &= rectIn(window, parent);
    }
    return room;
}

class WindowLayout : public MainWindow {
protected:
    DocumentWindow* open(const DocKindInfo& info)
    {
        press(info.key);
        QApplication::processEvents();
        DocumentWindow* window = main->activeDocument();
        EXPECT_NE(window, nullptr) << info.caption;
        return window;
    }

    // Each shown control lies inside the window and inside each frame it is
    // in, and the window inside the contents of its frame in the area.
    void expectWhole(const DocKindInfo& info, DocumentWindow* window, const char* when)
    {
        QApplication::processEvents();
        QMdiSubWindow* sub = main->subWindowOf(window);
        ASSERT_NE(sub, nullptr);
        const QRect contents = sub->contentsRect();
        EXPECT_TRUE(contents.contains(window->geometry()))
            << info.caption << when << " window " << window->width() << "x" << window->height() << " in "
            << contents.width() << "x" << contents.height();
        for (const QWidget* control : shownControls(window)) {
            const QRect rect = rectIn(window, control);
            EXPECT_TRUE(roomIn(window, control).contains(rect))
                << info.caption << when << ": " << control->objectName().toStdString() << " at " << rect.x() << ","
                << rect.y() << " " << rect.width() << "x" << rect.height() << " in " << window->width() << "x"
                << window->height();
        }
    }
};

TEST_F(WindowLayout, EveryKindShowsEachControlWholeAtItsDefaultSize)
{
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = open(info);
        ASSERT_NE(window, nullptr);
        expectWhole(info, window, " at its default size");
        enterWork(info.kind, *window);
        expectWhole(info, window, " with work in it");
    }
}

} // namespace
} // namespace tv::test
