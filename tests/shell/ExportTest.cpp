/*
 * Drives Print, Print Preview and Export from the main window and compares what comes out with the
 * last computation in the document. Windows are filled by setting their boxes and clicking their
 * buttons. Dialog answers are queued before a command is triggered; the recorded calls, print
 * jobs, written files and clipboard are read back afterwards. Other tests check the File menu's
 * order, when the commands are enabled, and copying from a grid.
 */
#include <functional>
#include <tuple>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ShellTestSupport.h"
#include "platform/FlexGrid.h"
#include "support/CsvReader.h"
#include "support/FileHelpers.h"
#include "support/PdfTools.h"
#include "support/RecordingPrintJob.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

class ExportCommands : public MainWindow {
protected:
    QAction* exportAction() const { return main->commandAction(Command::Export); }
    QAction* previewAction() const { return main->commandAction(Command::PrintPreview); }

    // Gives a loan whose figures can be checked by hand. At 12 percent a year, the first month's
    // interest on 100000 is 1000. A payment of 8884.88 therefore repays 7884.88 and leaves
    // 92115.12. One year makes 12 payments.
    DocumentWindow* calculatedLoan()
    {
        DocumentWindow* loan = main->openDocument(DocKind::Loan);
        find<QLineEdit>(loan, "txtLoan")->setText(QStringLiteral("100000"));
        find<QLineEdit>(loan, "txtInterest")->setText(QStringLiteral("12"));
        find<QLineEdit>(loan, "txtYears")->setText(QStringLiteral("1"));
        click(loan, "butCalculate");
        return loan;
    }
};

// Every window with a report: after a computation, new inputs typed but not
// computed. Print, Print Preview and Export give the same pages, and none
// holds what was typed since.
TEST_F(ExportCommands, PrintPreviewAndExportOfEveryKindGiveTheLastComputation)
{
    struct Case {
        DocKind kind;
        std::function<void(DocumentWindow*)> computeThenType;
        QString typedOnly; // printed by no road
    };
    // The text is set directly, without key presses or Enter, so a typed value stays in its box
    // until a button takes it.
    const auto type = [](DocumentWindow* w, const char* box, const char* text) {
        find<QLineEdit>(w, box)->setText(QString::fromLatin1(text));
    };
    // Each row computes first and types afterwards, and typedOnly is chosen so that it can come
    // only from the later typing. The replacement row computes nothing: it types a value into an
    // untouched window, which must still print a page.
    const Case cases[] = {
        {DocKind::CashFlow,
         [&](DocumentWindow* w) {
             for (const char* amount : {"-1000", "300", "400"}) {
                 type(w, "txtCashFlow", amount);
                 click(w, "butAdd");
             }
             // The amounts were added with butAdd, but this rate is only typed, so 77% must not
             // reach the report.
             type(w, "txtInterest", "77");
         },
         QStringLiteral("77%")},
        {DocKind::Depreciation,
         [&](DocumentWindow* w) {
             find<QRadioButton>(w, "rdoSL")->click();
             type(w, "txtInitialCost", "10000");
             type(w, "txtSalvageValue", "1000");
             type(w, "txtPeriods", "5");
             click(w, "butCalculate");
             // The method and the cost both change after the calculation, and the report must keep
             // to the 10000 that was calculated.
             find<QRadioButton>(w, "rdoDDB")->click();
             type(w, "txtInitialCost", "25000");
         },
         QStringLiteral("25000")},
        {DocKind::Evaluation,
         [&](DocumentWindow* w) {
             type(w, "txtMARR", "10");
             type(w, "txtName", "A");
             type(w, "txtInitial", "-1000");
             type(w, "txtAnnual", "300");
             type(w, "txtSalvage", "0");
             type(w, "txtLife", "5");
             click(w, "butSetCashFlow");
             click(w, "butAdd");
             click(w, "butEval");
             type(w, "txtMARR", "77");
         },
         QStringLiteral("77 %")},
        {DocKind::BenefitCost,
         [&](DocumentWindow* w) {
             type(w, "txtName", "A");
             type(w, "txtBenefits", "150");
             type(w, "txtCosts", "100");
             click(w, "butAdd");
             click(w, "butResults");
             // This alternative is fully added, not just typed, but only after butResults. The
             // report must still show the earlier results without it.
             type(w, "txtName", "Zeta");
             type(w, "txtBenefits", "777");
             type(w, "txtCosts", "100");
             click(w, "butAdd");
         },
         QStringLiteral("Zeta")},
        {DocKind::Loan,
         [&](DocumentWindow* w) {
             type(w, "txtLoan", "100000");
             type(w, "txtInterest", "12");
             type(w, "txtYears", "1");
             click(w, "butCalculate");
             type(w, "txtLoan", "777777");
         },
         QStringLiteral("777777")},
        {DocKind::Replacement, [&](DocumentWindow* w) { type(w, "txtMV", "4242"); }, QStringLiteral("4242")},
    };
    using Page = std::vector<std::tuple<int, int, int, QString>>;
    // Reduces a job to page, position and text, in the order drawn. Two reports are equal only if
    // every text also stands in the same place.
    const auto pageOf = [](const RecordingPrintJob& job) {
        Page page;
        for (const auto& t : job.texts())
            page.emplace_back(t.page, t.x, t.y, t.text);
        return page;
    };
    for (const Case& c : cases) {
        DocumentWindow* window = main->openDocument(c.kind);
        // Adds the window's caption to each failure in this pass, which tells the kinds apart.
        SCOPED_TRACE(window->caption().toStdString());
        c.computeThenType(window);
        // Jobs from earlier windows stay in the list. Counting them first puts this window's print
        // at index before and its preview at before + 1.
        const std::size_t before = dialogs.printJobs().size();
        dialogs.answerPrinter(true);
        main->commandAction(Command::Print)->trigger();
        previewAction()->trigger();
        RecordingPrintJob exported;
        // Takes the report straight from the window's export source, so that its texts can be
        // compared without reading them back from a written file.
        ASSERT_TRUE(window->exportSourcesWithFooter().report(exported));
        ASSERT_EQ(dialogs.printJobs().size(), before + 2);
        const Page printed = pageOf(*dialogs.printJobs()[before]);
        // Three empty reports would agree with each other and contain nothing forbidden, so an
        // empty page ends the test.
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(pageOf(*dialogs.printJobs()[before + 1]), printed);
        EXPECT_EQ(pageOf(exported), printed);
        for (const auto& text : printed)
            EXPECT_FALSE(std::get<3>(text).contains(c.typedOnly)) << std::get<3>(text).toStdString();
    }
}

