/*
 * Shows a loan's two curves in a dialog whose view paints a surface the dialog owns. The caller
 * fills both lists and sets the maximum before it calls drawGraph, since that is when they are
 * read. drawGraph turns them into a drawing, replays it on the surface and describes it for screen
 * readers.
 */
#include "loan/frmLoanGraph.h"

#include <string>
#include <vector>

#include <QColor>
#include <QPalette>
#include <QVBoxLayout>

#include "loan/LoanGraph.h"
#include "platform/Controls.h"
#include "platform/DrawingReplay.h"
#include "platform/Look.h"
#include "platform/Surface.h"
#include "platform/Units.h"

namespace tv {

namespace {

std::vector<std::string> toStrings(const QStringList& texts)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        out.push_back(text.toStdString());
    return out;
}

} // namespace

frmLoanGraph::frmLoanGraph(QWidget* parent)
    : QDialog(parent),
      surface_(std::make_unique<Surface>(kGraphWidthTwips, kGraphHeightTwips, QColor(Qt::white)))
{
    setObjectName(QStringLiteral("frmLoanGraph"));
    setWindowTitle(QStringLiteral("Loan Graph"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    theGraph_ = new SurfaceView(*surface_, this);
    theGraph_->setObjectName(QStringLiteral("theGraph"));
    theGraph_->setAccessibleName(QStringLiteral("Plot of Unpaid Balance and Cumulative Equity"));
    theGraph_->setMinimumSize(twipsToPixels(kGraphWidthTwips, kGraphHeightTwips));
    theGraph_->setScaledToFit(true);
    theGraph_->setToolTip(QStringLiteral("ebp: the equity break point, the first month in which the unpaid "
                                         "balance U(t) is below the cumulative equity S(t)"));

    auto* layout = new QVBoxLayout(this);
    const int margin = twipsToPixelsX(120);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(theGraph_);
    // Opens at the drawing's own size; a larger window shows it enlarged.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

// Members are destroyed before the QWidget base deletes its children, so the surface would
// otherwise be gone while the view still referred to it. Deleting the view here also takes it off
// the child list, so it is not deleted twice.
frmLoanGraph::~frmLoanGraph()
{
    // The view paints the surface: it goes first.
    delete theGraph_;
    theGraph_ = nullptr;
}

void frmLoanGraph::drawGraph()
{
    // The drawing and its description are made from the same texts and maximum, so what is read
    // aloud agrees with what is painted.
    const std::vector<std::string> equity = toStrings(list1_);
    const std::vector<std::string> balance = toStrings(list2_);
    replayDrawing(*surface_, loanGraphOps(equity, balance, maxValue_));
    theGraph_->setAccessibleDescription(QString::fromStdString(loanGraphDescription(equity, balance, maxValue_)));
}

} // namespace tv
