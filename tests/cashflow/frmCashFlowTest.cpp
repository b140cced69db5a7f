#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QTest>

#include <gtest/gtest.h>

#include "DiagramText.h"
#include "cashflow/frmCashFlow.h"
#include "core/NumericText.h"
#include "platform/ExportCommands.h"
#include "platform/QtPrintJob.h"
#include "platform/ReportExport.h"
#include "platform/SurfaceExport.h"
#include "support/PdfTools.h"
#include "platform/Surface.h"
#include "platform/Units.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"

namespace tv {
namespace {

using test::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;
using Lines = std::vector<std::string>;

const QString kFilter = QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");
const QString kInvalidValue = QStringLiteral("Invalid Cash Flow Value");
const QString kInvalidRate = QStringLiteral("Invalid Interest Rate");
const QString kRateFailure = QStringLiteral(
    "The calculation could not be completed: the interest factors cannot be computed at this interest rate.");
const QString kRangeFailure = QStringLiteral(
    "The calculation could not be completed: the present, future or annual worth is too large to show.");
const QString kSeriesFull =
    QStringLiteral("The cash flow series is full: it holds 33 periods, 0 to 32, and no more can be added.");

Lines describe(const Surface& surface)
{
    Lines lines;
    for (const Surface::Op& op : surface.ops()) {
        if (const auto* l = std::get_if<Surface::Line>(&op))
            lines.push_back(test::lineText(l->x1, l->y1, l->x2, l->y2,
                                           test::hexColor(l->color.red(), l->color.green(), l->color.blue())));
        else if (const auto* t = std::get_if<Surface::Text>(&op))
            lines.push_back(test::labelText(t->x, t->y, t->text.toStdString(),
                                            test::hexColor(t->color.red(), t->color.green(), t->color.blue())));
    }
    return lines;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class CashFlowWindow : public ::testing::Test {
protected:
    void SetUp() override { w = open(dialogs); }

    void TearDown() override { EXPECT_TRUE(dialogs.allAnswersUsed()); }

    static std::unique_ptr<frmCashFlow> open(ScriptedDialogs& d)
    {
        auto window = std::make_unique<frmCashFlow>(d);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    QLineEdit* edit(const char* name, frmCashFlow* window = nullptr)
    {
        auto* e = (window ? window : w.get())->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    QPushButton* button(const char* name)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    std::string textOf(const char* name, frmCashFlow* window = nullptr)
    {
        return edit(name, window)->text().toStdString();
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Types into the cash flow field, replacing what it holds, and presses Enter.
    void enter(const QString& text)
    {
        QLineEdit* field = edit("txtCashFlow");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void typeRate(const QString& text)
    {
        QLineEdit* field = edit("txtInterest");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    void selectRate(const QString& answer)
    {
        dialogs.answerInput(answer);
        click("butInterest");
    }

    // "P<period> A+ U- <+ >-": the period field and which mode buttons are on.
    std::string state()
    {
        auto on = [this](const char* name) { return button(name)->isEnabled() ? "+" : "-"; };
        return "P" + textOf("txtPeriod") + " A" + on("butAdd") + " U" + on("butUpdate") + " <" + on("butPrev") +
               " >" + on("butNext");
    }
    std::vector<std::string> measures(frmCashFlow* window = nullptr)
    {
        return {textOf("txtPW", window), textOf("txtFW", window), textOf("txtAW", window)};
    }

    void enterFourAmountsAtTen()
    {
        selectRate(QStringLiteral("10"));
        for (const char* amount : {"-1000", "300", "400", "500"})
            enter(QString::fromLatin1(amount));
        dialogs.clearCalls();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<frmCashFlow> w;
};

TEST_F(CashFlowWindow, ControlsCarryTheirNamesCaptionsAndAccessibleNames)
{
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"Label6", "Interest:"}, {"Label7", "%"},     {"Label1", "Period:"}, {"Label2", "Cash Flow:"},
        {"Label3", "PW = "},     {"Label4", "FW ="}, {"Label5", "AW ="}};
    for (const auto& [name, caption] : labels) {
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption)) << name;
    }
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"butInterest", "Select"}, {"butPrev", "<"},         {"butNext", ">"},        {"butAdd", "Add"},
        {"butUpdate", "Update"},   {"butRemove", "Remove"}, {"butClear", "Clear"}};
    for (const auto& [name, caption] : buttons) {
        EXPECT_EQ(button(name)->text(), QString::fromLatin1(caption)) << name;
        EXPECT_EQ(button(name)->accessibleName(), QString::fromLatin1(caption)) << name;
    }
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"txtInterest", "Interest"}, {"txtPeriod", "Period"}, {"txtCashFlow", "Cash Flow"},
        {"txtPW", "PW ="},            {"txtFW", "FW ="},        {"txtAW", "AW ="}};
    for (const auto& [name, accessible] : fields)
        EXPECT_EQ(edit(name)->accessibleName(), QString::fromLatin1(accessible)) << name;
    EXPECT_TRUE(edit("txtPeriod")->isReadOnly());
    EXPECT_FALSE(edit("txtPW")->isReadOnly());
    EXPECT_EQ(edit("txtInterest")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    for (const char* name : {"Frame1", "Frame2"})
        EXPECT_NE(w->findChild<QGroupBox*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("OuterPic")), nullptr);
    EXPECT_NE(w->findChild<SurfaceView*>(QStringLiteral("Picture1")), nullptr);
    EXPECT_NE(w->findChild<QScrollBar*>(QStringLiteral("HScroll1")), nullptr);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cash Flow"));
}

TEST_F(CashFlowWindow, LayoutPutsDiagramOnTopMeasuresLeftEntryCentreClearRight)
{
    auto rectOf = [this](const char* name) {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return QRect(widget->mapTo(w.get(), QPoint(0, 0)), widget->size());
    };
    const QRect outer = rectOf("OuterPic");
    const QRect bar = rectOf("HScroll1");
    const QRect measures = rectOf("Frame1");
    const QRect entry = rectOf("Frame2");
    const QRect clear = rectOf("butClear");
    EXPECT_EQ(outer.size(), twipsToPixels(11055, 3975));
    EXPECT_EQ(bar.top(), outer.bottom() + 1);
    EXPECT_EQ(bar.width(), outer.width());
    EXPECT_GT(measures.top(), bar.bottom());
    EXPECT_LT(measures.right(), entry.left());
    EXPECT_LT(entry.right(), clear.left());
    EXPECT_GE(clear.bottom(), entry.center().y());
    // All within the client area of an 11700 x 7200 twip window.
    const QRect client(QPoint(0, 0), twipsToPixels(11700 - 120, 7200 - 480));
    for (const QRect& r : {outer, bar, measures, entry, clear})
        EXPECT_TRUE(client.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    // The entry controls sit inside their group.
    for (const char* name : {"txtInterest", "butInterest", "txtPeriod", "butPrev", "butNext", "txtCashFlow",
                             "butAdd", "butUpdate", "butRemove"})
        EXPECT_TRUE(entry.contains(rectOf(name))) << name;
}

TEST_F(CashFlowWindow, TabOrderFollowsReadingOrder)
{
    const std::vector<QString> expected = {"HScroll1",  "txtPW",   "txtFW",       "txtAW",  "txtInterest",
                                           "butInterest", "txtPeriod", "butPrev", "butNext", "txtCashFlow",
                                           "butAdd",    "butUpdate", "butRemove", "butClear"};
    std::vector<QString> seen;
    QWidget* start = w->findChild<QWidget*>(QStringLiteral("HScroll1"));
    QWidget* current = start;
    do {
        if (std::find(expected.begin(), expected.end(), current->objectName()) != expected.end())
            seen.push_back(current->objectName());
        current = current->nextInFocusChain();
    } while (current != start && seen.size() < 40);
    EXPECT_EQ(seen, expected);
}

TEST_F(CashFlowWindow, SessionByKeysAndClicks)
{
    // After load: period 0, interest 0, empty measures, only Add of the mode buttons.
    EXPECT_EQ(state(), "P0 A+ U- <- >-");
    EXPECT_EQ(textOf("txtInterest"), "0");
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(button("butRemove")->isEnabled());
    EXPECT_TRUE(button("butClear")->isEnabled());

    selectRate(QStringLiteral("10"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Enter Interest Amount"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Interest"));
    EXPECT_EQ(dialogs.calls()[0].defaultAnswer, QStringLiteral("0"));
    EXPECT_EQ(textOf("txtInterest"), "10");
    EXPECT_EQ(measures(), (std::vector<std::string>{"0.00", "0.00", "N/A"}));

    enter("-1000");
    EXPECT_EQ(state(), "P1 A+ U- <+ >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-1000.00", "-1000.00", "N/A"}));
    EXPECT_EQ(textOf("txtCashFlow"), "");
    EXPECT_TRUE(edit("txtCashFlow")->hasFocus());