TEST_F(ExportCommands, FileMenuOffersPrintPreviewAndExportAfterPrint)
{
    QMenu* file = main->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    QStringList names;
    // Separators are left out, and the names are compared as an ordered list, so moving an entry
    // fails the test as surely as removing it.
    for (QAction* action : file->actions())
        if (!action->isSeparator())
            names << action->objectName();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("miOpen"), QStringLiteral("miSave"), QStringLiteral("miSaveAs"),
                           QStringLiteral("miPrint"), QStringLiteral("miPrintPreview"), QStringLiteral("miExport"),
                           QStringLiteral("miRecentFiles"), QStringLiteral("miExit")}));
    EXPECT_EQ(previewAction()->text(), QStringLiteral("Print Pre&view"));
    EXPECT_EQ(exportAction()->text(), QStringLiteral("&Export..."));
}

TEST_F(ExportCommands, EnabledForTheActiveWindowThatHasSomethingToGive)
{
    // No document is open yet, so neither command has anything to work on.
    EXPECT_FALSE(exportAction()->isEnabled());
    EXPECT_FALSE(previewAction()->isEnabled());
    struct Case {
        DocKind kind;
        bool exports;
        bool previews;
    };
    const Case cases[] = {
        {DocKind::Calculator, false, false}, {DocKind::CashFlow, true, true},   {DocKind::Depreciation, true, true},
        {DocKind::Replacement, true, true},  {DocKind::Evaluation, true, true}, {DocKind::BenefitCost, true, true},
        {DocKind::Loan, true, true},
    };
    // Earlier windows stay open through the loop, so the state must follow the active window and
    // not just any open one.
    for (const Case& c : cases) {
        DocumentWindow* window = main->openDocument(c.kind);
        ASSERT_EQ(main->activeDocument(), window);
        EXPECT_EQ(exportAction()->isEnabled(), c.exports) << window->windowTitle().toStdString();
        EXPECT_EQ(previewAction()->isEnabled(), c.previews) << window->windowTitle().toStdString();
    }
    // The other windows could still be exported, but a calculator in front must switch the command
    // off again.
    main->openDocument(DocKind::Calculator);
    EXPECT_FALSE(exportAction()->isEnabled());
    for (QMdiSubWindow* sub : subWindows())
        sub->close();
    // Closed windows may be waiting for deferred deletion. Flushing it lets the commands be
    // checked with no documents left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(exportAction()->isEnabled());
    EXPECT_FALSE(previewAction()->isEnabled());
}

