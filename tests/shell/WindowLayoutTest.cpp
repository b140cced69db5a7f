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

// What uses the room of an enlarged window, by kind: grids, the diagram (as
// wide as the window allows; its drawing keeps its height).
struct Growth {
    DocKind kind;
    std::vector<const char*> widgets;
    bool downwards;
};

const Growth kGrowth[] = {
    {DocKind::CashFlow, {"OuterPic"}, false},
    {DocKind::Replacement, {"gridData"}, true},
    {DocKind::Depreciation, {"theGrid"}, true},
    {DocKind::Evaluation, {"theGrid", "gridAnalysis", "gridEval", "gridEvalAnalysis"}, true},
    {DocKind::BenefitCost, {"theGrid"}, true},
    {DocKind::Loan, {"theGrid"}, true},
    {DocKind::Calculator, {}, false},
};

// Controls apart at the default size stay apart in the enlarged window.
std::vector<std::pair<QWidget*, QWidget*>> apartPairs(const QWidget* window)
{
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<std::pair<QWidget*, QWidget*>> pairs;
    for (qsizetype i = 0; i < children.size(); ++i) {
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            if (children[i]->isVisibleTo(window) && children[j]->isVisibleTo(window) &&
                !children[i]->geometry().intersects(children[j]->geometry()))
                pairs.emplace_back(children[i], children[j]);
        }
    }
    return pairs;
}

TEST_F(WindowLayout, EnlargedWindowsGiveTheRoomToTheirGridsAndDrawings)
{
    for (const Growth& growth : kGrowth) {
        const DocKindInfo& info = kindInfo(growth.kind);
        DocumentWindow* window = open(info);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        enterWork(info.kind, *window);
        QMdiSubWindow* sub = main->subWindowOf(window);
        std::vector<QSize> before;
        for (const char* name : growth.widgets)
            before.push_back(find<QWidget>(window, name)->size());
        const auto pairs = apartPairs(window);

        const QSize more(300, 200);
        sub->resize(sub->size() + more);
        expectWhole(info, window, " enlarged");
        for (std::size_t k = 0; k < growth.widgets.size(); ++k) {
            const QSize after = find<QWidget>(window, growth.widgets[k])->size();
            EXPECT_GT(after.width(), before[k].width()) << info.caption << growth.widgets[k];
            if (growth.downwards) {
                EXPECT_GT(after.height(), before[k].height()) << info.caption << growth.widgets[k];
            }
        }
        // Side by side tables share the room; together they take all of it.
        if (growth.widgets.size() == 1) {
            EXPECT_EQ(find<QWidget>(window, growth.widgets[0])->width() - before[0].width(), more.width())
                << info.caption;
        }
        for (const auto& [a, b] : pairs)
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << info.caption << a->objectName().toStdString() << " over " << b->objectName().toStdString();

        // Back to its size, everything is where it was laid out.
        sub->resize(sub->size() - more);
        QApplication::processEvents();
        for (std::size_t k = 0; k < growth.widgets.size(); ++k)
            EXPECT_EQ(find<QWidget>(window, growth.widgets[k])->size(), before[k]) << info.caption;
    }
}

} // namespace
} // namespace tv::test