    enter("300");
    EXPECT_EQ(state(), "P2 A+ U- <+ >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-727.27", "-800.00", "-800.00"}));

    enter(" 400 ");  // blanks around the number are allowed
    enter("500");
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));

    click("butPrev");
    EXPECT_EQ(state(), "P3 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "500");
    click("butNext");
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_EQ(textOf("txtCashFlow"), "");

    click("butPrev");
    click("butPrev");
    EXPECT_EQ(state(), "P2 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "400");
    enter("450");  // Enter updates in viewing mode
    EXPECT_EQ(state(), "P2 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "450");
    EXPECT_EQ(w->series().count(), 4);
    EXPECT_EQ(w->series().amount(2), Money::fromWhole(450));
    EXPECT_EQ(measures(), (std::vector<std::string>{"20.29", "27.00", "8.16"}));

    click("butUpdate");  // the button does the same
    EXPECT_EQ(w->series().amount(2), Money::fromWhole(450));

    click("butPrev");
    click("butPrev");
    EXPECT_EQ(state(), "P0 A- U+ <- >+");
    EXPECT_EQ(textOf("txtCashFlow"), "-1000");
    for (int k = 0; k < 4; ++k)
        click("butNext");
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CashFlowWindow, InvalidAmountIsRefusedWithItsMessageInBothModes)
{
    enter("1,000");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kInvalidValue);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Invalid Value"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(textOf("txtCashFlow"), "1,000");  // left for correction
    EXPECT_EQ(w->series().count(), 0);
    EXPECT_EQ(state(), "P0 A+ U- <- >-");

    enter("7");
    click("butPrev");
    dialogs.clearCalls();
    enter("");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kInvalidValue);
    EXPECT_EQ(w->series().amount(0), Money::fromWhole(7));
    EXPECT_EQ(state(), "P0 A- U+ <- >+");
}

