/*
 * Lets the user enter a loan, computes its amortization schedule and shows it in a grid with
 * summary figures. Everything goes through calculate: the button, Enter in a box and an opened
 * file all call it, and it changes the window only after the whole computation has succeeded. It
 * leaves its results in the grid, for the schedule, and in calculated_, for the inputs and totals
 * that belong to that schedule. Printing and exporting read those two rather than the boxes, while
 * the graph takes its curves from the grid and its scale from the loan box. Saving stores only the
 * four box texts, so opening a file computes the schedule again.
 */
#include "loan/frmLoanMortgage.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "loan/Amortization.h"
#include "loan/frmLoanGraph.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFiles.h"
#include "platform/DocumentState.h"
#include "platform/FileIO.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/Look.h"
#include "platform/NumberHint.h"
#include "platform/PrintJob.h"
#include "platform/Surface.h"
#include "platform/Units.h"

namespace tv {

// The column order is a contract with two other places: calculate stores the ten amounts of a
// month in the order of columns 1 to 10, and drawGraphOf reads U(t) from column 1 and S(t) from
// column 7. Moving a column here means changing both.
const QString frmLoanMortgage::kGridFormat =
    QStringLiteral("t     |U(t)                |A(t)                |E(t)                |I(t)                |"
                   "C(t)                |Q(t)                |S(t)                |f(t)                |"
                   "F(t)                |H(t)                ");

namespace {

const QString kNotNumeric = QStringLiteral("Please enter numeric values for all fields");
const QString kLoanOutOfRange = QStringLiteral("The Loan Amount must lie between -922337203685477 and 922337203685477");
const QString kRateOutOfRange = QStringLiteral("The Annual Nominal Interest Rate is too large to be calculated");
// 32767 / 12 is 2730.583..., cut to two decimals in the text.
const QString kLengthOutOfRange = QStringLiteral("The Length must not exceed 32767 months (2730.58 years)");
const QString kNegativeRate = QStringLiteral("The Annual Nominal Interest Rate must not be negative");
const QString kExtraOutOfRange = QStringLiteral("The Extra payment must lie between 0 and 922337203685477");
const QString kNegativeExtra = QStringLiteral("The Extra payment must not be negative");
// %1 and %2: the length in years and in months; %3 to %6: the whole-month
// lengths below and above it, in years and in months.
const QString kPartMonth = QStringLiteral("The Length must be a whole number of months: %1 years is %2 months.\n"
                                          "The nearest whole-month lengths are %3 years (%4) and %5 years (%6).");

// Amounts kept per month: U, A, E, I, C, Q, S, f, F, H (the month is the row).
constexpr int kAmountColumns = 10;

// The computed schedule, kept as Money counts; the grid formats only the
// cells it shows.
using ScheduleCounts = std::vector<std::int64_t>;

// Turns each byte into one character, so it suits the number formatters' output but not typed
// text, which this window converts as UTF-8: a character beyond ASCII would come out as several
// wrong ones.
QString latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Only exactly 1 takes the singular; 0 gives "0 months".
QString monthsText(double months)
{
    return latin1(formatDouble(months)) + (months == 1.0 ? QStringLiteral(" month") : QStringLiteral(" months"));
}

// Meant for a length that is not whole, as floor and ceil would otherwise name the same month
// twice. With a count of 27.6 months the neighbours are 27 (27 / 12 = 2.25 years) and 28 (28 / 12
// = 2.333... years). The texts go in through one arg call, which fills all six places in a single
// pass.
QString partMonthMessage(const LoanTerms& terms)
{
    const double n = monthCount(terms);
    const double below = std::floor(n);
    const double above = std::ceil(n);
    return kPartMonth.arg(latin1(formatDouble(terms.years)), latin1(formatDouble(n)),
                          latin1(formatDouble(below / 12.0)), monthsText(below), latin1(formatDouble(above / 12.0)),
                          monthsText(above));
}

void showModalCentred(frmLoanGraph& graph)
{
    // The size has to be settled before the frame is measured, or the window would be centred by
    // its old size.
    graph.adjustSize();
    const QWidget* owner = graph.parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = graph.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        // move places the frame's corner, not the client area's, which is why the frame rectangle
        // is the one centred above.
        graph.move(frame.topLeft());
    }
    graph.exec();
}

} // namespace

