#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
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

TEST_F(ExportCommands, FileMenuOffersPrintPreviewAndExportAfterPrint)
{
    QMenu* file = main->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    QStringList names;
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
    for (const Case& c : cases) {
        DocumentWindow* window = main->openDocument(c.kind);
        ASSERT_EQ(main->activeDocument(), window);
        EXPECT_EQ(exportAction()->isEnabled(), c.exports) << window->windowTitle().toStdString();
        EXPECT_EQ(previewAction()->isEnabled(), c.previews) << window->windowTitle().toStdString();
    }
    main->openDocument(DocKind::Calculator);
    EXPECT_FALSE(exportAction()->isEnabled());
    for (QMdiSubWindow* sub : subWindows())
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(exportAction()->isEnabled());
    EXPECT_FALSE(previewAction()->isEnabled());
}

TEST_F(ExportCommands, ExportOfTheLoanWindowWritesTheChosenForm)
{
    calculatedLoan();
    QTemporaryDir dir;
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("loan.csv")));
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("loan.pdf")));
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("graph.svg")));
    for (int i = 0; i < 3; ++i)
        exportAction()->trigger();
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.calls()[0].proposedName, QStringLiteral("Loan Mortgage Analysis 1.csv"));
    EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("CSV table (*.csv)|*.csv|PNG picture (*.png)|*.png|"
                                                        "SVG drawing (*.svg)|*.svg|PDF report (*.pdf)|*.pdf"));
    const QByteArray csv = bytesIfAny(dir.filePath(QStringLiteral("loan.csv")));
    EXPECT_TRUE(csv.startsWith("t,U(t),A(t),E(t),I(t),C(t),Q(t),S(t),f(t),F(t),H(t)\r\n1,92115.12,8884.88,"));
    const auto records = readCsv(csv.toStdString());
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 13u);
    const QByteArray pdf = bytesIfAny(dir.filePath(QStringLiteral("loan.pdf")));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("8884.88")));
    EXPECT_TRUE(
        bytesIfAny(dir.filePath(QStringLiteral("graph.svg"))).contains("Plot of Unpaid Balance and Cumulative Equity"));

    // Print prints the report; the preview shows it.
    dialogs.clearCalls();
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
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("t\tU(t)\tA(t)\tE(t)\tI(t)\tC(t)\tQ(t)\tS(t)\tf(t)\tF(t)\tH(t)"));
    EXPECT_TRUE(lines[12].startsWith(QStringLiteral("12\t0.00\t8884.88\t")));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(exits, 0);
}

} // namespace
} // namespace tv::test
