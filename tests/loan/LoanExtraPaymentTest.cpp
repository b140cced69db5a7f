#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Formats.h"
#include "loan/Amortization.h"
#include "loan/frmLoanGraph.h"
#include "loan/frmLoanMortgage.h"
#include "platform/ExportCommands.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/Surface.h"
#include "platform/SurfaceExport.h"
#include "support/FileHelpers.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::RecordingPrintJob;
using test::ScriptedDialogs;

// A loan window whose Graph hands its drawing here instead of showing it.
struct LoanDesk {
    LoanDesk()
    {
        window.setGraphPresenter([this](frmLoanGraph& graph) {
            equity = graph.List1();
            balance = graph.List2();
            graphSvg = surfaceSvg(graph.surface(), QStringLiteral("Loan"));
        });
    }

    void calculate(const QString& loan, const QString& rate, const QString& years, const QString* extra = nullptr)
    {
        for (const auto& [name, text] : {std::pair{"txtLoan", loan}, {"txtInterest", rate}, {"txtYears", years}})
            test::replace(&window, name, text);
        if (extra)
            test::replace(&window, "txtExtraPayment", *extra);
        test::click(&window, "butCalculate");
    }
    FlexGrid& grid() { return *test::find<FlexGrid>(&window, "theGrid"); }
    QString label(const char* name) { return test::find<QLabel>(&window, name)->text(); }
    // Every text and line the report prints, in order, with where it goes.
    QStringList report()
    {
        previewReport(dialogs, window.exportSources());
        QStringList printed;
        for (const auto& op : dialogs.lastPrintJob()->ops()) {
            if (const auto* t = std::get_if<RecordingPrintJob::Text>(&op))
                printed << QStringLiteral("%1 %2 %3 %4").arg(t->page).arg(t->x).arg(t->y).arg(t->text);
            if (const auto* l = std::get_if<RecordingPrintJob::Line>(&op))
                printed << QStringLiteral("%1 %2 %3 %4 %5").arg(l->page).arg(l->x1).arg(l->y1).arg(l->x2).arg(l->y2);
        }
        return printed;
    }

    ScriptedDialogs dialogs;
    frmLoanMortgage window{dialogs};
    QStringList equity;
    QStringList balance;
    QByteArray graphSvg;
};

// The interest of a loan paid with `extra` more a month, by a plain loop on
// ten-thousandths: each month the interest of the balance, then the raised
// payment or what is left. The months it takes come back in `months`.
std::int64_t interestWithExtra(const LoanTerms& terms, Money extra, int& months)
{
    std::vector<AmortizationRow> base;
    computeAmortizationSchedule(terms, [&base](const AmortizationRow& row) { base.push_back(row); });
    const double i = terms.ratePercent / 1200.0;
    const std::int64_t raised = base.front().payment.count() + extra.count();
    std::int64_t balance = terms.loan.count();
    std::int64_t interest = 0;
    months = 0;
    while (balance > 0 && months < static_cast<int>(base.size())) {
        const auto charge = static_cast<std::int64_t>(std::llround(static_cast<double>(balance) * i));
        ++months;
        const bool last = months == static_cast<int>(base.size()) || raised >= balance + charge;
        balance = last ? 0 : balance + charge - raised;
        interest += charge;
    }
    return interest;
}