class RemoveAnswered : public CashFlowWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(RemoveAnswered, RemovesOnYesAndRecomputesEitherWay)
{
    const bool yes = GetParam();
    enterFourAmountsAtTen();
    click("butPrev");
    click("butPrev");
    typeRate(QStringLiteral("0"));  // takes effect at Remove
    dialogs.answerYesNo(yes);
    click("butRemove");

    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::YesNo);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Remove Cash Flow for Period 2 and all following periods?"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Remove"));
    EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::None);
    // Period, field and mode stay as they were.
    EXPECT_EQ(state(), "P2 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "400");
    if (yes) {
        EXPECT_EQ(w->series().count(), 2);
        EXPECT_EQ(w->series().amount(2), Money());
        EXPECT_EQ(measures(), (std::vector<std::string>{"-700.00", "-700.00", "-700.00"}));
        EXPECT_EQ(test::describe(cashFlowDiagram(w->series(), 2)), describe(w->diagram()));
        // Next enters adding mode past the end; Add appends at the series' end.
        click("butNext");
        EXPECT_EQ(state(), "P3 A+ U- <+ >-");
        enter("700");
        EXPECT_EQ(w->series().count(), 3);
        EXPECT_EQ(w->series().amount(2), Money::fromWhole(700));
        EXPECT_EQ(state(), "P3 A+ U- <+ >-");
    } else {
        EXPECT_EQ(w->series().count(), 4);
        EXPECT_EQ(measures(), (std::vector<std::string>{"200.00", "200.00", "66.67"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Window, RemoveAnswered, ::testing::Bool());

TEST_F(CashFlowWindow, ClearEmptiesSeriesMeasuresAndDiagramButKeepsTheTexts)
{
    enterFourAmountsAtTen();
    QTest::keyClicks(edit("txtCashFlow"), QStringLiteral("55"));
    click("butClear");
    EXPECT_EQ(state(), "P0 A+ U- <- >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(textOf("txtInterest"), "10");
    EXPECT_EQ(textOf("txtCashFlow"), "55");
    EXPECT_EQ(w->series().count(), 0);
    EXPECT_TRUE(w->diagram().ops().empty());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CashFlowWindow, ThirtyThirdAmountSwitchesToViewingAndAFurtherAddIsRefused)
{
    for (int k = 1; k <= 33; ++k)
        enter(QString::number(k));
    EXPECT_EQ(w->series().count(), 33);
    EXPECT_EQ(state(), "P32 A- U+ <+ >+");
    EXPECT_EQ(textOf("txtCashFlow"), "33");
    EXPECT_TRUE(dialogs.messages().empty());

    click("butNext");
    EXPECT_EQ(state(), "P33 A+ U- <+ >-");
    enter("34");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kSeriesFull);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(w->series().count(), 33);
    EXPECT_EQ(w->series().amount(32), Money::fromWhole(33));
    EXPECT_EQ(state(), "P32 A- U+ <+ >+");
}

TEST_F(CashFlowWindow, RateThatIsNoNumberEmptiesTheMeasuresWithAMessage)
{
    enter("-1000");
    enter("300");
    selectRate(QString());  // cancelled
    EXPECT_EQ(textOf("txtInterest"), "");
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kInvalidRate);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Invalid Value"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);

    dialogs.clearCalls();
    typeRate(QStringLiteral("10%"));
    enter("400");  // the amount is still taken
    EXPECT_EQ(w->series().count(), 3);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kInvalidRate);
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(CashFlowWindow, MeasuresThatCannotBeComputedAreEmptiedWithAMessage)
{
    struct Case {
        const char* rate;
        std::vector<const char*> amounts;
        QString message;
    };
    const std::vector<Case> cases = {
        {"-100", {"-1000", "300"}, kRateFailure},
        {"0", {"900000000000000", "900000000000000"}, kRangeFailure},
    };
    for (const Case& c : cases) {
        click("butClear");
        selectRate(QString::fromLatin1(c.rate));
        dialogs.clearCalls();
        enter(QString::fromLatin1(c.amounts[0]));
        EXPECT_NE(textOf("txtPW"), "");
        EXPECT_TRUE(dialogs.messages().empty());
        enter(QString::fromLatin1(c.amounts[1]));
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.rate;
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""})) << c.rate;
        // The amount itself was valid and is kept; the window carries on.
        EXPECT_EQ(w->series().count(), 2) << c.rate;
        EXPECT_EQ(state(), "P2 A+ U- <+ >-");
    }
    // Computable amounts at a usable rate bring the measures back.
    click("butClear");
    selectRate(QStringLiteral("10"));
    enter("-1000");
    enter("1100");
    EXPECT_EQ(measures(), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
}

TEST_F(CashFlowWindow, DiagramFollowsTheSeriesAndTheHighlightedPeriod)
{
    enter("1000");
    const Lines notHighlighted = {
        test::lineText(500, 2000, 500, 2000, test::kAxis),
        test::lineText(500, 2000, 500, 500, test::kArrow),
        test::lineText(500, 500, 436, 564, test::kArrow),
        test::lineText(500, 500, 564, 564, test::kArrow),
        test::labelText(564, 314, " 1000 ", test::kAmount),
        test::labelText(500, 2050, "0", test::kPeriod),
    };
    EXPECT_EQ(describe(w->diagram()), notHighlighted);
    click("butPrev");
    const Lines highlighted = {
        test::lineText(500, 2000, 500, 2000, test::kAxis),
        test::lineText(500, 2000, 500, 500, test::kArrowHi),
        test::lineText(500, 500, 436, 564, test::kArrowHi),
        test::lineText(500, 500, 564, 564, test::kArrowHi),
        test::labelText(564, 314, " 1000 ", test::kAmountHi),
        test::labelText(500, 2050, "0", test::kPeriodHi),
    };
    EXPECT_EQ(describe(w->diagram()), highlighted);

    for (const char* amount : {"-1000", "300", "400"}) {
        click("butNext");
        enter(QString::fromLatin1(amount));
    }
    click("butPrev");
    click("butPrev");
    // Replayed exactly as the plain drawing gives it, highlight on period 2.
    EXPECT_EQ(describe(w->diagram()), test::describe(cashFlowDiagram(w->series(), 2)));
    EXPECT_EQ(w->diagram().width(), 17115);
    EXPECT_EQ(w->diagram().height(), 3975);
    EXPECT_EQ(w->diagram().background(), QColor(Qt::white));
    EXPECT_EQ(w->findChild<SurfaceView*>(QStringLiteral("Picture1"))->size(), twipsToPixels(17115, 3975));
}

TEST_F(CashFlowWindow, ScrollBarSlidesTheDiagramWithinItsFrame)
{
    auto* bar = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* picture = w->findChild<QWidget*>(QStringLiteral("Picture1"));
    auto* frame = w->findChild<QFrame*>(QStringLiteral("OuterPic"));
    const int inner = pixelsToTwipsX(frame->contentsRect().width());
    EXPECT_EQ(frame->width() - frame->contentsRect().width(), 4);  // a two-pixel border each side
    w->activated();
    EXPECT_EQ(bar->minimum(), inner - 17115);  // about -6120 at 96 dpi
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->pageStep(), inner);
    EXPECT_EQ(bar->singleStep(), roundToInt16(inner / 5.0).value());
    EXPECT_TRUE(bar->invertedAppearance());  // 0 at the left end
    EXPECT_EQ(picture->x(), 0);

    bar->setValue(-3000);
    EXPECT_EQ(picture->x(), twipsToPixelsX(-3000));
    w->activated();  // set up again: the position survives
    EXPECT_EQ(bar->value(), -3000);
    EXPECT_EQ(picture->x(), twipsToPixelsX(-3000));
    enter("5");  // and survives redraws
    EXPECT_EQ(picture->x(), twipsToPixelsX(-3000));

    bar->setValue(0);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);  // the thumb moves right, the drawing left
    EXPECT_EQ(bar->value(), -bar->singleStep());
    QTest::keyClick(bar, Qt::Key_PageUp);  // as on any horizontal bar of this toolkit: right
    EXPECT_EQ(bar->value(), std::max(bar->minimum(), -bar->singleStep() - bar->pageStep()));
    QTest::keyClick(bar, Qt::Key_Home);  // the start of the diagram
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(picture->x(), 0);
    QTest::keyClick(bar, Qt::Key_End);  // its end
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_EQ(picture->x(), twipsToPixelsX(bar->minimum()));
}

