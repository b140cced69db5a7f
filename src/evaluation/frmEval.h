#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/Alternatives.h"
#include "evaluation/Screening.h"
#include "platform/DocumentWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tv {

class FlexGrid;

// Evaluation of mutually exclusive alternatives by rate of return: entry of
// each alternative's cash flows, screening against the MARR on every Add or
// Clear, and the incremental comparison on Evaluate.
class frmEval : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmEval(Dialogs& dialogs, QWidget* parent = nullptr);

    void miSave() override;
    void miPrint() override;
    ExportSources exportSources() override;

    const std::vector<Alternative>& alternatives() const { return alternatives_; }
    bool holdsWork() const override { return !alternatives_.empty(); }
    // The MARR texts the screening table and the evaluation on view were
    // computed at; empty when the table or the evaluation shows nothing.
    const std::optional<std::string>& screenedMarr() const { return screenedMarr_; }
    const std::optional<std::string>& evaluatedMarr() const { return evaluatedMarr_; }

protected:
    QString discardQuestion() const override { return discardAlternativesQuestion(alternatives_.size()); }

private:
    void butSetCashFlowClick();
    void butInsertCashFlowClick();
    void butListClearClick();
    void butAddClick();
    void butClearClick();
    void butEvalClick();

    // Screens every alternative at the current MARR and refills the cash
    // flow grid and the i* / Retain? grid.
    void rebuildAlternativeTables();
    void showScreening(const Screening& screening);
    // Back to what a new window shows before its first Evaluate: the results
    // belong to the alternatives they were computed from.
    void clearEvaluation();
    void clearEntryFields();

    std::vector<Alternative> alternatives_;
    std::optional<std::string> screenedMarr_;
    std::optional<std::string> evaluatedMarr_;

    QLineEdit* txtMARR_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtInitial_ = nullptr;
    QLineEdit* txtAnnual_ = nullptr;
    QLineEdit* txtSalvage_ = nullptr;
    QLineEdit* txtLife_ = nullptr;
    QPushButton* butSetCashFlow_ = nullptr;
    QLineEdit* txtCashFlow_ = nullptr;
    QPushButton* butInsertCashFlow_ = nullptr;
    QPushButton* butListClear_ = nullptr;
    QListWidget* lstCashFlow_ = nullptr;
    QPushButton* butAdd_ = nullptr;
    QRadioButton* rdoValues_ = nullptr;
    QRadioButton* rdoCashFlow_ = nullptr;
    FlexGrid* theGrid_ = nullptr;
    FlexGrid* gridAnalysis_ = nullptr;
    QPushButton* butClear_ = nullptr;
    QPushButton* butEval_ = nullptr;
    FlexGrid* gridEval_ = nullptr;
    FlexGrid* gridEvalAnalysis_ = nullptr;
    QLineEdit* txtResult_ = nullptr;
    QLabel* lblRatesNote_ = nullptr;
    QLabel* lblPresentWorth_ = nullptr;
};

} // namespace tv
