/*
 * Runs the depreciation window: it reads the method and the four boxes, computes a schedule on
 * Calculate, and shows, saves, prints and charts the results. butCalculateClick replaces schedule_
 * and records in calculatedInputs_ the inputs it came from; the grid and the report work from that
 * pair, so the two must change together. The charts instead follow the boxes as they are now,
 * through the comparison kept by chartComparison. The file functions fill the boxes and drop a
 * schedule that no longer matches them.
 */
#include "depreciation/frmDepreciation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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
#include "platform/Look.h"
#include "platform/NumberHint.h"
#include "platform/PrintJob.h"
#include "platform/Units.h"

namespace tv {

namespace {

// Three columns, matched by the column numbers in showSchedule; a column added here needs a case
// there, or its cells stay empty.
const QString kGridFormat = QStringLiteral("Period              |Depreciation        |Book Value          ");
const QString kInvalidCost = QStringLiteral("Please enter valid Initial Cost");
const QString kInvalidLife = QStringLiteral("Please enter valid Life period");
const QString kInvalidSalvage = QStringLiteral("Please enter valid Salvage Value");
const QString kLifeNotWhole = QStringLiteral("A life must be a whole number of periods");
const QString kSalvageAboveCost = QStringLiteral("The salvage value is above the initial cost, so the straight line "
                                                 "depreciation is negative: the book value rises each period.");
const QString kInvalidFactor = QStringLiteral("Please enter valid Declining Balance factor");
const QString kMacrsUnsupported = QStringLiteral("MACRS only defined for life of 3, 5, 7, 10, 15, and 20");
// A factor above the life writes off more than the whole book value each
// period; the limit is named with the life as the user typed it.
const QString kFactorAboveLife = QStringLiteral(
    "The Declining Balance factor must not be larger than the life: at most %1 for a life of %1 periods");
const QString kDoubleDecliningLife = QStringLiteral("Double Declining Balance needs a life of at least 2 periods");
const QString kIncompleteFile = QStringLiteral("The depreciation file is incomplete; nothing was read from it.");
const QString kProposedFileName = QStringLiteral("depreciation.tvm");

// An amount's refusal when it is a number too large to hold.
QString outOfRange(const QString& invalid)
{
    return invalid + QStringLiteral(": an amount must lie ") + amountRangeText();
}

// A box the method does not use is disabled, and looks it: its field takes
// the window's colour, in a light palette or a dark one.
void setBoxState(QLineEdit* box, bool enabled)
{
    box->setEnabled(enabled);
}

void lookDisabledWhenDisabled(QLineEdit* box)
{
    keepLook(box, [](QPalette& palette, const QPalette& application) {
        palette.setColor(QPalette::Disabled, QPalette::Base, application.color(QPalette::Disabled, QPalette::Window));
    });
}

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    return button;
}

} // namespace

