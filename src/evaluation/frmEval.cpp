/*
 * Builds the window where cash flows are entered and compared, and ties its controls to the
 * commands, to files, to export and to Evaluate. Typed or pasted flows gather as text in
 * lstCashFlow_ and are turned into an Alternative only by Add or Update. The tables are views of
 * alternatives_ and of the MARR text: screenedMarr_ keeps the text the screening was computed at,
 * so an export can state it even after the box has been edited. The constructor creates the
 * controls before connectCommands uses them, and an opened file reaches the window only after its
 * rates have been found.
 */
#include "evaluation/frmEval.h"

#include <memory>
#include <string>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "core/Formats.h"
#include "core/NumericText.h"
#include "evaluation/EvaluationTexts.h"
#include "evaluation/IncrementalEvaluation.h"
#include "evaluation/RateOfReturnReport.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/DocumentState.h"
#include "platform/FileIO.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/Look.h"
#include "platform/NumberHint.h"
#include "platform/NumberPaste.h"
#include "platform/PrintJob.h"
#include "platform/Units.h"

namespace tv {

namespace {

const QString kTitle = QStringLiteral("Evaluation of Alternatives");
// frmEvalEditing.cpp holds the same wording in its own unnamed namespace. Change both together, or
// Add and Evaluate will ask for the MARR in different words.
const QString kEnterMarr = QStringLiteral("Please Enter MARR");
const QString kValidValues = QStringLiteral("Please enter valid values");
const QString kValuesOutOfRange = QStringLiteral("Please enter valid values: a value is out of range");
const QString kNothingToPrint = QStringLiteral("No Alternatives to Print");

// The box's text as UTF-8, untrimmed. The MARR is remembered and compared in this raw form, so
// blanks around a number count as a difference.
std::string text(const QLineEdit* box)
{
    return box->text().toStdString();
}

} // namespace

frmEval::frmEval(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent)
{
    setWindowTitle(kTitle);

    auto* Label1 = makeLabel(this, "Label1", QStringLiteral("MARR:"));
    txtMARR_ = makeTextBox(this, "txtMARR", Label1);
    auto* Label3 = makeLabel(this, "Label3", QStringLiteral("%"));

    auto* Frame1 = nameControl(new QGroupBox(this), "Frame1", QStringLiteral("Alternative"));
    auto* Label2 = makeLabel(Frame1, "Label2", QStringLiteral("Alternative Name:"));
    txtName_ = makeTextBox(Frame1, "txtName", Label2);

    auto* Frame2 = nameControl(new QGroupBox(Frame1), "Frame2", QStringLiteral("Values"));
    auto* Label4 = makeLabel(Frame2, "Label4", QStringLiteral("Initial Cost:"));
    txtInitial_ = makeTextBox(Frame2, "txtInitial", Label4);
    auto* Label5 = makeLabel(Frame2, "Label5", QStringLiteral("Annual Cash Flow:"));
    txtAnnual_ = makeTextBox(Frame2, "txtAnnual", Label5);
    auto* Label6 = makeLabel(Frame2, "Label6", QStringLiteral("Salvage Value:"));
    txtSalvage_ = makeTextBox(Frame2, "txtSalvage", Label6);
    auto* Label8 = makeLabel(Frame2, "Label8", QStringLiteral("Life:"));
    txtLife_ = makeTextBox(Frame2, "txtLife", Label8);
    // A child of Frame1, not of Frame2, although it reads the boxes of Frame2: its position below
    // is therefore measured in Frame1.
    butSetCashFlow_ = makeButton(Frame1, "butSetCashFlow", QStringLiteral("Set Cash Flow >>"));

    auto* Frame3 = nameControl(new QGroupBox(Frame1), "Frame3", QStringLiteral("Cash flow list"));
    txtCashFlow_ = nameControl(new QLineEdit(Frame3), "txtCashFlow", QStringLiteral("Cash flow"));
    butInsertCashFlow_ = makeButton(Frame3, "butInsertCashFlow", QStringLiteral("Insert"));
    butListClear_ = makeButton(Frame3, "butListClear", QStringLiteral("Clear All"));
    lstCashFlow_ = nameControl(new QListWidget(Frame3), "lstCashFlow", QStringLiteral("Cash flow list"));
    butAdd_ = makeButton(Frame1, "butAdd", QStringLiteral("Add"));
    butUpdate_ = makeButton(Frame1, "butUpdate", QStringLiteral("Update"));
    auto* Label13 = makeLabel(Frame1, "Label13", QStringLiteral("Alternatives:"));
    lstAlternatives_ = nameControl(new QListWidget(Frame1), "lstAlternatives", QStringLiteral("Alternatives"));

    // Always hidden: the flows always come from the list.
    rdoValues_ = nameControl(new QRadioButton(QStringLiteral("Values"), Frame1), "rdoValues", QStringLiteral("Values"));
    rdoCashFlow_ =
        nameControl(new QRadioButton(QStringLiteral("Cash Flow"), Frame1), "rdoCashFlow", QStringLiteral("Cash Flow"));
    rdoCashFlow_->setChecked(true);
    rdoValues_->hide();
    rdoCashFlow_->hide();

    auto* Label10 = makeLabel(this, "Label10", QStringLiteral("Cash Flow"));
    theGrid_ = nameControl(new FlexGrid(this), "theGrid", QStringLiteral("Cash Flow"));
    auto* Label7 = makeLabel(this, "Label7", QStringLiteral("i*"));
    auto* Label9 = makeLabel(this, "Label9", QStringLiteral("Retain?"));
    auto* Label11 = makeLabel(this, "Label11", QStringLiteral("PW at MARR"));
    auto* Label12 = makeLabel(this, "Label12", QStringLiteral("AW at MARR"));
    // The row labels set next must stand in the order in which showScreening adds the rows: rates,
    // retain, present worth, annual worth. A row added or moved there needs its label moved here,
    // and its label beside the grid as well.
    gridAnalysis_ =
        nameControl(new FlexGrid(this), "gridAnalysis", QStringLiteral("i*, Retain?, PW at MARR and AW at MARR"));
    // The labels beside its rows name them in a copy, an export and the report.
    gridAnalysis_->setRowLabels({Label7->text(), Label9->text(), Label11->text(), Label12->text()});
    // showScreening puts the notes here one to a line, and exportSources splits them at the line
    // breaks again, so this label is also where the report gets its notes from.
    lblRatesNote_ = nameControl(new QLabel(this), "lblRatesNote", QStringLiteral("Rates of return note"));
    lblRatesNote_->setWordWrap(true);
    lblRatesNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    butClear_ = makeButton(this, "butClear", QStringLiteral("Clear"));
    butRemove_ = makeButton(this, "butRemove", QStringLiteral("Remove"));
    butMoveUp_ = makeButton(this, "butMoveUp", QStringLiteral("Move Up"));
    butMoveDown_ = makeButton(this, "butMoveDown", QStringLiteral("Move Down"));

    gridEval_ = nameControl(new FlexGrid(this), "gridEval", QStringLiteral("Incremental cash flow"));
    gridEvalAnalysis_ =
        nameControl(new FlexGrid(this), "gridEvalAnalysis", QStringLiteral("Incremental rate and decision"));
    butEval_ = makeButton(this, "butEval", QStringLiteral("Evaluate"));
    txtResult_ = nameControl(new QLineEdit(this), "txtResult", QStringLiteral("Result"));
    makeResultBox(txtResult_);
    lblPresentWorth_ = nameControl(new QLabel(this), "lblPresentWorth", QStringLiteral("Choice by present worth"));
    lblPresentWorth_->setWordWrap(true);
    lblPresentWorth_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Positions in twips within the 11700 x 7700 window: the MARR at the top
    // left, the entry group across the window, the alternatives at the left
    // below it and the evaluation at the right.
    placeTwips(Label1, 120, 120, 660, 255);
    placeTwips(txtMARR_, 780, 75, 1080, 315);
    placeTwips(Label3, 1920, 120, 240, 255);

    // Controls inside a frame are placed from that frame's corner, not the window's. Frame2 is a
    // child of Frame1, so its 120, 630 lies at 240, 1080 in the window, and moving Frame1 carries
    // everything in it along.
    placeTwips(Frame1, 120, 450, 11340, 2160);
    placeTwips(Label2, 120, 270, 1860, 255);
    placeTwips(txtName_, 1980, 240, 2220, 315);
    // Ends at 120 + 4080 = 4200, which leaves a gap of 120 before the column of alternatives at
    // 4320. That column ends at 4320 + 1740 = 6060, again 120 short of Frame3 at 6180.
    placeTwips(Frame2, 120, 630, 4080, 1440);
    placeTwips(Label4, 120, 180, 1620, 255);
    placeTwips(txtInitial_, 1800, 150, 2160, 300);
    placeTwips(Label5, 120, 480, 1620, 255);
    placeTwips(txtAnnual_, 1800, 450, 2160, 300);
    placeTwips(Label6, 120, 780, 1620, 255);
    placeTwips(txtSalvage_, 1800, 750, 2160, 300);
    placeTwips(Label8, 120, 1080, 1620, 255);
    placeTwips(txtLife_, 1800, 1050, 2160, 300);
    // The alternatives held, between the values and the list: choosing one
    // brings it back into the boxes for Update.
    placeTwips(Label13, 4320, 270, 1740, 255);
    placeTwips(lstAlternatives_, 4320, 540, 1740, 1020);
    placeTwips(butSetCashFlow_, 4320, 1620, 1740, 375);
    placeTwips(Frame3, 6180, 120, 3720, 1920);
    placeTwips(txtCashFlow_, 120, 240, 1920, 315);
    placeTwips(butInsertCashFlow_, 2160, 210, 1440, 375);
    placeTwips(butListClear_, 2160, 660, 1440, 375);
    placeTwips(lstCashFlow_, 120, 660, 1920, 1140);
    placeTwips(butUpdate_, 10020, 1140, 1200, 375);
    placeTwips(butAdd_, 10020, 1620, 1200, 375);

    placeTwips(Label10, 120, 2700, 1500, 255);
    placeTwips(theGrid_, 120, 2970, 5640, 1170);
    // One label beside each row of the screening table (rows of 270 twips).
    placeTwips(Label7, 120, 4480, 1260, 255);
    placeTwips(Label9, 120, 4750, 1260, 255);
    placeTwips(Label11, 120, 5020, 1260, 255);
    placeTwips(Label12, 120, 5290, 1260, 255);
    // The top at 4200 leaves 280 twips above the first label at 4480, room for the header row of
    // 270. The four labels then go down by 270 each, 4480, 4750, 5020 and 5290, so a change of row
    // height or of this top has to move them too.
    placeTwips(gridAnalysis_, 1440, 4200, 4320, 1650);
    // Ends at 5880 + 840 = 6720, just above the buttons at 6750. Notes that need more height are
    // cut off here, which is why showScreening repeats them in the tool tip.
    placeTwips(lblRatesNote_, 120, 5880, 5640, 840);
    placeTwips(butClear_, 120, 6750, 1200, 375);
    placeTwips(butRemove_, 1440, 6750, 1200, 375);
    placeTwips(butMoveUp_, 2760, 6750, 1200, 375);
    placeTwips(butMoveDown_, 4080, 6750, 1200, 375);

    // Both tables on the right end at 5880 + 5580 = 11460, the right edge of Frame1 (120 + 11340).
    placeTwips(gridEval_, 5880, 2970, 5580, 1170);
    placeTwips(gridEvalAnalysis_, 5880, 4200, 5580, 990);
    placeTwips(butEval_, 5880, 5280, 1200, 375);
    placeTwips(txtResult_, 7200, 5310, 4260, 315);
    placeTwips(lblPresentWorth_, 5880, 5760, 5580, 840);
    // An enlarged window gives its room to the four tables.
    for (QWidget* grid : {theGrid_, gridAnalysis_, gridEval_, gridEvalAnalysis_})
        growWith(grid);

    // Reading order; the list of alternatives follows Add, among what the
    // window holds, so the entry of a new one goes from box to box.
    QWidget* const order[] = {txtMARR_,      txtName_,          txtInitial_,  txtAnnual_,         txtSalvage_,
                              txtLife_,      butSetCashFlow_,   txtCashFlow_, butInsertCashFlow_, butListClear_,
                              lstCashFlow_,  butUpdate_,        butAdd_,      lstAlternatives_,   theGrid_,
                              gridAnalysis_, butClear_,         butRemove_,   butMoveUp_,         butMoveDown_,
                              gridEval_,     gridEvalAnalysis_, butEval_,     txtResult_};
    // Each call links one control to the one before it, so the loop starts at 1 and must run from
    // front to back: the 24 controls make 23 links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Comes after the controls are built, because the member pointers it passes on are null until
    // then.
    connectCommands();

    // Load.
    alternatives_.clear();
    theGrid_->cutToHeader();
    gridAnalysis_->cutToHeader();
    // Nothing is chosen in a new window, so this turns off Update, Remove, Move Up and Move Down.
    enableSelectionButtons();
    setStartField(txtMARR_);
    // The state is made from the same DocumentFile as Save and Open. Its functions read txtMARR_
    // and alternatives_, so it is set once both are ready.
    setDocumentState(makeDocumentState(documentFile()));
}

// Joins each control to its handler. The constructor calls it once; a second call would join the
// handlers again.
void frmEval::connectCommands()
{
    onCommand(butSetCashFlow_, &QPushButton::clicked, &frmEval::butSetCashFlowClick);
    onCommand(butInsertCashFlow_, &QPushButton::clicked, &frmEval::butInsertCashFlowClick);
    // Enter in the cash flow box inserts it, so a list is typed without the mouse.
    onCommand(txtCashFlow_, &QLineEdit::returnPressed, &frmEval::butInsertCashFlowClick);
    onCommand(butListClear_, &QPushButton::clicked, &frmEval::butListClearClick);
    // A column of flows pasted into the list, or into the box that feeds it.
    for (QWidget* target : {static_cast<QWidget*>(lstCashFlow_), static_cast<QWidget*>(txtCashFlow_)}) {
        // A fresh set of rules for each target, since the last line of the loop moves it away.
        // Both targets add to lstCashFlow_, even when the paste lands in the box.
        NumberPasteRules paste;
        paste.noun = QStringLiteral("cash flows");
        paste.capacity = kMostCashFlows;
        // Counted when asked, not when connected, so the rows already in the list at the time of a
        // paste are what is set against the capacity.
        paste.held = [this] { return static_cast<std::size_t>(lstCashFlow_->count()); };
        paste.isNumber = [](const std::string& cell) { return parseDouble(cell).has_value(); };
        // Pasted cells are appended below the rows already there, as Insert does, whereas Set Cash
        // Flow replaces the list. They stay as the text that was pasted.
        paste.add = [this](const std::vector<std::string>& flows) {
            QStringList entries;
            entries.reserve(static_cast<qsizetype>(flows.size()));
            for (const std::string& flow : flows)
                entries << QString::fromStdString(flow);
            lstCashFlow_->addItems(entries);
        };
        acceptNumberColumns(*this, target, std::move(paste));
    }
    onCommand(butAdd_, &QPushButton::clicked, &frmEval::butAddClick);
    onCommand(butUpdate_, &QPushButton::clicked, &frmEval::butUpdateClick);
    // Fires for a choice made in the list. refillAlternativeList blocks the list's signals while
    // it refills, so a refill does not overwrite the entry boxes.
    onCommand(lstAlternatives_, &QListWidget::itemSelectionChanged, &frmEval::lstAlternativesSelect);
    onCommand(butRemove_, &QPushButton::clicked, &frmEval::butRemoveClick);
    onCommand(butMoveUp_, &QPushButton::clicked, &frmEval::butMoveUpClick);
    onCommand(butMoveDown_, &QPushButton::clicked, &frmEval::butMoveDownClick);
    onCommand(butClear_, &QPushButton::clicked, &frmEval::butClearClick);
    onCommand(butEval_, &QPushButton::clicked, &frmEval::butEvalClick);
    // The MARR is saved as typed. Once its edit is done the tables are those
    // of the new MARR, so none is left showing another one.
    holdEdit(txtMARR_, QStringLiteral("Change MARR"));
    onCommand(txtMARR_, &QLineEdit::editingFinished, &frmEval::marrTakesEffect);
}

// Describes how this window is saved, opened and put back to an earlier state. A new description
// is made for each use, but its functions hold the window itself and read its fields when they
// run, so they give the contents of that moment and must not outlive the window.
DocumentFile<EvaluationRecord> frmEval::documentFile()
{
    DocumentFile<EvaluationRecord> file;
    file.kind = AnalysisKind::RateOfReturn;
    file.proposedName = QStringLiteral("evaluation.tvm");
    answerAsNamedSaveFile(file, QStringLiteral("Rate of Return Evaluation"));
    // Only the MARR, the names and the entries as typed are kept. Rates, retain flags and the
    // evaluation are left out, as they can be computed again from these.
    file.record = [this] {
        EvaluationRecord record;
        // Files are 8-bit text, as every kind's.
        record.marr = toFileText(txtMARR_->text());
        record.alternatives.reserve(alternatives_.size());
        for (const Alternative& alternative : alternatives_)
            record.alternatives.push_back({toFileText(QString::fromStdString(alternative.name)), alternative.entries});
        return record;
    };
    file.write = writeEvaluationFile;
    file.read = readEvaluationFile;
    file.apply = [this](EvaluationRecord& record) {
        // Every rate is found before the window changes, as Add finds them.
        std::vector<Alternative> next;
        next.reserve(record.alternatives.size());
        // next.size() is the number of alternatives built so far, the same count that Add passes:
        // the third one in a file is made with 2 others. Everything goes into a local list, so an
        // exception on the way leaves the window as it was.
        for (EnteredAlternative& entered : record.alternatives) {
            Alternative alternative =
                makeAlternative(fromFileText(entered.name).toStdString(), entered.entries, next.size());
            findRates(alternative);
            next.push_back(std::move(alternative));
        }
        // The MARR must be in its box before showHeldAlternatives, which screens at the text it
        // finds there. Setting the text from code does not emit editingFinished, so
        // marrTakesEffect does not run in between.
        txtMARR_->setText(fromFileText(record.marr));
        alternatives_ = std::move(next);
        // The evaluation on view belongs to the alternatives just replaced, and a file holds none,
        // so the user has to press Evaluate again.
        clearEvaluation();
        showHeldAlternatives();
        refillAlternativeList(std::nullopt);
    };
    return file;
}

void frmEval::miSave()
{
    saveDocumentFile(*this, documentFile());
}

void frmEval::miOpen(const QString& fileName)
{
    openDocumentFile(*this, documentFile(), fileName);
}

// Only an empty set of alternatives stops a print. A set that could not be screened at the MARR
// still prints, with whatever the tables show.
void frmEval::miPrint()
{
    if (alternatives_.empty()) {
        runCommand([this] { dialogs().message(kNothingToPrint, kAppTitle, MessageIcon::Information); });
        return;
    }
    printWindowReport();
}

// Collects what export and print need. The report function is called after this method has
// returned, so it holds copies of its texts, tables and chart rather than references to the
// locals.
ExportSources frmEval::exportSources()
{
    // Every grid, whatever rows it holds, titled as its label reads.
    ExportSources sources;
    // The order is part of the contract with printRateOfReturnReport, which takes the first two
    // tables as the cash flows and the screening and the others as the increments and their
    // decisions.
    for (const FlexGrid* grid : {theGrid_, gridAnalysis_, gridEval_, gridEvalAnalysis_})
        sources.tables.push_back(reportTableOf(*grid, grid->accessibleName()));
    // The MARR the tables were screened at, not one typed since.
    RateOfReturnReportTexts texts;
    texts.marr = screenedMarr_ ? QString::fromStdString(*screenedMarr_) : QString();
    // The MARR is held as typed, so " 10 " is listed as "10" here. With nothing screened, no MARR
    // is listed, as the tables were not computed at one.
    if (screenedMarr_)
        sources.inputs.emplace_back(QStringLiteral("MARR (%)"), texts.marr.trimmed());
    // Undoes joinedLines, which joined the notes with the same line break. The test for an empty
    // label matters: splitting an empty text would give one empty note instead of none.
    if (!lblRatesNote_->text().isEmpty())
        texts.notes = lblRatesNote_->text().split(QLatin1Char('\n'));
    texts.result = txtResult_->text();
    texts.presentWorthLine = lblPresentWorth_->text();
    // The chart at the MARR the report tells, of the alternatives as they are now.
    const ChartData chart = worthChart(screenedMarr_ ? *screenedMarr_ : txtMARR_->text().toStdString());
    sources.report = [texts, tables = sources.tables, chart, chartTables = choiceTables()](PrintJob& job) {
        return printRateOfReturnReport(job, texts, tables, worthChartTitle(), chart, chartTables);
    };
    return sources;
}

// Replaces the cash flow list with the flows worked out from the four value boxes. The list, not
// the boxes, is what Add and Update read, so values changed afterwards have no effect until this
// runs again.
void frmEval::butSetCashFlowClick()
{
    // A refused list leaves the one there as it was.
    const auto flows = cashFlowsFromValues(text(txtInitial_), text(txtAnnual_), text(txtSalvage_), text(txtLife_));
    if (!flows) {
        // Tells a refused amount from a refusal with another cause. If the three amounts parse, as
        // with 1000, 300 and 0, the life is left as the thing to correct, and the message must not
        // blame an amount.
        const bool amountRefused =
            !parseDouble(text(txtInitial_)) || !parseDouble(text(txtAnnual_)) || !parseDouble(text(txtSalvage_));
        // A named list keeps its array alive through the message call below; both helpers are
        // given the same three boxes.
        const std::initializer_list<const QLineEdit*> amounts{txtInitial_, txtAnnual_, txtSalvage_};
        dialogs().message(amountRefused ? refusedNumberMessage(kValidValues, kValuesOutOfRange, amounts)
                                        : withPlainNumberHint(kValidValues, amounts),
                          kAppTitle, MessageIcon::Warning);
        return;
    }
    lstCashFlow_->clear();
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(flows->size()));
    // The flows go back to text, since the list holds text whatever its source, and
    // enteredAlternative reads all rows alike.
    for (const double flow : *flows)
        entries << QString::fromStdString(formatDouble(flow));
    lstCashFlow_->addItems(entries);
}