frmLoanMortgage::frmLoanMortgage(Dialogs& dialogs, QWidget* parent)
    : DocumentWindow(dialogs, parent),
      presentGraph_(&showModalCentred)
{
    setMaximizable(false);

    Label1_ = makeLabel(this, "Label1", QStringLiteral("Loan Amount:"));
    txtLoan_ = makeTextBox(this, "txtLoan", Label1_);
    Label2_ = makeLabel(this, "Label2", QStringLiteral("Annual Nominal Interest Rate:"));
    txtInterest_ = makeTextBox(this, "txtInterest", Label2_);
    Label3_ = makeLabel(this, "Label3", QStringLiteral("%"));
    Label4_ = makeLabel(this, "Label4", QStringLiteral("Length:"));
    txtYears_ = makeTextBox(this, "txtYears", Label4_);
    Label5_ = makeLabel(this, "Label5", QStringLiteral("years"));
    lblExtraPayment_ = makeLabel(this, "lblExtraPayment", QStringLiteral("Extra payment:"));
    txtExtraPayment_ = makeTextBox(this, "txtExtraPayment", lblExtraPayment_);
    butCalculate_ = makeButton(this, "butCalculate", QStringLiteral("Calculate"));
    butGraph_ = makeButton(this, "butGraph", QStringLiteral("Graph"));
    lblPayment_ = makeLabel(this, "lblPayment", QStringLiteral("Monthly Payment:"));
    lblPaymentValue_ = makeLabel(this, "lblPaymentValue", QString());
    lblTotalInterest_ = makeLabel(this, "lblTotalInterest", QStringLiteral("Total Interest:"));
    lblTotalInterestValue_ = makeLabel(this, "lblTotalInterestValue", QString());
    lblTotalPaid_ = makeLabel(this, "lblTotalPaid", QStringLiteral("Total Paid:"));
    lblTotalPaidValue_ = makeLabel(this, "lblTotalPaidValue", QString());
    lblMonthsSaved_ = makeLabel(this, "lblMonthsSaved", QStringLiteral("Months saved:"));
    lblMonthsSavedValue_ = makeLabel(this, "lblMonthsSavedValue", QString());
    lblInterestSaved_ = makeLabel(this, "lblInterestSaved", QStringLiteral("Interest saved:"));
    lblInterestSavedValue_ = makeLabel(this, "lblInterestSavedValue", QString());
    for (QLabel* value :
         {lblPaymentValue_, lblTotalInterestValue_, lblTotalPaidValue_, lblMonthsSavedValue_, lblInterestSavedValue_}) {
        // Selectable text lets the user copy an amount. The minimum width keeps the column's room
        // while the labels are still empty, so the layout does not jump at the first result.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(twipsToPixelsX(1600));
    }
    // A value label has no name of its own, so a screen reader reads the amount
    // it shows; what the amount is comes as its description.
    lblPaymentValue_->setAccessibleDescription(QStringLiteral("Monthly Payment"));
    lblTotalInterestValue_->setAccessibleDescription(QStringLiteral("Total Interest"));
    lblTotalPaidValue_->setAccessibleDescription(QStringLiteral("Total Paid"));
    lblMonthsSavedValue_->setAccessibleDescription(QStringLiteral("Months saved"));
    lblInterestSavedValue_->setAccessibleDescription(QStringLiteral("Interest saved"));

    auto* inputs = new QGridLayout;
    inputs->addWidget(Label1_, 0, 0);
    inputs->addWidget(txtLoan_, 0, 1);
    inputs->addWidget(Label2_, 1, 0);
    inputs->addWidget(txtInterest_, 1, 1);
    inputs->addWidget(Label3_, 1, 2);
    inputs->addWidget(Label4_, 2, 0);
    inputs->addWidget(txtYears_, 2, 1);
    inputs->addWidget(Label5_, 2, 2);
    inputs->addWidget(lblExtraPayment_, 3, 0);
    inputs->addWidget(txtExtraPayment_, 3, 1);
    inputs->addWidget(butCalculate_, 0, 4);
    inputs->addWidget(butGraph_, 1, 4);
    inputs->addWidget(lblPayment_, 0, 6);
    inputs->addWidget(lblPaymentValue_, 0, 7);
    inputs->addWidget(lblTotalInterest_, 1, 6);
    inputs->addWidget(lblTotalInterestValue_, 1, 7);
    inputs->addWidget(lblTotalPaid_, 2, 6);
    inputs->addWidget(lblTotalPaidValue_, 2, 7);
    inputs->addWidget(lblMonthsSaved_, 3, 6);
    inputs->addWidget(lblMonthsSavedValue_, 3, 7);
    inputs->addWidget(lblInterestSaved_, 4, 6);
    inputs->addWidget(lblInterestSavedValue_, 4, 7);
    // Columns 3 and 5 hold no widgets and serve as gaps between the boxes, the buttons and the
    // results. Column 8 is empty too and takes all spare width, so the others stay together on the
    // left.
    inputs->setColumnMinimumWidth(3, twipsToPixelsX(600));
    inputs->setColumnMinimumWidth(5, twipsToPixelsX(600));
    inputs->setColumnStretch(8, 1);

    theGrid_ = new FlexGrid(this);
    theGrid_->setObjectName(QStringLiteral("theGrid"));
    theGrid_->setAccessibleName(QStringLiteral("Amortization schedule"));
    theGrid_->setFormatString(kGridFormat);

    // The legend: a bold symbol and its meaning for every column of the grid:
    // three columns of three lines, then Q(t) and H(t) on a fourth line.
    struct LegendLine {
        const char* symbolName;
        const char* symbol;
        const char* descriptionName;
        const char* description;
    };
    static constexpr LegendLine kLegend[] = {
        {"Label15", "t:", "Label6", "Month"},
        {"Label16", "U(t):", "Label7", "Unpaid Balance"},
        {"Label17", "A(t):", "Label8", "Monthly Payment"},
        {"Label18", "E(t):", "Label9", "Equity Portion of the Payment"},
        {"Label19", "I(t):", "Label10", "Interest Charge Contained in the Payment"},
        {"Label20", "C(t):", "Label11", "Total Payment to Date"},
        {"Label21", "S(t):", "Label12", "Total Equity to Date"},
        {"Label22", "f(t):", "Label13", " Percentage of Interest Charge"},
        {"Label23", "F(t):", "Label14", " Percentage of Cumulative Interest Charge"},
        {"Label24", "Q(t):", "Label25", "Total Interest to Date"},
        {"Label26", "H(t):", "Label27", "Percentage of Equity Portion"},
    };
    constexpr int kLegendRows = 3;
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(twipsToPixelsX(90));
    legend->setVerticalSpacing(0);
    QFont bold = font();
    bold.setBold(true);
    for (int index = 0; index < static_cast<int>(std::size(kLegend)); ++index) {
        const LegendLine& line = kLegend[index];
        QLabel* symbol = makeLabel(this, line.symbolName, QString::fromLatin1(line.symbol));
        symbol->setFont(bold);
        QLabel* description = makeLabel(this, line.descriptionName, QString::fromLatin1(line.description));
        // The first nine entries fill the grid downwards, each taking a symbol column and a
        // meaning column: index 7 goes to row 7 % 3 = 1 and column 2 * (7 / 3) = 4. Indexes 9 and
        // 10 go to row 3, in columns 2 and 4.
        const bool lastLine = index >= 3 * kLegendRows;
        const int row = lastLine ? kLegendRows : index % kLegendRows;
        // The fourth line starts in the second column, under the longer
        // meanings, so it widens no column.
        const int column = lastLine ? 2 * (index - 3 * kLegendRows + 1) : 2 * (index / kLegendRows);
        legend->addWidget(symbol, row, column);
        legend->addWidget(description, row, column + 1);
    }
    // Columns 1, 3 and 5 hold the meanings; they share the spare width, so each symbol stays next
    // to its text.
    for (int column = 1; column < 6; column += 2)
        legend->setColumnStretch(column, 1);

    auto* layout = new QVBoxLayout(this);
    const int margin = twipsToPixelsX(120);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addLayout(inputs);
    layout->addWidget(theGrid_, 1);
    layout->addLayout(legend);

    // Reading order.
    setTabOrder(txtLoan_, txtInterest_);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back. A new box needs both of its neighbours' calls changed.
    setTabOrder(txtInterest_, txtYears_);
    setTabOrder(txtYears_, txtExtraPayment_);
    setTabOrder(txtExtraPayment_, butCalculate_);
    setTabOrder(butCalculate_, butGraph_);
    setTabOrder(butGraph_, theGrid_);

    onCommand(butCalculate_, &QPushButton::clicked, &frmLoanMortgage::butCalculateClick);
    // Graph guards its drawing only: the graph is shown outside the guard.
    connect(butGraph_, &QPushButton::clicked, this, &frmLoanMortgage::butGraphClick);
    // Enter in an input box calculates, so the window works from the keyboard.
    for (QLineEdit* box : {txtLoan_, txtInterest_, txtYears_, txtExtraPayment_})
        onCommand(box, &QLineEdit::returnPressed, &frmLoanMortgage::butCalculateClick);
    // Everything the file keeps: the four boxes.
    holdEdit(txtLoan_, QStringLiteral("Change Loan Amount"));
    holdEdit(txtInterest_, QStringLiteral("Change Interest Rate"));
    holdEdit(txtYears_, QStringLiteral("Change Years"));
    holdEdit(txtExtraPayment_, QStringLiteral("Change Extra Payment"));

    resize(kOuterSize.toPixels());
    setStartField(txtLoan_);
    // The functions inside documentFile use the boxes, the grid and the result labels, so the
    // document state is set up after all of them exist.
    setDocumentState(makeDocumentState(documentFile()));
}

