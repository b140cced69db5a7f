/*
 * Tests charts written to files and placed on report pages. The ChartExport fixture shows a pane
 * with the sample chart, and its exported() sends the pane through exportDocument into a temporary
 * file and returns the bytes, which the PNG, SVG and CSV tests read back. The ChartReport tests
 * draw the chart as a surface, into a recording print job and a PDF, and pictures of it into an
 * image, then check sizes, texts and painted area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "platform/ChartExport.h"
#include "platform/ChartPane.h"
#include "platform/ChartSample.h"
#include "platform/ExportCommands.h"
#include "platform/PrintJob.h"
#include "platform/ReportExport.h"
#include "platform/Units.h"
#include "support/CsvReader.h"
#include "support/FileHelpers.h"
#include "support/PdfTools.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"

namespace tv {
namespace {

using test::sampleChart;
using test::samplePw;

// A chart on screen exported through File > Export, as a window does it.
class ChartExport : public ::testing::Test {
protected:
    ChartExport()
    {
        pane.resize(640, 400);
        pane.setData(sampleChart());
        pane.show();
        // Handling the show and resize events can post further events, so several rounds run
        // before a test looks at the pane.
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
    }
    // The answer to the save dialog has to be scripted before exportDocument asks for the file.
    // The path's suffix is all that changes between the formats, and a message shown to the user
    // counts as a failure.
    QByteArray exported(const char* suffix)
    {
        const QString path = dir.filePath(QStringLiteral("chart.") + QLatin1String(suffix));
        dialogs.answerSaveFile(path);
        exportDocument(dialogs, pane.exportSources(), QStringLiteral("Chart"));
        EXPECT_TRUE(dialogs.messages().empty());
        return test::bytesIfAny(path);
    }

    test::ScriptedDialogs dialogs;
    // The directory is deleted with the fixture, so each test exports into an empty one and leaves
    // no files behind.
    QTemporaryDir dir;
    ChartPane pane;
};

TEST_F(ChartExport, PngIsTheChartAtTwiceItsSize)
{
    const QSize size = pane.chartSize();
    EXPECT_EQ(size, QSize(640, 400));
    QImage png;
    ASSERT_TRUE(png.loadFromData(exported("png"), "PNG"));
    EXPECT_EQ(png.size(), size * 2);
    // Black on white, whatever the screen shows, with the profile's blue
    // lines in it.
    EXPECT_EQ(QColor(png.pixel(1, 1)), QColor(Qt::white));
    int blue = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QColor c(png.pixel(x, y));
            // Counts clearly blue pixels. White fails on its red of 255 and black on its blue of
            // 0, so neither background nor text adds to the sum.
            blue += c.blue() > 140 && c.red() < 60;
        }
    EXPECT_GT(blue, 400);
    // For looking at by hand, as the pane's pictures.
    const QString shot = qEnvironmentVariable("TIMEVAL_CHART_SCREENSHOT");
    if (!shot.isEmpty())
        png.save(shot + QStringLiteral("-export.png"));

    const QImage image = chartImage(sampleChart(), size);
    EXPECT_EQ(image.size(), size * 2);
    // The ratio of 2 makes the 1280 by 800 pixels stand for a picture of 640 by 400. An empty size
    // gives a null image.
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_TRUE(chartImage(sampleChart(), QSize()).isNull());
}

TEST_F(ChartExport, SvgParsesAndHoldsTheSeriesTheirTextsAndTheMarks)
{
    const QByteArray svg = exported("svg");
    QXmlStreamReader reader(svg);
    QStringList texts;
    int shapes = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // Reading with the child elements also collects text nested in inner tags, which would
        // otherwise be a parse error. The call moves the reader on to the closing tag of the text.
        if (reader.name() == QLatin1String("text"))
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (reader.name() == QLatin1String("path") || reader.name() == QLatin1String("polyline"))
            ++shapes;
    }
    // The reader's atEnd() is also true after an error, so only this check tells a complete
    // document from a broken one.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    for (const char* text :
         {"Present worth profile", "PW profile", "Other", "Interest rate (%)", "IRR 10.00 %", "Accept", "Reject"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join('|').toStdString();
    EXPECT_GT(shapes, 10);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    // Unlike the PNG, the SVG keeps the chart's own size, since it can be scaled freely.
    EXPECT_EQ(renderer.viewBox().size(), pane.chartSize());
}

TEST_F(ChartExport, CsvHoldsEveryPlottedPointSeriesBySeries)
{
    const QByteArray bytes = exported("csv");
    const auto records = test::readCsv(bytes.toStdString());
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 17u); // the headings, then the profile's 16 points
    EXPECT_EQ(records->front(),
              QStringList({"PW profile: Interest rate (%)", "PW profile: Present worth", "Other: Interest rate (%)",
                           "Other: Present worth", "Marked point", "Interest rate (%)", "Present worth"}));
    for (int k = 0; k < 16; ++k) {
        const QStringList& row = (*records)[static_cast<std::size_t>(k) + 1];
        ASSERT_EQ(row.size(), 7) << k;
        // The profile is sampled every 2 percent, from 0 at k = 0 to 30 at k = 15.
        EXPECT_EQ(row[0].toDouble(), 2.0 * k);
        EXPECT_NEAR(row[1].toDouble(), samplePw(2.0 * k), 1e-9) << k;
        // The second series has three points, the marks one.
        EXPECT_EQ(row[2].isEmpty(), k >= 3) << k;
        EXPECT_EQ(row[4].isEmpty(), k >= 1) << k;
    }
    // Record 0 holds the headings, so record 3 is the third point; columns 2 and 3 belong to the
    // second series.
    EXPECT_EQ((*records)[3].mid(2, 2), QStringList({"25", "60.5"}));
    EXPECT_EQ((*records)[1].mid(4), QStringList({"IRR 10.00 %", "10", "0"}));
    // The exported file holds exactly the bytes chartCsv gives, with nothing added on the way to
    // disk.
    EXPECT_EQ(bytes, QByteArray::fromStdString(chartCsv(sampleChart())));
}

// A report puts the chart on its page as it puts a drawing: the chart's
// drawing scaled to the page's width.
bool chartReport(PrintJob& job)
{
    // The chart is laid out at 640 by 400 first and scaled as a whole afterwards, so its
    // proportions stay the same whatever the page's width.
    const std::shared_ptr<Surface> chart = chartSurface(sampleChart(), QSize(640, 400));
    job.printLineAt(0, 0, QStringLiteral("Chart report"));
    job.drawSurfaceScaled(0, 400, *chart, job.pageWidth());
    return job.endDoc();
}

TEST(ChartReport, TheChartFillsThePagesWidthInLinesAndTexts)
{
    test::RecordingPrintJob job;
    ASSERT_TRUE(chartReport(job));
    // The heading is recorded first and the chart second, which is why the image is looked for at
    // index 1.
    ASSERT_EQ(job.ops().size(), 2u);
    const auto* image = std::get_if<test::RecordingPrintJob::Image>(&job.ops()[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, test::RecordingPrintJob::kPageWidth);
    // Multiplying before dividing keeps the integer result exact to the unit: a width of 6400
    // would give 4000.
    EXPECT_EQ(image->height, test::RecordingPrintJob::kPageWidth * 400 / 640);

    // On paper (the PDF the preview and the printer share) the chart's
    // texts stay texts.
    const QString text = test::pdfText(reportPdf(chartReport));
    for (const char* expected : {"Chart report", "PW profile", "IRR 10.00 %", "Interest rate (%)", "Reject"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
}

TEST(ChartReport, ADrawingCoversItsPicturesAndPaintsThemInTheirBox)
{
    Surface surface(3000, 2000);
    // Laid out at four times the box's size, as a chart on a page is.
    surface.picture(QRect(300, 150, 1500, 900), std::make_shared<ChartPicture>(sampleChart(), QSize(400, 240)));
    surface.picture(QRect(0, 0, 0, 0), std::make_shared<ChartPicture>(sampleChart(), QSize(100, 60)));
    ASSERT_EQ(surface.pictures().size(), 1u); // an empty box holds nothing
    EXPECT_EQ(surface.bounds(), QRect(300, 150, 1500, 900));
    // At 15 twips a pixel the box is (20, 10) to (120, 70): the chart is
    // painted there and nowhere else.
    const QImage image = surface.toImage();
    ASSERT_EQ(image.size(), twipsToPixels(3000, 2000));
    const QRect box(20, 10, 100, 60);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Anything not pure white counts as drawn. The box is widened by one pixel on each
            // side, because smoothed edges can spill into the neighbouring pixels.
            const bool drawn = QColor(image.pixel(x, y)) != QColor(Qt::white);
            (box.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside) += drawn;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Clearing has to drop the pictures too, or the bounds would still cover their box.
    surface.clear();
    EXPECT_TRUE(surface.pictures().empty());
    EXPECT_TRUE(surface.bounds().isEmpty());
}

} // namespace
} // namespace tv