// Appends the text unchecked; enteredAlternative checks the whole list on Add or Update and names
// the period at fault. A row's position is its period, so the first flow inserted is that of
// period 0. Keeping the focus in the box lets a series be typed with Enter after each flow.
void frmEval::butInsertCashFlowClick()
{
    lstCashFlow_->addItem(txtCashFlow_->text());
    txtCashFlow_->clear();
    txtCashFlow_->setFocus();
}

void frmEval::butListClearClick()
{
    lstCashFlow_->clear();
}

// Compares the held alternatives in list order and fills the two evaluation tables, the result and
// the present worth line. A MARR that is no number ends it before any table is touched, so
// whatever was on view stays.
void frmEval::butEvalClick()
{
    // Shared because the grid's cell function below keeps using the result after this method has
    // returned. Copies of that function then share one evaluation instead of duplicating it.
    auto evaluation = std::make_shared<const Evaluation>(evaluateAlternatives(alternatives_, text(txtMARR_)));
    if (evaluation->outcome == Evaluation::Outcome::MarrNotNumber) {
        dialogs().message(kEnterMarr, kAppTitle, MessageIcon::Information);
        return;
    }
    // Screened again at the MARR as it stands, so no decision rests on an older one.
    showScreening(evaluation->screening);
    // Set after showScreening, which stores the same text in screenedMarr_, so after an Evaluate
    // both name one MARR. clearEvaluation empties this one again.
    evaluatedMarr_ = text(txtMARR_);
    // Comes after showScreening, because that call writes the new retain flags into alternatives_,
    // which is read here.
    const EvaluationTexts texts = evaluationTexts(alternatives_, *evaluation);
    const QString header = QString::fromStdString(texts.header);
    gridEval_->setFormatString(header);
    gridEval_->cutToHeader();
    // Cells are asked for by row and column from the shared result, so the grid needs no text of
    // its own for each increment.
    gridEval_->setBulkRows(evaluation->rowCount(), [evaluation](int row, int column) {
        return QString::fromStdString(incrementCellText(*evaluation, row, column));
    });
    gridEvalAnalysis_->cutToHeader();
    gridEvalAnalysis_->setFormatString(header);
    // Rate first, decision second. Both grids take the same header, so a column here stands under
    // the increment it judges.
    gridEvalAnalysis_->addRow(QString::fromStdString(texts.rateRow));
    gridEvalAnalysis_->addRow(QString::fromStdString(texts.decisionRow));
    txtResult_->setText(QString::fromStdString(texts.result));
    lblPresentWorth_->setText(QString::fromStdString(texts.presentWorthLine));
}

} // namespace tv