// The grid, the summary and the graph follow the extra payment: the loan ends
// early, and what it saves is the interest of the schedule without it less
// that of a plain loop with it.
TEST(LoanExtraPayment, ScheduleSummaryAndGraphFollowIt)
{
    struct Case {
        const char* loan;
        const char* rate;
        const char* years;
        const char* extra;
        int months; // by hand, see the model's tests
        const char* lastPayment;
    };
    const Case cases[] = {
        // 1115.12 more than 8884.88 makes 10000 a month; month 11 pays the 5840.09 left and its interest.
        {"100000", "12", "1", "1115.1211", 11, "5898.49"},
        {"250000", "6.5", "30", "200", 265, nullptr},
        {"50000", "0", "5", "166.6667", 50, "1000.00"}, // no interest: 50000 / 1000
        {"1000", "12", "1", "5000", 1, "1010.00"}, // all of it in month 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        LoanDesk desk;
        const QString extra = QString::fromLatin1(c.extra);
        desk.calculate(c.loan, c.rate, c.years, &extra);
        EXPECT_TRUE(desk.dialogs.calls().empty());
        FlexGrid& grid = desk.grid();
        ASSERT_EQ(grid.rows(), c.months + 1);
        EXPECT_EQ(grid.cellText(c.months, 0), QString::number(c.months));
        EXPECT_EQ(grid.cellText(c.months, 1), QStringLiteral("0.00"));
        EXPECT_EQ(grid.cellText(c.months, 7),
                  QString::fromLatin1(formatFixed(Money::fromDouble(std::stod(c.loan)), 2)));
        if (c.lastPayment) {
            EXPECT_EQ(grid.cellText(c.months, 2), QString::fromLatin1(c.lastPayment));
        }

        const LoanTerms terms{Money::fromDouble(std::stod(c.loan)), std::stod(c.rate), std::stod(c.years)};
        std::vector<AmortizationRow> base;
        computeAmortizationSchedule(terms, [&base](const AmortizationRow& row) { base.push_back(row); });
        int months = 0;
        const std::int64_t interest = interestWithExtra(terms, Money::fromDouble(std::stod(c.extra)), months);
        EXPECT_EQ(months, c.months);
        EXPECT_EQ(desk.label("lblMonthsSavedValue"), QString::number(static_cast<int>(base.size()) - c.months));
        const Money saved = base.back().cumulativeInterest - Money::fromCount(interest);
        EXPECT_EQ(desk.label("lblInterestSavedValue"), QString::fromLatin1(formatFixed(saved, 2)));
        EXPECT_EQ(desk.label("lblTotalInterestValue"), grid.cellText(c.months, 6));

        test::click(&desk.window, "butGraph");
        ASSERT_EQ(desk.balance.size(), c.months);
        EXPECT_EQ(desk.balance.back(), QStringLiteral("0.00"));
        EXPECT_EQ(desk.equity.back(), grid.cellText(c.months, 7));
    }
}

// An extra payment of 0, or none, gives the window as it was before there
// was the box: the grid, the CSV, the report and the graph, byte for byte.
TEST(LoanExtraPayment, ZeroOrEmptyIsTheWindowWithoutTheBox)
{
    LoanDesk untouched;
    untouched.calculate("250000", "6.5", "30");
    const std::string csv = exportCsv(untouched.window.exportSources());
    const QStringList report = untouched.report();
    test::click(&untouched.window, "butGraph");
    ASSERT_FALSE(untouched.graphSvg.isEmpty());
    for (const QString& extra : {QString(), QStringLiteral("0"), QStringLiteral(" 0.00 "), QStringLiteral("-0")}) {
        SCOPED_TRACE(extra.toStdString());
        LoanDesk desk;
        desk.calculate("250000", "6.5", "30", &extra);
        EXPECT_TRUE(desk.dialogs.calls().empty());
        EXPECT_EQ(test::gridTable(desk.grid()), test::gridTable(untouched.grid()));
        EXPECT_EQ(exportCsv(desk.window.exportSources()), csv);
        EXPECT_EQ(desk.report(), report);
        desk.dialogs.clearCalls();
        test::click(&desk.window, "butGraph");
        EXPECT_EQ(desk.graphSvg, untouched.graphSvg);
        EXPECT_TRUE(desk.label("lblMonthsSavedValue").isEmpty());
        EXPECT_TRUE(desk.label("lblInterestSavedValue").isEmpty());
    }
}

// The CSV file and the report name the extra payment of the last Calculate
// and what it saved, whatever the box holds since.
TEST(LoanExtraPayment, CsvAndReportNameItAndWhatItSaved)
{
    LoanDesk desk;
    const QString extra = QStringLiteral("1115.1211");
    desk.calculate("100000", "12", "1", &extra);
    test::replace(&desk.window, "txtExtraPayment", QStringLiteral("5"));
    const QString saved = desk.label("lblInterestSavedValue");
    ASSERT_FALSE(saved.isEmpty());

    const std::string csv = exportCsv(desk.window.exportSources());
    const std::string head = "Loan Amount,100000\r\nAnnual Nominal Interest Rate (%),12\r\nLength (years),1\r\n"
                             "Extra payment,1115.1211\r\n\r\nt,U(t),A(t),";
    EXPECT_EQ(csv.substr(0, head.size()), head);
    EXPECT_EQ(csv.substr(csv.find("\r\n\r\n") + 4), tablesCsv(desk.window.exportSources().tables));

    const QStringList report = desk.report();
    const int valueX = (ReportWriter::kValueColumn - 1) * RecordingPrintJob::kCharWidth;
    const int lh = RecordingPrintJob::kLineHeight;
    const auto at = [](int x, int y, const QString& text) {
        return QStringLiteral("0 %1 %2 %3").arg(x).arg(y).arg(text);
    };
    const QStringList expected = {
        at(0, 0, "Created with TIMEVAL"),
        at(0, lh, "Loan / Mortgage"),
        at(0, 3 * lh, "Loan Amount:"),
        at(valueX, 3 * lh, "100000"),
        at(0, 4 * lh, "Annual Nominal Interest Rate:"),
        at(valueX, 4 * lh, "12 %"),
        at(0, 5 * lh, "Length:"),
        at(valueX, 5 * lh, "1 years"),
        at(0, 6 * lh, "Extra payment:"),
        at(valueX, 6 * lh, "1115.1211"),
        at(0, 8 * lh, "Monthly Payment:"),
        at(valueX, 8 * lh, "10000.00"),
        at(0, 9 * lh, "Total Interest:"),
        at(valueX, 9 * lh, "5898.49"),
        at(0, 10 * lh, "Total Paid:"),
        at(valueX, 10 * lh, "105898.49"),
        at(0, 11 * lh, "Months saved:"),
        at(valueX, 11 * lh, "1"),
        at(0, 12 * lh, "Interest saved:"),
        at(valueX, 12 * lh, saved),
        at(0, 14 * lh, "Amortization Schedule"),
    };
    ASSERT_GE(report.size(), expected.size());
    EXPECT_EQ(report.mid(0, expected.size()), expected);
    // The schedule's eleven months follow, the last its payoff.
    QStringList lastRow;
    const auto texts = desk.dialogs.lastPrintJob()->texts();
    for (auto text = texts.end() - 11; text != texts.end(); ++text)
        lastRow << text->text;
    EXPECT_EQ(lastRow, test::gridRow(desk.grid(), 11));
    EXPECT_EQ(lastRow.mid(0, 3), (QStringList{"11", "0.00", "5898.49"}));
}

