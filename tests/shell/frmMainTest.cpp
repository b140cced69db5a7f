/*
 * Checks the main window from the outside: its caption, size and place, its menus and tool bar,
 * and how it opens, numbers, places, arranges and closes document windows. The tests act through
 * keys, menu actions and tool bar positions, then read back the active window, the counters and
 * creation lists of main->documents(), and the calls recorded by the scripted dialogs. An answer
 * has to be queued before the action that asks for it, and menus filled on opening need their
 * aboutToShow signal first. The table of kinds is tested on its own, without a main window.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "benefitcost/frmEvalAlternatives.h"
#include "calculator/frmCIFCal.h"
#include "cashflow/frmCashFlow.h"
#include "depreciation/frmDepreciation.h"
#include "evaluation/frmEval.h"
#include "loan/frmLoanMortgage.h"
#include "platform/Units.h"
#include "replacement/frmReplacement.h"
#include "shell/DocumentKinds.h"
#include "shell/WindowPlacement.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// Walks the table of kinds beside a list of expected classes. Both are read with the same index,
// so a kind added or moved in documentKinds() needs the same change here.
TEST(DocumentKinds, EveryRowDescribesItsOwnKindAndMakesThatWindow)
{
    // The window class each kind's factory makes.
    const std::pair<DocKind, const QMetaObject*> classes[] = {
        {DocKind::CashFlow, &frmCashFlow::staticMetaObject},
        {DocKind::Replacement, &frmReplacement::staticMetaObject},
        {DocKind::Depreciation, &frmDepreciation::staticMetaObject},
        {DocKind::Evaluation, &frmEval::staticMetaObject},
        {DocKind::BenefitCost, &frmEvalAlternatives::staticMetaObject},
        {DocKind::Loan, &frmLoanMortgage::staticMetaObject},
        {DocKind::Calculator, &frmCIFCal::staticMetaObject},
    };
    // Declared before the windows, so it outlives each of them; every window is made with a
    // reference to it.
    ScriptedDialogs dialogs;
    const auto& kinds = documentKinds();
    // Must stop the test on failure, because the loop uses the index of one list in the other.
    ASSERT_EQ(kinds.size(), std::size(classes));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const DocKindInfo& info = kinds[i];
        // A kind's index is its row in the table, which is what lets a lookup go straight to the
        // row.
        EXPECT_EQ(indexOf(info.kind), i);
        // Compares addresses: kindInfo must hand out the table's own row and not a copy.
        EXPECT_EQ(&kindInfo(info.kind), &info);
        std::unique_ptr<DocumentWindow> window(info.create(dialogs));
        EXPECT_EQ(classes[i].first, info.kind);
        // metaObject() is virtual and so gives the class really made. A factory returning a base
        // class or a neighbour's window fails, which the static type DocumentWindow would hide.
        EXPECT_EQ(window->metaObject(), classes[i].second) << window->metaObject()->className();
    }
    EXPECT_EQ(kindForFile(AnalysisKind::CashFlow), DocKind::CashFlow);
    EXPECT_EQ(kindForFile(AnalysisKind::Replacement), DocKind::Replacement);
    EXPECT_EQ(kindForFile(AnalysisKind::Depreciation), DocKind::Depreciation);
}

TEST_F(MainWindow, MainWindowHasItsCaptionSizeBackgroundAndPlace)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("TIMEVAL:  Engineering Economic Analysis"));
    // The first start: three quarters of the screen's available area.
    const QRect screen = screenArea(main.get());
    // A screen area of 1600 by 900 gives an outer size of 1200 by 675. The next check uses
    // frameGeometry because that size includes the title bar and borders.
    EXPECT_EQ(frmMain::outerSize(), screen.size() * 3 / 4);
    EXPECT_EQ(main->frameGeometry().size(), frmMain::outerSize());
    EXPECT_TRUE(centredOn(main->frameGeometry(), screen))
        << main->frameGeometry().x() << "," << main->frameGeometry().y() << " " << screen.width() << "x"
        << screen.height();
    EXPECT_EQ(area()->background().color(), QColor(128, 128, 128));
    EXPECT_TRUE(subWindows().isEmpty());
}

// Later starts take the place the user left the window at, kept inside the
// screen when the screen is smaller now or the place lies off it.
TEST_F(MainWindow, MainWindowStartsWhereItWasLeftKeptOnTheScreen)
{
    const QRect screen = screenArea(main.get());
    // The three cases in turn: a place that fits, one wholly beyond the lower right corner, and
    // one twice as wide and high as the screen.
    const QRect lefts[] = {
        QRect(screen.topLeft() + QPoint(20, 30), QSize(500, 400)), // where it was left
        QRect(screen.right() + 500, screen.bottom() + 500, 300, 200), // off the screen now
        QRect(screen.topLeft(), screen.size() * 2), // larger than the screen now
    };
    for (const QRect& left : lefts) {
        main->setGeometry(left);
        // Closing is what stores the place. The next window is constructed while this one still
        // exists, so storing it in the destructor would come too late.
        main->close();
        ASSERT_TRUE(savedMainGeometry());
        EXPECT_EQ(savedMainGeometry()->normal, left);
        main = std::make_unique<frmMain>(dialogs);
        // The handler belonged to the window just replaced; the new one needs its own, since the
        // next round closes it too.
        main->setExitHandler([this] { ++exits; });
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // Whole on the screen, frame included; as left where it fits.
        EXPECT_TRUE(screen.contains(main->frameGeometry())) << left.x() << "," << left.y();
        // The fitting place must come back exactly. The one off the screen must keep its 300 by
        // 200 size but may move. For the oversized one neither branch applies, and only the check
        // above holds: it must lie inside the screen.
        if (screen.contains(left)) {
            EXPECT_EQ(main->geometry(), left);
        } else if (left.width() < screen.width()) {
            EXPECT_EQ(main->geometry().size(), left.size());
        }
    }
    // A rectangle that fits is moved without being resized, here from (-50, -60) to (0, 0). One
    // that is too wide is cut to the width available, 900 to 800, while its height of 100 stays.
    EXPECT_EQ(keptInside(QRect(-50, -60, 100, 100), QRect(0, 0, 800, 600)), QRect(0, 0, 100, 100));
    EXPECT_EQ(keptInside(QRect(0, 0, 900, 100), QRect(0, 0, 800, 600)), QRect(0, 0, 800, 100));
}

TEST_F(MainWindow, MenusCarryTheirAccessKeysAndShortcuts)
{
    QStringList titles;
    for (QAction* action : main->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Analysis", "Factor &Table", "&Window", "&Help"}));

    // `menu` is the title of the menu that holds the item directly, so the two evaluation commands
    // name the submenu and not Analysis. An empty `shortcut` requires that the action has no key.
    struct Item {
        Command command;
        const char* text;
        const char* shortcut;
        const char* menu;
    };
    const Item items[] = {
        {Command::Open, "&Open", "Ctrl+O", "&File"},
        {Command::Save, "&Save", "Ctrl+S", "&File"},
        {Command::Print, "&Print", "Ctrl+P", "&File"},
        {Command::Exit, "&Exit", "Ctrl+X", "&File"},
        {Command::newDocument(DocKind::CashFlow), "&Cash Flow", "F2", "&Analysis"},
        {Command::newDocument(DocKind::Replacement), "&Replacement", "F3", "&Analysis"},
        {Command::newDocument(DocKind::Depreciation), "&Depreciation", "F4", "&Analysis"},
        {Command::newDocument(DocKind::Evaluation), "ROR / PW / AW", "F5", "&Evaluation of Alternatives"},
        {Command::newDocument(DocKind::BenefitCost), "Benefit / Cost", "F6", "&Evaluation of Alternatives"},
        {Command::newDocument(DocKind::Loan), "&Loan / Mortgage", "F7", "&Analysis"},
        {Command::Charts, "C&harts", "F9", "&Analysis"},
        {Command::newDocument(DocKind::Calculator), "Interest &Calculator", "F8", "Factor &Table"},
        {Command::Cascade, "Cascade", "", "&Window"},
        {Command::TileHorizontally, "Tile Horizontally", "", "&Window"},
        {Command::TileVertically, "Tile Vertically", "", "&Window"},
        {Command::ArrangeIcons, "Arrange Icons", "", "&Window"},
        {Command::HelpContents, "&Contents", "", "&Help"},
        {Command::HelpWindow, "Help on This &Window", "F1", "&Help"},
        {Command::About, "&About", "", "&Help"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.text);
        QAction* action = main->commandAction(item.command);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(item.text));
        // The portable form spells keys the same on each platform and in each language, so the
        // table can hold plain text.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(item.shortcut));
        bool inMenu = false;
        // An action may sit in several places, such as a menu and the tool bar. Owners that are
        // not menus are skipped, and one menu with the right title is enough.
        for (QObject* owner : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(owner))
                inMenu = inMenu || menu->title() == QString::fromLatin1(item.menu);
        }
        EXPECT_TRUE(inMenu);
    }
    // The submenu sits in Analysis between Depreciation and Loan / Mortgage;
    // the charts of the active analysis come last, apart.
    QStringList analysis;
    for (QAction* action : main->findChild<QMenu*>("mnuAnalysis")->actions())
        analysis << action->text();
    // A separator is an action with empty text, hence the "" before the charts.
    EXPECT_EQ(analysis, QStringList({"&Cash Flow", "&Replacement", "&Depreciation", "&Evaluation of Alternatives",
                                     "&Loan / Mortgage", "", "C&harts"}));
}

TEST_F(MainWindow, NumbersArePerKindAndNeverGivenAgain)
{
    press(Qt::Key_F2);
    DocumentWindow* first = main->activeDocument();
    press(Qt::Key_F2);
    EXPECT_EQ(captionOf(first), "Cash Flow Analysis 1");
    EXPECT_EQ(activeCaption(), "Cash Flow Analysis 2");

    press(Qt::Key_F3);
    EXPECT_EQ(activeCaption(), "Replacement Analysis 1");

    // Closing number 1 must not free its number: the next window is 3, because the counter counts
    // windows made and not windows open.
    closeWindow(first);
    press(Qt::Key_F2);
    EXPECT_EQ(activeCaption(), "Cash Flow Analysis 3");
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 3);
    EXPECT_EQ(main->documents().counter(DocKind::Replacement), 1);

    // The creation list keeps an entry for the closed window.
    const auto& created = main->documents().createdWindows(DocKind::CashFlow);
    ASSERT_EQ(created.size(), 3u);
    // Entries are guarded pointers that turn null when their window is deleted. The entry stays,
    // so window n remains at index n - 1.
    EXPECT_TRUE(created[0].isNull());
    EXPECT_EQ(captionOf(created[1]), "Cash Flow Analysis 2");
    EXPECT_EQ(created[2].data(), main->activeDocument());

    press(Qt::Key_F6);
    EXPECT_EQ(activeCaption(), "Evaluation of Alternatives 1");
    press(Qt::Key_F6);
    EXPECT_EQ(activeCaption(), "Evaluation of Alternatives 2");
    // Each kind of the two counts its own windows.
    press(Qt::Key_F5);
    // Both evaluation kinds use the same caption, yet F5 starts at 1 after F6 has reached 2, so
    // the count goes by kind and not by caption.
    EXPECT_EQ(activeCaption(), "Evaluation of Alternatives 1");
    press(Qt::Key_F5);
    EXPECT_EQ(activeCaption(), "Evaluation of Alternatives 2");
    // The caption cannot tell the two kinds apart, so the kind itself is asked.
    EXPECT_EQ(kindOf(main->activeDocument()), DocKind::Evaluation);
    press(Qt::Key_F4);
    EXPECT_EQ(activeCaption(), "Depreciation Analysis 1");
    press(Qt::Key_F7);
    EXPECT_EQ(activeCaption(), "Loan / Mortgage Analysis 1");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(MainWindow, SaveAndPrintWithNoDocumentWindowSayWhy)
{
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_P, Qt::ControlModifier);
    // Also once the last window is gone again.
    press(Qt::Key_F2);
    closeWindow(main->activeDocument());
    // Positions 2 and 3 are Save and Print. Together with the keys above this covers both ways in,
    // with no window opened yet and with the last one closed.
    main->toolBarButtonClicked(2);
    main->toolBarButtonClicked(3);

    const auto messages = dialogs.messages();
    // The order matters to the loop below: Save and Print by key, then Save and Print by tool bar.
    ASSERT_EQ(messages.size(), 4u);
    const char* expected[] = {"No Active Window to Save", "No Active Window to Print", "No Active Window to Save",
                              "No Active Window to Print"};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].text, QString::fromLatin1(expected[i]));
        EXPECT_EQ(messages[i].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(messages[i].icon, MessageIcon::Information);
    }
}

TEST_F(MainWindow, SaveAndPrintGoToTheActiveDocumentWindow)
{
    // The calculator answers Save and Print with messages of its own.
    press(Qt::Key_F2);
    // Opened second, so the calculator is in front. Its own messages show that the commands went
    // to it and not to the cash flow window behind.
    press(Qt::Key_F8);
    ASSERT_EQ(kindOf(main->activeDocument()), DocKind::Calculator);
    press(Qt::Key_S, Qt::ControlModifier);
    main->toolBarButtonClicked(3);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Calculator can not be saved"));
    EXPECT_EQ(messages[1].text, QStringLiteral("Calculator can not be printed"));
    // The main window adds no message of its own when a document window has answered.
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

TEST_F(MainWindow, ActiveDocumentFollowsTheActivatedWindow)
{
    press(Qt::Key_F2);
    DocumentWindow* first = main->activeDocument();
    press(Qt::Key_F3);
    DocumentWindow* second = main->activeDocument();
    EXPECT_NE(first, second);
    // Activates the window opened earlier, so a main window that merely remembered the last one
    // opened would fail.
    area()->setActiveSubWindow(main->subWindowOf(first));
    EXPECT_EQ(main->activeDocument(), first);
}

TEST_F(MainWindow, NewWindowsHaveTheirKindsSizeAtSixteenSixteen)
{
    // A size is given either in twips or in pixels. The one left out is a default QSize, which is
    // invalid, and that is how the loop tells which to use.
    struct Case {
        DocKind kind;
        QSize twips;
        QSize pixels;
    };
    const Case cases[] = {
        {DocKind::CashFlow, QSize(11700, 7200), QSize()},    {DocKind::Replacement, QSize(), QSize(736, 472)},
        {DocKind::Depreciation, QSize(8985, 7035), QSize()}, {DocKind::Evaluation, QSize(11700, 7700), QSize()},
        {DocKind::BenefitCost, QSize(11700, 7200), QSize()}, {DocKind::Loan, QSize(11700, 7200), QSize()},
        {DocKind::Calculator, QSize(5805, 5775), QSize()},
    };
    // A twip is 1/1440 inch, so 15 twips per pixel means 96 dots per inch. Exact pixel sizes are
    // checked only there, as other densities convert differently.
    const bool standardDensity = twipsPerPixelX() == 15.0 && twipsPerPixelY() == 15.0;
    int opened = 0;
    for (const Case& c : cases) {
        DocumentWindow* window = main->openDocument(c.kind);
        ASSERT_NE(window, nullptr);
        QMdiSubWindow* sub = main->subWindowOf(window);
        // Never less than its controls take in the style and font in use.
        const QSize expected = (c.pixels.isValid() ? c.pixels : twipsToPixels(c.twips.width(), c.twips.height()))
                                   .expandedTo(sub->minimumSizeHint());
        EXPECT_EQ(sub->size(), expected) << captionOf(window).toStdString();
        // Each numbered window a title bar further than the one before, from
        // (16, 16); the one window of a single-instance kind at (16, 16).
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        const bool single = !kindInfo(c.kind).many;
        // `opened` runs across the kinds. With a title bar of 24 the third window stands at 16 + 2
        // * 24 = 64 both ways, while the calculator, although last, stands at 16.
        const int offset = single ? 16 : 16 + step * opened;
        EXPECT_EQ(sub->pos(), QPoint(offset, offset)) << captionOf(window).toStdString();
        ++opened;
        EXPECT_EQ(main->activeDocument(), window);
        if (standardDensity && c.twips.isValid()) {
            // For example 11700 by 7200 twips gives 780 by 480. The division drops the remainder,
            // so a height of 7700 gives 513.
            EXPECT_EQ(sub->size(), QSize(c.twips.width() / 15, c.twips.height() / 15))
                << captionOf(window).toStdString();
        }
    }
    if (standardDensity) {
        EXPECT_EQ(main->subWindowOf(main->documents().createdWindows(DocKind::CashFlow)[0])->size(), QSize(780, 480));
    }
}

TEST_F(MainWindow, SingleInstanceWindowComesBackToItsPlaceWithItsData)
{
    for (DocKind kind : {DocKind::Calculator}) {
        SCOPED_TRACE(static_cast<int>(kind));
        DocumentWindow* window = main->openDocument(kind);
        ASSERT_NE(window, nullptr);
        QMdiSubWindow* sub = main->subWindowOf(window);
        window->setProperty("userData", 42); // stands for what the user entered
        // Moved and resized away from the defaults first, or coming back to place would prove
        // nothing.
        sub->move(200, 120);
        sub->resize(300, 200);
        main->openDocument(DocKind::CashFlow); // another window in front
        ASSERT_NE(main->activeDocument(), window);

        // The same pointer, and below the same property value, show that the existing window came
        // forward and no second one replaced it, which would have lost what was entered.
        EXPECT_EQ(main->openDocument(kind), window);
        EXPECT_EQ(main->activeDocument(), window);
        EXPECT_EQ(sub->pos(), QPoint(16, 16));
        // Place and size go back to the kind's defaults; where the user had put the window is not
        // kept.
        EXPECT_EQ(sub->size(), kindInfo(kind).outerSizeInPixels());
        EXPECT_EQ(window->property("userData").toInt(), 42);

        // Minimised, it comes back the same way.
        sub->showMinimized();
        // The request must also restore the window from its minimised state, not just activate it.
        EXPECT_EQ(main->openDocument(kind), window);
        EXPECT_FALSE(sub->isMinimized());
        EXPECT_EQ(sub->pos(), QPoint(16, 16));
        EXPECT_EQ(sub->size(), kindInfo(kind).outerSizeInPixels());
    }
    int calculators = 0;
    for (QMdiSubWindow* sub : subWindows())
        calculators += kindOf(qobject_cast<DocumentWindow*>(sub->widget())) == DocKind::Calculator;
    // Three requests were made in all, and one calculator exists.
    EXPECT_EQ(calculators, 1);
    EXPECT_EQ(captionOf(main->documents().singleWindow(DocKind::Calculator)), "Interest Calculator");
}

TEST_F(MainWindow, ClosedSingleInstanceWindowIsMadeAfresh)
{
    press(Qt::Key_F8);
    // A guarded pointer, so the test can see that the window was really deleted and not hidden.
    QPointer<DocumentWindow> old = main->activeDocument();
    ASSERT_FALSE(old.isNull());
    old->setProperty("userData", 7);
    closeWindow(old);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(main->documents().singleWindow(DocKind::Calculator), nullptr);

    press(Qt::Key_F8);
    DocumentWindow* fresh = main->activeDocument();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(kindOf(fresh), DocKind::Calculator);
    // The property set on the old window is missing, so this is a new object and not the old one
    // shown again.
    EXPECT_FALSE(fresh->property("userData").isValid());
    EXPECT_EQ(subWindows().size(), 1);
    EXPECT_EQ(main->subWindowOf(fresh)->pos(), QPoint(16, 16));
}

TEST_F(MainWindow, ClosingWithoutDeletionYetStillCountsAsClosed)
{
    press(Qt::Key_F8);
    DocumentWindow* old = main->activeDocument();
    // Closes without running the deletion, so the old window still exists when F8 asks for a
    // calculator. Bringing that one back would show a window about to be destroyed.
    main->subWindowOf(old)->close(); // deletion still pending
    press(Qt::Key_F8);
    DocumentWindow* fresh = main->activeDocument();
    ASSERT_NE(fresh, nullptr);
    // The old window is still alive here, so its address cannot have been used again and the
    // comparison is sound.
    EXPECT_NE(fresh, old);
    // Carries out the pending deletion now. The late end of the old window must not clear the
    // record of the new one or take away its place as active document.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->activeDocument(), fresh);
    EXPECT_TRUE(main->subWindowOf(fresh)->isVisible());
}

TEST_F(MainWindow, ToolBarHasTwelvePositionsWithTheirTips)
{
    QToolBar* bar = main->toolBar();
    EXPECT_EQ(bar->height(), 36);
    EXPECT_EQ(bar->width(), main->width());
    EXPECT_EQ(bar->iconSize(), QSize(24, 24));
    ASSERT_EQ(bar->actions().size(), 12);
    const char* tips[] = {"Open",
                          "Save",
                          "Print",
                          nullptr,
                          "Cash Flow",
                          "Replacement",
                          "Depreciation",
                          "Evaluation of Alternatives (Cash Flow)",
                          "Evaluation of Alternatives (B/C Ratio)",
                          "Loan / Mortgage",
                          "Calculator",
                          "Tables"};
    // Positions count from 1 while Qt's list of actions counts from 0, hence the position - 1 here
    // and for the tips.
    for (int position = 1; position <= 12; ++position) {
        SCOPED_TRACE(position);
        QAction* action = main->toolBarAction(position);
        EXPECT_EQ(bar->actions().at(position - 1), action);
        // The separator has no tip, picture or button. Leaving the round here also keeps its null
        // entry in `tips` from being read.
        if (position == 4) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(tips[position - 1]));
        const QPixmap picture = action->icon().pixmap(QSize(24, 24));
        // An icon hands out a smaller pixmap when it has none of the size asked for, so this shows
        // that a picture of the full size is there.
        EXPECT_EQ(picture.size(), QSize(24, 24));
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->accessibleName(), QString::fromLatin1(tips[position - 1]));
    }
}

TEST_F(MainWindow, TablesAndTheSeparatorDoNothing)
{
    // The positions are tried both by direct call and, below, by mouse, as the two take different
    // ways to the command.
    main->toolBarButtonClicked(4);
    main->toolBarButtonClicked(12);
    QTest::mouseClick(main->toolBar()->widgetForAction(main->toolBarAction(12)), Qt::LeftButton);
    // The gap where the separator stands is no button either.
    QWidget* separator = main->toolBar()->widgetForAction(main->toolBarAction(4));
    // The tool bar may have no widget for the separator, in which case there is nothing to click.
    if (separator)
        QTest::mouseClick(separator, Qt::LeftButton);
    EXPECT_TRUE(subWindows().isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
    // The counters do not go down when a window closes, so zero also rules out one opened and
    // closed again.
    for (const DocKindInfo& info : documentKinds())
        EXPECT_EQ(main->documents().counter(info.kind), 0);
    EXPECT_EQ(MainCommands::toolBarCommand(4), Command::None);
    // Position 12 has a command of its own that does nothing when clicked, whereas the separator
    // has no command at all.
    EXPECT_EQ(MainCommands::toolBarCommand(12), Command::Tables);
}

TEST_F(MainWindow, ToolBarPositionsOneToThreeAreOpenSaveAndPrint)
{
    // An empty path stands for a cancelled file question. It must end Open without a message,
    // which is why just three calls are expected.
    dialogs.answerOpenFile(QString()); // cancelled
    QTest::mouseClick(main->toolBar()->widgetForAction(main->toolBarAction(1)), Qt::LeftButton);
    QTest::mouseClick(main->toolBar()->widgetForAction(main->toolBarAction(2)), Qt::LeftButton);
    QTest::mouseClick(main->toolBar()->widgetForAction(main->toolBarAction(3)), Qt::LeftButton);
    const auto& calls = dialogs.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Kind::OpenFile);
    EXPECT_EQ(calls[1].text, QStringLiteral("No Active Window to Save"));
    EXPECT_EQ(calls[2].text, QStringLiteral("No Active Window to Print"));
}

TEST_F(MainWindow, CounterAtItsLimitRefusesAndOpensNothing)
{
    // Starting at 32766 makes the next window number 32767, the largest value of a signed 16-bit
    // integer, without opening all those before it.
    main->documents().setCounterForTest(DocKind::Loan, 32766);
    press(Qt::Key_F7);
    EXPECT_EQ(activeCaption(), "Loan / Mortgage Analysis 32767");
    EXPECT_EQ(main->documents().counter(DocKind::Loan), 32767);
    // The creation list is as long as the counter although one window was opened, so the rule that
    // window n stands at index n - 1 holds here too.
    EXPECT_EQ(main->documents().createdWindows(DocKind::Loan).size(), 32767u);

    press(Qt::Key_F7);
    // The refusal comes before counting, so the counter stays at its limit however often the key
    // is pressed.
    EXPECT_EQ(main->documents().counter(DocKind::Loan), 32767);
    EXPECT_EQ(subWindows().size(), 1);
    EXPECT_EQ(activeCaption(), "Loan / Mortgage Analysis 32767");
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("No more Loan / Mortgage Analysis windows can be opened. Restart TIMEVAL to open more."));
    EXPECT_EQ(messages[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);

    // Other kinds go on as before.
    press(Qt::Key_F2);
    // The limit applies to each kind by itself.
    EXPECT_EQ(activeCaption(), "Cash Flow Analysis 1");
}

TEST_F(MainWindow, WindowMenuListsTheWindowsAndMarksTheActiveOne)
{
    press(Qt::Key_F2);
    DocumentWindow* first = main->activeDocument();
    press(Qt::Key_F2);
    press(Qt::Key_F8);
    area()->setActiveSubWindow(main->subWindowOf(first));

    // The list of windows is brought up to date when the menu is about to open, so the signal has
    // to come before the actions are read.
    emit main->windowMenu()->aboutToShow();
    QStringList texts;
    QStringList checked;
    for (QAction* action : main->windowMenu()->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (action->isChecked())
            checked << action->text();
    }
    EXPECT_EQ(texts, QStringList({"Cascade", "Tile Horizontally", "Tile Vertically", "Arrange Icons", "&Close", "-",
                                  "Cash Flow Analysis 1", "Cash Flow Analysis 2", "Interest Calculator"}));
    EXPECT_EQ(checked, QStringList({"Cash Flow Analysis 1"}));

    // Five commands and a separator take indexes 0 to 5 and the windows follow from 6, so 8 is the
    // third window, the calculator. Choosing an entry activates its window.
    main->windowMenu()->actions().at(8)->trigger();
    EXPECT_EQ(activeCaption(), "Interest Calculator");

    // Closed windows leave the list.
    closeWindow(first);
    emit main->windowMenu()->aboutToShow();
    texts.clear();
    for (QAction* action : main->windowMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, QStringList({"Cascade", "Tile Horizontally", "Tile Vertically", "Arrange Icons", "&Close", "-",
                                  "Cash Flow Analysis 2", "Interest Calculator"}));
}

TEST_F(MainWindow, TilingPutsWindowsAboveOneAnotherOrSideBySide)
{
    press(Qt::Key_F2);
    press(Qt::Key_F3);
    const QRect client = area()->viewport()->rect();
    // The list is taken once, so windows[0] and windows[1] mean the same two windows throughout,
    // whichever is active.
    QList<QMdiSubWindow*> windows = subWindows();
    ASSERT_EQ(windows.size(), 2);

    // Each window starts at its band, one above the other or side by side, and
    // is never made smaller than the band or than its controls need (the area
    // scrolls to what lies beyond).
    const auto expectWhole = [&](QMdiSubWindow* sub) {
        EXPECT_GE(sub->width(), sub->minimumSizeHint().width());
        EXPECT_GE(sub->height(), sub->minimumSizeHint().height());
    };
    main->commandAction(Command::TileHorizontally)->trigger();
    EXPECT_EQ(windows[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(windows[1]->x(), 0);
    EXPECT_GT(windows[1]->y(), 0);
    // The second window starts at half the height or, where the first needs more than its half,
    // just below it. In an area 600 high, a first window of 472 allows a start as low as 472
    // instead of 300.
    EXPECT_LE(windows[1]->y(), std::max(client.height() / 2, windows[0]->height()));
    // Together with the limit above this rules out any overlap.
    EXPECT_GE(windows[1]->y(), windows[0]->height());
    for (QMdiSubWindow* sub : windows) {
        // The viewport is asked again and not read from `client`, because scroll bars that appear
        // after tiling take some of its room.
        EXPECT_GE(sub->width(), area()->viewport()->width());
        expectWhole(sub);
    }

    main->commandAction(Command::TileVertically)->trigger();
    EXPECT_EQ(windows[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(windows[1]->y(), 0);
    EXPECT_GT(windows[1]->x(), 0);
    EXPECT_LE(windows[1]->x(), std::max(client.width() / 2, windows[0]->width()));
    EXPECT_GE(windows[1]->x(), windows[0]->width());
    for (QMdiSubWindow* sub : windows) {
        EXPECT_GE(sub->height(), area()->viewport()->height());
        expectWhole(sub);
    }

    main->commandAction(Command::Cascade)->trigger();
    // Just the order is checked: each window must lie lower than the one before it, by whatever
    // step the style gives.
    EXPECT_LT(windows[0]->pos().y(), windows[1]->pos().y());

    windows[0]->showMinimized();
    windows[1]->showMinimized();
    main->commandAction(Command::ArrangeIcons)->trigger();
    // Minimised windows stand in a row along the bottom edge from the left, each beginning where
    // the one before it ends.
    EXPECT_EQ(windows[0]->geometry().bottom(), client.bottom());
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->x(), windows[0]->width());
    EXPECT_EQ(windows[1]->geometry().bottom(), client.bottom());
}

TEST_F(MainWindow, ExitEndsAtOnceWithoutAQuestion)
{
    // The window opened here is unchanged, so there is nothing to save and no question may come
    // up.
    press(Qt::Key_F2);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(MainWindow, TheCloseBoxEndsTheProgramToo)
{
    press(Qt::Key_F2);
    main->close();
    // The close box must reach the exit handler exactly once, as the Exit command does.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
} // namespace tv::test
