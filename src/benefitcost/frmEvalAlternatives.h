#pragma once

#include <optional>
#include <vector>

#include "benefitcost/BenefitCost.h"
#include "benefitcost/BenefitCostFile.h"
#include "platform/DocumentWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tv {

class FlexGrid;
template <class Record> struct DocumentFile;

// Benefit/cost comparison of alternatives entered one after the other.
class frmEvalAlternatives : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmEvalAlternatives(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmEvalAlternatives() override;

    void miSave() override;
    void miOpen(const QString& fileName) override;
    void miPrint() override;
    ExportSources exportSources() override;
    bool isSavable() const override { return true; }

    const std::vector<BCAlternative>& alternatives() const { return alternatives_; }
    // How many of the alternatives (the first ones) the grid's results were
    // computed from; -1 while the grid shows none. Adding leaves the grid as
    // it was, so this may be fewer than alternatives().size(); every other
    // change computes the results again or clears them.
    int evaluatedCount() const { return evaluatedCount_; }

    static constexpr int kMaxAlternatives = 32767; // the count is a 16-bit number
    static_assert(kMaxBenefitCostAlternatives == static_cast<std::size_t>(kMaxAlternatives));

private:
    void butAddClick();
    void butUpdateClick();
    void butRemoveClick();
    void butMoveUpClick();
    void butMoveDownClick();
    void butResultsClick();
    void lstAlternativesSelected();
    // The alternative in the boxes, or a warning and nothing.
    std::optional<BCAlternative> typedAlternative();
    void moveSelected(int step);
    // After an alternative was changed, removed or moved: the list, the
    // selection, and the results computed again if the grid showed any.
    void alternativesChanged(int selectedRow);
    void refillList();
    void showResults();
    void clearResults();
    void enableEditButtons();
    // How Save and Open take, write, read and put back the window's file.
    DocumentFile<BenefitCostRecord> documentFile();

    std::vector<BCAlternative> alternatives_;
    // The alternatives the shown results were computed from; the report
    // prints these, not those added since.
    std::vector<BCAlternative> evaluated_;
    int evaluatedCount_ = -1;
    QListWidget* lstAlternatives_;
    QLineEdit* txtName_;
    QLineEdit* txtBenefits_;
    QLineEdit* txtCosts_;
    QPushButton* butAdd_;
    QPushButton* butUpdate_;
    QPushButton* butRemove_;
    QPushButton* butMoveUp_;
    QPushButton* butMoveDown_;
    QPushButton* butResults_;
    FlexGrid* theGrid_;
    QLabel* lblTieRule_;
};

} // namespace tv
