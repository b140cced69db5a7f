/*
 * Takes the same input strings down two routes: they are typed into a real window whose buttons
 * are clicked, and they are parsed here and passed to the model functions directly. Each input
 * yields one GridCheck, which compareGrid fills by reading the window's cells and asking a
 * callback for the text expected at the same place. The public functions run these checks over
 * fixed tables of inputs, and describeFailures turns the collected results into a report that
 * stays empty when all agree.
 */
#include "GridTextCheck.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Formats.h"
#include "core/Money.h"
#include "core/NumericText.h"
#include "depreciation/Depreciation.h"
#include "depreciation/frmDepreciation.h"
#include "evaluation/Alternatives.h"
#include "evaluation/IncrementalEvaluation.h"
#include "evaluation/Screening.h"
#include "evaluation/frmEval.h"
#include "loan/Amortization.h"
#include "loan/frmLoanMortgage.h"
#include "platform/FlexGrid.h"

namespace tv::bench {

namespace {

constexpr std::size_t kMismatchesKept = 5;

// Counts every mismatch but keeps the text of the first five only, so a grid of thousands of wrong
// cells still gives a short report. A seventh mismatch raises the count to 7 and leaves the list
// at 5.
void mismatch(GridCheck& check, std::string what)
{
    ++check.mismatchCount;
    if (check.mismatches.size() < kMismatchesKept)
        check.mismatches.push_back(std::move(what));
}

} // namespace

// Adds to the check rather than resetting it, so one check can cover several grids, as the
// evaluation does.
void compareGrid(GridCheck& check, const FlexGrid& grid, int dataRows, int columns, const PlainCell& plain)
{
    // The extra row is the header. On a wrong size no cell is read, since the two sides would no
    // longer line up; the check then gains one mismatch and no cells.
    if (grid.rows() != dataRows + 1 || grid.cols() != columns) {
        mismatch(check, "grid of " + std::to_string(grid.rows()) + " rows and " + std::to_string(grid.cols()) +
                            " columns, plain " + std::to_string(dataRows + 1) + " and " + std::to_string(columns));
        return;
    }
    for (int row = 0; row < dataRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Data row 0 is grid row 1, below the header; columns are the same on both sides. The
            // mismatch text gives the grid's row number.
            const std::string shown = grid.cellText(row + 1, column).toStdString();
            const std::string expected = plain(row, column);
            ++check.cells;
            if (shown != expected)
                mismatch(check, "row " + std::to_string(row + 1) + ", column " + std::to_string(column) + ": grid \"" +
                                    shown + "\", plain \"" + expected + "\"");
        }
    }
}

