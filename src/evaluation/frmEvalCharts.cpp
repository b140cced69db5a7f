#include "evaluation/frmEval.h"

#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>

#include "evaluation/EvaluationCharts.h"
#include "platform/ChartsWindow.h"

// The chart of the window: present worth against the MARR, and the choice by
// MARR beside it, drawn from the alternatives held and the MARR as typed.

namespace tv {

namespace {

const QString kChoiceTitle = QStringLiteral("Choice by MARR");

} // namespace

QString frmEval::worthChartTitle()
{
    return QString::fromUtf8(kWorthAgainstMarrTitle.data(), static_cast<qsizetype>(kWorthAgainstMarrTitle.size()));
}

ChartData frmEval::worthChart(const std::string& marr) const
{
    return worthAgainstMarrChart(alternatives_, marr);
}

std::vector<ReportTable> frmEval::choiceTables() const
{
    auto lines = std::make_shared<const std::vector<std::string>>(choiceLines(alternatives_));
    ReportTable table{
        kChoiceTitle,
        {QStringLiteral("From the lowest MARR to the highest")},
        static_cast<int>(lines->size()),
        [lines](int row, int) { return QString::fromStdString((*lines)[static_cast<std::size_t>(row)]); }};
    return {table};
}

void frmEval::showCharts()
{
    ChartsWindow::showFor(*this, [this] {
        std::vector<ChartPage> pages;
        pages.push_back(ChartPage{worthChartTitle(), [this] { return worthChart(txtMARR_->text().toStdString()); },
                                  nullptr, [this] { return choiceTables(); }});
        return pages;
    });
}

} // namespace tv