TEST_F(CashFlowWindow, SaveWritesTheFileByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cashflow.tvm"));
    writeFile(path, "old content that is replaced without a question");
    enterFourAmountsAtTen();
    dialogs.answerSaveFile(path);
    w->miSave();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.calls()[0].filter, kFilter);
    EXPECT_EQ(dialogs.calls()[0].proposedName, QStringLiteral("cashflow.tvm"));
    EXPECT_EQ(fileBytes(path), QByteArray("[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n 400 \r\n 500 \r\n"));

    click("butClear");
    typeRate(QStringLiteral("7.50"));
    dialogs.answerSaveFile(path);
    w->miSave();
    EXPECT_EQ(fileBytes(path), QByteArray("[Cash Flow]\r\n7.50\r\n"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CashFlowWindow, SaveCancelledOrBlankWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enter("1");
    for (const QString& answer : {QString(), QStringLiteral("   ")}) {
        dialogs.answerSaveFile(answer);
        w->miSave();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CashFlowWindow, FailedSaveSaysSoAndLeavesWhatWasThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("cashflow.tvm"));
    ASSERT_TRUE(QDir().mkdir(folder));
    enter("1");
    dialogs.answerSaveFile(folder);
    w->miSave();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("The file could not be saved")));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(CashFlowWindow, SaveAndOpenRoundTripThroughTwoWindows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("trip.tvm"));
    selectRate(QStringLiteral("7.50"));
    for (const char* amount : {"-1000", "300.5", "0", "-0.0001", "400"})
        enter(QString::fromLatin1(amount));
    dialogs.answerSaveFile(path);
    w->miSave();

    ScriptedDialogs otherDialogs;
    std::unique_ptr<frmCashFlow> other = open(otherDialogs);
    other->miOpen(path);
    EXPECT_TRUE(otherDialogs.calls().empty());
    EXPECT_EQ(other->series().count(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(other->series().amount(k), w->series().amount(k)) << k;
    EXPECT_EQ(textOf("txtInterest", other.get()), "7.50");
    EXPECT_EQ(textOf("txtPeriod", other.get()), "5");
    EXPECT_EQ(measures(other.get()), measures());
    EXPECT_EQ(describe(other->diagram()), describe(w->diagram()));
    EXPECT_TRUE(other->findChild<QPushButton*>(QStringLiteral("butAdd"))->isEnabled());
    EXPECT_FALSE(other->findChild<QPushButton*>(QStringLiteral("butUpdate"))->isEnabled());
}

TEST_F(CashFlowWindow, RateWithALineBreakIsSavedOnItsOwnLine)
{
    // A pasted rate can hold a line break; reopening the file must not find
    // a period in it that was never entered.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pasted.tvm"));
    selectRate(QStringLiteral("5\r\n-1000"));
    dialogs.clearCalls();  // the rate is no number
    dialogs.answerSaveFile(path);
    w->miSave();
    EXPECT_EQ(fileBytes(path), QByteArray("[Cash Flow]\r\n5 \n-1000\r\n"));

    ScriptedDialogs otherDialogs;
    std::unique_ptr<frmCashFlow> other = open(otherDialogs);
    other->miOpen(path);
    EXPECT_EQ(other->series().count(), 0);
    EXPECT_EQ(textOf("txtInterest", other.get()), "5 \n-1000");
}

TEST_F(CashFlowWindow, OpenReplaysClearAndAddSkippingLinesThatAreNoNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("gaps.tvm"));
    writeFile(path, "[Cash Flow]\r\n10\r\n-1000 \r\n\r\n 300 \r\nabc\r\n 400 \r\n 500 ");
    enter("99");  // replaced by the file's content
    w->miOpen(path);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const auto& message : dialogs.messages()) {
        EXPECT_EQ(message.text, kInvalidValue);
        EXPECT_EQ(message.title, QStringLiteral("Invalid Value"));
    }
    EXPECT_EQ(w->series().count(), 4);
    EXPECT_EQ(w->series().amount(0), Money::fromWhole(-1000));
    EXPECT_EQ(w->series().amount(3), Money::fromWhole(500));
    EXPECT_EQ(state(), "P4 A+ U- <+ >-");
    EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));
}

