#include <QLineEdit>

#include "ShellTestSupport.h"

namespace tv::test {
namespace {

// Each kind opens with the focus where typing starts, so keys typed right
// after the Analysis command land in the window's first box.
TEST_F(MainWindowTest, EachKindOpensWithTheFocusWhereTypingStarts)
{
    struct Case { Qt::Key key; const char* field; };
    const Case cases[] = {
        {Qt::Key_F2, "txtCashFlow"}, {Qt::Key_F3, "txtMV"},   {Qt::Key_F4, "txtInitialCost"},
        {Qt::Key_F5, "txtMARR"},     {Qt::Key_F6, "txtName"}, {Qt::Key_F7, "txtLoan"},
        {Qt::Key_F8, "txtScreen"},
    };
    for (const Case& c : cases) {
        press(c.key);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.field;
        EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.field)) << activeCaption().toStdString();
        EXPECT_TRUE(main->activeDocument()->isAncestorOf(focus)) << c.field;
    }
    // Typing after F2 goes into the cash flow box.
    press(Qt::Key_F2);
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-1000"));
    EXPECT_EQ(main->activeDocument()->findChild<QLineEdit*>(QStringLiteral("txtCashFlow"))->text(),
              QStringLiteral("-1000"));
}

// Boxes that only show results cannot be typed into and are passed over by Tab.
TEST_F(MainWindowTest, ResultBoxesAreReadOnlyAndOutOfTheTabOrder)
{
    struct Case { Qt::Key key; std::vector<const char*> boxes; };
    const Case cases[] = {
        {Qt::Key_F2, {"txtPW", "txtFW", "txtAW", "txtPeriod"}},
        {Qt::Key_F3, {"txtESL", "txtMinEUAC"}},
        {Qt::Key_F5, {"txtResult"}},
    };
    for (const Case& c : cases) {
        press(c.key);
        QApplication::processEvents();
        for (const char* name : c.boxes) {
            auto* box = main->activeDocument()->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_TRUE(box->isReadOnly()) << name;
            EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << name;
        }
    }
}

} // namespace
} // namespace tv::test