frmLoanMortgage::~frmLoanMortgage() = default;

// An empty presenter brings back the modal default, so presentGraph_ stays callable and
// butGraphClick need not test it. The graph is deleted as soon as the presenter returns, so a
// presenter must not keep the reference.
void frmLoanMortgage::setGraphPresenter(GraphPresenter presenter)
{
    presentGraph_ = presenter ? std::move(presenter) : GraphPresenter(&showModalCentred);
}

// Takes the texts as typed, neither trimmed nor checked, so a window whose inputs do not calculate
// can still be saved.
LoanInputs frmLoanMortgage::currentInputs() const
{
    return LoanInputs{toFileText(txtLoan_->text()), toFileText(txtInterest_->text()), toFileText(txtYears_->text()),
                      toFileText(txtExtraPayment_->text())};
}

// The record and apply functions hold a plain pointer to this window, so the returned object must
// not be used after the window is gone. A new one is built for each use.
DocumentFile<LoanInputs> frmLoanMortgage::documentFile()
{
    DocumentFile<LoanInputs> file;
    file.kind = AnalysisKind::Loan;
    file.proposedName = QStringLiteral("loan.tvm");
    answerAsNamedSaveFile(file, QStringLiteral("Loan Analysis"));
    file.record = [this] { return currentInputs(); };
    file.write = writeLoanFile;
    file.read = readLoanFile;
    // The schedule shown is always the boxes': computed at once as Calculate
    // does, or cleared when they do not calculate.
    file.apply = [this](LoanInputs& inputs) {
        // All four boxes are set before calculate runs, because it reads every one of them; a box
        // left over from the previous document would give a mixed schedule.
        txtLoan_->setText(fromFileText(inputs.loanText));
        txtInterest_->setText(fromFileText(inputs.rateText));
        txtYears_->setText(fromFileText(inputs.yearsText));
        txtExtraPayment_->setText(fromFileText(inputs.extraText));
        // An empty answer means success, and the new schedule stays. A message is dropped here
        // without a dialog, and an ArithmeticError is swallowed; both lead to clearResults. That
        // step is needed because a failed calculate leaves the former schedule in place, which
        // would then stand beside the new inputs.
        try {
            if (calculate().isEmpty())
                return;
        } catch (const ArithmeticError&) {
            // Calculate tells why; until then nothing is shown.
        }
        clearResults();
    };
    return file;
}

