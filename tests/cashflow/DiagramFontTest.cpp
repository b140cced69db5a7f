#include <string>

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "cashflow/CashFlowDiagram.h"
#include "cashflow/frmCashFlow.h"
#include "support/ScriptedDialogs.h"

namespace tv {
namespace {

// The diagram keeps labels apart by its own estimate of their size; the font
// the window really draws them in must never need more room than that.
TEST(CashFlowDiagramFont, LabelsFitTheRoomTheDiagramLeavesThem)
{
    test::ScriptedDialogs dialogs;
    frmCashFlow window(dialogs);
    const Surface& surface = window.diagram();
    const QFontMetricsF metrics(surface.font());
    // Twips are 1/1440 inch; the metrics are in pixels of the font's device.
    const double twipsPerPixel = 1440.0 / metrics.fontDpi();
    for (const std::string text : {" 922337203685477.5807 ", " 0.0001 ", " 25000 ", " 8888888888 ", "32", "0"}) {
        const double width = metrics.horizontalAdvance(QString::fromStdString(text)) * twipsPerPixel;
        EXPECT_LE(width, diagramTextWidth(text)) << text;
    }
    EXPECT_LE(metrics.height() * twipsPerPixel, kDiagramLineHeight);
    EXPECT_LE(surface.lineHeight(), kDiagramLineHeight);
}

} // namespace
} // namespace tv
