/*
 * Checks the ways a window's content leaves the program: as printed tables, PDF, PNG, SVG and CSV.
 * Reports are functions that draw on a PrintJob, so the same report can go to a recording job, to
 * PDF bytes or to a preview. ExportSources gathers what a window can offer, and exportDocument
 * asks for a file name, picks the form by its ending, makes the bytes and saves them. The layout
 * tests read positions from the recording job, whose fixed character width makes them exact.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "platform/Dialogs.h"
#include "platform/ExportCommands.h"
#include "platform/PrintJob.h"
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

namespace tv {
namespace {

using test::RecordingPrintJob;
using test::ScriptedDialogs;

// Each cell holds row * 100 + column, so with fewer than 100 columns a text tells which cell it
// came from: row 119, column 2 is "11902".
ReportTable numbersTable(int rows, int columns, const QString& title = QStringLiteral("Numbers"))
{
    ReportTable table;
    table.title = title;
    for (int c = 0; c < columns; ++c)
        table.headings << QStringLiteral("Col%1").arg(c);
    table.rowCount = rows;
    table.cell = [](int row, int column) { return QString::number(row * 100 + column); };
    return table;
}

// Keeps the order in which the texts were printed, which the tests rely on to find the title and
// headings by index.
std::vector<RecordingPrintJob::Text> textsOnPage(const RecordingPrintJob& job, int page)
{
    std::vector<RecordingPrintJob::Text> result;
    for (const auto& t : job.texts())
        if (t.page == page)
            result.push_back(t);
    return result;
}

TEST(ReportWriter, LongTableGoesOnToNewPagesUnderRepeatedHeadings)
{
    RecordingPrintJob job;
    ReportWriter writer(job);
    writer.text(QStringLiteral("Top"));
    writer.table(numbersTable(120, 3));
    ASSERT_TRUE(job.endDoc());
    // 240-twip lines on a 15120-twip page: 63 lines a page.
    EXPECT_EQ(job.pages(), 3);
    for (int page = 0; page < job.pages(); ++page) {
        const auto texts = textsOnPage(job, page);
        ASSERT_FALSE(texts.empty());
        // The index of the title among the page's texts; the headings follow right after it.
        const int first = page == 0 ? 1 : 0; // page 1 starts with "Top"
        EXPECT_EQ(texts[first].text, QStringLiteral("Numbers")) << page;
        EXPECT_EQ(texts[first + 1].text, QStringLiteral("Col0")) << page;
        EXPECT_EQ(texts[first + 1].y, texts[first].y + RecordingPrintJob::kLineHeight) << page;
        // The lower edge of each line, not just its top, has to stay on the page.
        for (const auto& t : texts)
            EXPECT_LE(t.y + RecordingPrintJob::kLineHeight, RecordingPrintJob::kPageHeight);
    }
    const auto all = job.texts();
    // The last cell of the last row, 119 * 100 + 2, is also the last text printed, so nothing
    // follows the table.
    EXPECT_EQ(all.back().text, QStringLiteral("11902"));
    // Every row printed once: 120 rows of 3 cells, 3 headings on each of 3 pages, 3 titles, "Top".
    EXPECT_EQ(all.size(), 120u * 3 + 3 * 3 + 3 + 1);
}

TEST(ReportWriter, NumbersAlignRightAndTextsLeft)
{
    RecordingPrintJob job;
    ReportWriter writer(job);
    ReportTable table;
    table.headings = {QStringLiteral("Name"), QStringLiteral("Amount")};
    table.rowCount = 2;
    table.cell = [](int row, int column) {
        if (column == 0)
            return row == 0 ? QStringLiteral("Long name") : QStringLiteral("B");
        return row == 0 ? QStringLiteral("5.00") : QStringLiteral("-1250.75");
    };
    writer.table(table);
    const auto texts = job.texts();
    // Two headings and four cells. The table has no title and prints none, so index 0 is the first
    // heading.
    ASSERT_EQ(texts.size(), 6u);
    const int cw = RecordingPrintJob::kCharWidth;
    // Column 1 starts after "Long name" (9 characters) and two of gap; it is
    // 8 characters wide ("-1250.75").
    const int amountLeft = (9 + ReportWriter::kColumnGap) * cw;
    EXPECT_EQ(texts[0].x, 0);
    EXPECT_EQ(texts[1].text, QStringLiteral("Amount"));
    // A heading is aligned like its column: "Amount" has 6 characters in a column of 8, so it
    // moves right by 2.
    EXPECT_EQ(texts[1].x, amountLeft + 2 * cw);
    EXPECT_EQ(texts[3].text, QStringLiteral("5.00"));
    // "5.00" has 4 characters in a column of 8, so it moves right by 4. "-1250.75" fills the
    // column and starts at its left edge.
    EXPECT_EQ(texts[3].x, amountLeft + 4 * cw);
    EXPECT_EQ(texts[4].x, 0);
    EXPECT_EQ(texts[5].x, amountLeft);
    // A rule under the headings, as wide as the table.
    ASSERT_EQ(job.lines().size(), 1u);
    EXPECT_EQ(job.lines()[0].x2, amountLeft + 8 * cw);
}

TEST(ReportWriter, TableWiderThanThePageIsPrintedInPartsLedByTheFirstColumn)
{
    RecordingPrintJob job;
    ReportWriter writer(job);
    ReportTable table = numbersTable(2, 12, QStringLiteral("Wide"));
    // Pads each number with zeros to 10 characters, so row 1, column 11 is "0000000111". The
    // cells, being longer than the headings, set the column widths.
    table.cell = [](int row, int column) {
        return QStringLiteral("%1").arg(row * 100 + column, 10, 10, QLatin1Char('0'));
    };
    writer.table(table);
    std::vector<QString> titles;
    int widest = 0;
    for (const auto& t : job.texts()) {
        if (t.text.startsWith(QStringLiteral("Wide")))
            titles.push_back(t.text);
        // Follows the right edge of the text that reaches furthest, as position plus characters
        // times the fixed width.
        widest = std::max(widest, t.x + static_cast<int>(t.text.size()) * RecordingPrintJob::kCharWidth);
    }
    // 12 columns of 10 characters and 2 of gap: 8 fit in 96 characters, the
    // rest follow with the first column again.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], QStringLiteral("Wide (part 1 of 2)"));
    EXPECT_EQ(titles[1], QStringLiteral("Wide (part 2 of 2)"));
    EXPECT_LE(widest, RecordingPrintJob::kPageWidth);
    int col0 = 0;
    for (const auto& t : job.texts())
        col0 += t.text == QStringLiteral("Col0");
    // Once for each part, as the first column leads both.
    EXPECT_EQ(col0, 2);
}

TEST(ReportPdf, PaperFollowsTheLocale)
{
    EXPECT_EQ(reportPageSize(QLocale(QLocale::English, QLocale::UnitedStates)), QPageSize::Letter);
    EXPECT_EQ(reportPageSize(QLocale(QLocale::English, QLocale::UnitedKingdom)), QPageSize::A4);
    EXPECT_EQ(reportPageSize(QLocale(QLocale::German, QLocale::Germany)), QPageSize::A4);
    // Canada is expected to give A4 as well; of the four locales here only the United States gives
    // Letter.
    EXPECT_EQ(reportPageSize(QLocale(QLocale::French, QLocale::Canada)), QPageSize::A4);
}

TEST(ReportPdf, ATableOverSeveralPagesAsPdfText)
{
    // Captures nothing and makes a new writer at each call, so it can be run once for each paper
    // size.
    const ReportBuilder report = [](PrintJob& job) {
        ReportWriter writer(job);
        writer.text(QStringLiteral("Created with TIMEVAL"));
        writer.table(numbersTable(200, 4));
        return job.endDoc();
    };
    const QByteArray letter = reportPdf(report, QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(letter.startsWith("%PDF-"));
    // Letter paper in points of 1/72 inch: 8.5 * 72 = 612 and 11 * 72 = 792.
    EXPECT_TRUE(test::pdfPageSize(letter).startsWith(QStringLiteral("612 x 792")))
        << test::pdfPageSize(letter).toStdString();
    const QByteArray a4 = reportPdf(report, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(test::pdfPageSize(a4).contains(QStringLiteral("(A4)"))) << test::pdfPageSize(a4).toStdString();
    const int pages = test::pdfPages(a4);
    EXPECT_GE(pages, 3);
    const QString text = test::pdfText(a4);
    EXPECT_TRUE(text.contains(QStringLiteral("Created with TIMEVAL")));
    // "Col3" occurs in the headings and nowhere else, as the cells are numbers, so its count must
    // equal the number of pages.
    EXPECT_EQ(text.count(QStringLiteral("Col3")), pages); // the headings on every page
    // Row 199, column 3: 199 * 100 + 3.
    EXPECT_TRUE(text.contains(QStringLiteral("19903"))); // the last row
}

TEST(ReportPdf, AFailedReportGivesNoBytes)
{
    EXPECT_TRUE(reportPdf([](PrintJob&) { return false; }).isEmpty());
    // An empty std::function throws when called; here it has to end in empty bytes like a report
    // that fails.
    EXPECT_TRUE(reportPdf(ReportBuilder{}).isEmpty());
}

// A dark line and a red label, told apart by colour in the PNG test. The label holds &, < and >,
// which have to be escaped in SVG.
Surface sampleDrawing()
{
    Surface surface(3000, 1500);
    surface.line(100, 100, 2900, 1400);
    surface.setForeColor(Qt::red);
    surface.setPosition(200, 600);
    surface.print(QStringLiteral("Label & <more>"));
    return surface;
}

TEST(SurfaceExport, PngIsTwiceTheScreenSizeAndHoldsTheDrawing)
{
    const Surface surface = sampleDrawing();
    const QByteArray png = surfacePng(surface);
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    // The size on screen in pixels, doubled each way.
    EXPECT_EQ(image.size(), twipsToPixels(3000, 1500) * 2);
    int dark = 0;
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure red has a lightness of about 127, well above 60, so the label's solid pixels
            // are not taken for the line.
            dark += c.lightness() < 60;
            red += c.red() > 150 && c.green() < 100;
        }
    // The line runs across nearly the full width, so it must leave more than one dark pixel for
    // each column on average.
    EXPECT_GT(dark, image.width()); // the line
    EXPECT_GT(red, 20); // the text
    // A scale of zero leaves no pixels to draw on and gives a null image.
    EXPECT_TRUE(surfaceImage(surface, 0.0).isNull());
}

TEST(SurfaceExport, SvgParsesAndKeepsTheTexts)
{
    const QByteArray svg = surfaceSvg(sampleDrawing(), QStringLiteral("Sample"));
    QXmlStreamReader reader(svg);
    QStringList texts;
    QString title;
    while (!reader.atEnd()) {
        reader.readNext();
        // The text may sit in child elements of the text element; without this option the reader
        // would report an error on meeting one.
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (reader.isStartElement() && reader.name() == QLatin1String("title"))
            title = reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("Sample"));
    // The XML reader has already turned the escapes back into characters, so the label must match
    // exactly as it was printed.
    EXPECT_TRUE(texts.contains(QStringLiteral("Label & <more>"))) << texts.join(QLatin1Char('|')).toStdString();
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    // The view box is the size on screen, not doubled as in the PNG: a vector drawing needs no
    // extra pixels.
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), twipsToPixels(3000, 1500)));
}

// ---- File > Export

struct ExportFixture : ::testing::Test {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Lives as long as the fixture, since everything() hands out pointers to it and no copies.
    Surface drawing = sampleDrawing();

    // Offers one source of each kind: a table, a drawing and a report. It is built anew at each
    // call, so a test can take a single part from it.
    ExportSources everything()
    {
        ExportSources sources;
        ReportTable table;
        table.title = QStringLiteral("T");
        table.headings = {QStringLiteral("a"), QStringLiteral("b")};
        table.rowCount = 1;
        // The comma in "1,5" makes the CSV writer put quotes around the cell.
        table.cell = [](int, int column) { return column == 0 ? QStringLiteral("1,5") : QStringLiteral("x"); };
        sources.tables.push_back(table);
        // The deleter does nothing, because the drawing is a member of the fixture; the default
        // one would delete an object that was never on the heap.
        sources.drawing = [this] { return std::shared_ptr<const Surface>(&drawing, [](const Surface*) {}); };
        sources.report = [](PrintJob& job) {
            job.printAt(0, 0, QStringLiteral("Report line"));
            return job.endDoc();
        };
        return sources;
    }
};

TEST_F(ExportFixture, TheFilterOffersWhatTheWindowHas)
{
    // The order matters: the first form also gives the proposed ending and serves for a name
    // without one.
    EXPECT_EQ(
        exportFilter(everything()),
        QStringLiteral(
            "CSV table (*.csv)|*.csv|PNG picture (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF report (*.pdf)|*.pdf"));
    ExportSources reportOnly;
    reportOnly.report = everything().report;
    EXPECT_EQ(exportFilter(reportOnly), QStringLiteral("PDF report (*.pdf)|*.pdf"));
}

TEST_F(ExportFixture, TheFileEndingChoosesTheForm)
{
    const QString base = dir.filePath(QStringLiteral("out"));
    // Queues five answers, one for each export below. ".PDF" checks that the case of the ending
    // does not matter.
    for (const char* suffix : {".csv", ".png", ".svg", ".pdf", ".PDF"})
        dialogs.answerSaveFile(base + QLatin1String(suffix));
    for (int i = 0; i < 5; ++i)
        exportDocument(dialogs, everything(), QStringLiteral("Window 1"));
    EXPECT_TRUE(dialogs.messages().empty());
    // One call for each export: the save dialog and nothing else.
    ASSERT_EQ(dialogs.calls().size(), 5u);
    EXPECT_EQ(dialogs.calls()[0].proposedName, QStringLiteral("Window 1.csv"));
    EXPECT_EQ(dialogs.calls()[0].filter, exportFilter(everything()));
    EXPECT_EQ(test::bytesIfAny(base + ".csv"), QByteArray("a,b\r\n\"1,5\",x\r\n"));
    EXPECT_TRUE(test::bytesIfAny(base + ".png").startsWith("\x89PNG"));
    EXPECT_TRUE(test::bytesIfAny(base + ".svg").contains("<svg"));
    EXPECT_TRUE(test::bytesIfAny(base + ".pdf").startsWith("%PDF"));
    EXPECT_TRUE(test::pdfText(test::bytesIfAny(base + ".PDF")).contains(QStringLiteral("Report line")));
}

TEST_F(ExportFixture, ANameWithoutEndingTakesTheFirstFormAndAnUnknownEndingIsRefused)
{
    const QString base = dir.filePath(QStringLiteral("plain"));
    dialogs.answerSaveFile(base);
    exportDocument(dialogs, everything(), QStringLiteral("W"));
    // The name is used as given, with no ending added, and the content is the first form on offer,
    // CSV.
    EXPECT_EQ(test::bytesIfAny(base), QByteArray("a,b\r\n\"1,5\",x\r\n"));

    ExportSources drawingOnly;
    drawingOnly.drawing = everything().drawing;
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("picture.txt")));
    exportDocument(dialogs, drawingOnly, QStringLiteral("W"));
    // The message lists just the endings for the forms this window has. A file of unknown ending
    // is not created.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("This window can be exported to a file ending in .png or .svg"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("picture.txt"))));
}

TEST_F(ExportFixture, CancelWritesNothing)
{
    // An empty name is the answer of a cancelled dialog; neither a file nor a message may follow.
    dialogs.answerSaveFile(QString());
    exportDocument(dialogs, everything(), QStringLiteral("W"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportFixture, AFailedExportIsToldAsAFailedSaveAndLeavesTheEarlierFile)
{
    // A folder that is not there.
    const QString missing = dir.filePath(QStringLiteral("no such folder/out.csv"));
    dialogs.answerSaveFile(missing);
    exportDocument(dialogs, everything(), QStringLiteral("W"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Only the beginning is compared, up to the line break; the reason that follows it is left
    // open.
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("The file could not be saved: ") +
                                                      QDir::toNativeSeparators(missing) + QLatin1Char('\n')))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TIMEVAL"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(QFile::exists(missing));

    // A device that is always full.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // Clears the calls of the first failure so that the counts below start at zero.
        dialogs.clearCalls();
        dialogs.answerSaveFile(QStringLiteral("/dev/full"));
        // The path has no ending, so the first form applies; offering the report alone makes that
        // PDF. The device can be opened, but writing to it fails for lack of space, which tests a
        // failure later than that of the missing folder.
        ExportSources pdfOnly;
        pdfOnly.report = everything().report;
        exportDocument(dialogs, pdfOnly, QStringLiteral("W"));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("The file could not be saved: /dev/full\n")));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    }

    // A report that cannot be drawn leaves the file that was there.
    const QString earlier = dir.filePath(QStringLiteral("earlier.pdf"));
    test::writeBytes(earlier, "earlier contents");
    dialogs.clearCalls();
    dialogs.answerSaveFile(earlier);
    ExportSources failing;
    // Fails while the report is being made. The file already there must keep its contents, so the
    // failure may not empty or replace it.
    failing.report = [](PrintJob&) { return false; };
    exportDocument(dialogs, failing, QStringLiteral("W"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("The file could not be saved: ") +
                                              QDir::toNativeSeparators(earlier) +
                                              QStringLiteral("\nThe report could not be made."));
    EXPECT_EQ(test::bytesIfAny(earlier), QByteArray("earlier contents"));
}

TEST_F(ExportFixture, NothingToExportOrPreviewIsSaid)
{
    exportDocument(dialogs, ExportSources{}, QStringLiteral("W"));
    previewReport(dialogs, ExportSources{});
    // One message from each call. The export has no form to offer, and the preview has no report.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("This window has nothing to export"));
    EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("This window has no report to preview"));
}

TEST_F(ExportFixture, PreviewDrawsTheReport)
{
    previewReport(dialogs, everything());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::Preview);
    ASSERT_NE(dialogs.lastPrintJob(), nullptr);
    // The report itself ends the job through endDoc, so this shows that the preview ran it to its
    // end.
    EXPECT_TRUE(dialogs.lastPrintJob()->ended());
    ASSERT_EQ(dialogs.lastPrintJob()->texts().size(), 1u);
    EXPECT_EQ(dialogs.lastPrintJob()->texts()[0].text, QStringLiteral("Report line"));
}

} // namespace
} // namespace tv
