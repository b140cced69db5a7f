#pragma once

#include <memory>
#include <optional>

#include "cashflow/CashFlowSeries.h"
#include "platform/DocumentWindow.h"
#include "platform/Surface.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tv {

// The document window of one cash flow analysis: the series with its
// present, future and annual worth, and its scrollable diagram.
class frmCashFlow : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmCashFlow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmCashFlow() override;

    void miSave() override;
    void miPrint() override;
    ExportSources exportSources() override;
    void miOpen(const QString& fileName) override;
    void activated() override;

    const CashFlowSeries& series() const { return series_; }
    const Surface& diagram() const { return surface_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();

    // Command handlers; the public slots below run them guarded.
    void butAddClick();
    void butUpdateClick();
    void butNextClick();
    void butPrevClick();
    void butRemoveClick();
    void butClearClick();
    void butInterestClick();
    void txtCashFlowReturnPressed();

    void redrawDiagram();
    void recomputeMeasures();
    void setUpScrollBar();
    void scrollTo(int value);

    int currentPeriod() const;
    void setPeriodText(int period);

    CashFlowSeries series_;
    Surface surface_;

    // While a file is replayed, a failing measure is reported once, not per line.
    struct Replay {
        bool rateReported = false;
        bool failureReported = false;
    };
    std::optional<Replay> replay_;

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
