// Save through the real windows of the new kinds at their largest: the record
// taken from the window, written and saved safely. The files are small; what
// counts is that a large analysis on screen costs the save nothing more.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "benefitcost/BenefitCostFile.h"
#include "benefitcost/frmEvalAlternatives.h"
#include "core/Money.h"
#include "loan/Amortization.h"
#include "loan/frmLoanMortgage.h"
#include "platform/DocumentWindow.h"
#include "platform/FlexGrid.h"

namespace {

using namespace tv;

void setBox(QWidget& window, const char* name, const QString& text)
{
    window.findChild<QLineEdit*>(QLatin1String(name))->setText(text);
}

void click(QWidget& window, const char* name)
{
    window.findChild<QPushButton*>(QLatin1String(name))->click();
}

// Saves the window over and over to one file; each save is a new safe save.
void runSave(benchmark::State& state, DocumentWindow& window, bench::QueuedDialogs& dialogs, qint64 expectedBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.tvm"));
    dialogs.answerSaveFiles(path);
    for (auto _ : state) {
        window.setModified(true);
        window.miSave();
    }
    if (dialogs.messages() != 0 || window.isModified() || QFile(path).size() != expectedBytes)
        state.SkipWithError(("the window was not saved: " + dialogs.lastMessage().toStdString()).c_str());
    state.counters["file_bytes"] = static_cast<double>(QFile(path).size());
}

// The longest loan the window calculates in whole years: 2730 years, 32760
// months (kMaxLoanMonths is 32767), its schedule on screen.
void BM_SaveLoan32760(benchmark::State& state)
{
    static_assert(2730 * 12 <= kMaxLoanMonths);
    bench::QueuedDialogs dialogs;
    frmLoanMortgage loan(dialogs);
    loan.show();
    setBox(loan, "txtLoan", QStringLiteral("250000"));
    setBox(loan, "txtInterest", QStringLiteral("6"));
    setBox(loan, "txtYears", QStringLiteral("2730"));
    click(loan, "butCalculate");
    QApplication::processEvents();
    if (loan.findChild<FlexGrid*>(QStringLiteral("theGrid"))->rows() != 32761) {
        state.SkipWithError("the loan was not calculated");
        return;
    }
    runSave(state, loan, dialogs, static_cast<qint64>(std::string("[Loan]\r\n250000\r\n6\r\n2730\r\n").size()));
}
BENCHMARK(BM_SaveLoan32760)->Unit(benchmark::kMillisecond);

// As many alternatives as the window takes, each with a 40-character name,
// evaluated on screen.
void BM_SaveBenefitCost32767(benchmark::State& state)
{
    bench::QueuedDialogs dialogs;
    frmEvalAlternatives window(dialogs);
    window.show();
    // Entered through a file: adding them one by one would measure the list.
    BenefitCostRecord alternatives;
    for (int k = 0; k < frmEvalAlternatives::kMaxAlternatives; ++k)
        alternatives.push_back({QStringLiteral("Alternative %1").arg(k, 28, 10, QLatin1Char('0')).toStdString(),
                                Money::fromCount(900000005LL + 410000LL * k),
                                Money::fromCount(1000002500LL + 370000LL * k)});
    QTemporaryDir source;
    const QString sourcePath = source.filePath(QStringLiteral("entered.tvm"));
    const std::string entered = writeBenefitCostFile(alternatives);
    QFile file(sourcePath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(entered.data(), static_cast<qint64>(entered.size())) != static_cast<qint64>(entered.size())) {
        state.SkipWithError("the alternatives could not be written");
        return;
    }
    file.close();
    window.miOpen(sourcePath);
    click(window, "butResults");
    QApplication::processEvents();
    if (window.alternatives().size() != static_cast<std::size_t>(frmEvalAlternatives::kMaxAlternatives) ||
        window.evaluatedCount() != frmEvalAlternatives::kMaxAlternatives) {
        state.SkipWithError("the alternatives were not entered");
        return;
    }
    qint64 bytes = 16; // "[Benefit Cost]" and its line end
    for (const BCAlternative& a : window.alternatives())
        bytes +=
            static_cast<qint64>(a.name.size() + 2 + a.benefits.toString().size() + 4 + a.costs.toString().size() + 4);
    runSave(state, window, dialogs, bytes);
}
BENCHMARK(BM_SaveBenefitCost32767)->Unit(benchmark::kMillisecond);

} // namespace
