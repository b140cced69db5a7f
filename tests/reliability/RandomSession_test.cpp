/*
 * Runs one random session per test and fails the test when the session ends with a violation. The
 * tests differ only in the document kinds they pass and in the whole program flag; runSession
 * turns these into options, times the run, prints a line with the steps, the base seed and what
 * was reached, and then checks the result.
 */
#include <chrono>
#include <cstdio>

#include <gtest/gtest.h>

#include "RandomSession.h"

namespace tv::test {
namespace {

// Steps per session when TIMEVAL_SESSION_STEPS is not set.
constexpr int kDefaultSteps = 2500;

void runSession(const char* name, std::vector<DocKind> kinds, bool wholeProgram = false)
{
    SessionOptions options;
    options.name = QString::fromLatin1(name);
    options.kinds = std::move(kinds);
    options.wholeProgram = wholeProgram;
    // Reads options.name, so the name has to be assigned before this line.
    options.seed = sessionSeed(options.name);
    options.steps = sessionSteps(kDefaultSteps);

    // The clock starts before the session is constructed, so the printed time includes its setup.
    const auto start = std::chrono::steady_clock::now();
    RandomSession session(options);
    const bool ok = session.run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Printed for passing sessions too, before the check, so the failure message can refer to it.
    std::printf("[ session  ] %s: %d steps in %.1f s (TIMEVAL_SESSION_SEED=%llu); reached %s\n", name,
                session.stepsRun(), seconds, static_cast<unsigned long long>(baseSessionSeed()),
                session.reach().toUtf8().constData());
    // After a failure stepsRun tells how far the session came, and the violations are joined into
    // one message.
    EXPECT_TRUE(ok) << "Broken at step " << session.stepsRun() << ": "
                    << session.violations().join(QStringLiteral("; ")).toStdString()
                    << " (the seed and the steps are printed above)";
}

TEST(RandomSession, CalculatorWindow) { runSession("CalculatorWindow", {DocKind::Calculator}); }
TEST(RandomSession, CashFlowWindow) { runSession("CashFlowWindow", {DocKind::CashFlow}); }
TEST(RandomSession, DepreciationWindow) { runSession("DepreciationWindow", {DocKind::Depreciation}); }
TEST(RandomSession, ReplacementWindow) { runSession("ReplacementWindow", {DocKind::Replacement}); }
TEST(RandomSession, EvaluationWindow) { runSession("EvaluationWindow", {DocKind::Evaluation}); }
TEST(RandomSession, BenefitCostWindow) { runSession("BenefitCostWindow", {DocKind::BenefitCost}); }
TEST(RandomSession, LoanWindow) { runSession("LoanWindow", {DocKind::Loan}); }

TEST(RandomSession, WholeProgram)
{
    runSession("WholeProgram",
               {DocKind::CashFlow, DocKind::Replacement, DocKind::Depreciation, DocKind::Evaluation,
                DocKind::BenefitCost, DocKind::Loan, DocKind::Calculator},
               true);
}

} // namespace
} // namespace tv::test
