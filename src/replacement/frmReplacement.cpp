/*
 * Runs the window in which the Challenger and the Defender are entered row by row, compared,
 * saved, printed and charted. The two entries of projects_ hold the data, and the combo box
 * decides which of them the grid, the fields and the entry buttons work on. A command changes the
 * project first and then refreshes the widgets from it; only the Result, file, report and chart
 * code reads both projects at once. Opening and saving go through the callbacks that documentFile
 * gathers, while printing and exporting draw on exportSources.
 */
#include "replacement/frmReplacement.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/AnalysisFile.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "platform/ChartsWindow.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFiles.h"
#include "platform/DocumentState.h"
#include "platform/FileIO.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/NumberHint.h"
#include "platform/PrintJob.h"
#include "replacement/ReplacementCharts.h"
#include "replacement/ReplacementFile.h"
#include "replacement/ReplacementReport.h"

namespace tv {

namespace {

// Shared by the printed report and the charts window, so both show the chart under the same title.
const QString kEuacChartTitle = QStringLiteral("EUAC against the year");
// The headings are separated by bars. Their order must match the cells that fillGrid joins with
// tabs and the array that exportSources indexes by column.
const QString kGridFormat = QStringLiteral("End of Year (EOY)|Market Value (MV)|Loss in MV       |Cost of Capital  |"
                                           "Annual Expenses  |TMC              |EUAC             ");

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}
QString moneyText(Money value)
{
    return text(value.toString());
}
std::string plain(const QString& s)
{
    return s.toStdString();
}

// A read-only field is turned into a result box; the others stay open for typing.
QLineEdit* makeField(QWidget* parent, const char* name, QLabel* label, bool readOnly)
{
    QLineEdit* field = makeTextBox(parent, name, label);
    if (readOnly)
        makeResultBox(field);
    return field;
}

} // namespace

// The controls have to exist before selectProject fills them, and that call gives the window its
// first content: an empty Challenger. The document state comes last, built from the same callbacks
// that opening and saving use.
frmReplacement::frmReplacement(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent)
{
    setWindowTitle(QStringLiteral("Expected Service Life"));
    buildControls();
    runCommand([&] { selectProject(kChallenger); });
    setStartField(txtMV_);
    setDocumentState(makeDocumentState(documentFile()));
}

