/*
 * Compares what the program's windows show with the data and the models behind them, and reports
 * mismatches as sentences to a CheckContext. checkDocumentWindow picks the checker for a window's
 * concrete type; the checkers read the controls by object name, work out again what the model
 * gives, and record the sizes reached as peaks. checkVisibleTexts searches the shown texts for
 * infinity and not-a-number words, and checkMainWindow holds the open windows against the document
 * registry. fileContent turns a document into one text of what its file keeps, so two states can
 * be compared. Large grids are sampled with the context's random generator.
 */
#include "WindowInvariants.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

#include "HostileInputs.h"
#include "benefitcost/BenefitCost.h"
#include "benefitcost/frmEvalAlternatives.h"
#include "calculator/frmCIFCal.h"
#include "cashflow/frmCashFlow.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "depreciation/frmDepreciation.h"
#include "evaluation/EvaluationTexts.h"
#include "evaluation/frmEval.h"
#include "loan/frmLoanMortgage.h"
#include "platform/FlexGrid.h"
#include "replacement/frmReplacement.h"
#include "shell/frmMain.h"

namespace tv::test {

namespace {

// The largest signed 16-bit number, used as the upper bound for evaluation alternatives, loan
// months and window counters.
constexpr int kMaxCount16 = 32767;

// Falls back to the class name, so that a report can still point to a widget that has no object
// name. The widget must not be null.
QString nameOf(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

QString titleOf(const QWidget& window)
{
    const QString title = window.windowTitle();
    return title.isEmpty() ? nameOf(&window) : title;
}

// Finds a control by type and object name at any depth below the window. A control that is missing
// or of another type is itself reported as a violation, so callers only need to test the pointer
// and skip what depends on it.
template <typename T> T* child(QWidget& window, const char* name, CheckContext& context)
{
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        context.report(QStringLiteral("%1 has no control %2").arg(titleOf(window), QLatin1String(name)));
    return widget;
}

// Reports the rule, prefixed with the window's title, when it does not hold. The rule text is an
// argument and so is built on passing checks too; whatever goes into it must be valid to read in
// both cases.
void expect(bool holds, CheckContext& context, const QWidget& window, const QString& rule)
{
    if (!holds)
        context.report(titleOf(window) + QStringLiteral(": ") + rule);
}

void checkText(const QString& text, const QString& where, CheckContext& context)
{
    if (hasInfOrNanWord(text))
        context.report(QStringLiteral("%1 shows %2").arg(where, describeText(text)));
}

// Rows a check reads: all of a small grid; of a large one its first and last
// rows and a few picked at random.
std::vector<int> sampledRows(int rows, CheckContext& context)
{
    std::vector<int> picked;
    // Up to 48 rows all are read, in order; a count of zero or less gives an empty list, so
    // callers need no check of their own.
    if (rows <= 48) {
        for (int r = 0; r < rows; ++r)
            picked.push_back(r);
        return picked;
    }
    // The set drops rows picked twice and keeps them ascending. Of 100 rows it takes 0 to 11, 88
    // to 99 and up to 12 others, so between 24 and 36 in all.
    std::set<int> chosen;
    for (int r = 0; r < 12; ++r) {
        chosen.insert(r);
        chosen.insert(rows - 1 - r);
    }
    // Both bounds are inclusive, hence rows - 1. The draws come from the context's generator, so
    // they depend on its state and also advance it.
    std::uniform_int_distribution<int> any(0, rows - 1);
    for (int k = 0; k < 12; ++k)
        chosen.insert(any(context.rng));
    picked.assign(chosen.begin(), chosen.end());
    return picked;
}

// Checks the shape of a grid and then the texts of its sampled rows. A bad row or column count is
// reported without returning, which works because the loops below do nothing for counts of zero or
// less.
void checkGrid(const FlexGrid& grid, const QString& where, CheckContext& context)
{
    const int rows = grid.rows();
    const int cols = grid.cols();
    if (rows < 1)
        context.report(QStringLiteral("%1 has %2 rows: its header row is gone").arg(where).arg(rows));
    if (cols < 0)
        context.report(QStringLiteral("%1 has %2 columns").arg(where).arg(cols));
    for (const int r : sampledRows(rows, context)) {
        for (int c = 0; c < cols; ++c)
            checkText(grid.cellText(r, c), QStringLiteral("%1 cell (%2, %3)").arg(where).arg(r).arg(c), context);
    }
}

void checkCalculator(frmCIFCal& w, CheckContext& context)
{
    const CalculatorKeypad& keypad = w.keypad();
    context.peak("calculator history characters", static_cast<int>(keypad.history().size()));
    expect(keypad.state() >= 0 && keypad.state() <= 2, context, w,
           QStringLiteral("entry state %1 is not 0, 1 or 2").arg(keypad.state()));
    // The three prompts are the only texts allowed here, compared whole and not by a part of them.
    if (auto* message = child<QLineEdit>(w, "txtMessage", context)) {
        const std::string prompt = message->text().toStdString();
        expect(prompt == CalculatorKeypad::kPromptSelect || prompt == CalculatorKeypad::kPromptInterest ||
                   prompt == CalculatorKeypad::kPromptPeriods,
               context, w, QStringLiteral("prompt %1 is none of the three").arg(describeText(message->text())));
    }
    // The screen shows the history and the entry in progress; line ends
    // aside, exactly.
    if (auto* screen = child<QPlainTextEdit>(w, "txtScreen", context)) {
        // The keypad separates lines with a carriage return and a line feed, while the text widget
        // gives back its own line ends. Removing them on both sides, with the Unicode paragraph
        // separator, leaves only the characters that have to agree.
        auto flat = [](QString text) {
            text.remove(QLatin1Char('\r'));
            text.remove(QLatin1Char('\n'));
            text.remove(QChar(0x2029));
            return text;
        };
        expect(flat(screen->toPlainText()) == flat(QString::fromStdString(keypad.screenText())), context, w,
               QStringLiteral("the screen does not show the history and the entry in progress"));
    }
    // History: pairs of an expression and its value (a fixed number or the
    // error word), bounded in length.
    const QString history = QString::fromStdString(keypad.history());
    // A history that ends with a line end leaves an empty last piece, and an empty history splits
    // into a single empty piece. Both are dropped below, so two finished lines count as 2 and no
    // history as 0, which passes the even test.
    QStringList lines = history.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    expect(lines.size() % 2 == 0, context, w, QStringLiteral("the history has an odd number of lines"));
    expect(static_cast<std::size_t>(lines.size()) <= CalculatorKeypad::kMaxHistoryLines, context, w,
           QStringLiteral("the history holds %1 lines").arg(lines.size()));
    // A value line is ten blanks followed by a number with four or five decimals, or by the error
    // word: ten blanks and 2.5000 match, ten blanks and 2.5 do not. Static, so the pattern is
    // built only once.
    static const QRegularExpression value(QStringLiteral("^ {10}(-?\\d+\\.\\d{4,5}|Error)$"));
    // Expressions sit at even indexes and their values at odd ones, so the loop starts at 1 and
    // goes in twos. The report counts lines from 1.
    for (qsizetype k = 1; k < lines.size(); k += 2) {
        if (!value.match(lines[k]).hasMatch()) {
            context.report(QStringLiteral("%1: history value line %2 reads %3")
                               .arg(titleOf(w))
                               .arg(k + 1)
                               .arg(describeText(lines[k])));
            // One bad line is enough; the following ones would mostly repeat the same report.
            break;
        }
    }
}

// Puts the measures into one text through formatMeasure, so two sets count as equal when they look
// the same at that formatting, not when their doubles are identical. An annual worth that is
// absent reads N/A, and no measures at all read none.
QString measuresText(const std::optional<CashFlowMeasures>& m)
{
    if (!m)
        return QStringLiteral("none");
    return QString::fromStdString(formatMeasure(m->pw) + " " + formatMeasure(m->fw) + " " +
                                  (m->aw ? formatMeasure(*m->aw) : std::string("N/A")));
}

// The measures shown are those the model computes for the series at the rate
// in effect (none where it cannot); none is also right before the first
// computation and after Clear, both with an empty series. A rate typed into
// the Interest box is in effect once the focus has left it.
void checkCashFlowMeasures(frmCashFlow& w, CheckContext& context)
{
    std::optional<CashFlowMeasures> model;
    // The model stays empty both when the rate is no number and when the computation throws; in
    // these two cases the window is expected to show no measures.
    if (const std::optional<double> rate = parseDouble(w.interestInEffect().toStdString())) {
        try {
            model = w.series().computeMeasures(*rate);
        } catch (const std::exception&) {
            model.reset();
        }
    }
    // If measures are shown, the model must have some with the same text. If none are shown,
    // either the model has none or the series is empty; a filled series that can be computed but
    // shows nothing is a violation.
    const std::optional<CashFlowMeasures>& shown = w.shownMeasures();
    const bool agree =
        shown ? (model && measuresText(shown) == measuresText(model)) : (!model || w.series().count() == 0);
    expect(agree, context, w,
           QStringLiteral("the measures shown are %1, at %2 %% the series gives %3")
               .arg(measuresText(shown), describeText(w.interestInEffect()), measuresText(model)));
    // A differing text is accepted while the box has the focus, or when the user has not edited
    // it, since setting the text from code clears the modified flag. Only an edit that was left
    // behind without taking effect is reported.
    if (auto* interest = child<QLineEdit>(w, "txtInterest", context)) {
        expect(!interest->isModified() || interest->hasFocus() || interest->text() == w.interestInEffect(), context, w,
               QStringLiteral("the Interest box reads %1 but the measures are at %2")
                   .arg(describeText(interest->text()), describeText(w.interestInEffect())));
    }
}

// Checks the series, the entry controls, the diagram and finally the measures. It stops early if
// one of the four entry controls is missing, as the later rules read them; child has reported the
// missing one by then.
void checkCashFlow(frmCashFlow& w, CheckContext& context)
{
    const int count = w.series().count();
    context.peak("cash flow periods", count);
    expect(count >= 0 && count <= kCashFlowCapacity, context, w,
           QStringLiteral("the series holds %1 periods").arg(count));
    auto* period = child<QLineEdit>(w, "txtPeriod", context);
    auto* add = child<QPushButton>(w, "butAdd", context);
    auto* update = child<QPushButton>(w, "butUpdate", context);
    auto* prev = child<QPushButton>(w, "butPrev", context);
    if (!period || !add || !update || !prev)
        return;
    // toInt gives 0 for a text that is no whole number, so p means nothing unless whole is set,
    // and the rules below test both. With 3 periods in the series a field of 4 passes and 5 does
    // not.
    bool whole = false;
    const int p = period->text().toInt(&whole);
    // A period past the series is at most the next new one (after Remove and >).
    expect(whole && p >= 0 && p <= kCashFlowCapacity && p <= count + 1, context, w,
           QStringLiteral("the period field reads %1 with %2 periods in the series")
               .arg(describeText(period->text()))
               .arg(count));
    // Exactly one of the two buttons is enabled at a time: both enabled breaks the rule just as
    // both disabled does, and the message can name one state for the two.
    expect(add->isEnabled() != update->isEnabled(), context, w,
           QStringLiteral("Add and Update are both %1").arg(add->isEnabled() ? "enabled" : "disabled"));
    // There is no period before 0, so the button has to be disabled there. It must be disabled as
    // well while the field holds no whole number.
    expect(prev->isEnabled() == (whole && p > 0), context, w,
           QStringLiteral("\"<\" is %1 at period %2").arg(prev->isEnabled() ? "enabled" : "disabled").arg(p));
    // The range may be empty, with minimum equal to maximum, but not reversed, and the value has
    // to lie within it.
    if (auto* bar = child<QScrollBar>(w, "HScroll1", context)) {
        expect(bar->minimum() <= bar->maximum() && bar->value() >= bar->minimum() && bar->value() <= bar->maximum(),
               context, w, QStringLiteral("the diagram's scroll bar is out of its range"));
    }
    // The diagram is a list of drawing operations, not widgets, so checkVisibleTexts does not
    // reach its labels. Only the text operations are read; the others are passed over.
    for (const Surface::Op& op : w.diagram().ops()) {
        if (const auto* text = std::get_if<Surface::Text>(&op))
            checkText(text->text, titleOf(w) + QStringLiteral(": a diagram label"), context);
    }
    // The window keeps its own current period beside the one in the text field. The two must be
    // the same, or the buttons would act on another period than the one shown.
    expect(whole && p == w.period(), context, w,
           QStringLiteral("the period field reads %1, the window holds period %2")
               .arg(describeText(period->text()))
               .arg(w.period()));
    checkCashFlowMeasures(w, context);
}

void checkDepreciation(frmDepreciation& w, CheckContext& context)
{
    // Counts the checked buttons, so that none and several are both caught. A missing button adds
    // nothing to the sum and is reported by child.
    int selected = 0;
    for (const char* name : {"rdoSL", "rdoSOYD", "rdoDB", "rdoDDB", "rdoMACRS"}) {
        if (auto* option = child<QRadioButton>(w, name, context))
            selected += option->isChecked() ? 1 : 0;
    }
    expect(selected == 1, context, w, QStringLiteral("%1 methods are selected").arg(selected));
    const DepreciationMethod method = w.selectedMethod();
    // The factor can be entered for DB alone; DDB does not open this field.
    if (auto* factor = child<QLineEdit>(w, "txtDB", context))
        expect(factor->isEnabled() == (method == DepreciationMethod::DB), context, w,
               QStringLiteral("the factor field's state does not follow the method"));
    // Only SL and SOYD take a salvage value here, so the field must be disabled for the other
    // three methods.
    if (auto* salvage = child<QLineEdit>(w, "txtSalvageValue", context))
        expect(salvage->isEnabled() == (method == DepreciationMethod::SL || method == DepreciationMethod::SOYD),
               context, w, QStringLiteral("the salvage field's state does not follow the method"));
    auto* grid = child<FlexGrid>(w, "theGrid", context);
    if (!grid)
        return;
    expect(grid->cols() == 3, context, w, QStringLiteral("the schedule grid has %1 columns").arg(grid->cols()));
    const auto& schedule = w.schedule();
    context.peak("depreciation schedule rows", static_cast<int>(schedule.size()));
    // An empty schedule still shows the header and one further row, which makes 2. Otherwise there
    // is one grid row for each schedule row below the header, so a schedule of 6 needs 7.
    const int expected = schedule.empty() ? 2 : static_cast<int>(schedule.size()) + 1;
    expect(grid->rows() == expected, context, w,
           QStringLiteral("the schedule grid has %1 rows for a schedule of %2").arg(grid->rows()).arg(schedule.size()));
    // The cells are compared only when the row counts agree, as the grid row is used as an index
    // into the schedule.
    if (!schedule.empty() && grid->rows() == expected) {
        for (const int r : sampledRows(grid->rows(), context)) {
            if (r == 0)
                continue;
            // Grid row 0 is the header, so grid row r shows schedule entry r - 1, and its first
            // column counts from 0. Grid row 1 therefore reads 0 and holds the first entry. The
            // amounts are compared as texts with two decimals.
            const DepreciationRow& row = schedule[static_cast<std::size_t>(r - 1)];
            if (grid->cellText(r, 0) != QString::number(r - 1) ||
                grid->cellText(r, 1) != QString::fromStdString(formatFixed(row.depreciation, 2)) ||
                grid->cellText(r, 2) != QString::fromStdString(formatFixed(row.bookValue, 2))) {
                context.report(QStringLiteral("%1: schedule row %2 shows %3, %4, %5")
                                   .arg(titleOf(w))
                                   .arg(r)
                                   .arg(grid->cellText(r, 0), grid->cellText(r, 1), grid->cellText(r, 2)));
                break;
            }
        }
    }
}

// Checks both projects for their row counts and cost of capital charges, then holds the controls
// and the grid against the one project that is shown. The project not on view has no widgets to
// compare, so only its data is checked.
void checkReplacement(frmReplacement& w, CheckContext& context)
{
    for (int index : {frmReplacement::kChallenger, frmReplacement::kDefender}) {
        const int count = w.project(index).count;
        expect(count >= 0 && count <= ReplacementRowCapacity, context, w,
               QStringLiteral("project %1 holds %2 rows").arg(index).arg(count));
    }
    // The cost of capital column, typed or opened from a file (which does not
    // hold it): a row entered from its market value (its loss is what the
    // year before was worth less its own value) is charged what its TMC holds
    // beyond the loss and the expenses; any other row, and a row after a year
    // without market value, nothing.
    for (int index : {frmReplacement::kChallenger, frmReplacement::kDefender}) {
        const ReplacementProject& p = w.project(index);
        // The limit keeps the index inside the row storage even when the count is beyond the
        // capacity, which the loop above has already reported.
        for (int k = 0; k < std::min<int>(p.count, ReplacementRowCapacity); ++k) {
            const ReplacementRow& row = p.rows[static_cast<std::size_t>(k)];
            bool right = false;
            try {
                // The first row has no year before it, so its earlier value is zero and its charge
                // must be zero, whatever else it holds.
                const Money before = k == 0 ? Money() : p.rows[static_cast<std::size_t>(k - 1)].marketValue;
                // With 10000 the year before, a market value of 8000 and a loss of 2000, the row
                // counts as entered from its market value. If its TMC is 5000 and its expenses are
                // 1800, the charge must be 5000 - 1800 - 2000 = 1200. With a loss of 1500 instead,
                // the charge must be zero.
                const bool fromMarketValue = !before.isZero() && row.lossInMarketValue == before - row.marketValue;
                right = fromMarketValue ? (row.totalMarginalCost - row.annualExpenses) - row.lossInMarketValue ==
                                              row.costOfCapitalCharge
                                        : row.costOfCapitalCharge.isZero();
            } catch (const std::exception&) { }
            // Arithmetic that throws leaves right at false, so such a row is reported like one
            // with a wrong charge. The break ends the current project only; the other one is still
            // checked.
            if (!right) {
                context.report(QStringLiteral("%1: project %2 year %3 has a cost of capital charge of %4 with TMC %5, "
                                              "loss %6, AE %7")
                                   .arg(titleOf(w))
                                   .arg(index)
                                   .arg(k)
                                   .arg(QString::fromStdString(formatMoney(row.costOfCapitalCharge)),
                                        QString::fromStdString(formatMoney(row.totalMarginalCost)),
                                        QString::fromStdString(formatMoney(row.lossInMarketValue)),
                                        QString::fromStdString(formatMoney(row.annualExpenses))));
                break;
            }
        }
    }
    // The smaller of the two counts grows only when both projects have rows, so this peak tells
    // whether a session filled both. The next one takes the larger count.
    context.peak("replacement rows of both projects", std::min<int>(w.project(frmReplacement::kChallenger).count,
                                                                    w.project(frmReplacement::kDefender).count));
    context.peak("replacement rows", std::max<int>(w.project(0).count, w.project(1).count));
    const int shown = w.shownProject();
    if (auto* combo = child<QComboBox>(w, "cmbProject", context))
        expect(combo->currentIndex() == shown, context, w,
               QStringLiteral("the project list selects %1").arg(combo->currentIndex()));
    // From here on the rules concern the shown project only.
    const ReplacementProject& project = w.project(shown);
    // The field holds the number of rows, so a project with 4 rows reads 4.
    if (auto* eoy = child<QLineEdit>(w, "txtEOY", context))
        expect(eoy->text() == QString::number(project.count), context, w,
               QStringLiteral("the EOY field reads %1 with %2 rows").arg(describeText(eoy->text())).arg(project.count));
    // The economic service life shown is the model's for the shown project.
    const EconomicServiceLife esl = project.economicServiceLife();
    auto* eslField = child<QLineEdit>(w, "txtESL", context);
    auto* minimum = child<QLineEdit>(w, "txtMinEUAC", context);
    if (eslField && minimum) {
        // The minimum EUAC is compared as the text of its toString, whereas the grid cells below
        // go through formatMoney.
        const QString year = QString::number(esl.year);
        const QString euac = QString::fromStdString(esl.minimumEuac.toString());
        expect(eslField->text() == year && minimum->text() == euac, context, w,
               QStringLiteral("ESL %1 with minimum EUAC %2 shown; the rows give %3 and %4")
                   .arg(describeText(eslField->text()), describeText(minimum->text()), year, euac));
    }
    auto* mvae = child<QRadioButton>(w, "rdoMVAE", context);
    auto* tmc = child<QRadioButton>(w, "rdoTMC", context);
    if (mvae && tmc)
        expect(mvae->isChecked() != tmc->isChecked(), context, w, QStringLiteral("the entry mode is not one of two"));
    auto* grid = child<FlexGrid>(w, "gridData", context);
    if (!grid)
        return;
    expect(grid->cols() == 7, context, w, QStringLiteral("the grid has %1 columns").arg(grid->cols()));
    expect(grid->rows() == project.count + 1, context, w,
           QStringLiteral("the grid has %1 rows for %2 project rows").arg(grid->rows()).arg(project.count));
    // Each grid row shows its project row.
    const int rows = std::min(grid->rows() - 1, static_cast<int>(project.count));
    // The loop runs over the rows that grid and project have in common, so a difference in length,
    // already reported, cannot lead it past either. It is skipped when the grid does not have its
    // seven columns.
    for (int r = 0; r < rows && grid->cols() == 7; ++r) {
        const ReplacementRow& row = project.rows[static_cast<std::size_t>(r)];
        QStringList shownCells;
        QStringList dataCells;
        for (int c = 0; c < 7; ++c)
            shownCells << grid->cellText(r + 1, c);
        // The order of this list is the column order of the grid. A change to the columns has to
        // be made here too, or all rows would be reported as different.
        for (const Money m : {row.eoy, row.marketValue, row.lossInMarketValue, row.costOfCapitalCharge,
                              row.annualExpenses, row.totalMarginalCost, row.euac})
            dataCells << QString::fromStdString(formatMoney(m));
        if (shownCells != dataCells) {
            context.report(QStringLiteral("%1: grid row %2 shows %3, the project holds %4")
                               .arg(titleOf(w))
                               .arg(r + 1)
                               .arg(shownCells.join(QLatin1Char(',')), dataCells.join(QLatin1Char(','))));
            break;
        }
    }
}

// Follows the window from its data to its results: first the alternatives, then the cash flow and
// screening grids, then the evaluation. Both results are made again at the MARR the window
// recorded for them, not at what its MARR field reads now.
void checkEvaluation(frmEval& w, CheckContext& context)
{
    const auto& alternatives = w.alternatives();
    const int count = static_cast<int>(alternatives.size());
    context.peak("evaluation alternatives", count);
    expect(count <= kMaxCount16, context, w, QStringLiteral("%1 alternatives").arg(count));
    int longest = 0;
    for (const Alternative& a : alternatives) {
        // The flows run from period 0 up to flowCount, so there is one more of them than the count
        // says: a count of 5 needs 6 flows.
        expect(a.flowCount >= 0 && a.flows.size() == static_cast<std::size_t>(a.flowCount) + 1, context, w,
               QStringLiteral("alternative %1 has %2 flows for a count of %3")
                   .arg(QString::fromStdString(a.name))
                   .arg(a.flows.size())
                   .arg(a.flowCount));
        longest = std::max<int>(longest, a.flowCount);
    }
    auto* flows = child<FlexGrid>(w, "theGrid", context);
    auto* screening = child<FlexGrid>(w, "gridAnalysis", context);
    auto* note = child<QLabel>(w, "lblRatesNote", context);
    // The rows i*, Retain?, PW at MARR and AW at MARR.
    constexpr int kScreeningRows = 5;
    if (flows && screening) {
        // The screening grid is either at its single row, with no screening on view, or has that
        // row and the four result rows.
        expect(screening->rows() == 1 || screening->rows() == kScreeningRows, context, w,
               QStringLiteral("the screening grid has %1 rows").arg(screening->rows()));
        // The grid sizes are tied to the alternatives only while a screening is on view. If the
        // longest alternative has a flow count of 5, the cash flow grid must have 6 rows.
        if (screening->rows() == kScreeningRows && count > 0) {
            expect(screening->cols() == count && flows->cols() == count, context, w,
                   QStringLiteral("%1 alternatives in %2 and %3 columns")
                       .arg(count)
                       .arg(flows->cols())
                       .arg(screening->cols()));
            expect(flows->rows() == longest + 1, context, w,
                   QStringLiteral("the cash flow grid has %1 rows for %2 flows").arg(flows->rows()).arg(longest));
        }
    }
    // The screening on view is the model's at the MARR it was made at.
    if (screening && note && w.screenedMarr() && screening->rows() == kScreeningRows) {
        try {
            // screeningTexts gives the model's rows and notes as they should appear, so the
            // comparison is one of texts. The alternatives are the current ones, so a screening
            // left on view after they changed would be reported.
            const ScreeningTexts model =
                screeningTexts(alternatives, screenAlternatives(alternatives, *w.screenedMarr()));
            const std::string* modelRows[] = {&model.rateRow, &model.retainRow, &model.presentWorthRow,
                                              &model.annualWorthRow};
            for (int r = 0; r < 4; ++r) {
                // A model row is one string with its cells separated by tabs. value(c) gives an
                // empty string beyond the last cell, so a row that is too short shows up as a
                // difference instead of an index error.
                const QStringList cells = QString::fromStdString(*modelRows[r]).split(QLatin1Char('\t'));
                // sampledRows only picks numbers below a count, so it serves here to pick columns.
                for (int c : sampledRows(count, context)) {
                    const QString shown = screening->cellText(r + 1, c);
                    if (shown != cells.value(c)) {
                        context.report(
                            QStringLiteral("%1: the screening at MARR %2 shows %3 in row %4, column %5 "
                                           "where the model gives %6")
                                .arg(titleOf(w), QString::fromStdString(*w.screenedMarr()), describeText(shown))
                                .arg(r + 1)
                                .arg(c + 1)
                                .arg(describeText(cells.value(c))));
                        // Leaves the column loop only, so there is at most one report for each of
                        // the four rows.
                        break;
                    }
                }
            }
            QStringList notes;
            for (const std::string& line : model.notes)
                notes << QString::fromStdString(line);
            // The label holds the notes one to a line; with no notes it must be empty.
            expect(note->text() == notes.join(QLatin1Char('\n')), context, w,
                   QStringLiteral("the note under the screening reads %1").arg(describeText(note->text())));
        } catch (const std::exception& error) {
            // The window showed a screening for these alternatives, so a model that throws for
            // them is a violation in itself.
            context.report(QStringLiteral("%1: the screening on view cannot be made again: %2")
                               .arg(titleOf(w), QString::fromUtf8(error.what())));
        }
    }
    auto* analysis = child<FlexGrid>(w, "gridEvalAnalysis", context);
    auto* result = child<QLineEdit>(w, "txtResult", context);
    auto* presentWorth = child<QLabel>(w, "lblPresentWorth", context);
    if (analysis && result && presentWorth) {
        // Before the first Evaluate, and after each change of the
        // alternatives, the grid shows its one empty row.
        const bool evaluated = !result->text().isEmpty();
        if (evaluated)
            context.peak("evaluation compared columns", analysis->cols());
        // After an evaluation the grid has either its header alone or the header with the rate and
        // decision rows; before one it has the header and the empty row, which makes 2.
        expect(evaluated ? (analysis->rows() == 1 || analysis->rows() == 3) : analysis->rows() == 2, context, w,
               QStringLiteral("the evaluation grid has %1 rows").arg(analysis->rows()));
        // The result text and the recorded MARR have to appear and disappear together, since the
        // check below needs both.
        expect(evaluated == w.evaluatedMarr().has_value(), context, w,
               QStringLiteral("the result reads %1 with %2 evaluation on record")
                   .arg(describeText(result->text()), w.evaluatedMarr() ? QStringLiteral("an") : QStringLiteral("no")));
        // Any decision on view is the model's for the alternatives held, at
        // the MARR of the last Evaluate.
        // Made again only when what is on view changes: an evaluation over a
        // long study period is costly, and a session checks after every step.
        static std::map<const frmEval*, QString> checked;
        // This text stands for what is on view: the MARR, the result, the present worth line, and
        // the names and flow counts of the alternatives. The evaluation is made again only when it
        // differs from the text kept for this window.
        QString seen = QString::fromStdString(w.evaluatedMarr().value_or(std::string())) + QLatin1Char('\n') +
                       result->text() + QLatin1Char('\n') + presentWorth->text();
        for (const Alternative& a : alternatives)
            seen += QStringLiteral("\n%1 %2").arg(QString::fromStdString(a.name)).arg(a.flowCount);
        // A window that is not in the map yet gets an empty entry. The text in seen holds at least
        // two line breaks and so differs from it, which makes the first check of a window run.
        const bool seenBefore = checked[&w] == seen;
        // Stored before the evaluation is tried, so one that is wrong or throws is reported once
        // and not again until something in the text changes.
        checked[&w] = seen;
        if (evaluated && w.evaluatedMarr() && !seenBefore) {
            try {
                const EvaluationTexts model =
                    evaluationTexts(alternatives, evaluateAlternatives(alternatives, *w.evaluatedMarr()));
                expect(result->text() == QString::fromStdString(model.result), context, w,
                       QStringLiteral("the result reads %1 where the model gives %2")
                           .arg(describeText(result->text()), describeText(QString::fromStdString(model.result))));
                expect(presentWorth->text() == QString::fromStdString(model.presentWorthLine), context, w,
                       QStringLiteral("the present worth line reads %1 where the model gives %2")
                           .arg(describeText(presentWorth->text()),
                                describeText(QString::fromStdString(model.presentWorthLine))));
                const std::string* modelRows[] = {&model.rateRow, &model.decisionRow};
                // With the header alone there are no cells to compare; the result and the present
                // worth line were still checked above.
                if (analysis->rows() == 3) {
                    for (int r = 0; r < 2; ++r) {
                        const QStringList cells = QString::fromStdString(*modelRows[r]).split(QLatin1Char('\t'));
                        for (int c = 0; c < analysis->cols(); ++c)
                            if (analysis->cellText(r + 1, c) != cells.value(c)) {
                                context.report(QStringLiteral("%1: the evaluation shows %2 in row %3, column %4 "
                                                              "where the model gives %5")
                                                   .arg(titleOf(w), describeText(analysis->cellText(r + 1, c)))
                                                   .arg(r + 1)
                                                   .arg(c + 1)
                                                   .arg(describeText(cells.value(c))));
                                break;
                            }
                    }
                }
            } catch (const std::exception& error) {
                context.report(QStringLiteral("%1: the evaluation on view cannot be made again: %2")
                                   .arg(titleOf(w), QString::fromUtf8(error.what())));
            }
        }
    }
}

// The shown evaluation, and so its decision in the last row, is what the
// model gives for the alternatives it was computed from (the first ones, as
// adding leaves the grid alone until the next Results).
void checkBenefitCostDecision(frmEvalAlternatives& w, CheckContext& context)
{
    // Looked up without child, because checkBenefitCost has already reported a missing grid. A
    // negative count from the window ends the check, as there are then no results to compare.
    auto* grid = w.findChild<FlexGrid*>(QStringLiteral("theGrid"));
    const int evaluated = w.evaluatedCount();
    if (!grid || evaluated < 0)
        return;
    expect(evaluated <= static_cast<int>(w.alternatives().size()), context, w,
           QStringLiteral("results of %1 alternatives out of %2").arg(evaluated).arg(w.alternatives().size()));
    // Taking more alternatives than the window holds would run past the end of the list in the
    // next step.
    if (evaluated > static_cast<int>(w.alternatives().size()))
        return;
    // Only the alternatives that were evaluated are copied. With 3 evaluated and a fourth added
    // since, the first three are used and the results on view remain right.
    const std::vector<BCAlternative> from(w.alternatives().begin(), w.alternatives().begin() + evaluated);
    // Evaluated again only when the window or its evaluated alternatives change.
    struct Cached {
        // Holds the last evaluation alone. The window pointer is compared and never followed, so
        // the entry does not need the window to exist any longer, and checking two windows in turn
        // evaluates again each time.
        const void* window = nullptr;
        std::size_t fingerprint = 0;
        std::vector<BCResultRow> rows;
        std::string choice;
    };
    static Cached cached;
    // Starts from the number of alternatives and mixes in, one by one, the hash of the name and
    // the counts of costs and benefits. With 2 costs and 3 benefits the last part is 2 * 31 + 3 =
    // 65. Multiplying before each step makes the order matter, and the unsigned overflow simply
    // wraps.
    std::size_t fingerprint = from.size();
    for (const BCAlternative& a : from)
        fingerprint = fingerprint * 1000003u ^ std::hash<std::string>{}(a.name) ^
                      (static_cast<std::size_t>(a.costs.count()) * 31u + static_cast<std::size_t>(a.benefits.count()));
    if (cached.window != &w || cached.fingerprint != fingerprint) {
        try {
            const BCEvaluation evaluation = evaluateBenefitCost(from);
            cached = {&w, fingerprint, evaluation.rows, benefitCostChoiceText(from, evaluation)};
        } catch (const std::exception& error) {
            // A failed Results keeps the evaluation before it, which did compute.
            cached = {};
            // As the cache was just emptied, the next check tries the evaluation again and reports
            // it again if it still fails.
            context.report(
                QStringLiteral("%1: the shown results come from %2 alternatives the model cannot evaluate (%3)")
                    .arg(titleOf(w))
                    .arg(evaluated)
                    .arg(QString::fromStdString(error.what())));
            return;
        }
    }
    // The header row is not a result.
    const int shown = grid->rows() - 1;
    expect(shown == static_cast<int>(cached.rows.size()), context, w,
           QStringLiteral("the results show %1 rows where %2 alternatives give %3")
               .arg(shown)
               .arg(evaluated)
               .arg(cached.rows.size()));
    // The row numbers index the cached rows below, so nothing more is compared when the counts
    // differ.
    if (shown != static_cast<int>(cached.rows.size()))
        return;
    // The last result row carries the choice among all alternatives in its fifth column. It is
    // compared with the model's choice text on its own, so that a wrong decision gets a report
    // that says so.
    if (shown > 0) {
        const QString decision = grid->cellText(shown, 4);
        expect(decision == QString::fromStdString(cached.choice), context, w,
               QStringLiteral("the results end %1 where the model chooses %2")
                   .arg(describeText(decision), QString::fromStdString(cached.choice)));
    }
    for (const int r : sampledRows(grid->rows(), context)) {
        if (r == 0)
            continue;
        const BCResultRow& row = cached.rows[static_cast<std::size_t>(r - 1)];
        // The pointers follow the order of the grid columns, and that order has to be kept in step
        // with the window.
        const std::string* cells[] = {&row.name, &row.benefits, &row.costs, &row.ratio, &row.result};
        for (int c = 0; c < 5; ++c) {
            if (grid->cellText(r, c) != QString::fromStdString(*cells[c])) {
                context.report(QStringLiteral("%1: results row %2 column %3 shows %4 where the model gives %5")
                                   .arg(titleOf(w))
                                   .arg(r)
                                   .arg(c)
                                   .arg(describeText(grid->cellText(r, c)), QString::fromStdString(*cells[c])));
                return;
            }
        }
    }
}

// Checks the list of names and the shape of the results grid, then leaves the contents of the
// results to checkBenefitCostDecision. That order matters, as a missing grid is reported here and
// passed over silently there.
void checkBenefitCost(frmEvalAlternatives& w, CheckContext& context)
{
    const int count = static_cast<int>(w.alternatives().size());
    context.peak("benefit/cost alternatives", count);
    expect(count <= frmEvalAlternatives::kMaxAlternatives, context, w, QStringLiteral("%1 alternatives").arg(count));
    if (auto* list = child<QListWidget>(w, "lstAlternatives", context)) {
        expect(list->count() == count, context, w,
               QStringLiteral("the list shows %1 names for %2 alternatives").arg(list->count()).arg(count));
        // The list shows the alternatives in the order they are held. The loop stops at the
        // shorter of the two, so a wrong number of names, already reported, does not lead to a
        // read beyond the end.
        for (int i = 0; i < std::min(list->count(), count); ++i) {
            if (list->item(i)->text() != QString::fromStdString(w.alternatives()[static_cast<std::size_t>(i)].name)) {
                context.report(QStringLiteral("%1: the list shows %2 for alternative %3")
                                   .arg(titleOf(w), describeText(list->item(i)->text()))
                                   .arg(i + 1));
                break;
            }
        }
    }
    if (auto* grid = child<FlexGrid>(w, "theGrid", context))
        context.peak("benefit/cost result rows", grid->rows() - 1);
    if (auto* grid = child<FlexGrid>(w, "theGrid", context))
        expect(grid->cols() == 5, context, w, QStringLiteral("the results grid has %1 columns").arg(grid->cols()));
    checkBenefitCostDecision(w, context);
}

void checkLoan(frmLoanMortgage& w, CheckContext& context)
{
    auto* grid = child<FlexGrid>(w, "theGrid", context);
    if (!grid)
        return;
    // One row is the header, so a grid with 361 rows counts as 360 months.
    context.peak("loan months", grid->rows() - 1);
    expect(grid->cols() == 11, context, w, QStringLiteral("the schedule grid has %1 columns").arg(grid->cols()));
    expect(grid->rows() - 1 <= kMaxCount16, context, w,
           QStringLiteral("the schedule has %1 months").arg(grid->rows() - 1));
    for (const int r : sampledRows(grid->rows(), context)) {
        if (r == 0)
            continue;
        // A row without a month text is accepted; one that has a text must carry its own row
        // number, as the header takes row 0 and the months start at 1.
        const QString month = grid->cellText(r, 0);
        if (!month.isEmpty() && month != QString::number(r)) {
            context.report(
                QStringLiteral("%1: schedule row %2 is month %3").arg(titleOf(w)).arg(r).arg(describeText(month)));
            break;
        }
    }
}

} // namespace

// Walks over all widgets below the root and checks the texts of the types listed, including hidden
// widgets, since visibility is not asked for. Widgets of other types are passed over, so a new
// type of control that shows text needs a branch here.
void checkVisibleTexts(QWidget& root, CheckContext& context)
{
    const QString window = titleOf(root);
    checkText(root.windowTitle(), window + QStringLiteral(": the caption"), context);
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    // findChildren returns the descendants without the widget it is called on, so the root is
    // added by hand.
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        const QString where = window + QStringLiteral(": ") + nameOf(widget);
        // What an editable entry field holds was typed in, and such a word there is not the
        // program's output. Read-only fields and fields that are no entry fields show results and
        // are checked.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->isReadOnly() || !isEntryField(edit->objectName()))
                checkText(edit->text(), where, context);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            checkText(plain->toPlainText(), where, context);
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            checkText(rich->toPlainText(), where, context);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            checkText(label->text(), where, context);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            checkText(button->text(), where, context);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            checkText(group->title(), where, context);
        else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // All items are read, not just the selected one, so a bad text is found before anyone
            // picks it.
            for (int i = 0; i < combo->count(); ++i)
                checkText(combo->itemText(i), where, context);
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                checkText(list->item(i)->text(), where, context);
        } else if (auto* grid = qobject_cast<FlexGrid*>(widget)) {
            checkGrid(*grid, where, context);
        }
    }
}

