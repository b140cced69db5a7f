/*
 * Lets the user build an ordered list of alternatives, evaluates it on request and shows the rows
 * in a grid. alternatives_ is the list being edited; evaluated_ and evaluatedCount_ describe what
 * the grid was computed from, and the two sides differ after an Add. Update, Remove, Move and Open
 * go through alternativesChanged, which rebuilds the list box and then recomputes or clears the
 * results. Print and export use the grid together with evaluated_, so a report never mixes old
 * results with newer entries.
 */
#include "benefitcost/frmEvalAlternatives.h"

#include <memory>
#include <optional>
#include <utility>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "benefitcost/BenefitCostReport.h"
#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFiles.h"
#include "platform/DocumentState.h"
#include "platform/FileIO.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/NumberHint.h"
#include "platform/PrintJob.h"
#include "platform/QuotedText.h"
#include "platform/Units.h"

namespace tv {

namespace {

// The column order here must match the cells array in showResults, and the heading "Result" is the
// one benefitCostChoice looks up.
const QString kGridFormat =
    QStringLiteral("                                        |Benefits            |Costs               "
                   "|B/C Ratio          |Result                        ");

QString text(const std::string& bytes)
{
    return QString::fromStdString(bytes);
}

} // namespace

frmEvalAlternatives::frmEvalAlternatives(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent)
{
    setWindowTitle(QStringLiteral("Evaluation of Alternatives"));

    auto* lblAlternatives = makeLabel(this, "lblAlternatives", QStringLiteral("Alternatives"));
    lstAlternatives_ = nameControl(new QListWidget(this), "lstAlternatives", QStringLiteral("Alternatives"));
    lblAlternatives->setBuddy(lstAlternatives_);
    butRemove_ = makeButton(this, "butRemove", QStringLiteral("Remove"));
    butMoveUp_ = makeButton(this, "butMoveUp", QStringLiteral("Move Up"));
    butMoveDown_ = makeButton(this, "butMoveDown", QStringLiteral("Move Down"));

    auto* frame = nameControl(new QGroupBox(this), "Frame1", QStringLiteral("New alternative"));
    auto* lblName = makeLabel(frame, "lblName", QStringLiteral("Name"));
    auto* lblBenefits = makeLabel(frame, "lblBenefits", QStringLiteral("Annual Benefits"));
    auto* lblCosts = makeLabel(frame, "lblCosts", QStringLiteral("Annual Costs"));
    txtName_ = makeTextBox(frame, "txtName", lblName);
    txtBenefits_ = makeTextBox(frame, "txtBenefits", lblBenefits);
    txtCosts_ = makeTextBox(frame, "txtCosts", lblCosts);
    butAdd_ = makeButton(frame, "butAdd", QStringLiteral("Add"));
    butUpdate_ = makeButton(frame, "butUpdate", QStringLiteral("Update"));

    theGrid_ = nameControl(new FlexGrid(this), "theGrid", QStringLiteral("Results"));
    theGrid_->setFormatString(kGridFormat);
    butResults_ = makeButton(this, "butResults", QStringLiteral("Results"));
    lblTieRule_ = makeLabel(this, "lblTieRule", QString::fromLatin1(kTieRule));
    lblTieRule_->setWordWrap(true);

    // Positions in twips within the 11700 x 7200 window.
    placeTwips(lblAlternatives, 120, 60, 3600, 255);
    placeTwips(lstAlternatives_, 120, 330, 3600, 1440);
    placeTwips(butRemove_, 3840, 330, 1200, 375);
    placeTwips(butMoveUp_, 3840, 795, 1200, 375);
    placeTwips(butMoveDown_, 3840, 1260, 1200, 375);
    placeTwips(frame, 120, 1860, 11280, 780);
    // Controls created with the frame as parent are placed relative to the frame, not to the
    // window.
    placeTwips(lblName, 120, 120, 2400, 255);
    placeTwips(txtName_, 120, 375, 2400, 315);
    placeTwips(lblBenefits, 2700, 120, 2400, 255);
    placeTwips(txtBenefits_, 2700, 375, 2400, 315);
    placeTwips(lblCosts, 5280, 120, 2400, 255);
    placeTwips(txtCosts_, 5280, 375, 2400, 315);
    placeTwips(butAdd_, 7860, 330, 1200, 375);
    placeTwips(butUpdate_, 9180, 330, 1200, 375);
    placeTwips(theGrid_, 120, 2760, 11280, 3180);
    placeTwips(butResults_, 10200, 6060, 1200, 375);
    placeTwips(lblTieRule_, 120, 6060, 9960, 480);
    growWith(theGrid_); // an enlarged window gives its room to the table

    // Each call links one control to the next, so a control put in between needs links to both its
    // neighbours.
    setTabOrder(lstAlternatives_, butRemove_);
    setTabOrder(butRemove_, butMoveUp_);
    setTabOrder(butMoveUp_, butMoveDown_);
    setTabOrder(butMoveDown_, txtName_);
    setTabOrder(txtName_, txtBenefits_);
    setTabOrder(txtBenefits_, txtCosts_);
    setTabOrder(txtCosts_, butAdd_);
    setTabOrder(butAdd_, butUpdate_);
    setTabOrder(butUpdate_, theGrid_);
    setTabOrder(theGrid_, butResults_);

    onCommand(butAdd_, &QPushButton::clicked, &frmEvalAlternatives::butAddClick);
    onCommand(butUpdate_, &QPushButton::clicked, &frmEvalAlternatives::butUpdateClick);
    onCommand(butRemove_, &QPushButton::clicked, &frmEvalAlternatives::butRemoveClick);
    onCommand(butMoveUp_, &QPushButton::clicked, &frmEvalAlternatives::butMoveUpClick);
    onCommand(butMoveDown_, &QPushButton::clicked, &frmEvalAlternatives::butMoveDownClick);
    onCommand(butResults_, &QPushButton::clicked, &frmEvalAlternatives::butResultsClick);
    onCommand(lstAlternatives_, &QListWidget::currentRowChanged, &frmEvalAlternatives::lstAlternativesSelected);
    enableEditButtons();
    setStartField(txtName_);
    setDocumentState(makeDocumentState(documentFile()));
}

frmEvalAlternatives::~frmEvalAlternatives() = default;

// Describes the window's file for Save, Open and the document state. The functions stored in it
// capture this window, so they must not be called after it is gone.
DocumentFile<BenefitCostRecord> frmEvalAlternatives::documentFile()
{
    DocumentFile<BenefitCostRecord> file;
    file.kind = AnalysisKind::BenefitCost;
    file.proposedName = QStringLiteral("benefitcost.tvm");
    answerAsNamedSaveFile(file, QStringLiteral("Benefit Cost Analysis"));
    // Names in 8 bits, as every file keeps its texts: a name a box holds is
    // then never longer than a line may be.
    file.record = [this] {
        // Works on a copy, so converting the names to file text leaves the names in the window as
        // they were typed.
        BenefitCostRecord record = alternatives_;
        for (BCAlternative& a : record)
            a.name = toFileText(text(a.name));
        return record;
    };
    file.write = writeBenefitCostFile;
    file.read = readBenefitCostFile;
    // The results of other alternatives are never left standing: computed
    // again where the grid showed any, cleared where it showed none.
    file.apply = [this](BenefitCostRecord& record) {
        for (BCAlternative& a : record)
            a.name = fromFileText(a.name).toStdString();
        alternatives_ = std::move(record);
        // No row is selected after loading, since the old selection refers to a list that has been
        // replaced.
        alternativesChanged(-1);
    };
    return file;
}

void frmEvalAlternatives::miSave()
{
    saveDocumentFile(*this, documentFile());
}

void frmEvalAlternatives::miOpen(const QString& fileName)
{
    openDocumentFile(*this, documentFile(), fileName);
}

void frmEvalAlternatives::miPrint()
{
    printWindowReport();
}

ExportSources frmEvalAlternatives::exportSources()
{
    ExportSources sources;
    sources.tables.push_back(reportTableOf(*theGrid_, QStringLiteral("Results")));
    // Both the alternatives and the results table are captured by value, so a later edit to
    // evaluated_ does not change the alternatives that this report lists.
    sources.report = [evaluated = evaluated_, results = sources.tables.front()](PrintJob& job) {
        return printBenefitCostReport(job, evaluated, results, QString::fromLatin1(kTieRule));
    };
    return sources;
}

// Takes the entry only as a whole: an empty name or one unreadable number gives a warning and no
// alternative. The callers return on that before they touch the list, and the boxes keep their
// text for correction.
std::optional<BCAlternative> frmEvalAlternatives::typedAlternative()
{
    const QString name = txtName_->text();
    // A text beyond the Money range is no valid value either.
    const std::optional<Money> benefits = parseMoney(txtBenefits_->text().toStdString());
    const std::optional<Money> costs = parseMoney(txtCosts_->text().toStdString());
    if (name.isEmpty() || !benefits || !costs) {
        const QString invalid = QStringLiteral("Please use valid values");
        const QString tooLarge = QStringLiteral("Please use valid values: benefits and costs must lie between "
                                                "-922337203685477 and 922337203685477");
        // When both numbers parsed, the missing name is the only thing left to refuse, so the
        // message about the number range is used only if benefits or costs failed.
        dialogs().message(benefits && costs ? withPlainNumberHint(invalid, {txtBenefits_, txtCosts_})
                                            : refusedNumberMessage(invalid, tooLarge, {txtBenefits_, txtCosts_}),
                          kAppTitle, MessageIcon::Warning);
        return std::nullopt;
    }
    // The initializer follows the member order of BCAlternative, costs before benefits, which is
    // the reverse of the boxes. Both are Money, so the compiler would not notice a swap.
    return BCAlternative{name.toStdString(), *costs, *benefits};
}

// Appends without calling alternativesChanged, so the grid keeps its earlier results. After
// evaluating two alternatives and adding a third, evaluatedCount_ is still 2 while the list holds
// 3. New alternatives go at the end, so the evaluated ones remain the first in the list.
void frmEvalAlternatives::butAddClick()
{
    const std::optional<BCAlternative> typed = typedAlternative();
    if (!typed)
        return;
    // Checked before the push, so the list can reach 32767 entries, the same number
    // readBenefitCostFile accepts.
    if (alternatives_.size() >= static_cast<std::size_t>(kMaxAlternatives)) {
        dialogs().message(QStringLiteral("No more alternatives can be added to this evaluation"), kAppTitle,
                          MessageIcon::Warning);
        return;
    }
    // The step is named only once the checks above have passed, so a refused entry names none.
    nameStep(QStringLiteral("Add %1").arg(text(typed->name)));
    alternatives_.push_back(*typed);
    refillList();
    txtName_->clear();
    txtBenefits_->clear();
    txtCosts_->clear();
    txtName_->setFocus();
}

void frmEvalAlternatives::butUpdateClick()
{
    const int row = lstAlternatives_->currentRow();
    if (row < 0 || row >= static_cast<int>(alternatives_.size()))
        return;
    const std::optional<BCAlternative> typed = typedAlternative();
    if (!typed)
        return;
    nameStep(QStringLiteral("Update %1").arg(text(typed->name)));
    alternatives_[static_cast<std::size_t>(row)] = *typed;
    // Selecting the row again also refills the boxes from the stored alternative, so they show the
    // amounts as Money prints them.
    alternativesChanged(row);
}

void frmEvalAlternatives::butRemoveClick()
{
    const int row = lstAlternatives_->currentRow();
    if (row < 0 || row >= static_cast<int>(alternatives_.size()))
        return;
    const auto at = alternatives_.begin() + row;
    const QString question = QStringLiteral("Remove the alternative %1?").arg(quotedText(text(at->name)));
    if (!dialogs().askYesNo(question, QStringLiteral("Remove"), MessageIcon::Question, DefaultAnswer::No))
        return;
    // The name has to be read before the erase, which invalidates the iterator.
    nameStep(QStringLiteral("Remove %1").arg(text(at->name)));
    alternatives_.erase(at);
    alternativesChanged(-1);
    // alternativesChanged(-1) selects nothing and so leaves the boxes alone; without these calls
    // they would still show the removed alternative.
    txtName_->clear();
    txtBenefits_->clear();
    txtCosts_->clear();
}

void frmEvalAlternatives::butMoveUpClick()
{
    moveSelected(-1);
}

void frmEvalAlternatives::butMoveDownClick()
{
    moveSelected(1);
}

// The comparison goes in the order of the list, so moving one changes it.
void frmEvalAlternatives::moveSelected(int step)
{
    const int row = lstAlternatives_->currentRow();
    const int to = row + step;
    // The row needs its own test: with nothing selected, row is -1 and a step of 1 gives to = 0,
    // which would pass the test on to.
    if (row < 0 || to < 0 || to >= static_cast<int>(alternatives_.size()))
        return;
    nameStep((step < 0 ? QStringLiteral("Move Up %1") : QStringLiteral("Move Down %1"))
                 .arg(text(alternatives_[static_cast<std::size_t>(row)].name)));
    std::swap(alternatives_[static_cast<std::size_t>(row)], alternatives_[static_cast<std::size_t>(to)]);
    // The selection follows the moved alternative, so pressing the button again carries the same
    // one further.
    alternativesChanged(to);
}

void frmEvalAlternatives::lstAlternativesSelected()
{
    // Comes before the early return so that losing the selection also disables the buttons.
    enableEditButtons();
    const int row = lstAlternatives_->currentRow();
    if (row < 0 || row >= static_cast<int>(alternatives_.size()))
        return;
    const BCAlternative& a = alternatives_[static_cast<std::size_t>(row)];
    txtName_->setText(text(a.name));
    txtBenefits_->setText(text(a.benefits.toString()));
    txtCosts_->setText(text(a.costs.toString()));
}

void frmEvalAlternatives::enableEditButtons()
{
    const int row = lstAlternatives_->currentRow();
    const int count = static_cast<int>(alternatives_.size());
    const bool selected = row >= 0 && row < count;
    butUpdate_->setEnabled(selected);
    butRemove_->setEnabled(selected);
    butMoveUp_->setEnabled(selected && row > 0);
    // With three alternatives, row 2 is the last: 2 + 1 < 3 is false, so it can only move up.
    butMoveDown_->setEnabled(selected && row + 1 < count);
}

// The common end of an edit that may alter earlier comparisons. It expects alternatives_ to be
// changed already and takes the row to select afterwards, or -1 for none. A recomputation covers
// the whole list, so alternatives added since the last Results enter the grid here too.
void frmEvalAlternatives::alternativesChanged(int selectedRow)
{
    refillList();
    if (selectedRow >= 0 && selectedRow < lstAlternatives_->count())
        lstAlternatives_->setCurrentRow(selectedRow);
    enableEditButtons();
    // The mark for no results is -1, not 0: Results pressed on an empty list stores 0, and a later
    // change then computes again.
    if (evaluatedCount_ < 0) {
        clearResults();
        return;
    }
    try {
        showResults();
    } catch (const ArithmeticError&) {
        // Results pressed again tells why; until then the grid shows none.
        clearResults();
    }
}

void frmEvalAlternatives::refillList()
{
    // Blocked signals keep lstAlternativesSelected from running while the list is being rebuilt,
    // so the buttons are updated by hand at the end. The block ends with this function, and the
    // setCurrentRow in alternativesChanged is therefore signalled and fills the boxes.
    const QSignalBlocker quiet(lstAlternatives_);
    lstAlternatives_->clear();
    QStringList names;
    names.reserve(static_cast<qsizetype>(alternatives_.size()));
    for (const BCAlternative& a : alternatives_)
        names << text(a.name);
    lstAlternatives_->addItems(names);
    enableEditButtons();
}

void frmEvalAlternatives::butResultsClick()
{
    showResults();
}

void frmEvalAlternatives::showResults()
{
    // Evaluation comes first because it can throw ArithmeticError; the grid, evaluated_ and
    // evaluatedCount_ are then still those of the previous results. alternativesChanged catches
    // that and clears them, while butResultsClick lets the exception pass. The cell function
    // shares ownership of the evaluation, which keeps the rows alive after this function returns.
    auto evaluation = std::make_shared<const BCEvaluation>(evaluateBenefitCost(alternatives_));
    theGrid_->setBulkRows(static_cast<int>(evaluation->rows.size()), [evaluation](int row, int column) {
        const BCResultRow& r = evaluation->rows[static_cast<std::size_t>(row)];
        const std::string* cells[] = {&r.name, &r.benefits, &r.costs, &r.ratio, &r.result};
        return QString::fromStdString(*cells[column]);
    });
    evaluatedCount_ = static_cast<int>(alternatives_.size());
    // A copy, so that later additions to alternatives_ do not reach the report of these results.
    evaluated_ = alternatives_;
}

void frmEvalAlternatives::clearResults()
{
    // As a new window shows it: the headings and one empty row.
    theGrid_->cutToHeader();
    theGrid_->addRow(QString());
    // Reset together with the grid: later edits then compute nothing until Results is pressed, and
    // a report lists no alternatives beside the empty table.
    evaluatedCount_ = -1;
    evaluated_.clear();
}

} // namespace tv