// Builds the controls, then selects SL and sets the box states before the signals are connected,
// so the first selection is not recorded as a Change Method step. The document state is set near
// the end because its functions read the buttons and boxes made above.
frmDepreciation::frmDepreciation(Dialogs& dialogs, QWidget* parent)
    : DocumentWindow(dialogs, parent),
      schedule_(std::make_shared<const DepreciationSchedule>())
{
    setMaximizable(false);

    Frame1_ = new QGroupBox(QStringLiteral("Depreciation Methods"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setAccessibleName(Frame1_->title());

    rdoSL_ = makeOption(Frame1_, "rdoSL", QStringLiteral("Straight Line (SL)"));
    rdoSOYD_ = makeOption(Frame1_, "rdoSOYD", QStringLiteral("Sum of Years Digits (SOYD)"));
    rdoDB_ = makeOption(Frame1_, "rdoDB", QStringLiteral("Declining Balance (DB)"));
    txtDB_ = makeTextBox(Frame1_, "txtDB", QStringLiteral("Declining Balance factor"));
    rdoDDB_ = makeOption(Frame1_, "rdoDDB", QStringLiteral("Double Declining Balance (DDB)"));
    rdoMACRS_ = makeOption(Frame1_, "rdoMACRS", QStringLiteral("Modified Accelerated Cost Recovery System (MACRS)"));

    auto* methods = new QGridLayout(Frame1_);
    methods->addWidget(rdoSL_, 0, 0);
    methods->addWidget(rdoSOYD_, 1, 0);
    methods->addWidget(rdoDB_, 2, 0);
    methods->addWidget(txtDB_, 2, 1);
    methods->addWidget(rdoDDB_, 3, 0);
    methods->addWidget(rdoMACRS_, 4, 0, 1, 2);
    // The empty column 2 takes the spare width, which keeps the factor box close to the DB option.
    methods->setColumnStretch(2, 1);

    Label1_ = makeLabel(this, "Label1", QStringLiteral("Initial Cost"));
    Label2_ = makeLabel(this, "Label2", QStringLiteral("Salvage Value"));
    Label3_ = makeLabel(this, "Label3", QStringLiteral("Life"));
    txtInitialCost_ = makeTextBox(this, "txtInitialCost", Label1_);
    txtSalvageValue_ = makeTextBox(this, "txtSalvageValue", Label2_);
    txtPeriods_ = makeTextBox(this, "txtPeriods", Label3_);
    for (QLineEdit* box : {txtDB_, txtInitialCost_, txtSalvageValue_, txtPeriods_})
        lookDisabledWhenDisabled(box);
    butCalculate_ = new QPushButton(QStringLiteral("Calculate"), this);
    butCalculate_->setObjectName(QStringLiteral("butCalculate"));
    butCalculate_->setAccessibleName(butCalculate_->text());

    auto* inputs = new QGridLayout;
    inputs->addWidget(Label1_, 0, 0);
    inputs->addWidget(txtInitialCost_, 1, 0);
    inputs->addWidget(Label2_, 0, 1);
    inputs->addWidget(txtSalvageValue_, 1, 1);
    inputs->addWidget(Label3_, 0, 2);
    inputs->addWidget(txtPeriods_, 1, 2);
    inputs->addWidget(butCalculate_, 1, 3);
    inputs->setColumnStretch(4, 1);

    theGrid_ = new FlexGrid(this);
    theGrid_->setObjectName(QStringLiteral("theGrid"));
    theGrid_->setAccessibleName(QStringLiteral("Depreciation schedule"));
    theGrid_->setFormatString(kGridFormat);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1_);
    layout->addLayout(inputs);
    layout->addWidget(theGrid_, 1);

    // Reading order.
    setTabOrder(rdoSL_, rdoSOYD_);
    // Each call puts its second widget after its first, so the calls form one chain; a control
    // added between two others must be linked to both.
    setTabOrder(rdoSOYD_, rdoDB_);
    setTabOrder(rdoDB_, txtDB_);
    setTabOrder(txtDB_, rdoDDB_);
    setTabOrder(rdoDDB_, rdoMACRS_);
    setTabOrder(rdoMACRS_, txtInitialCost_);
    setTabOrder(txtInitialCost_, txtSalvageValue_);
    setTabOrder(txtSalvageValue_, txtPeriods_);
    setTabOrder(txtPeriods_, butCalculate_);
    setTabOrder(butCalculate_, theGrid_);

    rdoSL_->setChecked(true);
    applyMethodControls();

    // A selection by the user or by Open sets the two boxes; only the user's
    // choice of DB moves the focus to the factor.
    for (QRadioButton* button : {rdoSL_, rdoSOYD_, rdoDB_, rdoDDB_, rdoMACRS_}) {
        // toggled also fires for the button that loses the selection; testing checked makes a
        // change of method one step and not two.
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                runCommand([this] {
                    nameStep(QStringLiteral("Change Method"));
                    applyMethodControls();
                });
        });
    }
    // clicked, unlike toggled, is not sent by setChecked, so opening a DB file does not come
    // through here.
    onCommand(rdoDB_, &QRadioButton::clicked, &frmDepreciation::rdoDBClick);
    onCommand(butCalculate_, &QPushButton::clicked, &frmDepreciation::butCalculateClick);
    // Enter in an input box calculates, so the window works from the keyboard.
    for (QLineEdit* box : {txtDB_, txtInitialCost_, txtSalvageValue_, txtPeriods_})
        onCommand(box, &QLineEdit::returnPressed, &frmDepreciation::butCalculateClick);

    resize(kOuterSize.toPixels());
    setStartField(txtInitialCost_);
    setDocumentState(makeDocumentState(documentFile()));
    // Everything the file keeps: the method (a step as it is chosen) and the four boxes.
    holdEdit(txtDB_, QStringLiteral("Change Declining Balance Factor"));
    holdEdit(txtInitialCost_, QStringLiteral("Change Initial Cost"));
    holdEdit(txtSalvageValue_, QStringLiteral("Change Salvage Value"));
    holdEdit(txtPeriods_, QStringLiteral("Change Life"));
}

frmDepreciation::~frmDepreciation() = default;

