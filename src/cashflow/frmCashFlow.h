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
    void add();
    void update();
    void next();
    void prev();
    void remove();
    void clear();
    void select();
    void enterPressed();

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

    QFrame* OuterPic = nullptr;
    QWidget* outerClient_ = nullptr;
    SurfaceView* Picture1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtInterest = nullptr;
    QLineEdit* txtPeriod = nullptr;
    QLineEdit* txtCashFlow = nullptr;
    QLineEdit* txtPW = nullptr;
    QLineEdit* txtFW = nullptr;
    QLineEdit* txtAW = nullptr;
    QPushButton* butInterest = nullptr;
    QPushButton* butPrev = nullptr;
    QPushButton* butNext = nullptr;
    QPushButton* butAdd = nullptr;
    QPushButton* butUpdate = nullptr;
    QPushButton* butRemove = nullptr;
    QPushButton* butClear = nullptr;
};

} // namespace tv
