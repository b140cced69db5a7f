#include "benefitcost/frmEvalAlternatives.h"

#include <memory>
#include <optional>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "benefitcost/BenefitCostReport.h"
#include "core/NumericText.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/PrintJob.h"
#include "platform/Units.h"

namespace tv {

namespace {

const QString kGridFormat =
    QStringLiteral("                                        |Benefits            |Costs               "
                   "|B/C Ratio          |Result                        ");

} // namespace

frmEvalAlternatives::frmEvalAlternatives(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent)
{
    setWindowTitle(QStringLiteral("Evaluation of Alternatives"));

    auto* lblAlternatives = makeLabel(this, "lblAlternatives", QStringLiteral("Alternatives"));
    lstAlternatives_ = nameControl(new QListWidget(this), "lstAlternatives", QStringLiteral("Alternatives"));
    lblAlternatives->setBuddy(lstAlternatives_);

    auto* frame = nameControl(new QGroupBox(this), "Frame1", QStringLiteral("New alternative"));
    auto* lblName = makeLabel(frame, "lblName", QStringLiteral("Name"));
    auto* lblBenefits = makeLabel(frame, "lblBenefits", QStringLiteral("Annual Benefits"));
    auto* lblCosts = makeLabel(frame, "lblCosts", QStringLiteral("Annual Costs"));
    txtName_ = makeTextBox(frame, "txtName", lblName);
    txtBenefits_ = makeTextBox(frame, "txtBenefits", lblBenefits);
    txtCosts_ = makeTextBox(frame, "txtCosts", lblCosts);
    butAdd_ = makeButton(frame, "butAdd", QStringLiteral("Add"));

    theGrid_ = nameControl(new FlexGrid(this), "theGrid", QStringLiteral("Results"));
    theGrid_->setFormatString(kGridFormat);
    butResults_ = makeButton(this, "butResults", QStringLiteral("Results"));

    // Positions in twips within the 11700 x 7200 window.
    placeTwips(lblAlternatives, 120, 60, 3600, 255);
    placeTwips(lstAlternatives_, 120, 330, 3600, 1440);
    placeTwips(frame, 120, 1860, 11280, 780);
    placeTwips(lblName, 120, 120, 2400, 255);
    placeTwips(txtName_, 120, 375, 2400, 315);
    placeTwips(lblBenefits, 2700, 120, 2400, 255);
    placeTwips(txtBenefits_, 2700, 375, 2400, 315);
    placeTwips(lblCosts, 5280, 120, 2400, 255);
    placeTwips(txtCosts_, 5280, 375, 2400, 315);
    placeTwips(butAdd_, 7860, 330, 1200, 375);
    placeTwips(theGrid_, 120, 2760, 11280, 3180);
    placeTwips(butResults_, 10200, 6060, 1200, 375);

    setTabOrder(lstAlternatives_, txtName_);
    setTabOrder(txtName_, txtBenefits_);
    setTabOrder(txtBenefits_, txtCosts_);
    setTabOrder(txtCosts_, butAdd_);
    setTabOrder(butAdd_, theGrid_);
    setTabOrder(theGrid_, butResults_);

    onCommand(butAdd_, &QPushButton::clicked, &frmEvalAlternatives::butAddClick);
    onCommand(butResults_, &QPushButton::clicked, &frmEvalAlternatives::butResultsClick);
    setStartField(txtName_);
}

void frmEvalAlternatives::miSave()
{
    dialogs().message(QStringLiteral("Save not availble for B/C analysis"), kAppTitle, MessageIcon::Information);
}

void frmEvalAlternatives::miPrint()
{
    dialogs().message(QStringLiteral("Printing not availble for B/C analysis"), kAppTitle, MessageIcon::Information);
}

ExportSources frmEvalAlternatives::exportSources()
{
    ExportSources sources;
    sources.tables.push_back(reportTableOf(*theGrid_, QStringLiteral("Results")));
    sources.report = [this](PrintJob& job) {
        return printBenefitCostReport(job, alternatives_, reportTableOf(*theGrid_, QStringLiteral("Results")));
    };
    return sources;
}

void frmEvalAlternatives::butAddClick()
{
    const QString name = txtName_->text();
    // A text beyond the Money range is no valid value either.
    const std::optional<Money> benefits = parseMoney(txtBenefits_->text().toStdString());
    const std::optional<Money> costs = parseMoney(txtCosts_->text().toStdString());
    if (name.isEmpty() || !benefits || !costs) {
        dialogs().message(QStringLiteral("Please use valid values"), kAppTitle, MessageIcon::Warning);
        return;
    }
    if (alternatives_.size() >= static_cast<std::size_t>(kMaxAlternatives)) {
        dialogs().message(QStringLiteral("No more alternatives can be added to this evaluation"), kAppTitle,
                          MessageIcon::Warning);
        return;
    }
    alternatives_.push_back({name.toStdString(), *costs, *benefits});
    txtName_->clear();
    txtBenefits_->clear();
    txtCosts_->clear();
    refillList();
    txtName_->setFocus();
}

void frmEvalAlternatives::refillList()
{
    lstAlternatives_->clear();
    QStringList names;
    names.reserve(static_cast<qsizetype>(alternatives_.size()));
    for (const BCAlternative& a : alternatives_)
        names << QString::fromStdString(a.name);
    lstAlternatives_->addItems(names);
}

void frmEvalAlternatives::butResultsClick()
{
    auto evaluation = std::make_shared<const BCEvaluation>(evaluateBenefitCost(alternatives_));
    theGrid_->setBulkRows(static_cast<int>(evaluation->rows.size()), [evaluation](int row, int column) {
        const BCResultRow& r = evaluation->rows[static_cast<std::size_t>(row)];
        const std::string* cells[] = {&r.name, &r.benefits, &r.costs, &r.ratio, &r.result};
        return QString::fromStdString(*cells[column]);
    });
    evaluatedCount_ = static_cast<int>(alternatives_.size());
}

} // namespace tv
