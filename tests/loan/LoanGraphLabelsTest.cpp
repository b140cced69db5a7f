/*
 * Checks the texts of the loan graph at two levels. The first test runs a real amortization
 * schedule into a graph window, draws it, and reads the texts back from the recorded operations of
 * its surface. It measures them in the drawing's own font, so their places are judged against the
 * frame and each other instead of against fixed coordinates. The second test skips window and
 * schedule and asks the drawing function directly for the amount scale of a given top value.
 */
#include <string>
#include <variant>
#include <vector>

#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/Formats.h"
#include "core/NumericText.h"
#include "loan/Amortization.h"
#include "loan/LoanGraph.h"
#include "loan/frmLoanGraph.h"
#include "platform/Surface.h"
#include "platform/SurfaceExport.h"

namespace tv {
namespace {

struct Drawn {
    QString text;
    QRectF box; // twips, in the drawing's font
};

// The graph of a 100000 loan as the loan window hands it over.
void drawLoan(frmLoanGraph& graph, double years, double rate)
{
    // One entry goes into both lists per schedule row, so the two stay equally long and index k is
    // month k + 1 in each.
    computeAmortizationSchedule(LoanTerms{Money::fromWhole(100000), rate, years}, [&](const AmortizationRow& row) {
        graph.List1().append(QString::fromStdString(formatFixed(row.cumulativeEquity, 2)));
        graph.List2().append(QString::fromStdString(formatFixed(row.unpaidBalance, 2)));
    });
    graph.setMaxValue(Money::fromWhole(100000));
    graph.drawGraph();
}

std::vector<Drawn> textsOf(const Surface& surface)
{
    const QFontMetricsF metrics(surface.font());
    // Font metrics come in pixels, the surface counts 1440 units to the inch: at 96 dpi a pixel is
    // 15 twips, at 120 dpi it is 12.
    const double twips = 1440.0 / metrics.fontDpi();
    std::vector<Drawn> texts;
    for (const Surface::Op& op : surface.ops())
        if (const auto* t = std::get_if<Surface::Text>(&op))
            texts.push_back(
                {t->text, QRectF(t->x, t->y, metrics.horizontalAdvance(t->text) * twips, metrics.height() * twips)});
    return texts;
}

// Keeps the order of the drawing, so an index found in this list also picks the matching box in
// `texts`.
QStringList textList(const std::vector<Drawn>& texts)
{
    QStringList list;
    for (const Drawn& d : texts)
        list << d.text;
    return list;
}

TEST(LoanGraphLabels, RoundAmountsAndMonthsApartForTwelveThreeHundredSixtyAndTheLongestLoan)
{
    struct Case {
        double years;
        QString last;
        QString ebp;
    };
    const QStringList amounts{"$0", "$20,000", "$40,000", "$60,000", "$80,000", "$100,000"};
    // The month after "ebp" is the first with at least half the loan repaid. At 0.5 % a month over
    // 12 months that point falls at about 6.09, hence 7. Dividing 32767 by 12 gives the years that
    // make exactly 32767 months.
    for (const Case& c : {Case{1.0, "12", "7"}, Case{30.0, "360", "252"}, Case{32767.0 / 12.0, "32767", "32629"}}) {
        frmLoanGraph graph;
        drawLoan(graph, c.years, 6.0);
        const Surface& surface = graph.surface();
        const std::vector<Drawn> texts = textsOf(surface);
        const QStringList list = textList(texts);
        // The amount scale, bottom to top, then month 1 and the last month.
        const auto zero = list.indexOf(QStringLiteral("$0"));
        ASSERT_GE(zero, 0) << c.years;
        EXPECT_EQ(list.mid(zero, amounts.size()), amounts) << list.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(list.value(zero + amounts.size()), QStringLiteral("1"));
        EXPECT_EQ(list.value(zero + amounts.size() + 1), c.last);
        const auto ebp = list.indexOf(QStringLiteral("ebp"));
        ASSERT_GE(ebp, 0);
        EXPECT_EQ(list.value(ebp + 1), c.ebp) << c.years;

        // The frame is the first four lines; what lies outside it stays out of
        // it, what lies inside stays in, and no two texts meet.
        const auto& frameTop = std::get<Surface::Line>(surface.ops()[1]);
        const auto& frameRight = std::get<Surface::Line>(surface.ops()[2]);
        // Takes the top line as drawn from the left and the right line as drawn downwards;
        // otherwise these points would not be the top left and bottom right corners.
        const QRectF frame(QPointF(frameTop.x1, frameTop.y1), QPointF(frameRight.x1, frameRight.y2));
        const QRectF drawing(0, 0, surface.width(), surface.height());
        for (std::size_t a = 0; a < texts.size(); ++a) {
            const Drawn& t = texts[a];
            EXPECT_TRUE(drawing.contains(t.box)) << t.text.toStdString();
            const bool crosses = frame.intersects(t.box) && !frame.contains(t.box);
            EXPECT_FALSE(crosses) << c.years << ": '" << t.text.toStdString() << "' crosses the frame";
            for (std::size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(t.box.intersects(texts[b].box))
                    << c.years << ": '" << t.text.toStdString() << "' on '" << texts[b].text.toStdString() << "'";
        }
        // Each amount stands level with its step, left of the frame.
        for (qsizetype j = 0; j < amounts.size(); ++j) {
            const QRectF& box = texts[static_cast<std::size_t>(zero + j)].box;
            EXPECT_LT(box.right(), frame.left());
            // y grows downwards, and the scale ends at the loan itself, so label j stands j fifths
            // of the height above the bottom, give or take 120 twips.
            EXPECT_NEAR(box.center().y(), frame.bottom() - j * frame.height() / 5.0, 120.0) << j;
        }
    }
}

TEST(LoanGraphLabels, AmountScaleStepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case {
        const char* top;
        std::vector<std::string> labels;
    };
    // The last label is the first multiple of the step to reach the top: 160000.008 passes 150000
    // and needs 200000. A step of 20000 would take nine steps there, and no scale here has more
    // than five. A negative top counts downwards, and zero leaves a single label.
    const Case cases[] = {
        {"160000.008", {"$0", "$50,000", "$100,000", "$150,000", "$200,000"}},
        {"100000", {"$0", "$20,000", "$40,000", "$60,000", "$80,000", "$100,000"}},
        {"1.2345", {"$0", "$0.5", "$1", "$1.5"}},
        {"7", {"$0", "$2", "$4", "$6", "$8"}},
        {"-500", {"$0", "-$100", "-$200", "-$300", "-$400", "-$500"}},
        {"0", {"$0"}},
    };
    for (const Case& c : cases) {
        const Drawing ops = loanGraphOps({}, {}, parseMoney(c.top).value());
        std::vector<std::string> labels;
        // The dollar sign tells amounts from the other texts; comparing whole lists also catches a
        // missing, extra or misplaced label.
        for (const DrawingOp& op : ops)
            if (const auto* t = std::get_if<DrawingText>(&op); t && t->text.find('$') != std::string::npos)
                labels.push_back(t->text);
        EXPECT_EQ(labels, c.labels) << c.top;
    }
}

} // namespace
} // namespace tv