namespace {

// The name is the object name of a QLineEdit inside the window. The pointer found is used
// directly, so a box renamed in the form must be renamed here too; the same holds for click and
// grid below.
void setText(QWidget& window, const char* name, std::string_view text)
{
    window.findChild<QLineEdit*>(QString::fromLatin1(name))
        ->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void click(QWidget& window, const char* name)
{
    window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

FlexGrid& grid(QWidget& window, const char* name)
{
    return *window.findChild<FlexGrid*>(QString::fromLatin1(name));
}

// ---- Loan ---------------------------------------------------------------------

struct LoanInput {
    const char* loan;
    const char* rate;
    const char* years;
};

// The fractional years come to whole months: 2.5 is 30, 0.25 is 3 and 3.25 is 39. The longest,
// 2730 years, is 32760 months.
constexpr LoanInput kLoanInputs[] = {
    {"250000", "6", "2730"}, // the longest schedule
    {"100000", "12.5", "30"},
    {"1000", "0", "1"}, // no interest
    {"-5000", "3", "2.5"}, // a negative loan
    {"0", "5", "10"}, // a loan of nothing
    {"123456789.1234", "0.0001", "0.25"},
    {"999999.99", "250", "3.25"},
};

// The strings of one input feed both the window's boxes and the parsers below, so the two sides
// cannot drift apart through a number written twice.
GridCheck checkLoan(Dialogs& dialogs, const LoanInput& input)
{
    GridCheck check;
    check.input = std::string("loan ") + input.loan + ", " + input.rate + " %, " + input.years + " years";

    frmLoanMortgage window(dialogs);
    setText(window, "txtLoan", input.loan);
    setText(window, "txtInterest", input.rate);
    setText(window, "txtYears", input.years);
    click(window, "butCalculate");

    // Text that does not parse counts as zero here, without a message.
    const LoanTerms terms{parseMoney(input.loan).value_or(Money()), parseDouble(input.rate).value_or(0.0),
                          parseDouble(input.years).value_or(0.0)};
    std::vector<std::vector<std::string>> rows;
    // The schedule arrives one row at a time through the callback. The order of the cells is the
    // order of the grid's columns: the month first, then ten amounts with two decimals, which
    // makes the 11 columns passed to compareGrid. A column moved in the window must be moved here
    // as well.
    computeAmortizationSchedule(terms, [&rows](const AmortizationRow& row) {
        std::vector<std::string> cells{formatDouble(row.month)};
        for (const Money amount : {row.unpaidBalance, row.payment, row.equityPortion, row.interestPortion,
                                   row.totalPaid, row.cumulativeInterest, row.cumulativeEquity, row.interestPercent,
                                   row.cumulativeInterestPercent, row.equityPercent})
            cells.push_back(formatFixed(amount, 2));
        rows.push_back(std::move(cells));
    });
    compareGrid(check, grid(window, "theGrid"), static_cast<int>(rows.size()), 11, [&rows](int row, int column) {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    });
    return check;
}

// ---- Depreciation ---------------------------------------------------------------

struct DepreciationInput {
    DepreciationMethod method;
    const char* cost;
    const char* salvage;
    const char* life;
    const char* factor;
};

constexpr DepreciationInput kDepreciationInputs[] = {
    {DepreciationMethod::SL, "1000000", "12345.67", "32766", "0"}, // the longest schedule
    {DepreciationMethod::SL, "10000", "10000", "7", "0"},
    {DepreciationMethod::SOYD, "99999.99", "0.01", "255", "0"},
    {DepreciationMethod::DB, "50000", "0", "60", "1.5"},
    {DepreciationMethod::DDB, "1234.5", "0", "40", "0"},
    {DepreciationMethod::MACRS, "10000.01", "0", "7", "0"},
    {DepreciationMethod::MACRS, "-777.77", "0", "20", "0"},
};

// The switch has no default, so compilers that check enum switches can warn when a method is added
// without a button. The return after it covers a value outside the enumerators.
const char* methodButton(DepreciationMethod method)
{
    switch (method) {
    case DepreciationMethod::SL:
        return "rdoSL";
    case DepreciationMethod::SOYD:
        return "rdoSOYD";
    case DepreciationMethod::DB:
        return "rdoDB";
    case DepreciationMethod::DDB:
        return "rdoDDB";
    case DepreciationMethod::MACRS:
        return "rdoMACRS";
    }
    return "rdoSL";
}

// Sets the method's radio button and fills all four boxes for every method, with "0" for a value
// such as the factor of a straight line schedule, so both sides get a complete input.
GridCheck checkDepreciation(Dialogs& dialogs, const DepreciationInput& input)
{
    GridCheck check;
    check.input = std::string("depreciation ") + std::string(depreciationMethodToken(input.method)) + ", cost " +
                  input.cost + ", salvage " + input.salvage + ", life " + input.life + ", factor " + input.factor;

    frmDepreciation window(dialogs);
    window.findChild<QRadioButton*>(QString::fromLatin1(methodButton(input.method)))->setChecked(true);
    setText(window, "txtInitialCost", input.cost);
    setText(window, "txtSalvageValue", input.salvage);
    setText(window, "txtPeriods", input.life);
    setText(window, "txtDB", input.factor);
    click(window, "butCalculate");

    const DepreciationResult result = computeDepreciationSchedule(
        input.method, parseMoney(input.cost).value_or(Money()), parseMoney(input.salvage).value_or(Money()),
        parseInt16(input.life).value_or(0), parseDouble(input.factor).value_or(0.0));
    // The result is a variant, and get_if gives null when it holds something other than a
    // schedule. The early return leaves cells at 0, but the recorded mismatch still puts this
    // input in the report.
    const auto* schedule = std::get_if<DepreciationSchedule>(&result);
    if (!schedule) {
        mismatch(check, "the plain computation gives no schedule");
        return check;
    }
    // The lambda returns std::string from each branch, and the pointer it captures stays valid
    // because result outlives the call. Column 0 is the row's own number counted from 0, not a
    // field of the row.
    compareGrid(check, grid(window, "theGrid"), static_cast<int>(schedule->size()), 3, [schedule](int row, int column) {
        const DepreciationRow& cells = (*schedule)[static_cast<std::size_t>(row)];
        switch (column) {
        case 0:
            return formatWhole(row);
        case 1:
            return formatFixed(cells.depreciation, 2);
        default:
            return formatFixed(cells.bookValue, 2);
        }
    });
    return check;
}

// ---- Evaluation ------------------------------------------------------------------

struct AlternativeInput {
    const char* name;
    const char* initial;
    const char* annual;
    const char* salvage;
    const char* life;
};

struct EvaluationInput {
    const char* marr;
    std::vector<AlternativeInput> alternatives;
};

// The list is built on the first call and shared by later ones. 30000 is the least common multiple
// of 375, 400 and 625; the lives 3, 4 and 6 have 12. In the last input, Low earns 150 for ten
// periods, worth about 629 at 20 %, less than the 1000 it costs.
const std::vector<EvaluationInput>& evaluationInputs()
{
    static const std::vector<EvaluationInput> inputs{
        // Lives 375, 400 and 625: a study period of 30000.
        {"10",
         {{"A", "-10000", "2000", "1000", "375"},
          {"B", "-15000", "2800", "0", "400"},
          {"C", "-20000", "3500", "2000", "625"}}},
        {"2",
         {{"Pump", "-1234.567", "400.1", "99.99", "3"},
          {"Motor", "-2000.5", "610.25", "0", "4"},
          {"Fan", "-3100", "1000", "-250", "6"}}},
        // The first is eliminated at this MARR.
        {"20",
         {{"Low", "-1000", "150", "0", "10"},
          {"High", "-5000", "1700", "500", "5"},
          {"Mid", "-3000", "1000", "0", "8"}}},
    };
    return inputs;
}

// Compares two grids of one window: theGrid with the alternatives' flows and gridEval with the
// increments between them. Both go into the same check, so its cell and mismatch counts are sums
// over the two.
GridCheck checkEvaluation(Dialogs& dialogs, const EvaluationInput& input)
{
    GridCheck check;
    check.input = std::string("evaluation at MARR ") + input.marr;
    for (const AlternativeInput& a : input.alternatives)
        check.input =
            check.input + ", " + a.name + " (" + a.initial + ", " + a.annual + ", " + a.salvage + ", " + a.life + ")";

    frmEval window(dialogs);
    setText(window, "txtMARR", input.marr);
    std::vector<Alternative> alternatives;
    // Window and model are built up in step, one alternative per turn. The boxes are filled before
    // butSetCashFlow is clicked, and butAdd comes last, because the same boxes are overwritten for
    // the next alternative.
    for (const AlternativeInput& a : input.alternatives) {
        setText(window, "txtName", a.name);
        setText(window, "txtInitial", a.initial);
        setText(window, "txtAnnual", a.annual);
        setText(window, "txtSalvage", a.salvage);
        setText(window, "txtLife", a.life);
        click(window, "butSetCashFlow");
        click(window, "butAdd");

        // makeAlternative takes the flows as texts, so the computed numbers are formatted first.
        // If the values give no flows, the list of entries stays empty.
        std::vector<std::string> entries;
        for (const double flow :
             cashFlowsFromValues(a.initial, a.annual, a.salvage, a.life).value_or(std::vector<double>{}))
            entries.push_back(formatDouble(flow));
        // The size is read before the new element goes in, so the alternatives are numbered 0, 1,
        // 2 in the order they were added.
        alternatives.push_back(makeAlternative(a.name, entries, alternatives.size()));
    }
    click(window, "butEval");

    // Keep this order: the screening is applied to the alternatives before their flows are
    // compared and before evaluateAlternatives reads the same list.
    const Screening screening = screenAlternatives(alternatives, input.marr);
    applyScreening(alternatives, screening);
    const int columns = static_cast<int>(alternatives.size());
    // Each alternative is a column and the longest one sets the number of rows. A shorter column
    // must be blank from its flowCount on: with a flowCount of 4, rows 0 to 3 hold numbers and row
    // 4 is empty.
    compareGrid(check, grid(window, "theGrid"), screening.longest, columns, [&alternatives](int row, int column) {
        const Alternative& a = alternatives[static_cast<std::size_t>(column)];
        return row < a.flowCount ? formatDouble(a.flows[static_cast<std::size_t>(row)]) : std::string();
    });

    // Here a column is one comparison and a row is one of its increments, so the indexes are
    // swapped when reading the model.
    const Evaluation evaluation = evaluateAlternatives(alternatives, input.marr);
    compareGrid(
        check, grid(window, "gridEval"), evaluation.rowCount(), static_cast<int>(evaluation.comparisons.size()),
        [&evaluation](int row, int column) {
            return formatDouble(
                evaluation.comparisons[static_cast<std::size_t>(column)].increments[static_cast<std::size_t>(row)]);
        });
    return check;
}

} // namespace

std::vector<GridCheck> checkLoanGrids(Dialogs& dialogs)
{
    std::vector<GridCheck> checks;
    for (const LoanInput& input : kLoanInputs)
        checks.push_back(checkLoan(dialogs, input));
    return checks;
}

std::vector<GridCheck> checkDepreciationGrids(Dialogs& dialogs)
{
    std::vector<GridCheck> checks;
    for (const DepreciationInput& input : kDepreciationInputs)
        checks.push_back(checkDepreciation(dialogs, input));
    return checks;
}

std::vector<GridCheck> checkEvaluationGrids(Dialogs& dialogs)
{
    std::vector<GridCheck> checks;
    for (const EvaluationInput& input : evaluationInputs())
        checks.push_back(checkEvaluation(dialogs, input));
    return checks;
}

// Results come in the order loan, depreciation, evaluation: 7, 7 and 3 inputs, 17 checks in all.
// The later lists are temporaries, so their checks can be moved out instead of copied.
std::vector<GridCheck> checkAllGrids(Dialogs& dialogs)
{
    std::vector<GridCheck> checks = checkLoanGrids(dialogs);
    for (auto* more : {&checkDepreciationGrids, &checkEvaluationGrids})
        for (GridCheck& check : more(dialogs))
            checks.push_back(std::move(check));
    return checks;
}

std::string describeFailures(const std::vector<GridCheck>& checks)
{
    std::string report;
    for (const GridCheck& check : checks) {
        // A check passes only if it compared at least one cell. Without that condition, a window
        // that left its grid empty where the model has no rows either would count as agreement.
        if (check.mismatchCount == 0 && check.cells > 0)
            continue;
        report += check.input + ": " + std::to_string(check.mismatchCount) + " of " + std::to_string(check.cells) +
                  " cells differ\n";
        for (const std::string& m : check.mismatches)
            report += "  " + m + "\n";
        // A grid of the wrong size also has no cells, but its mismatch text already says why, so
        // this line is kept for checks with nothing else to show.
        if (check.cells == 0 && check.mismatches.empty())
            report += "  no cell was compared\n";
    }
    return report;
}

} // namespace tv::bench
