// Save of the largest rate-of-return evaluation through its window: the
// record taken from the window, the file's bytes written and saved safely.
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/AnalysisFile.h"
#include "evaluation/EvaluationFile.h"
#include "evaluation/frmEval.h"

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

} // namespace
