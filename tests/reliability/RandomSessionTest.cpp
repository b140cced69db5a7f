/*
 * Runs random sessions over the document windows and fails a test when a session reports a
 * violation. The first seven tests give runSession a single document kind, and the last gives it
 * all seven and sets the whole program flag. runSession makes one run, or in long mode several
 * longer ones on consecutive seeds, which it hands over through the TIMEVAL_SESSION_SEED
 * environment variable and then restores. runOneSession builds the options, runs the session and
 * prints what is needed to repeat it.
 */
#include <chrono>
#include <cstdio>

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "RandomSession.h"

namespace tv::test {
namespace {

// Steps per session when TIMEVAL_SESSION_STEPS is not set.
constexpr int kDefaultSteps = 2500;

// The long mode (TIMEVAL_SESSION_LONG=1): each session at five times its
// steps, on the base seed and the next ones.
constexpr int kLongStepsFactor = 5;
constexpr int kLongSeeds = 3;

bool longMode()
{
    // Only the exact text 1 turns the long mode on; an unset variable reads as empty and leaves it
    // off.
    return qEnvironmentVariable("TIMEVAL_SESSION_LONG") == QLatin1String("1");
}

void runOneSession(const char* name, const std::vector<DocKind>& kinds, bool wholeProgram, int defaultSteps)
{
    SessionOptions options;
    options.name = QString::fromLatin1(name);
    options.kinds = kinds;
    options.wholeProgram = wholeProgram;
    // The name must be set first, as the seed is derived from it.
    options.seed = sessionSeed(options.name);
    options.steps = sessionSteps(defaultSteps);

    const auto start = std::chrono::steady_clock::now();
    RandomSession session(options);
    const bool ok = session.run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Prints the base seed, not options.seed, because the base is what the variable takes.
    std::printf("[ session  ] %s: %d steps in %.1f s (TIMEVAL_SESSION_SEED=%llu); reached %s\n", name,
                session.stepsRun(), seconds, static_cast<unsigned long long>(baseSessionSeed()),
                session.reach().toUtf8().constData());
    // EXPECT rather than ASSERT, so a broken run does not keep the long mode from its remaining
    // seeds.
    EXPECT_TRUE(ok) << "Broken at step " << session.stepsRun() << ": "
                    << session.violations().join(QStringLiteral("; ")).toStdString()
                    << " (the seed and the steps are printed above)";
}

void runSession(const char* name, std::vector<DocKind> kinds, bool wholeProgram = false)
{
    if (!longMode()) {
        runOneSession(name, kinds, wholeProgram, kDefaultSteps);
        return;
    }
    // Each run takes its seed as the base seed, so the line a broken run
    // prints reproduces it as it stands.
    const QByteArray before = qgetenv("TIMEVAL_SESSION_SEED");
    // qgetenv gives an empty array for an unset and for an empty variable alike, so this flag
    // tells them apart when restoring.
    const bool wasSet = qEnvironmentVariableIsSet("TIMEVAL_SESSION_SEED");
    // Read once before the loop overwrites the variable; a base of 7 gives runs on 7, 8 and 9.
    const std::uint64_t base = baseSessionSeed();
    for (int k = 0; k < kLongSeeds; ++k) {
        qputenv("TIMEVAL_SESSION_SEED", QByteArray::number(static_cast<qulonglong>(base + k)));
        runOneSession(name, kinds, wholeProgram, kDefaultSteps * kLongStepsFactor);
    }
    // Without this the next test in the same process would start from the last seed used here.
    if (wasSet)
        qputenv("TIMEVAL_SESSION_SEED", before);
    else
        qunsetenv("TIMEVAL_SESSION_SEED");
}

TEST(RandomSession, CalculatorWindow)
{
    runSession("CalculatorWindow", {DocKind::Calculator});
}
TEST(RandomSession, CashFlowWindow)
{
    runSession("CashFlowWindow", {DocKind::CashFlow});
}
TEST(RandomSession, DepreciationWindow)
{
    runSession("DepreciationWindow", {DocKind::Depreciation});
}
TEST(RandomSession, ReplacementWindow)
{
    runSession("ReplacementWindow", {DocKind::Replacement});
}
TEST(RandomSession, EvaluationWindow)
{
    runSession("EvaluationWindow", {DocKind::Evaluation});
}
TEST(RandomSession, BenefitCostWindow)
{
    runSession("BenefitCostWindow", {DocKind::BenefitCost});
}
TEST(RandomSession, LoanWindow)
{
    runSession("LoanWindow", {DocKind::Loan});
}

TEST(RandomSession, WholeProgram)
{
    runSession("WholeProgram",
               {DocKind::CashFlow, DocKind::Replacement, DocKind::Depreciation, DocKind::Evaluation,
                DocKind::BenefitCost, DocKind::Loan, DocKind::Calculator},
               true);
}

} // namespace
} // namespace tv::test