TEST_F(CashFlowWindow, OpenRefusesAFileWithoutTheTagAndKeepsTheWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enterFourAmountsAtTen();
    const std::vector<QByteArray> files = {"[Cash Flow] \r\n10\r\n 5 \r\n", "[Replacement]\r\n", "",
                                           "[Cash Flow]\n10\n 5 \n"};
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString path = dir.filePath(QStringLiteral("f%1.tvm").arg(n++));
        writeFile(path, bytes);
        dialogs.clearCalls();
        w->miOpen(path);
        ASSERT_EQ(dialogs.messages().size(), 1u) << bytes.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Not an TIMEVAL Cash Flow Save File"));
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
        EXPECT_EQ(w->series().count(), 4);
        EXPECT_EQ(measures(), (std::vector<std::string>{"-21.04", "-28.00", "-8.46"}));
    }
}

TEST_F(CashFlowWindow, OpenReadsOnlyTheFirst33PeriodsAndSaysSoOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray bytes = "[Cash Flow]\r\n0\r\n";
    for (int k = 1; k <= 40; ++k)
        bytes += " " + QByteArray::number(k) + " \r\n";
    const QString path = dir.filePath(QStringLiteral("long.tvm"));
    writeFile(path, bytes);
    w->miOpen(path);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("The file holds more than 33 periods; only the first 33, periods 0 to 32, were read."));
    EXPECT_EQ(w->series().count(), 33);
    EXPECT_EQ(w->series().amount(32), Money::fromWhole(33));
    EXPECT_EQ(state(), "P32 A- U+ <+ >+");

    // Blank lines after a full series are not worth a word.
    QByteArray full = "[Cash Flow]\r\n0\r\n";
    for (int k = 1; k <= 33; ++k)
        full += " " + QByteArray::number(k) + " \r\n";
    full += "\r\n  \r\n";
    const QString fullPath = dir.filePath(QStringLiteral("full.tvm"));
    writeFile(fullPath, full);
    dialogs.clearCalls();
    ScriptedDialogs otherDialogs;
    std::unique_ptr<frmCashFlow> other = open(otherDialogs);
    other->miOpen(fullPath);
    EXPECT_TRUE(otherDialogs.calls().empty());
    EXPECT_EQ(other->series().count(), 33);
}