void frmLoanMortgage::miSave()
{
    saveDocumentFile(*this, documentFile());
}

void frmLoanMortgage::miOpen(const QString& fileName)
{
    openDocumentFile(*this, documentFile(), fileName);
}

void frmLoanMortgage::miPrint()
{
    printWindowReport();
}

void frmLoanMortgage::clearResults()
{
    // As a new window shows it: the headings and one empty row.
    theGrid_->cutToHeader();
    theGrid_->addRow(QString());
    lblPaymentValue_->clear();
    lblTotalInterestValue_->clear();
    lblTotalPaidValue_->clear();
    lblMonthsSavedValue_->clear();
    lblInterestSavedValue_->clear();
    // With the payment text empty again, exportSources leaves out the inputs, and a report has no
    // figures from the former loan.
    calculated_ = LoanReportInputs{};
}

// After a problem the previous results stay on show, since calculate returns before it touches
// them. An ArithmeticError is not caught here but passes on to the caller.
void frmLoanMortgage::butCalculateClick()
{
    const QString problem = calculate();
    if (!problem.isEmpty())
        dialogs().message(problem, kAppTitle, MessageIcon::Information);
}

// Returns an empty text on success, otherwise the message for the first problem found. The work
// has three stages: check the boxes, compute everything into local variables, then fill the grid,
// the labels and calculated_. A returned message or an ArithmeticError from the computation comes
// before the third stage, so the window keeps a matching set of results. Keep any new step that
// can fail ahead of setBulkRows.
QString frmLoanMortgage::calculate()
{
    const std::string loanText = txtLoan_->text().toStdString();
    const std::string rateText = txtInterest_->text().toStdString();
    const std::string yearsText = txtYears_->text().toStdString();
    // The extra payment may be left empty: then there is none.
    const std::string extraText = txtExtraPayment_->text().toStdString();
    // A box holding only spaces counts as empty, so it means no extra payment instead of failing
    // the numeric test.
    const bool extraGiven = !txtExtraPayment_->text().trimmed().isEmpty();
    // Testing the form of all the texts first lets the later steps treat a failed parse as a value
    // out of range and name the box concerned.
    if (!isNumericText(loanText) || !isNumericText(rateText) || !isNumericText(yearsText) ||
        (extraGiven && !isNumericText(extraText)))
        return withPlainNumberHint(kNotNumeric, {txtLoan_, txtExtraPayment_});
    const std::optional<Money> loan = parseMoney(loanText);
    if (!loan)
        return kLoanOutOfRange;
    const std::optional<double> rate = parseDouble(rateText);
    if (!rate)
        return kRateOutOfRange;
    const std::optional<double> years = parseDouble(yearsText);
    // A length that did not parse goes in as 0 so that the rate's sign can be tested first. It is
    // not used as a length: the next step looks at years itself and reports the problem.
    const LoanTerms terms{*loan, rate.value_or(0.0), years.value_or(0.0)};
    if (checkLoanTerms(terms) == LoanTermsProblem::NegativeRate)
        return kNegativeRate;
    const std::optional<int> rows = years ? scheduleRowCount(terms) : std::nullopt;
    if (!rows)
        return kLengthOutOfRange;
    // Asked only once a row count exists, so a length refused there gets the message about the
    // limit and not advice on nearby whole months.
    if (checkLoanTerms(terms) == LoanTermsProblem::PartMonth)
        return partMonthMessage(terms);
    // No extra payment becomes an amount of zero, which leaves the empty optional to mean just one
    // thing: a typed amount that could not be held.
    const std::optional<Money> extra = extraGiven ? parseMoney(extraText) : std::optional<Money>(Money());
    if (!extra)
        return kExtraOutOfRange;
    if (extra->isNegative())
        return kNegativeExtra;

    // The whole schedule first: a failure part way leaves the grid as it was.
    auto counts = std::make_shared<ScheduleCounts>();
    // The row count comes from the terms without the extra payment, so 360 months reserve 3600
    // amounts. An early payoff fills fewer.
    counts->reserve(static_cast<std::size_t>(*rows) * kAmountColumns);
    computeAmortizationSchedule(
        terms,
        [&counts](const AmortizationRow& row) {
            // The position in this list is the amount's index everywhere below, and index + 1 is
            // its grid column. The percentages are kept as Money counts as well, so one vector and
            // one format serve all ten. An amount added here also needs kAmountColumns and
            // kGridFormat changed.
            for (const Money amount : {row.unpaidBalance, row.payment, row.equityPortion, row.interestPortion,
                                       row.totalPaid, row.cumulativeInterest, row.cumulativeEquity, row.interestPercent,
                                       row.cumulativeInterestPercent, row.equityPercent})
                counts->push_back(amount.count());
        },
        *extra);
    // Taken from what was delivered, not from the planned rows, because an extra payment can end
    // the schedule sooner: 3000 stored amounts make 300 rows.
    const int rowCount = static_cast<int>(counts->size() / kAmountColumns);
    // The payment is the same every month but the last of an early payoff;
    // the totals are the last month's running sums C and Q.
    QString payment;
    QString totalInterest;
    QString totalPaid;
    // Without a row there is no first or last month to read, and the three texts stay empty.
    if (rowCount > 0) {
        const auto amount = [&counts](int dataRow, int index) {
            // Rows count from 0 here: row 2 with index 4 is position 24, the C of month 3.
            const std::size_t at = static_cast<std::size_t>(dataRow) * kAmountColumns + static_cast<std::size_t>(index);
            return latin1(formatFixed(Money::fromCount((*counts)[at]), 2));
        };
        // Index 1 is A, read from the first month because the last one may differ. Indexes 4 and 5
        // are C and Q, whose final values are the totals.
        payment = amount(0, 1);
        totalPaid = amount(rowCount - 1, 4);
        totalInterest = amount(rowCount - 1, 5);
    }

    // What an extra payment saves, against the schedule without it (which can
    // fail where the shorter one did not, so before anything is shown); with
    // none the window shows and reports what it did before there was the box.
    QString monthsSaved;
    QString interestSaved;
    // With no extra payment both texts stay empty, and setting them below also blanks the savings
    // of an earlier calculation.
    if (!extra->isZero()) {
        const ExtraPaymentEffect effect = extraPaymentEffect(terms, *extra);
        monthsSaved = latin1(formatWhole(effect.monthsSaved));
        interestSaved = latin1(formatFixed(effect.interestSaved, 2));
    }

    // The grid's function holds its own share of the amounts, so they live on after this method
    // returns and can no longer be changed. counts is null from here on, so anything that needs it
    // has to come earlier.
    std::shared_ptr<const ScheduleCounts> schedule = std::move(counts);
    theGrid_->setBulkRows(rowCount, [schedule](int dataRow, int column) -> QString {
        // The month is not stored but made from the row: data row 0 shows 1.
        if (column == 0)
            return latin1(formatWhole(std::int64_t{dataRow} + 1));
        // Column 7 of data row 11 is position 11 * 10 + 6 = 116, the S of month 12.
        const std::size_t at =
            static_cast<std::size_t>(dataRow) * kAmountColumns + static_cast<std::size_t>(column - 1);
        // The column test is needed besides the size test: column 11 of one row would otherwise
        // land on the U of the next month.
        if (column > kAmountColumns || at >= schedule->size())
            return QString();
        return latin1(formatFixed(Money::fromCount((*schedule)[at]), 2));
    });
    lblPaymentValue_->setText(payment);
    lblTotalInterestValue_->setText(totalInterest);
    lblTotalPaidValue_->setText(totalPaid);
    // The extra payment and what it saved only where there was one.
    const bool extraMade = !extra->isZero();
    // The values go in by position and all nine fields are QString, so a swapped pair would
    // compile without a word; keep them in the order of LoanReportInputs. A typed extra payment of
    // 0 is stored as an empty text, which keeps the report free of the extra lines.
    calculated_ = LoanReportInputs{txtLoan_->text(),
                                   txtInterest_->text(),
                                   txtYears_->text(),
                                   payment,
                                   totalInterest,
                                   totalPaid,
                                   extraMade ? txtExtraPayment_->text() : QString(),
                                   monthsSaved,
                                   interestSaved};
    lblMonthsSavedValue_->setText(monthsSaved);
    lblInterestSavedValue_->setText(interestSaved);
    return QString();
}

