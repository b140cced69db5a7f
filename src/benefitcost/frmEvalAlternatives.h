#pragma once

#include <vector>

#include "benefitcost/BenefitCost.h"
#include "platform/DocumentWindow.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tv {

class FlexGrid;

// Benefit/cost comparison of alternatives entered one after the other.
class frmEvalAlternatives : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmEvalAlternatives(Dialogs& dialogs, QWidget* parent = nullptr);

    void miSave() override;
    void miPrint() override;
    ExportSources exportSources() override;

    const std::vector<BCAlternative>& alternatives() const { return alternatives_; }
    bool holdsWork() const override { return !alternatives_.empty(); }
    // How many of the alternatives (the first ones) the grid's results were
    // computed from; -1 before the first Results. Adding leaves the grid as
    // it was, so this may be fewer than alternatives().size().
    int evaluatedCount() const { return evaluatedCount_; }

    static constexpr int kMaxAlternatives = 32767; // the count is a 16-bit number

protected:
    QString discardQuestion() const override { return discardAlternativesQuestion(alternatives_.size()); }

private:
    void butAddClick();
    void butResultsClick();
    void refillList();

    std::vector<BCAlternative> alternatives_;
    int evaluatedCount_ = -1;
    QListWidget* lstAlternatives_;
    QLineEdit* txtName_;
    QLineEdit* txtBenefits_;
    QLineEdit* txtCosts_;
    QPushButton* butAdd_;
    QPushButton* butResults_;
    FlexGrid* theGrid_;
};

} // namespace tv