TEST_F(CashFlowWindow, OpenReportsAFailingRateOnceNotPerLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QByteArray interest;
        QString message;
    };
    for (const Case& c : {Case{"abc", kInvalidRate}, Case{"-100", kRateFailure}}) {
        const QString path = dir.filePath(QStringLiteral("rate.tvm"));
        writeFile(path, "[Cash Flow]\r\n" + c.interest + "\r\n-1000 \r\n 300 \r\n 400 \r\n");
        dialogs.clearCalls();
        w->miOpen(path);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.interest.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(w->series().count(), 3);
        EXPECT_EQ(textOf("txtInterest"), c.interest.toStdString());
        EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    }
    // Outside a file, each failing command says so again.
    dialogs.clearCalls();
    enter("500");
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(CashFlowWindow, OpenOfAnEmptySeriesLeavesTheWindowEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("empty.tvm"));
    writeFile(path, "[Cash Flow]\r\n7.50\r\n");
    enterFourAmountsAtTen();
    w->miOpen(path);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(w->series().count(), 0);
    EXPECT_EQ(state(), "P0 A+ U- <- >-");
    EXPECT_EQ(textOf("txtInterest"), "7.50");
    EXPECT_EQ(measures(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(w->diagram().ops().empty());
}

TEST_F(CashFlowWindow, OpenOfAFileThatCannotBeReadSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString large = dir.filePath(QStringLiteral("large.tvm"));
    writeFile(large, "[Cash Flow]\r\n10\r\n" + QByteArray(70 * 1024, ' '));
    struct Case {
        QString path;
        QString message;
    };
    const std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("missing.tvm")), QStringLiteral("The file could not be read.")},
        {dir.path(), QStringLiteral("The file could not be read.")},
        {large, QStringLiteral("The file is too large to be a cash flow analysis file.")},
    };
    enter("5");
    for (const Case& c : cases) {
        dialogs.clearCalls();
        w->miOpen(c.path);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.path.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(w->series().count(), 1);
    }
    dialogs.clearCalls();
    w->miOpen(QStringLiteral("  "));  // a blank name does nothing
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CashFlowWindow, PrintCancelledPrintsNothing)
{
    enter("5");
    dialogs.answerPrinter(false);
    w->miPrint();
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Printer);
    EXPECT_TRUE(dialogs.printJobs().empty());
}

