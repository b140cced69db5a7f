// What every kind of window looks like on a dark desktop, and what it tells a
// screen reader, checked over the registry of kinds.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "ShellTestSupport.h"
#include "loan/frmLoanGraph.h"
#include "platform/Surface.h"
#include "platform/SurfaceExport.h"
#include "shell/DocumentKinds.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using namespace tv::test;

// Types the text and commits it with Enter, so each call enters one value: "-1000" and then "300"
// in the cash flow box give the flows of periods 0 and 1.
void typeAndEnter(QWidget* window, const char* box, const char* text)
{
    type(window, QString::fromLatin1(box), QString::fromLatin1(text));
    pressEnter(window, QString::fromLatin1(box));
}

// The colours keep clear of the limits the tests use. Field and window colours have a lightness of
// about 30 to 46, under the 100 allowed for a field, and text has 230, over the 160 from which a
// pixel counts as light. Disabled text, at 140, still counts as dark.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor text(230, 230, 230);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    // The calls above set a role for every colour group at once, so the disabled colours have to
    // come after them or they would be overwritten.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 140, 140));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    dark.setColor(QPalette::Disabled, QPalette::Window, window);
    dark.setColor(QPalette::Disabled, QPalette::Base, window);
    return dark;
}

// The QWidget selector matches every subclass too, so the sheet reaches all controls. Its
// background has lightness 32 and its text 224, on the same sides of the limits as the palette.
const char* const kDarkStyleSheet = "QWidget { background-color: #202020; color: #e0e0e0; }";

// The share of a picture's pixels that are light.
double lightShare(const QImage& image)
{
    // The comparison adds 1 for a light pixel and 0 for any other; lightness runs from 0 to 255.
    qint64 light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            light += QColor(image.pixel(x, y)).lightness() > 160;
    // Widened before the multiplication so that a large picture cannot overflow int. An empty
    // picture gives 0.0 instead of dividing by zero; 20 light pixels in a 10 by 10 picture give
    // 0.2.
    const qint64 all = qint64(image.width()) * image.height();
    return all > 0 ? double(light) / double(all) : 0.0;
}

// A dark desktop for one test: Fusion with a dark palette, or a dark style
// sheet on top of it; the light one back afterwards.
class DarkDesktop {
public:
    // The present palette and style name are read in the initialisers, before the body replaces
    // them.
    explicit DarkDesktop(bool styleSheet) : palette_(QApplication::palette()), style_(QApplication::style()->name())
    {
        // The style goes first, since changing it can bring in colours of its own that would
        // displace a palette set earlier.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
        if (styleSheet)
            qApp->setStyleSheet(QString::fromLatin1(kDarkStyleSheet));
    }
    ~DarkDesktop()
    {
        // The sheet is dropped before the style is changed, and the palette comes last for the
        // same reason as in the constructor.
        qApp->setStyleSheet(QString());
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
    }
    // A copy would restore the light desktop a second time, possibly while the test still needs
    // the dark one.
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette palette_;
    // Kept as a name, not a pointer: QApplication owns its style and deletes it when another is
    // set, so the destructor has to create a new one.
    QString style_;
};