// Both selectedMethod and the apply function in documentFile use this mapping, so reading and
// setting the method agree. A value outside the five gives the SL button.
QRadioButton* frmDepreciation::methodButton(DepreciationMethod method) const
{
    switch (method) {
    case DepreciationMethod::SL:
        return rdoSL_;
    case DepreciationMethod::SOYD:
        return rdoSOYD_;
    case DepreciationMethod::DB:
        return rdoDB_;
    case DepreciationMethod::DDB:
        return rdoDDB_;
    case DepreciationMethod::MACRS:
        return rdoMACRS_;
    }
    return rdoSL_;
}

DepreciationMethod frmDepreciation::selectedMethod() const
{
    for (DepreciationMethod method : {DepreciationMethod::SL, DepreciationMethod::SOYD, DepreciationMethod::DB,
                                      DepreciationMethod::DDB, DepreciationMethod::MACRS}) {
        if (methodButton(method)->isChecked())
            return method;
    }
    return DepreciationMethod::SL;
}

// Only enables or disables the two boxes and leaves their texts in place, so a factor typed for DB
// is still there when the user returns to it. It must run after each change of the selection.
void frmDepreciation::applyMethodControls()
{
    const DepreciationMethod method = selectedMethod();
    setBoxState(txtDB_, usesFactor(method));
    setBoxState(txtSalvageValue_, usesSalvageValue(method));
}

void frmDepreciation::informUser(const QString& text)
{
    dialogs().message(text, kAppTitle, MessageIcon::Information);
}

void frmDepreciation::rdoDBClick()
{
    // Done before setFocus because a disabled box cannot take the focus.
    applyMethodControls();
    txtDB_->setFocus();
}

// Checks the cost, then the life, then the one extra value the method uses, and stops with a
// message at the first that fails. Each early return leaves schedule_, calculatedInputs_ and the
// grid as they were, so the last schedule stays on show. A box the method does not use is not
// read: a bad factor does not hinder SL.
void frmDepreciation::butCalculateClick()
{
    // An amount beyond the range of amounts is told so; a life beyond 16 bits
    // or below 0 is reported like a text that is no number.
    const std::optional<Money> cost = parseMoney(txtInitialCost_->text().toStdString());
    if (!cost)
        return informUser(refusedNumberMessage(kInvalidCost, outOfRange(kInvalidCost), {txtInitialCost_}));
    // A part period is refused, not rounded to a life the user did not type.
    const std::string lifeText = txtPeriods_->text().toStdString();
    if (const std::optional<double> typed = parseDouble(lifeText); typed && *typed != std::floor(*typed))
        return informUser(kLifeNotWhole);
    const std::optional<std::int16_t> life = parseInt16(lifeText);
    if (!life || *life < 0)
        return informUser(kInvalidLife);

    const DepreciationMethod method = selectedMethod();
    // Both values keep their default when the method has no use for them, since
    // computeDepreciationSchedule takes the same arguments for all methods.
    Money salvage;
    double factor = 0.0;
    if (usesSalvageValue(method)) {
        const std::optional<Money> value = parseMoney(txtSalvageValue_->text().toStdString());
        if (!value)
            return informUser(refusedNumberMessage(kInvalidSalvage, outOfRange(kInvalidSalvage), {txtSalvageValue_}));
        salvage = *value;
    } else if (usesFactor(method)) {
        const std::optional<double> value = parseDouble(txtDB_->text().toStdString());
        if (!value)
            return informUser(kInvalidFactor);
        factor = *value;
    }

    // Told once for the inputs it concerns, then computed as asked.
    if (method == DepreciationMethod::SL && salvage > *cost) {
        // Only the last pair is remembered: a cost of 1000 with a salvage value of 1200 warns once
        // however often Calculate is pressed, but warns again if another such pair was calculated
        // in between. Amounts are compared, not texts.
        const std::pair<Money, Money> warned{*cost, salvage};
        if (salvageWarnedFor_ != warned)
            dialogs().message(kSalvageAboveCost, kAppTitle, MessageIcon::Warning);
        salvageWarnedFor_ = warned;
    }
    DepreciationResult result = computeDepreciationSchedule(method, *cost, salvage, *life, factor);
    if (const auto* failure = std::get_if<DepreciationFailure>(&result)) {
        switch (*failure) {
        case DepreciationFailure::MacrsLifeUnsupported:
            dialogs().message(kMacrsUnsupported, kAppTitle, MessageIcon::None);
            break;
        // DDB has no factor for the user to correct, so its message speaks of the life. For DB the
        // single arg fills both %1 marks: a life of 5 gives "at most 5 for a life of 5 periods".
        case DepreciationFailure::FactorAboveLife:
            informUser(method == DepreciationMethod::DDB
                           ? kDoubleDecliningLife
                           : kFactorAboveLife.arg(QString::fromStdString(formatWhole(*life))));
            break;
        case DepreciationFailure::NegativeLife:
            informUser(kInvalidLife);
            break;
        }
        return;
    }
    // A new object replaces the old one instead of changing it, because the grid's cell function
    // or a report function from exportSources may still hold the old schedule.
    schedule_ = std::make_shared<const DepreciationSchedule>(std::move(std::get<DepreciationSchedule>(result)));
    // The report prints the schedule beside the inputs it came from.
    calculatedInputs_ = currentReportInputs();
    showSchedule();
}