// Takes the inputs from calculated_ and not from the boxes, so the printed terms belong to the
// printed schedule even after a box was edited.
bool frmLoanMortgage::printReport(PrintJob& job) const
{
    return printLoanReport(job, calculated_, reportTableOf(*theGrid_, QStringLiteral("Amortization Schedule")));
}

// The table and the inputs are copied out now, but the drawing and the report are functions that
// run later and use this window, so it has to be alive when they are called.
ExportSources frmLoanMortgage::exportSources()
{
    ExportSources sources;
    sources.tables.push_back(reportTableOf(*theGrid_, QStringLiteral("Amortization Schedule")));
    // The schedule's inputs as they were at the last Calculate.
    if (!calculated_.payment.isEmpty()) {
        // Reached only when a calculation left a payment text; a new or cleared window exports its
        // table without inputs.
        sources.inputs = {{QStringLiteral("Loan Amount"), calculated_.loanText.trimmed()},
                          {QStringLiteral("Annual Nominal Interest Rate (%)"), calculated_.rateText.trimmed()},
                          {QStringLiteral("Length (years)"), calculated_.yearsText.trimmed()}};
        if (!calculated_.extraText.isEmpty())
            sources.inputs.emplace_back(QStringLiteral("Extra payment"), calculated_.extraText.trimmed());
    }
    sources.drawing = [this]() -> std::shared_ptr<const Surface> {
        // Made without a parent, because the shared pointer owns the graph and a parent would
        // delete it a second time.
        std::shared_ptr<frmLoanGraph> graph = makeGraph(nullptr);
        if (!graph)
            return nullptr;
        // The returned pointer leads to the surface but shares ownership of the whole graph
        // window, so the surface stays valid for as long as the receiver keeps it.
        return std::shared_ptr<const Surface>(graph, &graph->surface());
    };
    sources.report = [this](PrintJob& job) { return printReport(job); };
    return sources;
}

