/*
 * Drives the loan window through its named boxes and button, then checks what comes out of it:
 * summary labels, printed and previewed report, PDF, CSV, and the graph as PNG and SVG. The
 * fixture types three inputs and clicks Calculate; the tests then take the export sources from the
 * window, or call its print command. One ScriptedDialogs stands in for dialogs, printer and
 * progress, so an answer or a cancel point must be set before the call that uses it, and its
 * records are read afterwards. The grid's cells are the reference for the amounts in the report
 * and the CSV.
 */
#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "loan/frmLoanMortgage.h"
#include "platform/ExportCommands.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/ReportExport.h"
#include "platform/ReportTable.h"
#include "platform/Surface.h"
#include "platform/SurfaceExport.h"
#include "platform/Units.h"
#include "support/CsvReader.h"
#include "support/FileHelpers.h"
#include "support/PdfTools.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::RecordingPrintJob;
using test::ScriptedDialogs;

// GoogleTest builds a new fixture object for each test, so inputs, rows and recorded calls do not
// carry over from one test to the next.
class LoanExport : public ::testing::Test {
protected:
    LoanExport() : window(dialogs) { }

    QLineEdit* box(const char* name) { return test::find<QLineEdit>(&window, name); }
    QLabel* label(const char* name) { return test::find<QLabel>(&window, name); }
    FlexGrid* grid() { return test::find<FlexGrid>(&window, "theGrid"); }

    // Puts the inputs in as text, so they pass through the window's own reading of its boxes; a
    // test can therefore hand in "abc" to see it refused.
    void calculate(const QString& loan, const QString& rate, const QString& years)
    {
        // The list's type is deduced from the first element, which is why that one alone spells
        // out std::pair; the other two braces are converted to it.
        for (const auto& [name, text] : {std::pair{"txtLoan", loan}, {"txtInterest", rate}, {"txtYears", years}})
            test::replace(&window, name, text);
        test::click(&window, "butCalculate");
    }

    // Declared before the window, which takes it in its constructor: members are built in this
    // order and destroyed in reverse, so the dialogs outlive the window that uses them.
    ScriptedDialogs dialogs;
    frmLoanMortgage window;
};

TEST_F(LoanExport, SummaryBesideTheInputsAfterCalculate)
{
    const std::pair<const char*, const char*> captions[] = {
        {"lblPayment", "Monthly Payment:"}, {"lblTotalInterest", "Total Interest:"}, {"lblTotalPaid", "Total Paid:"}};
    for (const auto& [name, caption] : captions) {
        ASSERT_NE(label(name), nullptr) << name;
        EXPECT_EQ(label(name)->text(), QString::fromLatin1(caption));
    }
    // Before the first Calculate the amounts are blank, not zero.
    for (const char* name : {"lblPaymentValue", "lblTotalInterestValue", "lblTotalPaidValue"}) {
        ASSERT_NE(label(name), nullptr) << name;
        EXPECT_TRUE(label(name)->text().isEmpty()) << name;
    }
    // The value label has no name of its own, so its amount is what is read;
    // what the amount is comes as its description.
    EXPECT_TRUE(label("lblPaymentValue")->accessibleName().isEmpty());
    EXPECT_EQ(label("lblPaymentValue")->accessibleDescription(), QStringLiteral("Monthly Payment"));

    // 100000 at 1 % a month over 12 months: A = 100000 * 0.01 / (1 - 1.01^-12).
    calculate("100000", "12", "1");
    EXPECT_EQ(label("lblPaymentValue")->text(), QStringLiteral("8884.88"));
    // Grid row 0 holds the headings, so row 1 is month 1 and row 12 the last month. Column 2 is
    // A(t), column 5 the total paid C(t) and column 6 the cumulative interest Q(t).
    EXPECT_EQ(label("lblPaymentValue")->text(), grid()->cellText(1, 2));
    EXPECT_EQ(label("lblTotalPaidValue")->text(), grid()->cellText(12, 5));
    EXPECT_EQ(label("lblTotalInterestValue")->text(), grid()->cellText(12, 6));
    EXPECT_EQ(label("lblTotalPaidValue")->text(), QStringLiteral("106618.55"));
    // The two totals differ by the loan itself: 106618.55 - 100000 = 6618.55.
    EXPECT_EQ(label("lblTotalInterestValue")->text(), QStringLiteral("6618.55"));

    // Refused inputs keep the summary of the rows shown.
    calculate("abc", "12", "1");
    EXPECT_EQ(label("lblPaymentValue")->text(), QStringLiteral("8884.88"));
    // A loan of no months has no figures.
    dialogs.clearCalls();
    // Unlike "abc", a length of 0 is accepted and gives a schedule without rows, so the earlier
    // figures must go instead of staying.
    calculate("100000", "12", "0");
    EXPECT_TRUE(label("lblPaymentValue")->text().isEmpty());
    EXPECT_TRUE(label("lblTotalPaidValue")->text().isEmpty());

    // The window is shown before positions are compared, so that its layout has been applied. The
    // captions must stand to the right of the button, in the order payment, interest, total paid,
    // with the payment's amount to the right of its caption.
    window.show();
    EXPECT_GT(label("lblPayment")->x(), window.findChild<QPushButton*>("butCalculate")->geometry().right());
    EXPECT_LT(label("lblPayment")->x(), label("lblPaymentValue")->x());
    EXPECT_LT(label("lblPayment")->y(), label("lblTotalInterest")->y());
    EXPECT_LT(label("lblTotalInterest")->y(), label("lblTotalPaid")->y());
}

