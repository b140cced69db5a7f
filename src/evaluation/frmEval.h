#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ChartData.h"
#include "evaluation/Alternatives.h"
#include "evaluation/EvaluationFile.h"
#include "evaluation/Screening.h"
#include "platform/DocumentFiles.h"
#include "platform/DocumentWindow.h"
#include "platform/ReportTable.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tv {

class FlexGrid;

// Evaluation of mutually exclusive alternatives by rate of return: entry of
// each alternative's cash flows, screening against the MARR on every change
// of the alternatives, and the incremental comparison on Evaluate, in the
// order the alternatives are listed.
class frmEval : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmEval(Dialogs& dialogs, QWidget* parent = nullptr);

    void miSave() override;
    void miOpen(const QString& fileName) override;
    void miPrint() override;
    ExportSources exportSources() override;
    bool hasCharts() const override { return true; }
    void showCharts() override;

    const std::vector<Alternative>& alternatives() const { return alternatives_; }
    // The MARR texts the screening table and the evaluation on view were
    // computed at; empty when the table or the evaluation shows nothing.
    const std::optional<std::string>& screenedMarr() const { return screenedMarr_; }
    const std::optional<std::string>& evaluatedMarr() const { return evaluatedMarr_; }

protected:
    bool isSavable() const override { return true; }

private:
    void connectCommands();
    // The chart and the choice by MARR beside it, from the alternatives held
    // and the MARR given (the box as typed, or the one the tables show).
    static QString worthChartTitle();
    ChartData worthChart(const std::string& marr) const;
    std::vector<ReportTable> choiceTables() const;
    DocumentFile<EvaluationRecord> documentFile();
    // Title, MARR, the tables and the result, as Print and Print Preview show them.

    void butSetCashFlowClick();
    void butInsertCashFlowClick();
    void butListClearClick();
    void butAddClick();
    void butUpdateClick();
    void lstAlternativesSelect();
    void butRemoveClick();
    void butMoveUpClick();
    void butMoveDownClick();
    void butClearClick();
    void butEvalClick();

    // The alternative the boxes and the list describe, its rates found, for
    // a window that holds `others` besides it; empty (and said why) when Add
    // would refuse it.
    std::optional<Alternative> enteredAlternative(std::size_t others);
    // Makes `next` the alternatives once they are screened at the MARR; false
    // (and said why) when they cannot be, and then nothing changed.
    bool takeAlternatives(std::vector<Alternative> next);
    // The alternatives in a new order or fewer of them: results computed
    // again at the MARR as it stands.
    void changeAlternatives(std::vector<Alternative> next, std::optional<std::size_t> selected);
    std::optional<std::size_t> selectedAlternative() const;
    // The list of names in the order held, `selected` chosen in it, and the
    // buttons that act on a chosen alternative enabled with it.
    void refillAlternativeList(std::optional<std::size_t> selected);
    void enableSelectionButtons();

    // Screens every alternative at the current MARR and refills the cash
    // flow grid and the i* / Retain? grid.
    void rebuildAlternativeTables();
    // The same without a word: what an opened file or a state put back shows.
    void showHeldAlternatives();
    void marrTakesEffect();
    // One untitled column per alternative, nothing in them and no screening.
    void showUnscreened();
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
    QPushButton* butUpdate_ = nullptr;
    QListWidget* lstAlternatives_ = nullptr;
    QPushButton* butRemove_ = nullptr;
    QPushButton* butMoveUp_ = nullptr;
    QPushButton* butMoveDown_ = nullptr;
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