void frmReplacement::buildControls()
{
    auto* outer = new QVBoxLayout(this);

    // Project, cost of capital and the year of the next row.
    auto* projectRow = new QHBoxLayout;
    cmbProject_ = new QComboBox(this);
    cmbProject_->setObjectName(QStringLiteral("cmbProject"));
    cmbProject_->setAccessibleName(QStringLiteral("Project"));
    cmbProject_->setEditable(false);
    // The order of the items must match kChallenger and kDefender, because selectProject uses
    // those constants as the index in the box and exportSources uses them to look up the item's
    // text.
    cmbProject_->addItems({QStringLiteral("Challenger"), QStringLiteral("Defender")});
    auto* label4 = makeLabel(this, "Label4", QStringLiteral("Cost of Capital:"));
    // Read-only, yet more than a display: butAddClick takes the rate for the next row from this
    // text.
    txtCostOfCapital_ = makeField(this, "txtCostOfCapital", label4, true);
    txtCostOfCapital_->setAlignment(Qt::AlignRight);
    txtCostOfCapital_->setFrame(false);
    txtCostOfCapital_->setMaximumWidth(90);
    auto* label5 = makeLabel(this, "Label5", QStringLiteral("%"));
    butCostOfCapital_ = makeButton(this, "butCostOfCapital", QStringLiteral("Select"));
    auto* label1 = makeLabel(this, "Label1", QStringLiteral("End of Year (EOY): "));
    txtEOY_ = makeField(this, "txtEOY", label1, true);
    txtEOY_->setMaximumWidth(50);
    projectRow->addWidget(cmbProject_);
    projectRow->addSpacing(12);
    projectRow->addWidget(label4);
    projectRow->addWidget(txtCostOfCapital_);
    projectRow->addWidget(label5);
    projectRow->addWidget(butCostOfCapital_);
    projectRow->addStretch(1);
    projectRow->addWidget(label1);
    projectRow->addWidget(txtEOY_);
    outer->addLayout(projectRow);

    // Entry: market value and annual expenses, or total marginal cost.
    auto* entryRow = new QHBoxLayout;
    rdoMVAE_ = new QRadioButton(this);
    rdoMVAE_->setObjectName(QStringLiteral("rdoMVAE"));
    rdoMVAE_->setAccessibleName(QStringLiteral("Enter MV / AE"));
    frame2_ = new QGroupBox(QStringLiteral("Enter MV / AE"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* mvaeGrid = new QGridLayout(frame2_);
    auto* label2 = makeLabel(frame2_, "Label2", QStringLiteral("Market Value (MV) at EOY:"));
    txtMV_ = makeField(frame2_, "txtMV", label2, false);
    auto* label3 = makeLabel(frame2_, "Label3", QStringLiteral("Annual Expenses:"));
    txtAE_ = makeField(frame2_, "txtAE", label3, false);
    label2->setBuddy(txtMV_);
    label3->setBuddy(txtAE_);
    mvaeGrid->addWidget(label2, 0, 0);
    mvaeGrid->addWidget(txtMV_, 0, 1);
    mvaeGrid->addWidget(label3, 1, 0);
    mvaeGrid->addWidget(txtAE_, 1, 1);

    rdoTMC_ = new QRadioButton(this);
    rdoTMC_->setObjectName(QStringLiteral("rdoTMC"));
    rdoTMC_->setAccessibleName(QStringLiteral("Enter TMC"));
    frame1_ = new QGroupBox(QStringLiteral("Enter TMC"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* tmcBox = new QVBoxLayout(frame1_);
    auto* label16 = makeLabel(frame1_, "Label16", QStringLiteral("Total Marginal Costs (TMC)"));
    txtTMC_ = makeField(frame1_, "txtTMC", label16, false);
    label16->setBuddy(txtTMC_);
    tmcBox->addWidget(label16);
    tmcBox->addWidget(txtTMC_);

    // The radio buttons form one exclusive choice. butAddClick asks only rdoMVAE_, and takes an
    // unchecked one to mean that a TMC is being entered.
    entryMode_ = new QButtonGroup(this);
    entryMode_->setExclusive(true);
    entryMode_->addButton(rdoMVAE_);
    entryMode_->addButton(rdoTMC_);
    // Agrees with the constructor, which makes txtMV_ the field to start in.
    rdoMVAE_->setChecked(true);

    butAdd_ = makeButton(this, "butAdd", QStringLiteral("Add"));
    entryRow->addWidget(rdoMVAE_, 0, Qt::AlignTop);
    entryRow->addWidget(frame2_, 3);
    entryRow->addWidget(rdoTMC_, 0, Qt::AlignTop);
    entryRow->addWidget(frame1_, 2);
    entryRow->addWidget(butAdd_, 0, Qt::AlignBottom);
    outer->addLayout(entryRow);

    // Kept only for files that carry them; never shown.
    auto* afterTaxRow = new QHBoxLayout;
    chkAfterTax_ = new QCheckBox(QStringLiteral("After Tax Analysis"), this);
    chkAfterTax_->setObjectName(QStringLiteral("chkAfterTax"));
    auto* rateLabel = makeLabel(this, "lblTaxRate", QStringLiteral("Rate:"));
    txtTaxRate_ = makeTextBox(this, "txtTaxRate", QStringLiteral("Tax Rate"));
    auto* ratePercent = makeLabel(this, "lblTaxRatePercent", QStringLiteral("%"));
    for (QWidget* hidden : {static_cast<QWidget*>(chkAfterTax_), static_cast<QWidget*>(rateLabel),
                            static_cast<QWidget*>(txtTaxRate_), static_cast<QWidget*>(ratePercent)}) {
        afterTaxRow->addWidget(hidden);
        // A child hidden explicitly stays hidden when its window is shown, so these controls can
        // hold values from a file without appearing.
        hidden->setVisible(false);
    }
    outer->addLayout(afterTaxRow);

    gridData_ = new FlexGrid(this);
    gridData_->setObjectName(QStringLiteral("gridData"));
    gridData_->setAccessibleName(QStringLiteral("Rows of the project"));
    gridData_->setFormatString(kGridFormat);
    outer->addWidget(gridData_, 1);

    // Removing rows, the economic service life and the decision.
    auto* resultRow = new QHBoxLayout;
    butRemoveLast_ = makeButton(this, "butRemoveLast", QStringLiteral("Remove Last"));
    butClearAll_ = makeButton(this, "butClearAll", QStringLiteral("Clear All"));
    auto* label13 = makeLabel(this, "Label13", QStringLiteral("Economic Service Life (ESL):"));
    txtESL_ = makeField(this, "txtESL", label13, true);
    txtESL_->setMaximumWidth(50);
    auto* label14 = makeLabel(this, "Label14", QStringLiteral("years"));
    auto* label15 = makeLabel(this, "Label15", QStringLiteral("Minimum EUAC:"));
    txtMinEUAC_ = makeField(this, "txtMinEUAC", label15, true);
    txtMinEUAC_->setMaximumWidth(120);
    butResult_ = makeButton(this, "butResult", QStringLiteral("Result"));
    resultRow->addWidget(butRemoveLast_);
    resultRow->addWidget(butClearAll_);
    resultRow->addStretch(1);
    resultRow->addWidget(label13);
    resultRow->addWidget(txtESL_);
    resultRow->addWidget(label14);
    resultRow->addSpacing(12);
    resultRow->addWidget(label15);
    resultRow->addWidget(txtMinEUAC_);
    resultRow->addSpacing(12);
    resultRow->addWidget(butResult_);
    outer->addLayout(resultRow);

    // Reading order.
    QWidget* order[] = {cmbProject_,  txtCostOfCapital_, butCostOfCapital_, txtEOY_,   rdoMVAE_,  txtMV_,
                        txtAE_,       rdoTMC_,           txtTMC_,           butAdd_,   gridData_, butRemoveLast_,
                        butClearAll_, txtESL_,           txtMinEUAC_,       butResult_};
    // Each call links one pair only, so the pairs are made from the front: first to second, then
    // second to third, and so on.
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);

    // The entry mode follows the field the user is in or types into.
    for (QLineEdit* field : {txtMV_, txtAE_, txtTMC_})
        field->installEventFilter(this);
    // textEdited is sent for typing but not for setText or clear, so emptying the fields after a
    // command does not switch the entry mode.
    connect(txtMV_, &QLineEdit::textEdited, this, [this] { rdoMVAE_->setChecked(true); });
    connect(txtAE_, &QLineEdit::textEdited, this, [this] { rdoMVAE_->setChecked(true); });
    connect(txtTMC_, &QLineEdit::textEdited, this, [this] { rdoTMC_->setChecked(true); });

    // Connected only after the box was filled: adding the first item moves the index from -1 to 0
    // and sends this signal, and at that point the grid and the fields that showProject writes to
    // did not exist yet.
    onCommand(cmbProject_, &QComboBox::currentIndexChanged, &frmReplacement::showProject);
    onCommand(butCostOfCapital_, &QPushButton::clicked, &frmReplacement::butCostOfCapitalClick);
    onCommand(butAdd_, &QPushButton::clicked, &frmReplacement::butAddClick);
    // Return works like Add. Because butAddClick puts the focus back into the entry field of the
    // current mode, rows can be typed one after another.
    for (QLineEdit* field : {txtMV_, txtAE_, txtTMC_})
        onCommand(field, &QLineEdit::returnPressed, &frmReplacement::butAddClick);
    onCommand(butRemoveLast_, &QPushButton::clicked, &frmReplacement::butRemoveLastClick);
    onCommand(butClearAll_, &QPushButton::clicked, &frmReplacement::butClearAllClick);
    onCommand(butResult_, &QPushButton::clicked, &frmReplacement::butResultClick);
}

// Only watches the focus: the event goes on to the base class, so the field still receives it.
bool frmReplacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtMV_ || watched == txtAE_)
            rdoMVAE_->setChecked(true);
        else if (watched == txtTMC_)
            rdoTMC_->setChecked(true);
    }
    return DocumentWindow::eventFilter(watched, event);
}

