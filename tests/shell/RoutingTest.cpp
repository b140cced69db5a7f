/*
 * Checks that the main window passes Save, Print, activation and Ctrl+X on to the right place. Spy
 * windows are put straight into the MDI area and made active, then the tests use shortcuts, tool
 * bar buttons and menu actions and read the spies' counters. Messages and exits are recorded by
 * the shared fixture, so a stray one shows up in its lists and counts.
 */
#include <QLineEdit>
#include <QVBoxLayout>

#include "ShellTestSupport.h"
#include "core/ArithmeticError.h"

namespace tv::test {
namespace {

// A document window that counts what the main window asks of it.
class SpyWindow : public DocumentWindow {
public:
    explicit SpyWindow(Dialogs& dialogs) : DocumentWindow(dialogs)
    {
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("txtField"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
    }
    void miSave() override
    {
        // Counted before the throw, so a save that fails still shows that the command arrived
        // once.
        ++saves;
        if (failSave)
            throw ArithmeticError("value out of range");
    }
    void miPrint() override { ++prints; }
    void activated() override { ++activations; }

    QLineEdit* field;
    int saves = 0;
    int prints = 0;
    int activations = 0;
    bool failSave = false;
};

class Routing : public MainWindow {
protected:
    SpyWindow* addSpy()
    {
        auto* spy = new SpyWindow(dialogs);
        QMdiSubWindow* sub = area()->addSubWindow(spy);
        sub->show();
        area()->setActiveSubWindow(sub);
        return spy;
    }
};

TEST_F(Routing, SaveAndPrintReachOnlyTheActiveWindow)
{
    SpyWindow* first = addSpy();
    SpyWindow* second = addSpy();
    // The spy added last is the active one, so both commands must reach second and leave first at
    // zero.
    press(Qt::Key_S, Qt::ControlModifier);
    main->toolBarButtonClicked(3);
    EXPECT_EQ(second->saves, 1);
    EXPECT_EQ(second->prints, 1);
    EXPECT_EQ(first->saves + first->prints, 0);

    area()->setActiveSubWindow(main->subWindowOf(first));
    main->commandAction(Command::Save)->trigger();
    EXPECT_EQ(first->saves, 1);
    EXPECT_EQ(second->saves, 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Routing, ActivationIsReportedToTheWindow)
{
    SpyWindow* first = addSpy();
    SpyWindow* second = addSpy();
    // Adding the spies has already activated them, so the switch is measured against a count taken
    // just before it.
    const int before = first->activations;
    area()->setActiveSubWindow(main->subWindowOf(first));
    EXPECT_EQ(first->activations, before + 1);
    EXPECT_GE(second->activations, 1);
}

TEST_F(Routing, AFailingCommandBecomesAMessage)
{
    SpyWindow* spy = addSpy();
    spy->failSave = true;
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(spy->saves, 1);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(Routing, CtrlXInATextBoxCutsAndDoesNotEndTheProgram)
{
    SpyWindow* spy = addSpy();
    spy->field->setFocus();
    QTest::keyClicks(spy->field, QStringLiteral("1500"));
    spy->field->selectAll();
    QTest::keyClick(spy->field, Qt::Key_X, Qt::ControlModifier);
    // A focused QLineEdit claims Ctrl+X as its own editing key before the window's shortcut can
    // use it.
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(spy->field->text(), QString());

    // Elsewhere Ctrl+X is Exit.
    main->setFocus();
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 1);
}

} // namespace
} // namespace tv::test