// Tries the known window classes one after the other and runs the checker of the first that fits.
// A new kind of document window needs a branch here, as it would otherwise be reported as unknown.
void checkDocumentWindow(DocumentWindow& window, CheckContext& context)
{
    if (auto* w = dynamic_cast<frmCIFCal*>(&window))
        checkCalculator(*w, context);
    else if (auto* w = dynamic_cast<frmCashFlow*>(&window))
        checkCashFlow(*w, context);
    else if (auto* w = dynamic_cast<frmDepreciation*>(&window))
        checkDepreciation(*w, context);
    else if (auto* w = dynamic_cast<frmReplacement*>(&window))
        checkReplacement(*w, context);
    else if (auto* w = dynamic_cast<frmEval*>(&window))
        checkEvaluation(*w, context);
    else if (auto* w = dynamic_cast<frmEvalAlternatives*>(&window))
        checkBenefitCost(*w, context);
    else if (auto* w = dynamic_cast<frmLoanMortgage*>(&window))
        checkLoan(*w, context);
    else
        context.report(QStringLiteral("%1 is no known kind of document window").arg(titleOf(window)));
}

// Gives the contents of a document as a single text, so that two states can be compared and a
// difference read directly from it. Values computed from the entries, such as cash flow measures
// or a depreciation schedule, are left out.
std::optional<QString> fileContent(DocumentWindow& window)
{
    // A text as a file line gives it back: in 8 bits, a carriage return
    // (which would end the line) as a blank.
    auto field = [&window](const char* name) {
        // A field that cannot be found gives a question mark instead of a report, since this
        // function has no context to report to.
        auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit ? QString::fromLatin1(edit->text().toLatin1()).replace(QLatin1Char('\r'), QLatin1Char(' '))
                    : QStringLiteral("?");
    };
    QStringList parts;
    if (auto* w = dynamic_cast<frmCashFlow*>(&window)) {
        parts << QStringLiteral("interest ") + describeText(field("txtInterest"));
        QStringList amounts;
        // The amounts are taken from the series and not from the diagram or the entry field, so an
        // amount typed but not added is not part of the contents.
        for (int k = 0; k < w->series().count(); ++k)
            amounts << QString::fromStdString(w->series().amount(k).toString());
        parts << QStringLiteral("amounts ") + amounts.join(QLatin1Char(' '));
    } else if (auto* w = dynamic_cast<frmDepreciation*>(&window)) {
        // The method goes in as its enum number. All four fields are included whether or not the
        // method uses them, so a disabled factor or salvage value counts as content too.
        parts << QStringLiteral("method %1").arg(static_cast<int>(w->selectedMethod()));
        for (const char* name : {"txtDB", "txtInitialCost", "txtSalvageValue", "txtPeriods"})
            parts << QLatin1String(name) + QLatin1Char(' ') + describeText(field(name));
    } else if (auto* w = dynamic_cast<frmReplacement*>(&window)) {
        for (int index : {frmReplacement::kChallenger, frmReplacement::kDefender}) {
            const ReplacementProject& p = w->project(index);
            QStringList rows;
            // Rows are separated by blanks and their cells by commas, so a moved, missing or added
            // row changes the text.
            for (int k = 0; k < p.count; ++k) {
                const ReplacementRow& r = p.rows[static_cast<std::size_t>(k)];
                QStringList cells;
                // The file keeps no cost of capital charge: rows read back show 0.
                for (const Money m :
                     {r.eoy, r.marketValue, r.lossInMarketValue, r.annualExpenses, r.totalMarginalCost, r.euac})
                    cells << QString::fromStdString(m.toString());
                rows << cells.join(QLatin1Char(','));
            }
            parts << QStringLiteral("project %1: rate %2, tax %3, rows %4")
                         .arg(index)
                         .arg(QString::fromStdString(formatDouble(p.costOfCapital)),
                              QString::fromStdString(formatDouble(p.taxRate)), rows.join(QLatin1Char(' ')));
        }
    } else if (auto* w = dynamic_cast<frmEval*>(&window)) {
        parts << QStringLiteral("MARR ") + describeText(field("txtMARR"));
        for (const Alternative& a : w->alternatives()) {
            QStringList entries;
            // The entries are taken as the texts kept in the alternative, not as the flows
            // computed from them.
            for (const std::string& entry : a.entries)
                entries << QString::fromStdString(entry);
            // The name is passed through 8 bits, so that one with characters beyond Latin-1
            // compares equal to what comes back from the file.
            const QString name = QString::fromLatin1(QString::fromStdString(a.name).toLatin1());
            parts << QStringLiteral("alternative ") + describeText(name) + QStringLiteral(": ") +
                         entries.join(QLatin1Char(' '));
        }
    } else if (auto* w = dynamic_cast<frmEvalAlternatives*>(&window)) {
        for (const BCAlternative& a : w->alternatives()) {
            const QString name = QString::fromStdString(a.name);
            parts << describeText(QString::fromLatin1(name.toLatin1()).replace(QLatin1Char('\r'), QLatin1Char(' '))) +
                         QStringLiteral(" %1 / %2")
                             .arg(QString::fromStdString(a.benefits.toString()),
                                  QString::fromStdString(a.costs.toString()));
        }
        // Put in front after the loop; a document without alternatives thus still gives a text,
        // one that starts with a count of 0.
        parts.prepend(QStringLiteral("alternatives %1").arg(w->alternatives().size()));
    } else if (dynamic_cast<frmLoanMortgage*>(&window)) {
        // Only the three inputs are content; the payment schedule in the grid is not.
        for (const char* name : {"txtLoan", "txtInterest", "txtYears"})
            parts << QLatin1String(name) + QLatin1Char(' ') + describeText(field(name));
    } else {
        // The calculator ends here, as do other windows without a branch. Having no value tells
        // the caller that there is nothing to compare, which is different from an empty document.
        return std::nullopt;
    }
    return parts.join(QStringLiteral("; "));
}