// Whatever index is not the Defender's counts as the Challenger, including the -1 of a box without
// a selection, so the result can be used as an index into projects_.
int frmReplacement::shownProject() const
{
    return cmbProject_->currentIndex() == kDefender ? kDefender : kChallenger;
}

// Shows a project even when it is the one already selected. In that case setCurrentIndex would
// send no signal, although the rows behind it may have just been replaced by an opened file.
void frmReplacement::selectProject(int index)
{
    {
        // Keeps an actual change of index from running showProject a second time; the block ends
        // with this scope, before the explicit call.
        const QSignalBlocker quiet(cmbProject_);
        cmbProject_->setCurrentIndex(index);
    }
    showProject();
}

// Refreshes the window from the shown project and drops what was typed as a market value or annual
// expense. The count doubles as the year of the next row: with years 0 to 2 entered it is 3.
void frmReplacement::showProject()
{
    // The product can carry a small binary error, as 0.07 * 100 does, which the rounding in
    // formatDouble takes out again, so the field says 7.
    txtCostOfCapital_->setText(text(formatDouble(shown().costOfCapital * 100.0)));
    fillGrid();
    txtEOY_->setText(text(formatWhole(shown().count)));
    txtMV_->clear();
    txtAE_->clear();
}

void frmReplacement::fillGrid()
{
    const ReplacementProject& p = shown();
    // The grid is rebuilt from its header on each call; without this the new rows would be added
    // below the old ones.
    gridData_->cutToHeader();
    for (int k = 0; k < p.count; ++k) {
        const ReplacementRow& r = p.rows[static_cast<std::size_t>(k)];
        const QChar tab = QLatin1Char('\t');
        gridData_->addRow(moneyText(r.eoy) + tab + moneyText(r.marketValue) + tab + moneyText(r.lossInMarketValue) +
                          tab + moneyText(r.costOfCapitalCharge) + tab + moneyText(r.annualExpenses) + tab +
                          moneyText(r.totalMarginalCost) + tab + moneyText(r.euac));
    }
    showEconomicServiceLife();
}

