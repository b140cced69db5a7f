/*
 * Drives the cash flow window: it turns button presses, typed rates and opened files into changes
 * of one entry state and shows the result. A handler has a helper build an EntryStep from the
 * current entry, and applyEntry() installs it and sets the controls; redrawDiagram() reads the
 * installed entry, so it has to run after that. The measures take a second path, from the Interest
 * box through measuresAtInterest() to showMeasures(), and interestInEffect_ keeps the rate text
 * they belong to. Saving, opening and exporting hand out callbacks that work on this same state.
 */
#include "cashflow/frmCashFlow.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "cashflow/CashFlowDiagram.h"
#include "cashflow/CashFlowFile.h"
#include "cashflow/CashFlowReport.h"
#include "core/AnalysisFile.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFiles.h"
#include "platform/DocumentState.h"
#include "platform/DrawingReplay.h"
#include "platform/FileIO.h"
#include "platform/Look.h"
#include "platform/NumberHint.h"
#include "platform/PrintJob.h"
#include "platform/Surface.h"
#include "platform/Units.h"

namespace tv {

namespace {

const QString kInvalidValue = QStringLiteral("Invalid Cash Flow Value");
const QString kValueOutOfRange =
    QStringLiteral("Cash Flow Value Out of Range: an amount must lie between -922337203685477 and 922337203685477");
const QString kInvalidValueTitle = QStringLiteral("Invalid Value");
const QString kInvalidRate = QStringLiteral("Invalid Interest Rate");
const QString kSeriesFull = QStringLiteral("The cash flow series is full: it holds %1 periods, 0 to %2, and no "
                                           "more can be added.")
                                .arg(kCashFlowCapacity)
                                .arg(kCashFlowCapacity - 1);
const QString kNotCashFlowFile = QStringLiteral("Not an TIMEVAL Cash Flow Save File");

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

frmCashFlow::frmCashFlow(Dialogs& dialogs, QWidget* parent)
    : DocumentWindow(dialogs, parent),
      surface_(kDiagramWidth, kDiagramHeight, Qt::white)
{
    setWindowTitle(QStringLiteral("Cash Flow"));
    // The controls must exist before load(), which writes to the boxes and buttons.
    buildControls();
    load();
    setStartField(txtCashFlow_);
    setDocumentState(makeDocumentState(documentFile()));
    // The rate is saved with the amounts, whether typed or selected.
    holdEdit(txtInterest_, QStringLiteral("Change Interest Rate"));
}

frmCashFlow::~frmCashFlow() = default;

void frmCashFlow::load()
{
    applyEntry(EntryStep{});
    txtInterest_->setText(QStringLiteral("0"));
    // Taken from the box itself, so leaving the untouched Interest box does not count as a change
    // of rate.
    interestInEffect_ = txtInterest_->text();
    redrawDiagram();
    // The frame's size is fixed, so the bar can be set up before the first
    // activation too.
    setUpScrollBar();
}

void frmCashFlow::activated()
{
    setUpScrollBar();
}

void frmCashFlow::applyEntry(const EntryStep& step)
{
    // The entry goes in first: the period text, the buttons, the Enter action and the amount shown
    // below are all read from entry_, not from the step.
    entry_ = step.entry;
    txtPeriod_->setText(qs(formatWhole(entry_.period)));
    // A button that goes off while it has the focus hands it on along the Tab
    // order, so the order here decides where the focus lands: "<" goes off
    // before ">" comes on, and Update comes on before Add goes off.
    const EntryButtons on = entry_.buttons();
    butPrev_->setEnabled(on.prev);
    butNext_->setEnabled(on.next);
    butUpdate_->setEnabled(on.update);
    butAdd_->setEnabled(on.add);
    // The button drawn as the default is the one Enter in the Cash Flow box runs.
    const EnterAction enter = entry_.enterAction();
    butUpdate_->setDefault(enter == EnterAction::Update);
    butAdd_->setDefault(enter != EnterAction::Update);
    switch (step.box) {
    case AmountBox::Keep:
        break;
    case AmountBox::Clear:
        txtCashFlow_->clear();
        break;
    case AmountBox::ShowAmount:
        txtCashFlow_->setText(qs(entry_.series.amount(entry_.period).toString()));
        break;
    }
}

void frmCashFlow::butAddClick()
{
    if (entry_.series.isFull()) {
        // Reached through ">" from the last period: nothing can be stored, so
        // the window goes back to viewing that period.
        dialogs().message(kSeriesFull, kAppTitle, MessageIcon::Information);
        applyEntry(backFromFullEnd(entry_));
        redrawDiagram();
        return;
    }
    const std::optional<Money> amount = parseMoney(text(txtCashFlow_));
    if (!amount) {
        dialogs().message(refusedNumberMessage(kInvalidValue, kValueOutOfRange, {txtCashFlow_}), kInvalidValueTitle,
                          MessageIcon::Information);
        return;
    }
    // The amount is stored only when the measures can be computed with it, so
    // a refused Add leaves the series as it was.
    interestInEffect_ = txtInterest_->text();
    // The step is built beside entry_, which stays untouched until applyEntry(). That makes the
    // trial computation possible without having to take an amount back out.
    const EntryStep step = addAmount(entry_, *amount);
    const std::optional<CashFlowMeasures> measures = measuresAtInterest(step.entry.series, false);
    if (!measures) {
        // The failure has been told already, so this second computation is quiet. It is needed
        // because the rate in effect has just changed: the fields must show the old series at the
        // new rate, or go empty if that fails too.
        showMeasures(measuresAtInterest(entry_.series, true));
        return;
    }
    // The name needs the period being filled, so it is made before applyEntry() replaces entry_.
    nameStep(QStringLiteral("Add Period %1").arg(entry_.period));
    applyEntry(step);
    redrawDiagram();
    showMeasures(measures);
    txtCashFlow_->setFocus();
}

// Runs all the amounts through addAmount() on a local step and computes the measures once, for the
// finished series. Nothing reaches entry_ before that computation succeeds, so a failure drops the
// whole paste, and a success is named as one step however many amounts it holds.
void frmCashFlow::addPastedAmounts(const std::vector<std::string>& amounts)
{
    interestInEffect_ = txtInterest_->text();
    EntryStep step{entry_, AmountBox::Keep};
    // A text that is no amount is added as 0 and not skipped, so the amounts after it keep their
    // periods.
    for (const std::string& amount : amounts)
        step = addAmount(step.entry, parseMoney(amount).value_or(Money{}));
    const std::optional<CashFlowMeasures> measures = measuresAtInterest(step.entry.series, false);
    if (!measures) {
        showMeasures(measuresAtInterest(entry_.series, true));
        return;
    }
    nameStep(QStringLiteral("Paste %1 Amounts").arg(amounts.size()));
    applyEntry(step);
    redrawDiagram();
    showMeasures(measures);
    txtCashFlow_->setFocus();
}

void frmCashFlow::butUpdateClick()
{
    const std::optional<Money> amount = parseMoney(text(txtCashFlow_));
    if (!amount) {
        dialogs().message(refusedNumberMessage(kInvalidValue, kValueOutOfRange, {txtCashFlow_}), kInvalidValueTitle,
                          MessageIcon::Information);
        return;
    }
    // Unlike Add, the amount is stored before the measures are computed: if they cannot be
    // computed, the new amount stays in the series and the three worth fields go empty.
    nameStep(QStringLiteral("Update Period %1").arg(entry_.period));
    applyEntry(updateAmount(entry_, *amount));
    redrawDiagram();
    recomputeMeasures();
}

void frmCashFlow::butNextClick()
{
    // The selected period is no input to the measures, so moving only redraws the diagram, which
    // does depend on it.
    applyEntry(nextPeriod(entry_));
    redrawDiagram();
}

void frmCashFlow::butPrevClick()
{
    if (entry_.period <= 0)
        return;
    applyEntry(previousPeriod(entry_));
    redrawDiagram();
}

void frmCashFlow::butRemoveClick()
{
    const QString question = QStringLiteral("Remove Cash Flow for Period ") + qs(formatWhole(entry_.period)) +
                             QStringLiteral(" and all following periods?");
    if (dialogs().askYesNo(question, QStringLiteral("Remove"), MessageIcon::None)) {
        nameStep(QStringLiteral("Remove Period %1").arg(entry_.period));
        applyEntry(removeFromPeriod(entry_));
    }
    // Runs after either answer, so even a No brings the measures to the rate now in the Interest
    // box.
    recomputeMeasures();
    redrawDiagram();
}

void frmCashFlow::butClearClick()
{
    const int count = entry_.series.count();
    // An empty series is cleared without a question, as no amounts can be lost; otherwise No is
    // the default answer.
    if (count > 0) {
        const QString question =
            count == 1 ? QStringLiteral("Clear the 1 period?") : QStringLiteral("Clear all %1 periods?").arg(count);
        if (!dialogs().askYesNo(question, QStringLiteral("Clear"), MessageIcon::None, DefaultAnswer::No))
            return;
    }
    nameStep(QStringLiteral("Clear"));
    applyEntry(clearEntry(entry_));
    // The fields are emptied directly. Computing the empty series would succeed and show 0.00,
    // 0.00 and N/A instead.
    showMeasures(std::nullopt);
    redrawDiagram();
}

void frmCashFlow::butInterestClick()
{
    const QString answer =
        dialogs().inputBox(QStringLiteral("Enter Interest Amount"), QStringLiteral("Interest"), QStringLiteral("0"));
    if (answer.isEmpty())
        return; // cancelled: the rate stays
    // Setting the text from code does not raise Qt's editingFinished signal, so the recomputation
    // has to be called here.
    txtInterest_->setText(answer);
    recomputeMeasures();
}

void frmCashFlow::txtInterestEditingFinished()
{
    // Qt raises editingFinished on Enter and again when the focus leaves, so without this test one
    // rate would be computed twice and an invalid one reported twice. The texts are compared, not
    // the numbers: changing 7 to 7.0 computes again.
    if (txtInterest_->text() != interestInEffect_)
        recomputeMeasures();
}

void frmCashFlow::txtCashFlowReturnPressed()
{
    switch (entry_.enterAction()) {
    case EnterAction::Add:
        butAddClick();
        break;
    case EnterAction::Update:
        butUpdateClick();
        break;
    case EnterAction::SeriesFull:
        // Enter keeps the state and the typed text: only a chosen period is
        // replaced, by Update or by Enter once "<" or ">" led to it.
        dialogs().message(kSeriesFull, kAppTitle, MessageIcon::Information);
        break;
    }
}

void frmCashFlow::recomputeMeasures()
{
    // Set before showMeasures(), whose chartDataChanged signal lets listeners read the rate in
    // effect. It is set for an invalid rate too, which keeps the same bad text from being reported
    // again when the box is left.
    interestInEffect_ = txtInterest_->text();
    showMeasures(measuresAtInterest(entry_.series, false));
}

// Parses the Interest box and computes the measures of the given series, which need not be the
// window's own: Add and paste pass a series not yet installed. Neither entry_ nor the fields are
// changed here; the caller decides what to do with an empty result.
std::optional<CashFlowMeasures> frmCashFlow::measuresAtInterest(const CashFlowSeries& series, bool quiet)
{
    const std::optional<double> rate = parseDouble(text(txtInterest_));
    if (!rate) {
        if (!quiet)
            dialogs().message(kInvalidRate, kInvalidValueTitle, MessageIcon::Information);
        return std::nullopt;
    }

    std::optional<CashFlowMeasures> measures;
    // The assignment happens only after computeMeasures() has returned, so a throw leaves the
    // measures empty, never half filled.
    auto compute = [&] { measures = series.computeMeasures(*rate); };
    if (quiet) {
        try {
            compute();
        } catch (const std::exception&) {
            measures.reset();
        }
    } else {
        runCommand(compute);
    }
    return measures;
}

void frmCashFlow::showMeasures(const std::optional<CashFlowMeasures>& measures)
{
    // Stored before either emit, so a listener that asks for shownMeasures() gets the new ones.
    measures_ = measures;
    // No measures leaves the fields empty rather than showing stale values.
    if (!measures) {
        txtPW_->clear();
        txtFW_->clear();
        txtAW_->clear();
        emit chartDataChanged(); // the rate in effect may have changed
        return;
    }
    txtPW_->setText(qs(formatMeasure(measures->pw)));
    txtFW_->setText(qs(formatMeasure(measures->fw)));
    txtAW_->setText(measures->aw ? qs(formatMeasure(*measures->aw)) : QStringLiteral("N/A"));
    emit chartDataChanged();
}

void frmCashFlow::redrawDiagram()
{
    // The surface keeps its earlier drawing, so it is emptied before the new one is replayed onto
    // it.
    surface_.clear();
    replayDrawing(surface_, cashFlowDiagram(entry_.series, entry_.period));
    Picture1_->setAccessibleDescription(QString::fromStdString(cashFlowDiagramDescription(entry_.series)));
    Picture1_->update();
    // The charts follow the amounts and the selected period.
    emit chartDataChanged();
}

// Works in twips, the unit of the surface's width. With a surface 9000 wide in a frame of 6000,
// the range is 0 to 3000, a page 6000 and a single step 1200; a frame wider than the surface gives
// a negative difference, which becomes a range of 0 to 0.
void frmCashFlow::setUpScrollBar()
{
    const int inner = pixelsToTwipsX(OuterPic_->contentsRect().width());
    // Values beyond 16 bits are held at the nearest limit: 40000 becomes 32767.
    const auto clamp16 = [](double value) -> int {
        if (const auto v = roundToInt16(value))
            return *v;
        return value < 0 ? -32768 : 32767;
    };
    const int maximum = clamp16(double(surface_.width()) - inner);
    // Read before setRange(), which pulls a value above the new maximum down to it.
    const int value = HScroll1_->value();
    HScroll1_->setRange(0, std::max(maximum, 0));
    HScroll1_->setPageStep(clamp16(inner));
    HScroll1_->setSingleStep(clamp16(inner / 5.0));
    // An unchanged value raises no valueChanged signal, so the picture is placed by hand here.
    if (HScroll1_->value() == value)
        scrollTo(value);
}

void frmCashFlow::grown()
{
    outerClient_->setGeometry(OuterPic_->contentsRect());
    setUpScrollBar();
}

void frmCashFlow::scrollTo(int value)
{
    // The picture moves against the bar: scrolling to the right shifts it left, to a negative x.
    Picture1_->move(-twipsToPixelsX(value), 0);
}

// Bundles the texts and callbacks for saving and opening. The callbacks hold `this`, so the result
// must not be used after the window is gone.
DocumentFile<CashFlowRecord> frmCashFlow::documentFile()
{
    DocumentFile<CashFlowRecord> file;
    file.kind = AnalysisKind::CashFlow;
    file.proposedName = QStringLiteral("cashflow.tvm");
    file.unreadable = {QStringLiteral("The file could not be read."), MessageIcon::Information};
    file.tooLarge = {QStringLiteral("The file is too large to be a cash flow analysis file."),
                     MessageIcon::Information};
    file.notThisKind = {kNotCashFlowFile, MessageIcon::Information};
    // A copy, so it has to follow the line that fills notThisKind.
    file.malformed = file.notThisKind;
    // Saves the text now in the Interest box, which can differ from the rate in effect while it is
    // being edited.
    file.record = [this] { return cashFlowRecord(toFileText(txtInterest_->text()), series()); };
    file.write = writeCashFlowFile;
    file.read = readCashFlowFile;
    file.apply = [this](CashFlowRecord& record) { replayFile(record); };
    return file;
}

void frmCashFlow::miSave()
{
    saveDocumentFile(*this, documentFile());
}

namespace {

// One message for all the lines of a file refused for one reason, naming the
// first few: `one` and `many` say it of one line and of several.
QString badLinesMessage(const QString& heading, const std::vector<std::size_t>& bad, const QString& one,
                        const QString& many)
{
    constexpr std::size_t kNamed = 5;
    QString detail;
    if (bad.size() == 1) {
        detail = one.arg(bad[0]);
    } else {
        QStringList named;
        for (std::size_t k = 0; k < std::min(kNamed, bad.size()); ++k)
            named << QString::number(bad[k]);
        // takeLast() also removes the last number from the list, so this must come before the join
        // below, or that number would appear twice.
        const QString end =
            bad.size() > kNamed ? QStringLiteral(" and more") : QStringLiteral(" and ") + named.takeLast();
        detail = many.arg(QString::number(bad.size()), named.join(QStringLiteral(", ")), end);
    }
    return heading + QStringLiteral("\n\n") + detail;
}

} // namespace

void frmCashFlow::miOpen(const QString& fileName)
{
    openDocumentFile(*this, documentFile(), fileName);
}

// Puts an opened file into the window. The replay is computed aside and then installed in one go,
// and the messages come last, when the window already shows what was read. A file without an
// interest line keeps the rate in the box.
void frmCashFlow::replayFile(const CashFlowRecord& record)
{
    if (record.interest)
        txtInterest_->setText(fromFileText(*record.interest));
    // The number grammar is ASCII, so the file's bytes read as the boxes'
    // texts would.
    const CashFlowReplay replay = replayCashFlowFile(record, text(txtInterest_));
    // With no amount added the rate in effect stays as it was. The update precedes showMeasures(),
    // because its signal makes the charts' inputs be read again.
    if (replay.added > 0)
        interestInEffect_ = txtInterest_->text();
    applyEntry(replay.step);
    redrawDiagram();
    showMeasures(replay.measures);
    if (replay.added > 0)
        txtCashFlow_->setFocus();

    if (replay.rateInvalid)
        dialogs().message(kInvalidRate, kInvalidValueTitle, MessageIcon::Information);
    // The stored exception is thrown again inside runCommand(), so it takes the same path as a
    // failure while computing in the window.
    if (replay.failure)
        runCommand([&replay] { std::rethrow_exception(replay.failure); });
    if (!replay.badLines.empty())
        dialogs().message(badLinesMessage(kInvalidValue, replay.badLines,
                                          QStringLiteral("Line %1 of the file is not a number and was skipped."),
                                          QStringLiteral("%1 lines of the file are not numbers and were skipped: "
                                                         "lines %2%3.")),
                          kInvalidValueTitle, MessageIcon::Information);
    if (!replay.outOfRangeLines.empty())
        dialogs().message(
            badLinesMessage(kValueOutOfRange, replay.outOfRangeLines,
                            QStringLiteral("Line %1 of the file holds a number out of range and was skipped."),
                            QStringLiteral("%1 lines of the file hold numbers out of range and were skipped: "
                                           "lines %2%3.")),
            kInvalidValueTitle, MessageIcon::Information);
    if (replay.linesLeftOut)
        dialogs().message(QStringLiteral("The file holds more than %1 periods; only the first %1, "
                                         "periods 0 to %2, were read.")
                              .arg(kCashFlowCapacity)
                              .arg(kCashFlowCapacity - 1),
                          kAppTitle, MessageIcon::Information);
}

void frmCashFlow::miPrint()
{
    printWindowReport();
}

ExportSources frmCashFlow::exportSources()
{
    ExportSources sources;
    // The amounts as they stand: the diagram and the measures always follow them.
    auto series = std::make_shared<const CashFlowSeries>(entry_.series);
    ReportTable amounts;
    amounts.title = QStringLiteral("Cash Flow");
    amounts.headings = {QStringLiteral("Period"), QStringLiteral("Amount")};
    amounts.rowCount = series->count();
    amounts.cell = [series](int row, int column) {
        return qs(column == 0 ? formatWhole(row) : series->amount(row).toString());
    };
    sources.tables.push_back(std::move(amounts));
    // The diagram lives as long as the window; the export only borrows it.
    sources.drawing = [this] { return std::shared_ptr<const Surface>(&surface_, [](const Surface*) {}); };
    // The measures beside the rate they were computed at, not a rate still
    // being typed: every road prints the last computation.
    const CashFlowReportTexts texts{txtPW_->text(), txtFW_->text(), txtAW_->text(), interestInEffect_};
    // The texts, series, charts and title are captured now by value; `this` is held for surface_,
    // so the window must still exist when the report is printed.
    sources.report = [this, texts, series, charts = reportCharts(), title = reportTitle()](PrintJob& job) {
        return printCashFlowReport(job, title, texts, surface_, *series, charts);
    };
    return sources;
}

} // namespace tv
