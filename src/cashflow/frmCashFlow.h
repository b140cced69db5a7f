#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>

#include "cashflow/CashFlowCharts.h"
#include "cashflow/CashFlowEntry.h"
#include "cashflow/CashFlowSeries.h"
#include "platform/DocumentWindow.h"
#include "platform/Look.h"
#include "platform/Surface.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tv {

struct CashFlowRecord;
struct CashFlowReportCharts;
struct ChartPage;
template <class Record> struct DocumentFile;

// The document window of one cash flow analysis: the series with its
// present, future and annual worth, and its scrollable diagram.
class frmCashFlow : public DocumentWindow {
    Q_OBJECT
public:
    // Frame and title bar included; the controls are laid out inside it.
    static constexpr OuterSize kOuterSize{11700, 7200};

    explicit frmCashFlow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmCashFlow() override;

    void miSave() override;
    void miPrint() override;
    ExportSources exportSources() override;
    void miOpen(const QString& fileName) override;
    void activated() override;
    bool isSavable() const override { return true; }
    void grown() override;
    bool hasCharts() const override { return true; }
    void showCharts() override;

    const CashFlowSeries& series() const { return entry_.series; }
    const Surface& diagram() const { return surface_; }
    int period() const { return entry_.period; }
    const QString& interestInEffect() const { return interestInEffect_; }
    // The measures the window last showed; none before the first computation,
    // after Clear and when they cannot be computed.
    const std::optional<CashFlowMeasures>& shownMeasures() const { return measures_; }

    // What the charts are drawn from: the rate in effect and the profile's
    // From and To boxes.
    CashFlowChartInputs chartInputs() const;
    // The charts as they would be drawn now, for the report.
    CashFlowReportCharts reportCharts() const;

private:
    void buildControls();
    void load();

    void butAddClick();
    void butUpdateClick();
    void butNextClick();
    void butPrevClick();
    void butRemoveClick();
    void butClearClick();
    void butInterestClick();
    void txtCashFlowReturnPressed();
    // A column pasted into the Cash Flow box: all its amounts, as Add would
    // add them one by one, or none when the measures cannot be computed.
    void addPastedAmounts(const std::vector<std::string>& amounts);
    void txtInterestEditingFinished();

    void redrawDiagram();
    // The measures at the rate the Interest box holds, which is then the rate
    // in effect; emptied, with the reason told, when there are none.
    void recomputeMeasures();
    // The measures of `series` at the Interest box's rate, or none; a failure
    // is told unless `quiet`.
    std::optional<CashFlowMeasures> measuresAtInterest(const CashFlowSeries& series, bool quiet);
    void showMeasures(const std::optional<CashFlowMeasures>& measures);
    void setUpScrollBar();
    void scrollTo(int value);

    // The one place the entry state reaches the controls: the period box, the
    // entry buttons and the Cash Flow box as the step says.
    void applyEntry(const EntryStep& step);

    // The pages of the charts window: the profile with its From and To boxes,
    // and the sensitivity of the selected period with its break-even amount.
    std::vector<ChartPage> chartPages();

    CashFlowEntry entry_;
    Surface surface_;
    // The Interest text the shown measures were computed at; the box differs
    // from it only while an edit of the rate is in progress.
    QString interestInEffect_;
    std::optional<CashFlowMeasures> measures_;
    // The profile's range as typed beside it: not work, not saved.
    QString profileFrom_;
    QString profileTo_;
    // Beside the sensitivity chart, while the charts window is open.
    QPointer<QLabel> lblBreakEven_;

    // Clear, then the interest and one Add per amount line, as a user would;
    // a failing measure is told once, not per line, and the lines that are no
    // amount together at the end.
    void replayFile(const CashFlowRecord& record);
    // How Save and Open take, write, read and put back the window's file.
    DocumentFile<CashFlowRecord> documentFile();

    QFrame* OuterPic_ = nullptr;
    QWidget* outerClient_ = nullptr;
    SurfaceView* Picture1_ = nullptr;
    QScrollBar* HScroll1_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* Label7_ = nullptr;
    QLineEdit* txtInterest_ = nullptr;
    QLineEdit* txtPeriod_ = nullptr;
    QLineEdit* txtCashFlow_ = nullptr;
    QLineEdit* txtPW_ = nullptr;
    QLineEdit* txtFW_ = nullptr;
    QLineEdit* txtAW_ = nullptr;
    QPushButton* butInterest_ = nullptr;
    QPushButton* butPrev_ = nullptr;
    QPushButton* butNext_ = nullptr;
    QPushButton* butAdd_ = nullptr;
    QPushButton* butUpdate_ = nullptr;
    QPushButton* butRemove_ = nullptr;
    QPushButton* butClear_ = nullptr;
};

} // namespace tv