// With fewer than two rows there is no EUAC to choose from, and the fields show year 0 and an
// amount of 0.
void frmReplacement::showEconomicServiceLife()
{
    const EconomicServiceLife esl = shown().economicServiceLife();
    txtESL_->setText(text(formatWhole(esl.year)));
    txtMinEUAC_->setText(moneyText(esl.minimumEuac));
}

void frmReplacement::butCostOfCapitalClick()
{
    // The charges and EUACs of existing rows were computed with the present rate and are stored,
    // not recomputed. A new rate would leave them mixed with rows based on another one, so the
    // project has to be empty first.
    if (!shown().isEmpty()) {
        dialogs().message(QStringLiteral("Can not modify Cost of Capital, since grid values already exist"), kAppTitle,
                          MessageIcon::Information);
        return;
    }
    const QString answer =
        dialogs().inputBox(QStringLiteral("Enter Cost of Capital"), QStringLiteral("Input"), QStringLiteral("0"));
    if (answer.isEmpty())
        return; // cancelled: the rate stays
    // The field is read leniently at Add, where "ten percent" would be 0 %.
    if (!parseDouble(plain(answer))) {
        // A number too large to hold and a text that is no number are both refused, but with
        // different messages, so the user knows what to correct.
        dialogs().message(refusalOf(plain(answer)) == NumberRefusal::OutOfRange
                              ? QStringLiteral("Please enter a number in range for the Cost of Capital")
                              : QStringLiteral("Please enter a number for the Cost of Capital"),
                          kAppTitle, MessageIcon::Information);
        return;
    }
    // Kept by the project at once, as Add would read the field: otherwise a
    // save or a look at the other project would show the earlier rate again.
    nameStep(QStringLiteral("Change Cost of Capital"));
    // An answer of 10 is kept as the fraction 0.1. The call can throw for a rate out of range, so
    // it comes before the field is written: after a failure the field still shows the rate the
    // project has.
    shown().setCostOfCapital(leadingNumber(plain(answer)));
    txtCostOfCapital_->setText(answer);
}