// The graph of the shown schedule: S(t) and U(t) from the grid, scaled to the loan.
void frmLoanMortgage::drawGraphOf(frmLoanGraph& graph, Money top) const
{
    // The count includes the heading in row 0, which the loop skips, so cellText row 1 is month 1.
    // The texts are appended, so the graph passed in must be a fresh one with empty lists.
    const int rows = theGrid_->rows();
    graph.List1().reserve(rows);
    graph.List2().reserve(rows);
    for (int row = 1; row < rows; ++row) {
        graph.List1().append(theGrid_->cellText(row, 7));
        graph.List2().append(theGrid_->cellText(row, 1));
    }
    graph.setMaxValue(top);
    graph.drawGraph();
}

// Gives null when the number read from the loan box does not fit Money; the caller has to test for
// that. butGraphClick does the same steps itself, as it shows a message in that case and needs a
// plain pointer.
std::shared_ptr<frmLoanGraph> frmLoanMortgage::makeGraph(QWidget* parent)
{
    const std::optional<Money> top = Money::tryFromDouble(leadingNumber(txtLoan_->text().toStdString()));
    if (!top)
        return nullptr;
    auto graph = std::make_shared<frmLoanGraph>(parent);
    drawGraphOf(*graph, *top);
    return graph;
}

void frmLoanMortgage::butGraphClick()
{
    // Owned by the main window, not by this document window; deleted here
    // unless the main window went first.
    QPointer<frmLoanGraph> graph;
    // Both the result and the pointer are tested afterwards, since the path for an unusable loan
    // amount returns normally without making a graph.
    const bool drawn = runCommand([this, &graph] {
        const std::optional<Money> top = Money::tryFromDouble(leadingNumber(txtLoan_->text().toStdString()));
        if (!top) {
            dialogs().message(kLoanOutOfRange, kAppTitle, MessageIcon::Information);
            return;
        }
        // The pointer is set before the drawing starts, so a graph whose drawing fails is still
        // known outside the guard and gets deleted there.
        graph = new frmLoanGraph(window());
        drawGraphOf(*graph, *top);
    });
    // Shown outside the guard: the modal loop runs other windows' commands.
    if (drawn && graph)
        presentGraph_(*graph);
    // Runs on every path that gets here, shown or not. If the main window has already deleted the
    // graph, the QPointer reads as null and the delete does nothing.
    delete graph.data();
}

} // namespace tv
