#pragma once

#include <functional>
#include <memory>

#include "core/Money.h"
#include "loan/LoanFile.h"
#include "loan/LoanReport.h"
#include "platform/DocumentWindow.h"
#include "platform/Look.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class FlexGrid;
class frmLoanGraph;
template <class Record> struct DocumentFile;

// One loan / mortgage analysis: the monthly amortization schedule of a loan,
// its graph, its file and its report.
class frmLoanMortgage : public DocumentWindow {
    Q_OBJECT
public:
    // Frame and title bar included.
    static constexpr OuterSize kOuterSize{11700, 7200};

    // Shows a drawn loan graph; by default modally, centred on the screen.
    using GraphPresenter = std::function<void(frmLoanGraph&)>;

    explicit frmLoanMortgage(Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmLoanMortgage() override;

    void miSave() override;
    void miPrint() override;
    void miOpen(const QString& fileName) override;
    ExportSources exportSources() override;
    bool isSavable() const override { return true; }

    void butCalculateClick();
    void butGraphClick();

    // Replaces how Graph shows its window (tests look at the graph instead
    // of waiting for a modal window).
    void setGraphPresenter(GraphPresenter presenter);

    static const QString kGridFormat;

    // The report of the last Calculate.
    bool printReport(PrintJob& job) const;
    // The loan graph of the schedule shown, drawn as Graph draws it; null
    // when the loan amount cannot be the graph's top.
    void drawGraphOf(frmLoanGraph& graph, Money top) const;
    std::shared_ptr<frmLoanGraph> makeGraph(QWidget* parent);

private:
    // Computes and shows the schedule of the boxes; the message saying why
    // they do not calculate, leaving what was shown, or empty.
    QString calculate();
    void clearResults();
    LoanInputs currentInputs() const;
    // How Save and Open take, write, read and put back the window's file.
    DocumentFile<LoanInputs> documentFile();

    QLabel* Label1_ = nullptr;
    QLineEdit* txtLoan_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLineEdit* txtInterest_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLineEdit* txtYears_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* lblExtraPayment_ = nullptr;
    QLineEdit* txtExtraPayment_ = nullptr;
    QPushButton* butCalculate_ = nullptr;
    QPushButton* butGraph_ = nullptr;
    QLabel* lblPayment_ = nullptr;
    QLabel* lblPaymentValue_ = nullptr;
    QLabel* lblTotalInterest_ = nullptr;
    QLabel* lblTotalInterestValue_ = nullptr;
    QLabel* lblTotalPaid_ = nullptr;
    QLabel* lblTotalPaidValue_ = nullptr;
    QLabel* lblMonthsSaved_ = nullptr;
    QLabel* lblMonthsSavedValue_ = nullptr;
    QLabel* lblInterestSaved_ = nullptr;
    QLabel* lblInterestSavedValue_ = nullptr;
    FlexGrid* theGrid_ = nullptr;
    GraphPresenter presentGraph_;
    LoanReportInputs calculated_;
};

} // namespace tv