// Reads the fields of the chosen entry mode and appends one row to a copy of the shown project,
// which replaces the original only once the row is complete. A refused entry returns early and
// leaves the typed text in place to be corrected.
void frmReplacement::butAddClick()
{
    ReplacementProject& current = shown();
    // Tested before anything is read, so the user is not asked to correct a number that could not
    // be added anyway.
    if (current.isFull()) {
        dialogs().message(QStringLiteral("No more rows can be added: a project holds the years 0 to 32 only"),
                          kAppTitle, MessageIcon::Information);
        return;
    }

    // An empty market value or annual expense is 0; an empty TMC is no number.
    auto read = [this](QLineEdit* field, bool emptyIsZero, const QString& what) -> std::optional<Money> {
        // Blanks alone count as empty. The flag is true for the market value and the annual
        // expenses and false for the TMC, where an empty field goes on to the parser.
        if (emptyIsZero && field->text().trimmed().isEmpty())
            return Money();
        if (auto value = parseMoney(plain(field->text())))
            return value;
        const bool tooLarge = refusalOf(plain(field->text())) == NumberRefusal::OutOfRange;
        dialogs().message(tooLarge ? QStringLiteral("Please enter a number in range for %1: an amount must lie %2")
                                         .arg(what, amountRangeText())
                                   : QStringLiteral("Please enter a number for ") + what,
                          kAppTitle, MessageIcon::Information);
        // Comes after the message, so the user is back in the field that was refused.
        field->setFocus();
        return std::nullopt;
    };

    // Work on a copy, so a refused or failed row leaves the project as it was.
    ReplacementProject next = current;
    // The rate comes from the text of the field and not from the copied project, so code that
    // changes that text also changes the charge and EUAC of the next row.
    next.setCostOfCapital(leadingNumber(plain(txtCostOfCapital_->text())));
    const bool byMarketValue = rdoMVAE_->isChecked();
    if (byMarketValue) {
        // The fields are read one at a time, so two bad entries give one message, for the market
        // value.
        const auto mv = read(txtMV_, true, QStringLiteral("the Market Value (MV)"));
        if (!mv)
            return;
        const auto ae = read(txtAE_, true, QStringLiteral("the Annual Expenses"));
        if (!ae)
            return;
        // The returned flag is not needed: it is false only for a full project, which was ruled
        // out above. An amount or factor out of range throws instead, before current is touched.
        next.appendMarketValueRow(*mv, *ae);
    } else {
        const auto tmc = read(txtTMC_, false, QStringLiteral("the Total Marginal Costs (TMC)"));
        if (!tmc)
            return;
        next.appendTotalMarginalCostRow(*tmc);
    }
    // The count still excludes the new row here, so it equals that row's year: with years 0 to 2
    // present the step is called "Add Year 3".
    nameStep(QStringLiteral("Add Year %1").arg(current.count));
    current = next;

    fillGrid();
    txtEOY_->setText(text(formatWhole(current.count)));
    txtMV_->clear();
    txtAE_->clear();
    txtTMC_->clear();
    (byMarketValue ? txtMV_ : txtTMC_)->setFocus();
}

void frmReplacement::butRemoveLastClick()
{
    ReplacementProject& current = shown();
    // The test is also the removal: a false result means that the project was empty and nothing
    // changed.
    if (!current.removeLastRow()) {
        dialogs().message(QStringLiteral("There is no row to remove"), kAppTitle, MessageIcon::Information);
        return;
    }
    // The count has already gone down, so it is now the year that was removed: of the rows 0 to 2,
    // year 2 goes and the count is 2.
    nameStep(QStringLiteral("Remove Year %1").arg(current.count));
    txtEOY_->setText(text(formatWhole(current.count)));
    txtMV_->clear();
    txtAE_->clear();
    // Taking one row off the grid is enough, since an EUAC depends only on its own year and the
    // years before it. The economic service life can change, though, and is worked out again.
    gridData_->removeLastRow();
    showEconomicServiceLife();
}

void frmReplacement::butClearAllClick()
{
    const int count = shown().count;
    // An empty project is cleared without a question, as there are no rows to lose.
    if (count > 0) {
        const QString name = cmbProject_->currentText();
        // Each arg call fills the lowest marker still left, so the count has to be given before
        // the name.
        const QString question = count == 1 ? QStringLiteral("Clear the 1 row of %1?").arg(name)
                                            : QStringLiteral("Clear all %1 rows of %2?").arg(count).arg(name);
        // No is the default answer, so a hasty Return does not delete the rows.
        if (!dialogs().askYesNo(question, QStringLiteral("Clear All"), MessageIcon::None, DefaultAnswer::No))
            return;
    }
    nameStep(QStringLiteral("Clear All"));
    shown().clearRows();
    txtEOY_->setText(QStringLiteral("0"));
    txtMV_->clear();
    txtAE_->clear();
    txtCostOfCapital_->clear();
    gridData_->cutToHeader();
    showEconomicServiceLife();
}