TEST_F(CashFlowWindow, PrintShowsTheFieldsAsTheyAreAndTheTable)
{
    enterFourAmountsAtTen();
    QLineEdit* pw = edit("txtPW");
    QTest::keyClick(pw, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pw, QStringLiteral("typed"));  // printed as typed
    dialogs.answerPrinter(true);
    w->miPrint();
    const test::RecordingPrintJob* job = dialogs.lastPrintJob();
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->ended());
    std::vector<std::string> texts;
    for (const auto& t : job->texts())
        texts.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text.toStdString());
    const std::vector<std::string> expected = {
        "0,0 Created with TIMEVAL", "0,4100 PW: ", "1680,4100 typed", "0,4340 FW: ", "1680,4340 -28.00",
        "0,4580 AW: ", "1680,4580 -8.46", "0,4820 i:  ", "1680,4820 10%", "0,5540 Period", "1680,5540 Cash Flow",
        "0,5780  0 ", "1680,5780 -1000 ", "0,6020  1 ", "1680,6020  300 ", "0,6260  2 ", "1680,6260  400 ",
        "0,6500  3 ", "1680,6500  500 "};
    EXPECT_EQ(texts, expected);
    ASSERT_FALSE(job->ops().empty());
    const auto* image = std::get_if<test::RecordingPrintJob::Image>(&job->ops()[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->y, 200);
    EXPECT_EQ(image->width, 17115);
}