// The drawing's picture on screen is in the view's colours; its export keeps
// black on white.
void expectDrawingFollowsTheScreen(SurfaceView* view, const char* what)
{
    // The view's colours map the drawing's own onto the screen: black becomes the ink and white
    // the field, while the surface keeps the colours it was drawn with.
    const SurfaceColors colors = view->colors();
    EXPECT_LT(colors.field.lightness(), 100) << what;
    EXPECT_GT(colors.ink.lightness(), 160) << what;
    EXPECT_EQ(colors.of(Qt::black), colors.ink) << what;
    EXPECT_EQ(colors.of(Qt::white), colors.field) << what;
    // Every colour drawn stands out from the dark field.
    for (const Surface::Op& op : view->surface().ops()) {
        // An operation is a variant; the generic lambda works because each alternative has a color
        // member, and a new kind of operation needs one too.
        const QColor drawn = std::visit([](const auto& o) { return o.color; }, op);
        EXPECT_GT(colors.of(drawn).lightness(), 100) << what << " " << drawn.name().toStdString();
    }
    // Lines and text cover little of the field, so less than a fifth of the picture may be light.
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(1, 1)), colors.field) << what;
    EXPECT_LT(lightShare(shown), 0.2) << what;
    // The export is made from the surface and not from the view, so the screen's colours must not
    // reach it: its corner is white and over four fifths of it is light.
    const QImage exported = surfaceImage(view->surface(), 1.0);
    EXPECT_EQ(QColor(exported.pixel(0, 0)), QColor(Qt::white)) << what;
    EXPECT_GT(lightShare(exported), 0.8) << what;
}

class Look : public MainWindow {
protected:
    // Activates the main window and lets that take effect before the key is pressed, as another
    // top-level window may have been active. Returns whatever document is active afterwards, so
    // callers check for null.
    DocumentWindow* open(const DocKindInfo& info)
    {
        main->activateWindow();
        QApplication::processEvents();
        press(info.key);
        QApplication::processEvents();
        return main->activeDocument();
    }
};

TEST_F(Look, EveryKindFollowsADarkPaletteAndADarkStyleSheetOnScreen)
{
    for (const bool styleSheet : {false, true}) {
        // Made before any window of the round and destroyed after the loan graph, so everything in
        // the round is opened, drawn and closed under the dark look.
        DarkDesktop desktop(styleSheet);
        for (const DocKindInfo& info : documentKinds()) {
            DocumentWindow* window = open(info);
            ASSERT_NE(window, nullptr) << info.caption;
            // Two flows give the diagram amounts to draw, so that the check of each drawn colour
            // has something to work on.
            if (info.kind == DocKind::CashFlow) {
                typeAndEnter(window, "txtCashFlow", "-1000");
                typeAndEnter(window, "txtCashFlow", "300");
            }
            QApplication::processEvents();
            // One picture of the whole window is taken, and each control is then judged by its own
            // part of it, as a person sees it.
            const QImage picture = window->grab().toImage();
            // No control keeps a light field of its own: each is mostly dark,
            // its text light.
            for (QWidget* control : window->findChildren<QWidget*>()) {
                // Hidden controls are not in the picture, and in one under 4 pixels wide or high a
                // few light pixels would decide the share.
                if (!control->isVisibleTo(window) || control->width() < 4 || control->height() < 4)
                    continue;
                // The control's corner is mapped into window coordinates and its rectangle clipped
                // to the picture, because copying beyond an image's edge fills in blank pixels
                // that would count as dark.
                const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
                EXPECT_LT(lightShare(picture.copy(place & picture.rect())), 0.5)
                    << info.caption << (styleSheet ? " (style sheet) " : " ") << control->objectName().toStdString()
                    << " " << control->metaObject()->className();
            }
            if (auto* view = window->findChild<SurfaceView*>())
                expectDrawingFollowsTheScreen(view, info.caption);
            // The typed flows leave unsaved work; the mark is cleared so that the close is not
            // held up by a question about saving.
            window->setModified(false);
            closeWindow(window);
        }
        // The graph is a window of its own that no kind's key opens, so it is built by hand. Lists
        // and top value are filled in before drawGraph, which draws from them.
        frmLoanGraph graph;
        graph.List1() << QStringLiteral("500") << QStringLiteral("1000");
        graph.List2() << QStringLiteral("500") << QStringLiteral("0");
        graph.setMaxValue(Money::fromWhole(1000));
        graph.drawGraph();
        graph.show();
        expectDrawingFollowsTheScreen(graph.findChild<SurfaceView*>(), "loan graph");
    }
}

// Asks Qt for the widget's accessible interface, the same one a screen reader uses. A widget
// without an interface gives an empty string, which fails the comparisons below.
QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

