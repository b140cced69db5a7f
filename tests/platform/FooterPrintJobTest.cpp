/*
 * Checks a print job that wraps another one and adds a footer to each page. Drawing is held back
 * until endDoc, because the footer names the total number of pages, and only then is it passed on
 * to the inner job. The inner job here is a recorder that the wrapper owns, and the tests read it
 * through a plain pointer after endDoc.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/FooterPrintJob.h"
#include "platform/Surface.h"
#include "support/RecordingPrintJob.h"

namespace tv {
namespace {

using test::RecordingPrintJob;

// The pointer does not own the recorder. It points at the object held by the job beside it, so it
// must not be used once this struct is gone.
struct Footed {
    RecordingPrintJob* record;
    FooterPrintJob job;
};

std::unique_ptr<Footed> footed(const QString& footer)
{
    auto recording = std::make_unique<RecordingPrintJob>();
    // The pointer has to be taken before the move, which leaves the unique_ptr empty.
    RecordingPrintJob* record = recording.get();
    return std::make_unique<Footed>(Footed{record, FooterPrintJob(std::move(recording), footer)});
}

TEST(FooterPrintJob, EveryPageGetsTheFooterAndItsNumberOfAll)
{
    auto f = footed(QStringLiteral("Cash Flow Analysis 1  -  study.tvm  -  2026-12-16"));
    FooterPrintJob& job = f->job;
    // The report sees the page less the footer's two lines.
    EXPECT_EQ(job.pageHeight(), RecordingPrintJob::kPageHeight - 2 * RecordingPrintJob::kLineHeight);
    EXPECT_EQ(job.pageWidth(), RecordingPrintJob::kPageWidth);
    job.printLineAt(0, 0, QStringLiteral("Created with TIMEVAL"));
    job.printText(QStringLiteral("PW: "));
    // Columns count from 1, so column 15 begins after 14 character widths: 14 x 120 = 1680.
    job.tabToColumn(15);
    EXPECT_EQ(job.currentX(), 14 * RecordingPrintJob::kCharWidth);
    job.printText(QStringLiteral("-21.04"));
    job.line(0, 4000, 11520, 4000);
    job.newPage();
    job.printLineAt(0, 0, QStringLiteral("second"));
    // Nothing reaches the printer before the page count is known.
    EXPECT_TRUE(f->record->ops().empty());
    EXPECT_TRUE(job.endDoc());
    EXPECT_TRUE(f->record->ended());

    // The footer text stands on the last line of the page, and the rule runs through the middle of
    // the line above it.
    const int footY = RecordingPrintJob::kPageHeight - RecordingPrintJob::kLineHeight;
    const int ruleY =
        RecordingPrintJob::kPageHeight - 2 * RecordingPrintJob::kLineHeight + RecordingPrintJob::kLineHeight / 2;
    const auto texts = f->record->texts();
    // Page one has three texts of its own and page two has one, and each gets two for the footer:
    // 3 + 2 + 1 + 2 = 8. The assertion also keeps the indexing below in range.
    ASSERT_EQ(texts.size(), 8u);
    const auto expectText = [&](std::size_t k, int page, int x, int y, const QString& text) {
        EXPECT_EQ(texts[k].page, page) << k;
        EXPECT_EQ(texts[k].x, x) << k;
        EXPECT_EQ(texts[k].y, y) << k;
        EXPECT_EQ(texts[k].text, text) << k;
    };
    expectText(0, 0, 0, 0, QStringLiteral("Created with TIMEVAL"));
    expectText(1, 0, 0, 240, QStringLiteral("PW: "));
    expectText(2, 0, 1680, 240, QStringLiteral("-21.04"));
    expectText(3, 0, 0, footY, QStringLiteral("Cash Flow Analysis 1  -  study.tvm  -  2026-12-16"));
    // The page number is set flush right: its 11 characters take 1320, so it starts at 10200.
    expectText(4, 0, 11520 - 11 * 120, footY, QStringLiteral("Page 1 of 2"));
    expectText(5, 1, 0, 0, QStringLiteral("second"));
    expectText(7, 1, 11520 - 11 * 120, footY, QStringLiteral("Page 2 of 2"));
    const auto lines = f->record->lines();
    // The report drew one line itself, and each of the two pages gets one rule.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].y1, 4000);
    EXPECT_EQ(lines[1].page, 0);
    EXPECT_EQ(lines[1].y1, ruleY);
    EXPECT_EQ(lines[2].page, 1);
    EXPECT_EQ(f->record->pages(), 2);
}

TEST(FooterPrintJob, SurfacesKeepTheirSizeOrTheirScale)
{
    auto f = footed(QStringLiteral("x"));
    const Surface surface(17115, 3975);
    f->job.drawSurface(0, 200, surface);
    f->job.drawSurfaceScaled(0, 5000, surface, 11520);
    // Must come before the images are collected, as nothing is recorded until the document ends.
    f->job.endDoc();
    std::vector<RecordingPrintJob::Image> images;
    for (const auto& op : f->record->ops())
        if (const auto* image = std::get_if<RecordingPrintJob::Image>(&op))
            images.push_back(*image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, 17115);
    EXPECT_EQ(images[1].width, 11520);
    // The exact height is about 2675.55, so plain integer division would give 2675 and miss by
    // one.
    EXPECT_EQ(images[1].height, 2676); // 3975 x 11520 / 17115, rounded
}

TEST(FooterPrintJob, FooterTextNamesTitleFileAndDate)
{
    // Without a file name its part is left out together with its separator, and no double dash
    // remains.
    EXPECT_EQ(reportFooterText(QStringLiteral("Depreciation"), QString(), QStringLiteral("2026-12-16")),
              QStringLiteral("Depreciation  -  2026-12-16"));
    // Only the last part of the path goes into the footer, not the folders.
    EXPECT_EQ(reportFooterText(QStringLiteral("Replacement Analysis"), QStringLiteral("/home/a/plant/pump.tvm"),
                               QStringLiteral("2026-12-16")),
              QStringLiteral("Replacement Analysis  -  pump.tvm  -  2026-12-16"));
}

} // namespace
} // namespace tv
