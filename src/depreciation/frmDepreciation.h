#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QColor>

#include "depreciation/Depreciation.h"
#include "depreciation/DepreciationCharts.h"
#include "depreciation/DepreciationFile.h"
#include "depreciation/DepreciationReport.h"
#include "platform/DocumentWindow.h"
#include "platform/Look.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tv {

class FlexGrid;
template <class Record> struct DocumentFile;

// One depreciation analysis: the method and inputs, the last computed
// schedule and its grid, its file and its report.
class frmDepreciation : public DocumentWindow {
    Q_OBJECT
public:
    // Frame and title bar included.
    static constexpr OuterSize kOuterSize{8985, 7035};

    explicit frmDepreciation(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmDepreciation() override;

    void miSave() override;
    void miPrint() override;
    ExportSources exportSources() override;
    void miOpen(const QString& fileName) override;
    bool isSavable() const override { return true; }
    bool hasCharts() const override { return true; }
    void showCharts() override;

    // The first selected option button in the order SL, SOYD, DB, DDB, MACRS;
    // SL when none is.
    DepreciationMethod selectedMethod() const;
    // The last computed schedule; empty until the first successful Calculate.
    const DepreciationSchedule& schedule() const { return *schedule_; }

private:
    void rdoDBClick();
    void butCalculateClick();
    void showSchedule();
    void clearSchedule();
    // Enables and colours txtDB and txtSalvageValue for the selected method.
    void applyMethodControls();
    QRadioButton* methodButton(DepreciationMethod method) const;
    DepreciationInputs currentInputs() const;
    DepreciationReportInputs currentReportInputs() const;
    // How Save and Open take, write, read and put back the window's file.
    DocumentFile<DepreciationInputs> documentFile();
    void informUser(const QString& text);
    // The comparison of the methods on the boxes as they are now, kept while
    // they stay the same, so the chart and its table share one computation.
    // Null without a valid cost and life.
    std::shared_ptr<const DepreciationComparison> chartComparison();

    QGroupBox* Frame1_ = nullptr;
    QRadioButton* rdoSL_ = nullptr;
    QRadioButton* rdoSOYD_ = nullptr;
    QRadioButton* rdoDB_ = nullptr;
    QLineEdit* txtDB_ = nullptr;
    QRadioButton* rdoDDB_ = nullptr;
    QRadioButton* rdoMACRS_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* txtInitialCost_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLineEdit* txtSalvageValue_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLineEdit* txtPeriods_ = nullptr;
    QPushButton* butCalculate_ = nullptr;
    FlexGrid* theGrid_ = nullptr;

    // Shared with the grid's cell source, which formats rows on demand.
    std::shared_ptr<const DepreciationSchedule> schedule_;
    // The method and input texts the schedule was computed from.
    std::optional<DepreciationReportInputs> calculatedInputs_;
    // The cost and salvage of the last straight line warning of a salvage
    // above the cost: the same inputs are not warned of again.
    std::optional<std::pair<Money, Money>> salvageWarnedFor_;
    std::optional<BookValueChartInputs> comparedInputs_;
    std::shared_ptr<const DepreciationComparison> comparison_;
};

} // namespace tv