// Compares the two minimum EUACs, whichever project is on display. Both projects need a year 1;
// otherwise a message names the first one that lacks it and nothing is compared.
void frmReplacement::butResultClick()
{
    const ReplacementProject& challenger = projects_[kChallenger];
    const ReplacementProject& defender = projects_[kDefender];
    const std::pair<const ReplacementProject*, QString> both[] = {{&challenger, QStringLiteral("Challenger")},
                                                                  {&defender, QStringLiteral("Defender")}};
    // Both projects are tested for being empty before either is tested for year 1. If the
    // Challenger has only year 0 and the Defender has no rows, the message is therefore about the
    // Defender.
    for (const auto& [project, name] : both) {
        if (project->isEmpty()) {
            dialogs().message(QStringLiteral("Please enter values for %1 to determine EUAC").arg(name), kAppTitle,
                              MessageIcon::None);
            return;
        }
    }
    // Year 0 alone has no EUAC, so there is no minimum to compare either.
    for (const auto& [project, name] : both) {
        if (project->count < 2) {
            dialogs().message(
                QStringLiteral("Please enter values for %1 up to at least year 1 to determine EUAC").arg(name),
                kAppTitle, MessageIcon::None);
            return;
        }
    }
    const Money c = challenger.economicServiceLife().minimumEuac;
    const Money d = defender.economicServiceLife().minimumEuac;
    switch (replacementDecision(c, d)) {
    case ReplacementDecision::ReplaceDefender:
        // Only this outcome spells out the amounts, lower one first: with minimums of 4000 and
        // 4500 the second line compares those two figures.
        dialogs().message(QStringLiteral("EUAC Challenger < EUAC Defender\r\n") + moneyText(c) + QStringLiteral(" < ") +
                              moneyText(d) + QStringLiteral("\r\n ") +
                              replacementDecisionText(ReplacementDecision::ReplaceDefender),
                          QStringLiteral("Results"), MessageIcon::Information);
        break;
    case ReplacementDecision::KeepDefender:
        dialogs().message(replacementDecisionText(ReplacementDecision::KeepDefender), QStringLiteral("Results"),
                          MessageIcon::Information);
        break;
    case ReplacementDecision::Indifferent:
        dialogs().message(replacementDecisionText(ReplacementDecision::Indifferent), kAppTitle,
                          MessageIcon::Information);
        break;
    }
    // Reached after a decision only; the refusals above return without a refresh and so keep what
    // was typed.
    showProject();
}

// Gathers what the shared open and save code needs to know about this window. The callbacks
// capture the window itself, so the returned object must not be used after the window is gone.
DocumentFile<ReplacementRecord> frmReplacement::documentFile()
{
    DocumentFile<ReplacementRecord> file;
    file.kind = AnalysisKind::Replacement;
    file.proposedName = QStringLiteral("replacement.tvm");
    answerAsNamedSaveFile(file, QStringLiteral("Replacement Analysis"));
    file.saved = [this] { showProject(); };
    // Nothing of the file is kept: both projects are left without rows.
    file.refused = [this] {
        projects_[kChallenger].clearRows();
        projects_[kDefender].clearRows();
    };
    // The record holds copies of both projects, so later edits do not reach it. Its two optional
    // flags stay empty, since they report what the lines of a file that was read said.
    file.record = [this] { return ReplacementRecord{projects_[kChallenger], projects_[kDefender], {}, {}}; };
    file.write = writeReplacementFile;
    file.read = readReplacementFile;
    // Takes over a record that was read. The flags have to be settled first, because the two
    // assignments below replace the projects whose earlier flags are needed here.
    file.apply = [this](ReplacementRecord& record) {
        // An after-tax line that is neither TRUE nor FALSE keeps the flag.
        if (!record.challengerAfterTax)
            record.challenger.afterTax = projects_[kChallenger].afterTax;
        if (!record.defenderAfterTax)
            record.defender.afterTax = projects_[kDefender].afterTax;
        projects_[kChallenger] = record.challenger;
        projects_[kDefender] = record.defender;
        // The box changes only if at least one section had a clear answer. With TRUE for the
        // Challenger and an unreadable line for the Defender it is checked.
        if (const std::optional<bool> shown = record.afterTaxShown())
            chkAfterTax_->setChecked(*shown);
        // There is one field for two projects, and it takes the Defender's rate; the Challenger's
        // own rate stays in its project.
        txtTaxRate_->setText(text(formatDouble(record.defender.taxRate * 100.0)));
        // The rows, the economic service life and the rate shown are the record's.
        showProject();
    };
    return file;
}