// Drops the schedule and its inputs together. With calculatedInputs_ empty, exportSources takes
// the inputs from the boxes and adds no input lines. schedule_ becomes an empty schedule and not
// null, because showSchedule and the report ask it for its size.
void frmDepreciation::clearSchedule()
{
    schedule_ = std::make_shared<const DepreciationSchedule>();
    calculatedInputs_.reset();
    // As a new window shows it: one empty row.
    theGrid_->cutToHeader();
    theGrid_->addRow(QString());
}

// Gives the grid a function for its cells instead of finished texts. The function holds its own
// reference to the schedule, so the rows stay valid when schedule_ is replaced later. The row
// number is also the period, so the first row shows period 0.
void frmDepreciation::showSchedule()
{
    theGrid_->cutToHeader();
    std::shared_ptr<const DepreciationSchedule> schedule = schedule_;
    // Rows are kept as amounts; the grid formats only the cells it shows.
    theGrid_->setBulkRows(static_cast<int>(schedule->size()), [schedule](int row, int column) {
        const DepreciationRow& cells = (*schedule)[static_cast<std::size_t>(row)];
        switch (column) {
        case 0:
            return QString::fromStdString(formatWhole(row));
        case 1:
            return QString::fromStdString(formatFixed(cells.depreciation, 2));
        case 2:
            return QString::fromStdString(formatFixed(cells.bookValue, 2));
        default:
            return QString();
        }
    });
}

// The inputs as the file keeps them: toFileText converts each text, and fromFileText in
// documentFile converts it back.
DepreciationInputs frmDepreciation::currentInputs() const
{
    DepreciationInputs inputs;
    inputs.method = selectedMethod();
    inputs.factorText = toFileText(txtDB_->text());
    inputs.initialCostText = toFileText(txtInitialCost_->text());
    inputs.salvageValueText = toFileText(txtSalvageValue_->text());
    inputs.periodsText = toFileText(txtPeriods_->text());
    return inputs;
}

// The texts are taken raw, so comparing two of these notices an edit even where both texts read as
// one amount: "1000" and "1000.0" are different inputs.
DepreciationReportInputs frmDepreciation::currentReportInputs() const
{
    DepreciationReportInputs inputs;
    inputs.method = selectedMethod();
    inputs.factorText = txtDB_->text();
    inputs.initialCostText = txtInitialCost_->text();
    inputs.salvageValueText = txtSalvageValue_->text();
    inputs.periodsText = txtPeriods_->text();
    return inputs;
}

// Tells the shared file code how to take this window's inputs, turn them into bytes and back, and
// put them in the boxes again. record and apply capture this and work on the live controls, so
// they must not be called after the window is gone.
DocumentFile<DepreciationInputs> frmDepreciation::documentFile()
{
    DocumentFile<DepreciationInputs> file;
    file.kind = AnalysisKind::Depreciation;
    file.proposedName = kProposedFileName;
    file.unreadable = {QStringLiteral("Cannot read the file %1"), MessageIcon::Warning};
    file.tooLarge = file.unreadable;
    // A file of another kind is left without a word.
    file.malformed = {kIncompleteFile, MessageIcon::Warning};
    file.record = [this] { return currentInputs(); };
    file.write = writeDepreciationFile;
    file.read = readDepreciationFile;
    file.apply = [this](DepreciationInputs& inputs) {
        // The method and all four texts are set before the comparison below, which would otherwise
        // see half of the old inputs. applyMethodControls is called directly as well, since
        // setChecked sends no toggled signal when that method is already selected. If the inputs
        // equal the calculated ones, the schedule stays.
        methodButton(inputs.method)->setChecked(true);
        applyMethodControls();
        txtDB_->setText(fromFileText(inputs.factorText));
        txtInitialCost_->setText(fromFileText(inputs.initialCostText));
        txtSalvageValue_->setText(fromFileText(inputs.salvageValueText));
        txtPeriods_->setText(fromFileText(inputs.periodsText));
        // Undo may put back inputs other than those calculated: their
        // schedule is not shown until Calculate.
        if (calculatedInputs_ && *calculatedInputs_ != currentReportInputs())
            clearSchedule();
    };
    return file;
}

