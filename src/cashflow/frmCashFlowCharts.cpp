#include "cashflow/frmCashFlow.h"

#include <memory>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashflow/CashFlowReport.h"
#include "cashflow/CashFlowSensitivity.h"
#include "core/NumericText.h"
#include "platform/ChartsWindow.h"

// The cash flow window's charts: the pages of its charts window and the
// charts at the end of its report, all drawn from the amounts and the rate
// the measures were computed at.

namespace tv {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The present worth at each change, a column per quantity changed; a worth
// that cannot be computed is left empty.
ReportTable sensitivityReportTable(const CashFlowSeries& series, const std::string& rate)
{
    const std::optional<double> ratePercent = series.count() > 0 ? parseDouble(rate) : std::nullopt;
    auto rows = std::make_shared<const std::vector<SensitivityRow>>(ratePercent ? sensitivityTable(series, *ratePercent)
                                                                                : std::vector<SensitivityRow>());
    ReportTable table;
    // Short headings: the table stands in a narrow column beside the chart.
    table.title = QStringLiteral("Present worth at each change (%)");
    table.headings = {QStringLiteral("%"), QStringLiteral("Rate"), QStringLiteral("Period 0"),
                      QStringLiteral("Periods 1 on")};
    table.rowCount = static_cast<int>(rows->size());
    table.cell = [rows](int row, int column) {
        const SensitivityRow& shown = (*rows)[static_cast<std::size_t>(row)];
        if (column == 0)
            return QString::number(shown.changePercent);
        const std::optional<Money>& worth =
            column == 1 ? shown.rate : (column == 2 ? shown.firstAmount : shown.laterAmounts);
        return worth ? qs(formatMeasure(*worth)) : QString();
    };
    return table;
}

QLineEdit* rateBox(QWidget* parent, const char* name, const QString& accessible, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessible);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setPlaceholderText(QStringLiteral("automatic"));
    return box;
}

} // namespace

CashFlowChartInputs frmCashFlow::chartInputs() const
{
    return {interestInEffect_.toStdString(), profileFrom_.toStdString(), profileTo_.toStdString()};
}

CashFlowReportCharts frmCashFlow::reportCharts() const
{
    const CashFlowChartInputs inputs = chartInputs();
    return {cashFlowProfileChart(entry_.series, inputs), cashFlowSensitivityChart(entry_.series, inputs.rate),
            qs(breakEvenText(entry_.series, entry_.period, inputs.rate)),
            sensitivityReportTable(entry_.series, inputs.rate)};
}

void frmCashFlow::showCharts()
{
    ChartsWindow::showFor(*this, [this] { return chartPages(); });
}

std::vector<ChartPage> frmCashFlow::chartPages()
{
    // Beside the profile: the range of rates, empty for the automatic one.
    auto* range = new QWidget;
    auto* form = new QFormLayout(range);
    form->setContentsMargins(0, 0, 0, 0);
    QLineEdit* from = rateBox(range, "txtProfileFrom", QStringLiteral("Profile from rate"), profileFrom_);
    QLineEdit* to = rateBox(range, "txtProfileTo", QStringLiteral("Profile to rate"), profileTo_);
    form->addRow(QStringLiteral("From (%):"), from);
    form->addRow(QStringLiteral("To (%):"), to);
    auto* hint = new QLabel(QStringLiteral("Leave both empty for a range that shows every rate of return."), range);
    hint->setWordWrap(true);
    form->addRow(hint);
    connect(from, &QLineEdit::textChanged, this, [this](const QString& text) {
        profileFrom_ = text;
        emit chartDataChanged();
    });
    connect(to, &QLineEdit::textChanged, this, [this](const QString& text) {
        profileTo_ = text;
        emit chartDataChanged();
    });

    // Beside the sensitivity chart: the break-even amount of the period
    // selected in the window, above the table of the chart's values.
    auto* breakEven = new QWidget;
    auto* column = new QVBoxLayout(breakEven);
    column->setContentsMargins(0, 0, 0, 0);
    lblBreakEven_ = new QLabel(breakEven);
    lblBreakEven_->setObjectName(QStringLiteral("lblBreakEven"));
    lblBreakEven_->setWordWrap(true);
    lblBreakEven_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(lblBreakEven_);

    std::vector<ChartPage> pages;
    pages.push_back(ChartPage{QStringLiteral("Present worth profile"),
                              [this] { return cashFlowProfileChart(entry_.series, chartInputs()); },
                              range,
                              {}});
    pages.push_back(ChartPage{QStringLiteral("Break-even and sensitivity"),
                              [this] {
                                  const std::string rate = interestInEffect_.toStdString();
                                  if (lblBreakEven_)
                                      lblBreakEven_->setText(qs(breakEvenText(entry_.series, entry_.period, rate)));
                                  return cashFlowSensitivityChart(entry_.series, rate);
                              },
                              breakEven,
                              [this] {
                                  return std::vector<ReportTable>{
                                      sensitivityReportTable(entry_.series, interestInEffect_.toStdString())};
                              }});
    return pages;
}

} // namespace tv