// An extra payment is refused as the window refuses its other amounts, with
// the rows shown kept; one that pays the loan in a month is taken.
TEST(LoanExtraPayment, RefusedEntriesKeepTheRowsShown)
{
    LoanDesk desk;
    desk.calculate("100000", "12", "1");
    const QString notNumeric = QStringLiteral("Please enter numeric values for all fields");
    const std::pair<QString, QString> cases[] = {
        {"-100", "The Extra payment must not be negative"},
        {"-0.0001", "The Extra payment must not be negative"},
        {"abc", notNumeric},
        {"1,000", notNumeric + QStringLiteral("\nType amounts as plain numbers, for example 1000 or -1000.50.")},
        {"1e20", "The Extra payment must lie between 0 and 922337203685477"},
    };
    for (const auto& [extra, message] : cases) {
        SCOPED_TRACE(extra.toStdString());
        desk.calculate("100000", "12", "1", &extra);
        const auto messages = desk.dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, message);
        EXPECT_EQ(messages[0].title, QStringLiteral("TIMEVAL"));
        EXPECT_EQ(messages[0].icon, MessageIcon::Information);
        desk.dialogs.clearCalls();
        EXPECT_EQ(desk.grid().rows(), 13);
        EXPECT_EQ(desk.grid().cellText(12, 7), QStringLiteral("100000.00"));
    }
    const QString all = QStringLiteral("200000");
    desk.calculate("100000", "12", "1", &all);
    EXPECT_TRUE(desk.dialogs.calls().empty());
    ASSERT_EQ(desk.grid().rows(), 2);
    EXPECT_EQ(test::gridRow(desk.grid(), 1).mid(0, 5), (QStringList{"1", "0.00", "101000.00", "100000.00", "1000.00"}));
    EXPECT_EQ(desk.label("lblMonthsSavedValue"), QStringLiteral("11"));
}

// The file keeps the extra payment as a fifth line; it opens back with the
// schedule it gave. Typing in the box marks the window as the other boxes do.
TEST(LoanExtraPayment, SavedAndOpenedWithTheLoan)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LoanDesk saved;
    const QString extra = QStringLiteral("200");
    saved.calculate("250000", "6.5", "30", &extra);
    EXPECT_TRUE(saved.window.isModified());
    const QString path = dir.filePath(QStringLiteral("loan.tvm"));
    saved.dialogs.answerSaveFile(path);
    saved.window.miSave();
    EXPECT_EQ(test::readBytes(path), QByteArray("[Loan]\r\n250000\r\n6.5\r\n30\r\n200\r\n"));

    LoanDesk opened;
    opened.window.miOpen(path);
    EXPECT_TRUE(opened.dialogs.calls().empty());
    EXPECT_EQ(test::find<QLineEdit>(&opened.window, "txtExtraPayment")->text(), extra);
    EXPECT_EQ(test::gridTable(opened.grid()), test::gridTable(saved.grid()));
    EXPECT_EQ(opened.label("lblMonthsSavedValue"), QStringLiteral("95"));
    EXPECT_FALSE(opened.window.isModified());
    test::replace(&opened.window, "txtExtraPayment", QStringLiteral("300"));
    EXPECT_TRUE(opened.window.isModified());
}

} // namespace
} // namespace tv