void frmReplacement::miSave()
{
    saveDocumentFile(*this, documentFile());
}

// The refused callback empties the projects without touching the widgets, so the selectProject
// call below is also what takes their old rows off the grid.
void frmReplacement::miOpen(const QString& fileName)
{
    openDocumentFile(*this, documentFile(), fileName);
    // Whatever happened, the window ends showing the Challenger.
    runCommand([&] { selectProject(kChallenger); });
}

// When printWindowReport returns false, the selection stays as it is.
void frmReplacement::miPrint()
{
    // The report is the one Preview and Export take; after printing, the
    // Defender is the project shown, as it always was.
    if (printWindowReport())
        runCommand([this] { selectProject(kDefender); });
}

// Supplies one table for each project and a function that prints the whole report. The cells and
// the report read projects_ when they are called, not when they are set up here.
ExportSources frmReplacement::exportSources()
{
    ExportSources sources;
    // Both projects, whichever one the grid shows.
    for (const int index : {kChallenger, kDefender}) {
        // The grid serves as the pattern for the table; the row count and the cells are then
        // replaced, because the grid holds the rows of one project only.
        ReportTable table = reportTableOf(*gridData_, cmbProject_->itemText(index));
        const ReplacementProject& p = projects_[index];
        table.rowCount = p.count;
        // The reference leads to an entry of projects_, so it outlives this loop but not the
        // window. The row count above is fixed while the cells are read live, so the table should
        // be used before rows are removed.
        table.cell = [&p](int row, int column) {
            const ReplacementRow& r = p.rows[static_cast<std::size_t>(row)];
            const Money cells[] = {
                r.eoy, r.marketValue, r.lossInMarketValue, r.costOfCapitalCharge, r.annualExpenses, r.totalMarginalCost,
                r.euac};
            // A column outside 0 to 6 gives an empty text. The row is not tested and must lie
            // below the row count.
            return column >= 0 && column < 7 ? moneyText(cells[column]) : QString();
        };
        sources.tables.push_back(std::move(table));
    }
    // The title is fixed when the sources are made, whereas the rates and rows are those at the
    // time of printing.
    sources.report = [this, title = reportTitle()](PrintJob& job) {
        // Each project's rate as its field shows it when that project is shown.
        const QString challengerRate = text(formatDouble(projects_[kChallenger].costOfCapital * 100.0));
        const QString defenderRate = text(formatDouble(projects_[kDefender].costOfCapital * 100.0));
        printReplacementReport(job, title, projects_[kChallenger], challengerRate, projects_[kDefender], defenderRate);
        // The chart on a page of its own; the writer keeps its picture until the document ends.
        job.newPage();
        ReportWriter writer(job);
        writeChart(writer, kEuacChartTitle, euacChart(projects_[kChallenger], projects_[kDefender]));
        // printReplacementReport leaves the document open, which is what lets the chart follow it.
        // Ending it here gives the result for report and chart together.
        return job.endDoc();
    };
    return sources;
}

void frmReplacement::showCharts()
{
    // The page carries a function instead of finished data, so each call of it builds the chart
    // from the rows present at that moment.
    ChartsWindow::showFor(*this, [this] {
        std::vector<ChartPage> pages;
        // Both projects as they are now, whichever one the grid shows.
        pages.push_back(ChartPage{
            kEuacChartTitle, [this] { return euacChart(projects_[kChallenger], projects_[kDefender]); }, nullptr, {}});
        return pages;
    });
}

} // namespace tv
