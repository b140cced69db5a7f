/*
 * Checks the help manual both through the main window, with F1 and the Help menu, and through the
 * viewer and its pages alone. The page sources are read from the program's resources, and two
 * regular expressions pick out their links and anchors so that links can be followed without a
 * browser. Expected pages come from the registry of kinds, so a new kind needs a help page that is
 * built in, is linked from the contents and names its window. The viewer tests build a frmHelp
 * directly and need no main window.
 */
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "shell/DocumentKinds.h"
#include "shell/ManualPages.h"
#include "shell/frmHelp.h"

namespace tv::test {

namespace {

// Takes a bare page name without a "#" part. A page that is missing gives an empty string just as
// an empty page does, and the callers treat both as a failure.
QString pageSource(const QString& page)
{
    QFile file(QStringLiteral(":/manual/") + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The places a page can be entered at: its <a name> and id attributes.
QSet<QString> anchorsOf(const QString& html)
{
    QSet<QString> anchors;
    // The raw string needs the "re" delimiter because the pattern itself contains a parenthesis
    // followed by a quote, which would end a plain one. Only values in double quotes are matched:
    // name="x" gives x.
    static const QRegularExpression anchor(QStringLiteral(R"re((?:name|id)\s*=\s*"([^"]+)")re"));
    for (const QRegularExpressionMatch& match : anchor.globalMatch(html))
        anchors.insert(match.captured(1));
    return anchors;
}

// Returns the links as written, in page order, with duplicates and any "#" part kept; callers
// split them.
QStringList linksOf(const QString& html)
{
    QStringList links;
    static const QRegularExpression href(QStringLiteral(R"re(href\s*=\s*"([^"]+)")re"));
    for (const QRegularExpressionMatch& match : href.globalMatch(html))
        links << match.captured(1);
    return links;
}

} // namespace

// The viewer stays open from kind to kind, so each F1 must turn it to another page. The name
// looked for on the page is the tool bar tip up to its first parenthesis: a tip "X (Y)" is
// searched for as "X", in either case.
TEST_F(MainWindow, F1OpensTheManualAtTheActiveWindowsPage)
{
    for (const DocKindInfo& info : documentKinds()) {
        SCOPED_TRACE(info.menuObjectName);
        ASSERT_NE(main->openDocument(info.kind), nullptr);
        press(Qt::Key_F1);
        frmHelp* help = main->helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->currentPage(), QString::fromLatin1(info.helpPage));
        // The page is the kind's own: it names the window it is about.
        EXPECT_TRUE(help->browser()->toPlainText().contains(
            QString::fromLatin1(info.toolBarTip).section('(', 0, 0).trimmed(), Qt::CaseInsensitive));
        // The viewer may have taken the activation, and the next F1 must reach the main window.
        // Activation arrives through the event loop, hence the wait.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    // One viewer for every F1.
    EXPECT_EQ(main->findChildren<frmHelp*>().size(), 1);
}

TEST_F(MainWindow, F1WithNoWindowAndHelpContentsOpenTheContents)
{
    press(Qt::Key_F1);
    ASSERT_NE(main->helpWindow(), nullptr);
    EXPECT_EQ(main->helpWindow()->currentPage(), kManualContents);

    // With a cash flow window active F1 would open that kind's page; the Contents command must
    // ignore the active window.
    press(Qt::Key_F2);
    main->commandAction(Command::HelpContents)->trigger();
    EXPECT_EQ(main->helpWindow()->currentPage(), kManualContents);
    EXPECT_EQ(main->commandAction(Command::HelpContents)->text(), QStringLiteral("&Contents"));
    EXPECT_EQ(main->commandAction(Command::HelpWindow)->shortcut(), QKeySequence(Qt::Key_F1));

    // Object names are compared in menu order with the separators left out, so moving, adding or
    // renaming an entry fails here.
    QStringList items;
    for (QAction* action : main->findChild<QMenu*>(QStringLiteral("mnuHelp"))->actions()) {
        if (!action->isSeparator())
            items << action->objectName();
    }
    EXPECT_EQ(items, QStringList({"miHelpContents", "miHelpWindow", "miAbout"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(Manual, EveryPageIsInTheProgramAndReachedFromTheContents)
{
    // The built-in list must equal the folder's list, which is sorted by name, so both a page left
    // out of the resources and a different order fail.
    const QStringList shipped = manualPages();
    const QStringList sources = QDir(QStringLiteral(TIMEVAL_RESOURCE_DIR "/manual"))
                                    .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    EXPECT_EQ(shipped, sources);
    ASSERT_TRUE(shipped.contains(kManualContents));
    for (const DocKindInfo& info : documentKinds())
        EXPECT_TRUE(shipped.contains(QString::fromLatin1(info.helpPage))) << info.helpPage;

    QSet<QString> linkedFromContents;
    // Only the page part counts: "loan.html#x" is kept as "loan.html". A link within the contents,
    // "#x", leaves an empty string, which matches no page.
    for (const QString& link : linksOf(pageSource(kManualContents)))
        linkedFromContents.insert(link.section('#', 0, 0));
    for (const QString& page : shipped) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_FALSE(manualPageTitle(page).isEmpty());
        if (page != kManualContents) {
            EXPECT_TRUE(linkedFromContents.contains(page));
        }
    }
}

TEST(Manual, EveryLinkReachesAPageAndAPlaceOnIt)
{
    // Counted so that the test cannot pass by finding no links at all, for example after a change
    // to the pattern.
    int links = 0;
    for (const QString& page : manualPages()) {
        const QString html = pageSource(page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        for (const QString& link : linksOf(html)) {
            SCOPED_TRACE((page + QStringLiteral(" -> ") + link).toStdString());
            // A colon would mean a scheme, and so a target outside the manual.
            ASSERT_FALSE(link.contains(QLatin1Char(':'))) << "links stay inside the manual";
            // A link such as "#x" has no page part and points into the page it stands on. The
            // anchor is everything after the first "#", and without one it is enough that the page
            // exists.
            const QString target = link.section('#', 0, 0).isEmpty() ? page : link.section('#', 0, 0);
            const QString anchor = link.section('#', 1);
            const QString targetHtml = pageSource(target);
            ASSERT_FALSE(targetHtml.isEmpty());
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(anchorsOf(targetHtml).contains(anchor));
            }
            ++links;
        }
    }
    EXPECT_GT(links, 20);
}

TEST(Manual, SearchFindsAWordOnThePageAndListsTheOtherPagesThatHoldIt)
{
    frmHelp help;
    help.showPage(kManualContents);
    // A word of the file formats page that the contents do not hold.
    EXPECT_FALSE(help.search(QStringLiteral("[Challenger]")));
    // The search returns false because the page shown lacks the word, yet it still lists the one
    // page that has it.
    ASSERT_EQ(help.results()->count(), 1);
    EXPECT_EQ(help.results()->item(0)->text(), manualPageTitle(QStringLiteral("files.html")));
    // Emitting the signal stands in for a mouse click on the entry. That opens the page and
    // selects the word there.
    help.results()->itemClicked(help.results()->item(0));
    EXPECT_EQ(help.currentPage(), QStringLiteral("files.html"));
    EXPECT_EQ(help.browser()->textCursor().selectedText(), QStringLiteral("[Challenger]"));

    // A word on many pages is found on the page shown, and again further on.
    help.showPage(QStringLiteral("replacement.html"));
    EXPECT_TRUE(help.search(QStringLiteral("EUAC")));
    EXPECT_GE(help.results()->count(), 2);
    const int first = help.browser()->textCursor().position();
    // The same word again must move on from the present selection, so the cursor ends elsewhere.
    EXPECT_TRUE(help.search(QStringLiteral("EUAC")));
    EXPECT_NE(help.browser()->textCursor().position(), first);

    EXPECT_FALSE(help.search(QStringLiteral("no such words here")));
    // A search that finds nothing must also clear the earlier results.
    EXPECT_EQ(help.results()->count(), 0);
}

TEST(Manual, BackForwardAndContentsTurnThePages)
{
    frmHelp help;
    help.showPage(kManualContents);
    // Two pages make a history with the second as current, so only Back is enabled. Back returns
    // to the contents and enables Forward, which leads to the loan page again.
    help.showPage(QStringLiteral("loan.html"));
    auto* back = help.findChild<QToolButton*>(QStringLiteral("butBack"));
    auto* forward = help.findChild<QToolButton*>(QStringLiteral("butForward"));
    auto* contents = help.findChild<QToolButton*>(QStringLiteral("butContents"));
    ASSERT_TRUE(back && forward && contents);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    back->click();
    EXPECT_EQ(help.currentPage(), kManualContents);
    EXPECT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(help.currentPage(), QStringLiteral("loan.html"));
    contents->click();
    EXPECT_EQ(help.currentPage(), kManualContents);
    EXPECT_TRUE(help.windowTitle().startsWith(frmHelp::kCaption));
}

} // namespace tv::test