TEST_F(Look, EveryKindsAccessibleNameCarriesTheMarkOfUnsavedWork)
{
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = open(info);
        ASSERT_NE(window, nullptr) << info.caption;
        // Taken while the window is unmarked, so it is the bare caption that the marked names are
        // compared with.
        const QString title = window->caption();
        EXPECT_EQ(window->accessibleName(), title) << info.caption;
        window->setModified(true);
        EXPECT_EQ(window->accessibleName(), title + QLatin1Char('*')) << info.caption;
        EXPECT_EQ(window->accessibleName(), shownTitle(window));
        // The frame around the document has an accessible name of its own and must carry the mark
        // as well.
        EXPECT_EQ(main->subWindowOf(window)->accessibleName(), title + QLatin1Char('*')) << info.caption;
        // Clearing the mark must bring the bare name back; it also lets the window close without a
        // question.
        window->setModified(false);
        EXPECT_EQ(window->accessibleName(), title) << info.caption;
        closeWindow(window);
    }
}

TEST_F(Look, ValuesAndDrawingsAreReadAsShown)
{
    // The loan summary: the caption reads its caption, the value its amount.
    press(Qt::Key_F7);
    QApplication::processEvents();
    DocumentWindow* loan = main->activeDocument();
    ASSERT_NE(loan, nullptr);
    type(loan, "txtLoan", "100000");
    type(loan, "txtInterest", "12");
    type(loan, "txtYears", "1");
    click(loan, "butCalculate");
    // The name is compared with the text shown, not with a fixed amount, so this checks that the
    // two agree and leaves the sum itself to other tests.
    auto* value = loan->findChild<QLabel*>(QStringLiteral("lblPaymentValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(value->text().isEmpty());
    EXPECT_EQ(accessibleText(value, QAccessible::Name), value->text());
    EXPECT_EQ(accessibleText(value, QAccessible::Description), QStringLiteral("Monthly Payment"));
    EXPECT_EQ(accessibleText(loan->findChild<QLabel*>(QStringLiteral("lblPayment")), QAccessible::Name),
              QStringLiteral("Monthly Payment"));

    // The cash flow diagram says what it shows, kept current.
    press(Qt::Key_F2);
    QApplication::processEvents();
    DocumentWindow* flows = main->activeDocument();
    auto* diagram = flows->findChild<SurfaceView*>(QStringLiteral("Picture1"));
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->accessibleDescription(), QStringLiteral("Cash flow diagram without periods"));
    typeAndEnter(flows, "txtCashFlow", "-1000");
    typeAndEnter(flows, "txtCashFlow", "300");
    // The sign becomes a verb: -1000 is read as "pays 1000" and 300 as "receives 300". Periods
    // count from 0, so two flows end at period 1.
    EXPECT_EQ(diagram->accessibleDescription(),
              QStringLiteral("Cash flow diagram of 2 periods: period 0 pays 1000, period 1 receives 300"));

    // List1 is the equity and List2 the unpaid balance, one entry a month. In month 1 the balance
    // of 600 is above the equity of 400; in month 2 it is 0 against 1000, so the break point is
    // month 2. The top of the range, $1,000, comes from setMaxValue. The graph is never shown, so
    // the description has to be ready after drawGraph.
    frmLoanGraph graph;
    graph.List1() << QStringLiteral("400") << QStringLiteral("1000");
    graph.List2() << QStringLiteral("600") << QStringLiteral("0");
    graph.setMaxValue(Money::fromWhole(1000));
    graph.drawGraph();
    EXPECT_EQ(graph.findChild<SurfaceView*>()->accessibleDescription(),
              QStringLiteral("Plot of the unpaid balance U(t) and the cumulative equity S(t) over 2 months, amounts "
                             "from $0 to $1,000; the unpaid balance falls below the equity (equity break point, ebp) "
                             "in month 2."));
}

} // namespace
} // namespace tv