// Holds the windows open in the MDI area against the registry of documents. It first counts the
// open windows by kind, then checks for each kind either its counter or that it is open at most
// once.
void checkMainWindow(frmMain& main, CheckContext& context)
{
    std::array<int, kDocKindCount> open{};
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
        auto* window = qobject_cast<DocumentWindow*>(sub->widget());
        const std::optional<DocKind> kind = main.documents().kindOf(window);
        // A window whose kind the registry does not know is reported and skipped, because the
        // lines below need a kind for the index.
        if (!kind) {
            context.report(
                QStringLiteral("the window %1 holds no document window").arg(describeText(sub->windowTitle())));
            continue;
        }
        ++open[indexOf(*kind)];
        checkText(sub->windowTitle(), QStringLiteral("a window caption"), context);
    }
    for (const DocKindInfo& info : documentKinds()) {
        const std::size_t k = indexOf(info.kind);
        // Kinds that allow many windows have a counter, which must lie between 0 and the 16-bit
        // limit and equal the number of windows listed as created. The other kinds are judged by
        // the open windows counted above, where a second one is a violation.
        if (info.many) {
            const int counter = main.documents().counter(info.kind);
            if (counter < 0 || counter > kMaxCount16)
                context.report(QStringLiteral("the %1 counter is %2").arg(QLatin1String(info.caption)).arg(counter));
            if (static_cast<int>(main.documents().createdWindows(info.kind).size()) != counter)
                context.report(QStringLiteral("%1 %2 windows listed for a counter of %3")
                                   .arg(main.documents().createdWindows(info.kind).size())
                                   .arg(QLatin1String(info.caption))
                                   .arg(counter));
        } else if (open[k] > 1) {
            context.report(QStringLiteral("%1 %2 windows are open").arg(open[k]).arg(QLatin1String(info.caption)));
        }
    }
}

} // namespace tv::test