TEST_F(ExportCommands, ExportOfTheLoanWindowWritesTheChosenForm)
{
    calculatedLoan();
    QTemporaryDir dir;
    // Three answers for three triggers, used in order. The ending of the chosen name decides the
    // form that is written.
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("loan.csv")));
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("loan.pdf")));
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("graph.svg")));
    for (int i = 0; i < 3; ++i)
        exportAction()->trigger();
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::SaveFile);
    // The window's title has a slash, which cannot stand in a file name. "Loan / Mortgage Analysis
    // 1" becomes "Loan Mortgage Analysis 1".
    EXPECT_EQ(dialogs.calls()[0].proposedName, QStringLiteral("Loan Mortgage Analysis 1.csv"));
    EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("CSV table (*.csv)|*.csv|PNG picture (*.png)|*.png|"
                                                        "SVG drawing (*.svg)|*.svg|PDF report (*.pdf)|*.pdf"));
    const QByteArray csv = bytesIfAny(dir.filePath(QStringLiteral("loan.csv")));
    // The loan's inputs, a blank line, then the schedule.
    EXPECT_TRUE(csv.startsWith("Loan Amount,100000\r\nAnnual Nominal Interest Rate (%),12\r\nLength (years),1\r\n\r\n"
                               "t,U(t),A(t),E(t),I(t),C(t),Q(t),S(t),f(t),F(t),H(t)\r\n1,92115.12,8884.88,"));
    const auto records = readCsv(csv.toStdString());
    ASSERT_TRUE(records);
    // Three inputs and the blank line make 4 records. The header and 12 months make 13, so 17 in
    // all.
    EXPECT_EQ(records->size(), 4u + 13u);
    const QByteArray pdf = bytesIfAny(dir.filePath(QStringLiteral("loan.pdf")));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("8884.88")));
    EXPECT_TRUE(
        bytesIfAny(dir.filePath(QStringLiteral("graph.svg"))).contains("Plot of Unpaid Balance and Cumulative Equity"));

    // Print prints the report; the preview shows it.
    dialogs.clearCalls();
    // Only Print needs a printer answer. The preview below is triggered without one and is
    // recorded as a call of its own kind.
    dialogs.answerPrinter(true);
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Printer);
    previewAction()->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].kind, Kind::Preview);
    EXPECT_EQ(dialogs.lastPrintJob()->texts().front().text, QStringLiteral("Created with TIMEVAL"));
}

TEST_F(ExportCommands, CtrlCInAGridOfAWindowCopiesTheSelection)
{
    DocumentWindow* loan = calculatedLoan();
    auto* grid = loan->findChild<FlexGrid*>(QStringLiteral("theGrid"));
    // The grid must have the focus, since Ctrl+A and Ctrl+C act on its cells.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    // Rows are separated by CRLF, and skipping empty parts drops the piece after a final line end.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header row is copied along with the 12 months.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("t\tU(t)\tA(t)\tE(t)\tI(t)\tC(t)\tQ(t)\tS(t)\tf(t)\tF(t)\tH(t)"));
    // The last payment brings the unpaid balance down to 0.00.
    EXPECT_TRUE(lines[12].startsWith(QStringLiteral("12\t0.00\t8884.88\t")));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(exits, 0);
}

} // namespace
} // namespace tv::test