// The refused printer comes first, while no print job exists yet: a null lastPrintJob() then
// proves that the cancel created none.
TEST_F(LoanExport, PrintPrintsTheReportAndACancelledPrinterNothing)
{
    calculate("100000", "12", "1");
    dialogs.answerPrinter(false);
    window.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.lastPrintJob(), nullptr);
    dialogs.answerPrinter(true);
    window.miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_NE(dialogs.lastPrintJob(), nullptr);
    EXPECT_TRUE(dialogs.lastPrintJob()->ended());
    ASSERT_FALSE(dialogs.lastPrintJob()->texts().empty());
    // Text 0 is the "Created with TIMEVAL" line, so the title is at index 1.
    EXPECT_EQ(dialogs.lastPrintJob()->texts()[1].text, QStringLiteral("Loan / Mortgage"));
}

TEST_F(LoanExport, ReportOfTheTwelveMonthLoanIsRecorded)
{
    calculate("100000", "12", "1");
    // Typing after Calculate does not change what the report says.
    box("txtLoan")->setText(QStringLiteral("5"));
    previewReport(dialogs, window.exportSources());
    // A count of one also shows that Calculate itself opened no dialog.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::Preview);
    const RecordingPrintJob& job = *dialogs.lastPrintJob();
    EXPECT_TRUE(job.ended());
    EXPECT_EQ(job.pages(), 1);
    const auto texts = job.texts();
    // kValueColumn counts from 1 and x from 0, hence the subtraction before scaling by the
    // character width.
    const int valueX = (ReportWriter::kValueColumn - 1) * RecordingPrintJob::kCharWidth;
    struct Expected {
        const char* text;
        int x;
        int y;
    };
    const int lh = RecordingPrintJob::kLineHeight;
    const Expected head[] = {
        {"Created with TIMEVAL", 0, 0},
        {"Loan / Mortgage", 0, lh},
        {"Loan Amount:", 0, 3 * lh},
        {"100000", valueX, 3 * lh},
        {"Annual Nominal Interest Rate:", 0, 4 * lh},
        {"12 %", valueX, 4 * lh},
        {"Length:", 0, 5 * lh},
        {"1 years", valueX, 5 * lh},
        {"Monthly Payment:", 0, 7 * lh},
        {"8884.88", valueX, 7 * lh},
        {"Total Interest:", 0, 8 * lh},
        {"6618.55", valueX, 8 * lh},
        {"Total Paid:", 0, 9 * lh},
        {"106618.55", valueX, 9 * lh},
        {"Amortization Schedule", 0, 11 * lh},
        {"t", RecordingPrintJob::kCharWidth, 12 * lh},
        {"U(t)", -1, 12 * lh},
    };
    ASSERT_GE(texts.size(), std::size(head));
    for (std::size_t i = 0; i < std::size(head); ++i) {
        EXPECT_EQ(texts[i].text, QString::fromLatin1(head[i].text)) << i;
        // An x of -1 marks a text whose horizontal place is left unchecked; its line still is
        // checked.
        if (head[i].x >= 0) {
            EXPECT_EQ(texts[i].x, head[i].x) << head[i].text;
        }
        EXPECT_EQ(texts[i].y, head[i].y) << head[i].text;
    }
    // Then every row, each cell as the grid shows it, in order.
    QStringList cells;
    // The list above ends with the headings t and U(t); the other nine of the eleven, A(t) to
    // H(t), are skipped here. With 17 entries in the list the cells start at text 26, and 12 rows
    // of 11 columns make 132 of them.
    for (std::size_t i = std::size(head) + 9; i < texts.size(); ++i)
        cells << texts[i].text;
    QStringList expected;
    for (int row = 1; row <= 12; ++row)
        for (int column = 0; column < 11; ++column)
            expected << grid()->cellText(row, column);
    EXPECT_EQ(cells, expected);
}