void frmDepreciation::miSave()
{
    saveDocumentFile(*this, documentFile());
}

void frmDepreciation::miOpen(const QString& fileName)
{
    openDocumentFile(*this, documentFile(), fileName);
}

void frmDepreciation::miPrint()
{
    printWindowReport();
}

// Gathers the grid as a table, the input lines, and a function that prints the report. That
// function holds copies of the inputs and the title and a reference to the schedule, so it prints
// the state at this call even if Calculate runs again before it is used.
ExportSources frmDepreciation::exportSources()
{
    ExportSources sources;
    sources.tables.push_back(reportTableOf(*theGrid_, theGrid_->accessibleName()));
    // Every road prints the inputs of the last Calculate beside its schedule;
    // before the first there are no rows, and the boxes are what it shows.
    const DepreciationReportInputs inputs = calculatedInputs_ ? *calculatedInputs_ : currentReportInputs();
    if (calculatedInputs_)
        sources.inputs = depreciationInputLines(*calculatedInputs_);
    sources.report = [inputs, title = reportTitle(), schedule = schedule_](PrintJob& job) {
        // The chart of the inputs the report prints.
        const BookValueChartInputs read = bookValueChartInputs(inputs);
        // Computed afresh from the printed inputs, because comparison_ follows the boxes, which
        // may have been edited since Calculate.
        const std::optional<DepreciationComparison> comparison = bookValueComparison(read);
        const ChartData chart = bookValueChart(read, comparison ? &*comparison : nullptr);
        return printDepreciationReport(job, title, inputs, *schedule, &chart);
    };
    return sources;
}

// Gives the comparison for the boxes as they are now, and computes it again only when the cost,
// salvage value, life or factor reads differently. A null result, for no valid cost or life, is
// kept in the same way. The caller shares ownership, so a table made from an older comparison
// outlives its replacement here.
std::shared_ptr<const DepreciationComparison> frmDepreciation::chartComparison()
{
    const BookValueChartInputs read = bookValueChartInputs(currentReportInputs());
    // Which method is bold does not change the schedules.
    BookValueChartInputs key = read;
    key.chosen = DepreciationMethod::SL;
    if (comparedInputs_ != key) {
        std::optional<DepreciationComparison> compared = bookValueComparison(read);
        comparison_ = compared ? std::make_shared<const DepreciationComparison>(std::move(*compared)) : nullptr;
        comparedInputs_ = key;
    }
    return comparison_;
}

// The page's data and tables are functions that read the boxes when called, so a later call sees
// later edits. Both go through chartComparison, so asking for the chart and then the table
// computes the schedules once.
void frmDepreciation::showCharts()
{
    ChartsWindow::showFor(*this, [this] {
        ChartPage page;
        page.title = QStringLiteral("Book value");
        page.data = [this] {
            return bookValueChart(bookValueChartInputs(currentReportInputs()), chartComparison().get());
        };
        // Every schedule side by side, as the grid shows a book value.
        page.tables = [this] {
            std::vector<ReportTable> tables;
            std::shared_ptr<const DepreciationComparison> shared = chartComparison();
            // With every method left out there is no table at all, instead of one with only a
            // Period column.
            if (!shared || shared->schedules.empty())
                return tables;
            ReportTable table;
            table.title = QStringLiteral("Book value by method");
            table.headings << QStringLiteral("Period");
            std::size_t rows = 0;
            for (const MethodSchedule& method : shared->schedules) {
                const std::string_view token = depreciationMethodToken(method.method);
                table.headings << QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size()));
                rows = std::max(rows, method.schedule.size());
            }
            table.rowCount = static_cast<int>(rows);
            // Column 0 is the period and column n is schedule n - 1, in the order of the headings.
            // The longest schedule sets the row count, so a shorter one ends in empty cells:
            // beside a schedule of 8 rows, one of 6 is empty in rows 6 and 7. The function holds
            // shared, which keeps the schedules alive for as long as the table is used.
            table.cell = [shared](int row, int column) {
                if (column == 0)
                    return QString::fromStdString(formatWhole(row));
                const DepreciationSchedule& schedule = shared->schedules[static_cast<std::size_t>(column - 1)].schedule;
                if (static_cast<std::size_t>(row) >= schedule.size())
                    return QString();
                return QString::fromStdString(formatFixed(schedule[static_cast<std::size_t>(row)].bookValue, 2));
            };
            tables.push_back(std::move(table));
            return tables;
        };
        return std::vector<ChartPage>{std::move(page)};
    });
}

} // namespace tv