TEST_F(CashFlowWindow, PrintRendersThroughARealPrinterToPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    enterFourAmountsAtTen();
    dialogs.answerPrinterWith(std::make_unique<QtPrintJob>(std::move(printer)));
    w->miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(16).toStdString();
    EXPECT_GT(bytes.size(), 1000);
}

TEST_F(CashFlowWindow, FourAmountDiagramAsPngAndSvgFromTheScreensDrawing)
{
    enterFourAmountsAtTen();
    const ExportSources sources = w->exportSources();
    EXPECT_TRUE(sources.tables.empty());
    ASSERT_TRUE(sources.drawing);
    const std::shared_ptr<const Surface> drawing = sources.drawing();
    ASSERT_EQ(drawing.get(), &w->diagram());  // the very drawing the screen shows

    QImage png;
    ASSERT_TRUE(png.loadFromData(surfacePng(*drawing), "PNG"));
    EXPECT_EQ(png.size(), twipsToPixels(17115, 3975) * 2);
    // The picture is the screen's, twice as large: every dark pixel of the
    // screen image has dark pixels at its place in the export.
    const QImage screen = drawing->toImage();
    int dark = 0;
    int matched = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            if (qGray(screen.pixel(x, y)) > 100) continue;
            ++dark;
            bool near = false;
            for (int dy = -1; dy <= 2 && !near; ++dy)
                for (int dx = -1; dx <= 2 && !near; ++dx) {
                    const QPoint p(2 * x + dx, 2 * y + dy);
                    near = png.rect().contains(p) && qGray(png.pixel(p)) < 160;
                }
            matched += near;
        }
    EXPECT_GT(dark, 100);
    EXPECT_GE(matched, dark * 95 / 100);

    const QByteArray svg = surfaceSvg(*drawing, QStringLiteral("Cash Flow 1"));
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    for (const auto& op : drawing->ops())
        if (const auto* t = std::get_if<Surface::Text>(&op)) {
            EXPECT_TRUE(texts.contains(t->text)) << t->text.toStdString();
        }
    EXPECT_TRUE(texts.contains(QStringLiteral(" 1000 ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3")));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST_F(CashFlowWindow, ReportAsPdfAndInThePreviewIsThePrintedOne)
{
    enterFourAmountsAtTen();
    const QByteArray pdf = reportPdf(w->exportSources().report);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(test::pdfPages(pdf), 1);
    const QString text = test::pdfText(pdf);
    for (const QString& expected : {QStringLiteral("Created with TIMEVAL"), QStringLiteral("PW:"),
                                    QStringLiteral("Period"), QStringLiteral("Cash Flow"), QStringLiteral("-1000"),
                                    QString::fromStdString(textOf("txtPW"))})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b3\\s+500\\b"))));  // the last row

    // Print Preview draws what Print prints.
    previewReport(dialogs, w->exportSources());
    dialogs.answerPrinter(true);
    w->miPrint();
    ASSERT_EQ(dialogs.printJobs().size(), 2u);
    const auto preview = dialogs.printJobs()[0]->texts();
    const auto printed = dialogs.printJobs()[1]->texts();
    ASSERT_EQ(preview.size(), printed.size());
    for (std::size_t i = 0; i < preview.size(); ++i) {
        EXPECT_EQ(preview[i].text, printed[i].text);
        EXPECT_EQ(preview[i].y, printed[i].y);
    }
}

} // namespace
} // namespace tv