TEST_F(LoanExport, ThirtyYearLoanGoesOverSeveralPagesWithHeadingsOnEach)
{
    calculate("250000", "6", "30");
    // 30 years are 360 months, plus the heading row.
    ASSERT_EQ(grid()->rows(), 361);
    previewReport(dialogs, window.exportSources());
    const RecordingPrintJob& job = *dialogs.lastPrintJob();
    EXPECT_GT(job.pages(), 5);
    // Pages count from 0 in the recorded texts, so they index this vector directly.
    std::vector<int> headingsOnPage(static_cast<std::size_t>(job.pages()), 0);
    int lastRowSeen = 0;
    for (const auto& t : job.texts()) {
        if (t.text == QStringLiteral("t"))
            ++headingsOnPage[static_cast<std::size_t>(t.page)];
        if (t.text == QStringLiteral("360"))
            ++lastRowSeen;
    }
    // Starts at the second page, since the later pages are the ones that have to repeat the
    // headings. At least one is asked for, not exactly one, which leaves room for a page that
    // carries them more than once.
    for (int page = 1; page < job.pages(); ++page)
        EXPECT_GE(headingsOnPage[static_cast<std::size_t>(page)], 1) << page;
    EXPECT_GE(lastRowSeen, 1);
}

TEST_F(LoanExport, PdfOfTheThirtyYearLoan)
{
    calculate("250000", "6", "30");
    // The locale is fixed to the United States so that the paper, and with it the page count
    // below, does not depend on the machine's settings.
    const QByteArray pdf = reportPdf(window.exportSources().report, QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // For looking at the result by eye: when the variable is set, its value is the path the PDF is
    // written to. The expectations do not depend on it.
    if (qEnvironmentVariableIsSet("TIMEVAL_KEEP_PDF")) {
        QFile keep(qEnvironmentVariable("TIMEVAL_KEEP_PDF"));
        if (keep.open(QIODevice::WriteOnly))
            keep.write(pdf);
    }
    const int pages = test::pdfPages(pdf);
    const QString text = test::pdfText(pdf);
    // The extracted text separates pages by form feeds; skipping empty parts drops the piece after
    // a closing one, so that the parts can be counted against the pages.
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Letter paper takes the eleven columns side by side and some sixty rows
    // a page: 360 rows and the heading lines make six pages.
    EXPECT_FALSE(text.contains(QStringLiteral("(part 1 of")));
    EXPECT_EQ(pages, 6);
    EXPECT_EQ(pageTexts.size(), pages);
    // The totals come from the payment in full, not from the rounded one shown: 360 x 1498.88
    // would be 539596.80, not 539595.47. The interest is that total less the 250000 lent.
    for (const char* heading : {"Created with TIMEVAL", "Loan Amount:", "250000", "Monthly Payment:", "1498.88",
                                "Total Interest:", "289595.47", "Total Paid:", "539595.47", "Amortization Schedule"})
        EXPECT_TRUE(text.contains(QLatin1String(heading))) << heading;
    for (int page = 1; page < pages; ++page)
        EXPECT_TRUE(pageTexts[page].contains(QStringLiteral("U(t)")) ||
                    pageTexts[page].contains(QStringLiteral("f(t)")))
            << "page " << page + 1;
    // The last row, in the part that holds its balance and in the one with its percentages.
    const QRegularExpression lastBalance(QStringLiteral("\\b360\\s+0\\.00\\s+1498\\.88"));
    // Matches month, balance and payment next to each other in one row, whatever spacing the text
    // extraction puts between them.
    EXPECT_TRUE(text.contains(lastBalance)) << text.right(2000).toStdString();
    EXPECT_TRUE(text.contains(grid()->cellText(360, 10)));
}

// The longest loan's report is about a thousand pages: a Cancel while its rows
// are written or while its pages are printed leaves no file and no temporary
// one, and an earlier file of that name as it was.
TEST_F(LoanExport, CancelledPdfOfTheLongestLoanWritesNothing)
{
    // 2730.58333333333 x 12 comes to 32767 months, the longest schedule there is; the heading
    // makes it 32768 rows.
    calculate("250000", "6", "2730.58333333333");
    ASSERT_EQ(grid()->rows(), 32768);
    // The cancel comes at the first progress report, soon after it, and far into the work; the
    // earlier file is absent once, to see that none is created, and present twice, to see that it
    // survives.
    const struct {
        int cancelAt;
        bool earlierFile;
    } cases[] = {{1, false}, {3, true}, {600, true}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("loan.pdf"));
        const QByteArray earlier("%PDF-1.4 an earlier report\r\n");
        if (c.earlierFile)
            test::writeBytes(path, earlier);
        dialogs.answerSaveFile(path);
        dialogs.cancelProgressAt(c.cancelAt);
        exportDocument(dialogs, window.exportSourcesWithFooter(), QStringLiteral("Loan"));

        ASSERT_FALSE(dialogs.progresses().empty());
        const auto& progress = *dialogs.progresses().back();
        EXPECT_EQ(progress.label, QStringLiteral("Making the PDF report..."));
        EXPECT_TRUE(progress.cancelled);
        // As many reports as the cancel point says: the work stops at the cancel and does not
        // report again.
        EXPECT_EQ(progress.done.size(), static_cast<std::size_t>(c.cancelAt));
        // The streamed text is evaluated only if the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        EXPECT_EQ(test::bytesIfAny(path), c.earlierFile ? earlier : QByteArray());
        // Hidden and system files are listed too, so a temporary file left under a dotted name
        // would show up.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(left, c.earlierFile ? QStringList{QStringLiteral("loan.pdf")} : QStringList{}) << c.cancelAt;
        // Guards against passing for the wrong reason: the save dialog was really asked and the
        // cancel point really reached.
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

// Print Preview and Print of the longest loan, cancelled: nothing reaches the
// preview or the printer, and nothing is said.
TEST_F(LoanExport, CancelledPreviewAndPrintOfTheLongestLoanShowAndPrintNothing)
{
    calculate("250000", "6", "2730.58333333333");
    dialogs.cancelProgressAt(2);
    previewReport(dialogs, window.exportSourcesWithFooter());
    ASSERT_NE(dialogs.lastPrintJob(), nullptr);
    // A job exists, but it has no drawing operations and was not ended, so a cancel during
    // preparation hands over no partial report.
    EXPECT_TRUE(dialogs.lastPrintJob()->ops().empty());
    EXPECT_FALSE(dialogs.lastPrintJob()->ended());
    EXPECT_EQ(dialogs.progresses().back()->label, QStringLiteral("Preparing the pages..."));

    dialogs.answerPrinter(true);
    dialogs.cancelProgressAt(2);
    window.miPrint();
    EXPECT_TRUE(dialogs.lastPrintJob()->ops().empty());
    EXPECT_FALSE(dialogs.lastPrintJob()->ended());
    // The label differs from the preview's, which shows that this progress belongs to the print
    // command.
    EXPECT_EQ(dialogs.progresses().back()->label, QStringLiteral("Printing the report..."));
    EXPECT_TRUE(dialogs.progresses().back()->cancelled);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Not cancelled, the progress goes forward from the rows to the last page.
TEST_F(LoanExport, PdfProgressGoesForwardToTheLastPage)
{
    calculate("250000", "6", "30");
    QTemporaryDir dir;
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("loan.pdf")));
    exportDocument(dialogs, window.exportSourcesWithFooter(), QStringLiteral("Loan"));
    ASSERT_TRUE(test::bytesIfAny(dir.filePath(QStringLiteral("loan.pdf"))).startsWith("%PDF-"));
    ASSERT_EQ(dialogs.progresses().size(), 1u);
    const auto& progress = *dialogs.progresses().front();
    EXPECT_FALSE(progress.cancelled);
    ASSERT_GE(progress.done.size(), 4u); // rows measured, rows printed, pages
    // Equal neighbours pass as sorted; what must not happen is a step back, for instance when the
    // work goes from measuring rows to printing them.
    EXPECT_TRUE(std::is_sorted(progress.done.begin(), progress.done.end()));
    EXPECT_GT(progress.done.back(), progress.total.back() / 2);
    // The last report falls in the second half but stays below the total: the total is not
    // reported as done.
    EXPECT_LT(progress.done.back(), progress.total.back());
}

TEST_F(LoanExport, CsvOfTheScheduleReadsBackAsTheGrid)
{
    calculate("100000", "12", "1");
    const auto sources = window.exportSources();
    ASSERT_EQ(sources.tables.size(), 1u);
    const std::string bytes = tablesCsv(sources.tables);
    // Ends with a comma, so 8884.88 is matched as a whole field and not as the start of a longer
    // number. Lines end in CR LF.
    const std::string start = "t,U(t),A(t),E(t),I(t),C(t),Q(t),S(t),f(t),F(t),H(t)\r\n1,92115.12,8884.88,";
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    const auto records = test::readCsv(bytes);
    ASSERT_TRUE(records);
    // The heading record and twelve months, so that record and grid row share the same index
    // below.
    ASSERT_EQ(records->size(), 13u);
    for (int row = 1; row <= 12; ++row)
        for (int column = 0; column < 11; ++column)
            EXPECT_EQ((*records)[static_cast<std::size_t>(row)][column], grid()->cellText(row, column));
}

// The exported file starts with the inputs the schedule was computed from
// (those of the last Calculate, whatever the boxes hold since), a blank line,
// then the table; before any Calculate there are no input lines.
TEST_F(LoanExport, CsvFileLeadsWithTheInputsOfTheLastCalculate)
{
    EXPECT_TRUE(window.exportSources().inputs.empty());
    calculate("100000", "12", "1");
    test::replace(&window, "txtLoan", QStringLiteral("5"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loan.csv"));
    dialogs.answerSaveFile(path);
    exportDocument(dialogs, window.exportSourcesWithFooter(), QStringLiteral("Loan"));
    EXPECT_TRUE(dialogs.messages().empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    // The second of the two closing line ends is the blank line before the table.
    const std::string head = "Loan Amount,100000\r\nAnnual Nominal Interest Rate (%),12\r\nLength (years),1\r\n\r\n";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    // The rest must equal the table byte for byte, so nothing follows it in the file, although the
    // sources were taken with the footer.
    EXPECT_EQ(bytes.substr(head.size()), tablesCsv(window.exportSources().tables));
}

TEST_F(LoanExport, GraphOfTwelveMonthsAsPngAndSvg)
{
    calculate("100000", "12", "1");
    const auto sources = window.exportSources();
    ASSERT_TRUE(sources.drawing);
    const std::shared_ptr<const Surface> graph = sources.drawing();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->width(), 7935);
    EXPECT_FALSE(graph->ops().empty());

    QImage image;
    ASSERT_TRUE(image.loadFromData(surfacePng(*graph), "PNG"));
    // Cropped to what is drawn, with a margin, within the drawing.
    const QRect area = surfaceExportArea(*graph);
    // The area is in twips; the PNG has twice the pixels that this area takes on the screen, in
    // both directions.
    EXPECT_EQ(image.size(), twipsToPixels(area.width(), area.height()) * 2);
    EXPECT_LE(area.right(), 7935);
    EXPECT_LT(area.width(), 7935);
    // Counts clearly dark pixels, each comparison adding 0 or 1, so that an image of the right
    // size but blank does not pass.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 1000);

    const QByteArray svg = surfaceSvg(*graph, QStringLiteral("Loan Graph"));
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd()) {
        reader.readNext();
        // Child elements are included because the reader would otherwise raise an error at a text
        // element that has any inside it.
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    // atEnd() is also true after a parse error, so the loop alone does not show that the SVG was
    // read to its end.
    ASSERT_FALSE(reader.hasError());
    for (const char* label :
         {"Plot of Unpaid Balance and Cumulative Equity", "$100,000", "Months", "S(t)", "U(t)", "12"})
        EXPECT_TRUE(texts.contains(QLatin1String(label))) << label;
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

// The graph as it was drawn before its curves were polylines: a line a month,
// the equity's and the balance's segments of each month in turn.
Surface formerDrawing(const Surface& graph)
{
    // Operations are copied in their order, since what is drawn later covers what is drawn
    // earlier. Colour and position are set before each line or text because the surface applies
    // its current ones.
    Surface former(graph.width(), graph.height(), graph.background());
    const auto& ops = graph.ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (const auto* l = std::get_if<Surface::Line>(&ops[i])) {
            former.setForeColor(l->color);
            former.line(l->x1, l->y1, l->x2, l->y2);
        } else if (const auto* t = std::get_if<Surface::Text>(&ops[i])) {
            former.setForeColor(t->color);
            former.setPosition(t->x, t->y);
            former.print(t->text);
        } else if (const auto* s = std::get_if<Surface::Polyline>(&ops[i])) {
            // Relies on the two curves being adjacent and having equally many points: the
            // increment consumes the second one, and std::get throws if the next operation is not
            // a polyline.
            const auto& u = std::get<Surface::Polyline>(ops[++i]);
            // A segment joins points k - 1 and k, so 360 points give 359 segments a curve, 718
            // lines for both. With fewer than two points nothing is drawn.
            for (std::size_t k = 1; k < s->points.size(); ++k) {
                for (const auto* curve : {s, &u}) {
                    former.setForeColor(curve->color);
                    const auto& p = curve->points;
                    former.line(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y);
                }
            }
        }
    }
    return former;
}

TEST_F(LoanExport, ThirtyYearGraphIsThePictureItWasAsLines)
{
    calculate("100000", "6", "30");
    const std::shared_ptr<const Surface> graph = window.exportSources().drawing();
    ASSERT_NE(graph, nullptr);
    // The curves start after four other operations. 360 points mean one for each month, none
    // merged, without which formerDrawing() could not give a line a month.
    ASSERT_EQ(std::get<Surface::Polyline>(graph->ops()[4]).points.size(), 360u);
    const Surface former = formerDrawing(*graph);
    // Pixel for pixel at the screen's size; at the PNG's twice only where the
    // two curves cross, which of them is on top.
    EXPECT_EQ(surfaceImage(*graph, 1.0), surfaceImage(former, 1.0));
    const QImage now = surfaceImage(*graph, 2.0);
    const QImage before = surfaceImage(former, 2.0);
    // The sizes must agree before pixels are compared, or the loop would read outside the smaller
    // image.
    ASSERT_EQ(now.size(), before.size());
    int differing = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            differing += now.pixel(x, y) != before.pixel(x, y);
    // As polylines the second curve lies wholly over the first; as lines in turn, a later segment
    // of the first could cover an earlier one of the second. That shows just where they cross,
    // hence the allowance of two pixels.
    EXPECT_LE(differing, 2);
}

TEST_F(LoanExport, LongestGraphIsSmallAndQuickInEveryForm)
{
    // 32767 months, as close as years can be typed.
    calculate("250000", "6", "2730.58333333333");
    ASSERT_EQ(grid()->rows(), 32768);
    const std::shared_ptr<const Surface> graph = window.exportSources().drawing();
    ASSERT_NE(graph, nullptr);
    QElapsedTimer timer;
    // Started after the graph is made, so the limit of one second covers writing the SVG and not
    // the schedule or the drawing.
    timer.start();
    const QByteArray svg = surfaceSvg(*graph, QStringLiteral("Loan Graph"));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_LT(svg.size(), 1000000);
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    // One shape for each of the frame's four lines and the legend's two, and
    // one for each curve, of at most four points a column of the picture.
    EXPECT_EQ(svg.count("<polyline"), 4 + 2 + 2);
    const QSize size = surfaceScreenSize(*graph);
    // Counts points by their commas: two curves of up to four points a column, with 200 to spare
    // for the other shapes and attributes. A point for each month would take 2 x 32767 = 65534.
    EXPECT_LT(svg.count(","), 2 * 4 * size.width() + 200);

    // Restarted so that the PNG has a full second of its own.
    timer.restart();
    const QByteArray png = surfacePng(*graph);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_LT(png.size(), 1000000);
    QImage image;
    EXPECT_TRUE(image.loadFromData(png, "PNG"));
}
} // namespace
} // namespace tv
