// Save through the real windows of the new kinds at their largest: the record
// taken from the window, the file's bytes written and saved safely. What
// counts is that a large analysis on screen costs the save little.
#include <string>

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
#include "core/AnalysisFile.h"
#include "core/Money.h"
#include "evaluation/EvaluationFile.h"
#include "evaluation/frmEval.h"
#include "loan/Amortization.h"
#include "loan/frmLoanMortgage.h"
#include "platform/DocumentWindow.h"
#include "platform/FlexGrid.h"

namespace {

using namespace tv;

// The most a file of the kind holds within its size limit: 22 alternatives
// of 32767 flows, each flow as long as a flow's text gets when it is typed
// from the values ("-1.23456789012346E+15", 21 characters) or nearly.
constexpr int kAlternatives = 22;
constexpr int kFlows = 32767;

std::string largestEvaluationBytes()
{
    EvaluationRecord record;
    record.marr = "10";
    for (int a = 0; a < kAlternatives; ++a) {
        EnteredAlternative alternative;
        alternative.name = "Alternative " + std::to_string(a + 1);
        alternative.entries.reserve(kFlows);
        alternative.entries.emplace_back("-1.23456789012346E+15");
        for (int t = 1; t < kFlows; ++t)
            alternative.entries.push_back(t % 2 == 0 ? "9.87654321098765E+13" : "9.87654321098764E+13");
        record.alternatives.push_back(std::move(alternative));
    }
    return writeEvaluationFile(record);
}

void BM_SaveLargestEvaluation(benchmark::State& state)
{
    bench::quietOffscreenNotices();
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("largest.tvm"));
    const QString saved = dir.filePath(QStringLiteral("saved.tvm"));
    const std::string bytes = largestEvaluationBytes();
    QFile file(opened);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        state.SkipWithError("the file could not be written");
        return;
    }
    file.close();
    if (static_cast<long long>(bytes.size()) > analysisFormat(AnalysisKind::RateOfReturn).maxBytes) {
        state.SkipWithError("the file is larger than the kind takes");
        return;
    }

    bench::QueuedDialogs dialogs;
    frmEval window(dialogs);
    window.miOpen(opened);
    if (window.alternatives().size() != kAlternatives || dialogs.messages() != 0) {
        state.SkipWithError(("the evaluation was not opened: " + dialogs.lastMessage().toStdString()).c_str());
        return;
    }
    for (auto _ : state) {
        dialogs.answerSaveFile(saved);
        window.miSave();
    }
    QFile written(saved);
    if (dialogs.messages() != 0 || !written.open(QIODevice::ReadOnly) ||
        written.readAll() != QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
        state.SkipWithError("the saved file is not the opened one");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveLargestEvaluation)->Unit(benchmark::kMillisecond);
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
