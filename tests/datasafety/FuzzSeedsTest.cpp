// The seed inputs of the file fuzz targets are files the program's own writers
// produce, and a few hostile ones made from them (a line longer than a text
// box holds, tens of thousands of blank lines). This test keeps them so: it
// fails when a committed seed differs from what it builds today, and with
// TIMEVAL_WRITE_FUZZ_SEEDS=1 set it writes them (then commit fuzz/corpus).
#include <cstdlib>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "benefitcost/BenefitCostFile.h"
#include "cashflow/CashFlowFile.h"
#include "cashflow/CashFlowSeries.h"
#include "core/AnalysisFile.h"
#include "core/Money.h"
#include "core/NumericText.h"
#include "depreciation/DepreciationFile.h"
#include "evaluation/EvaluationFile.h"
#include "loan/LoanFile.h"
#include "replacement/ReplacementFile.h"
#include "replacement/ReplacementProject.h"
#include "support/FileHelpers.h"

namespace tv::test {
namespace {

// The test joins folder and name to one path and compares bytes with the whole file. A folder and
// name pair must be used once: with two different seeds on one path, a writing run passes, since
// each is read back right after it is written, but the next plain run fails on the first of them.
struct Seed {
    std::string folder; // under fuzz/corpus
    std::string name;
    std::string bytes;
};

// A text that does not parse is reported as a test failure, and a default Money takes its place so
// that the list can still be built.
Money money(const char* text)
{
    const auto value = parseMoney(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Money());
}

// The amounts pass through Money, so the file shows them as the writer formats them, while the
// interest goes to the record as text: "7.50" or an empty rate is handed on as it stands. An
// amount the series refuses fails the test.
std::string cashFlow(const char* interest, const std::vector<const char*>& amounts)
{
    CashFlowSeries series;
    for (const char* amount : amounts)
        EXPECT_TRUE(series.appendAmount(money(amount)));
    return writeCashFlowFile(cashFlowRecord(interest, series));
}

// The texts go to the writer unparsed, so an empty box or an overlong number can be put in a file
// here without a hand-made string.
std::string depreciation(DepreciationMethod method, const char* factor, const char* cost, const char* salvage,
                         const char* life)
{
    return writeDepreciationFile(DepreciationInputs{method, factor, cost, salvage, life});
}

// Each pair is one row, market value first, in whole units of money. The rows are appended in the
// order given, and a refused row fails the test.
ReplacementProject byMarketValue(double percent, const std::vector<std::pair<int, int>>& mvAe)
{
    ReplacementProject project;
    project.setCostOfCapital(percent);
    for (const auto& [mv, ae] : mvAe)
        EXPECT_TRUE(project.appendMarketValueRow(Money::fromWhole(mv), Money::fromWhole(ae)));
    return project;
}

// The challenger comes first and the defender second. Both have the same type, so swapping them
// compiles and changes the seeds in which the two differ.
std::string replacement(const ReplacementProject& challenger, const ReplacementProject& defender)
{
    return writeReplacementFile({challenger, defender, {}, {}});
}

// The list depends on nothing but constants and the writers, with no clock or random input,
// because a plain run must build the same bytes as the run that wrote the corpus. The examples are
// kept in variables since later seeds are made from them.
std::vector<Seed> seeds()
{
    std::vector<Seed> all;
    all.push_back({"cashflow_file", "example.tvm", cashFlow("10", {"-1000", "300", "400", "500"})});
    all.push_back({"cashflow_file", "empty.tvm", cashFlow("10", {})});
    all.push_back({"cashflow_file", "typed.tvm", cashFlow("7.50", {"12.5", "-250", "1000", "0.0001", "-0.0001"})});
    all.push_back({"cashflow_file", "no-rate.tvm", cashFlow("", {"1", "2"})});
    // With four decimals kept in a 64-bit count, these are the largest and the smallest amount:
    // 9223372036854775807 ten-thousandths and one more than that below zero. At -100 % the factor
    // 1 + i is 0, so discounting would divide by zero.
    all.push_back({"cashflow_file", "extremes.tvm",
                   cashFlow("-100", {"922337203685477.5807", "-922337203685477.5808", "0.5", "1.5"})});
    std::vector<const char*> full;
    // Repeats -25000, 1234.5678, 0 up to the capacity, so k = 0, 1, 2, 3 gives -25000, 1234.5678,
    // 0, -25000. The series must accept exactly this many amounts, or cashFlow() reports a
    // failure.
    for (int k = 0; k < kCashFlowCapacity; ++k)
        full.push_back(k % 3 == 0 ? "-25000" : k % 3 == 1 ? "1234.5678" : "0");
    all.push_back({"cashflow_file", "full.tvm", cashFlow("12", full)});

    const std::string depreciationExample = depreciation(DepreciationMethod::SL, "", "1000", "100", "3");
    all.push_back({"depreciation_file", "sl.tvm", depreciationExample});
    all.push_back({"depreciation_file", "new.tvm", depreciation(DepreciationMethod::SL, "", "", "", "")});
    // 255 periods is the longest life Sum of Years Digits allows.
    all.push_back({"depreciation_file", "soyd.tvm", depreciation(DepreciationMethod::SOYD, "", "9000", "0", "255")});
    all.push_back({"depreciation_file", "db.tvm", depreciation(DepreciationMethod::DB, "1.5", "25000", "2500", "8")});
    all.push_back({"depreciation_file", "ddb.tvm", depreciation(DepreciationMethod::DDB, "", "10000", "", "5")});
    all.push_back({"depreciation_file", "macrs.tvm", depreciation(DepreciationMethod::MACRS, "", "50000", "", "7")});

    const ReplacementProject none;
    // The worked example's first three years at 10 %, an empty Defender.
    const ReplacementProject example = byMarketValue(10, {{10000, 0}, {8000, 1000}, {6500, 1500}});
    const std::string replacementExample = replacement(example, none);
    all.push_back({"replacement_file", "example.tvm", replacementExample});
    all.push_back({"replacement_file", "empty.tvm", replacement(none, none)});
    ReplacementProject challenger =
        byMarketValue(10, {{10000, 0}, {8000, 1000}, {6500, 1500}, {5000, 2000}, {4000, 3500}, {3000, 5000}});
    ReplacementProject defender = byMarketValue(12.5, {{5000, 0}, {5500, 800}}); // the value rises: a negative loss
    // This row is given by its total marginal cost and follows two given by market value, so one
    // project holds both kinds.
    EXPECT_TRUE(defender.appendTotalMarginalCostRow(Money::fromWhole(2600)));
    defender.afterTax = true;
    defender.taxRate = 0.4;
    all.push_back({"replacement_file", "both.tvm", replacement(challenger, defender)});
    ReplacementProject long33;
    long33.setCostOfCapital(7);
    // The amounts run 1000, 1037, 1074 and so on. No two rows are alike, so a row lost or moved by
    // the writer shows up as changed bytes.
    for (int k = 0; k < ReplacementRowCapacity; ++k)
        EXPECT_TRUE(long33.appendTotalMarginalCostRow(Money::fromWhole(1000 + 37 * k)));
    all.push_back({"replacement_file", "full.tvm", replacement(long33, none)});

    const std::string evaluationExample =
        writeEvaluationFile({"10", {{"A", {"-1000", "500", "700"}}, {"B", {"-2000", "1200", "1200"}}}});
    all.push_back({"rateofreturn_file", "example.tvm", evaluationExample});
    all.push_back({"rateofreturn_file", "empty.tvm", writeEvaluationFile({})});
    // As typed: blanks, exponents, more digits than a grid shows; several rates.
    all.push_back({"rateofreturn_file", "typed.tvm",
                   writeEvaluationFile({"7.5",
                                        {{"Pump A", {" -1500 ", "1e3", "0.1234567890123456789", "700"}},
                                         {"Several", {"-1000", "3600", "-4310", "1716"}}}})});
    // 32767 is the largest signed 16-bit number. The first entry is then made negative, so the
    // flows start with an outlay followed by 32766 receipts of 12.5.
    EnteredAlternative longest{"Long", std::vector<std::string>(32767, "12.5")};
    longest.entries[0] = "-100000";
    all.push_back({"rateofreturn_file", "full.tvm", writeEvaluationFile({"10", {longest}})});
    const std::string benefitCostExample = writeBenefitCostFile({{"Bridge A", money("100"), money("150")},
                                                                 {"Bridge B", money("150"), money("210")},
                                                                 {"Ferry", money("80"), money("60")}});
    all.push_back({"benefitcost_file", "example.tvm", benefitCostExample});
    all.push_back({"benefitcost_file", "empty.tvm", writeBenefitCostFile({})});
    // One name is two blanks and the other reads like an amount, beside the extreme amounts and
    // the smallest steps above and below zero.
    all.push_back({"benefitcost_file", "extremes.tvm",
                   writeBenefitCostFile({{"  ", money("922337203685477.5807"), money("-922337203685477.5808")},
                                         {"0.0001", money("0.0001"), money("-0.0001")}})});
    const std::string loanExample = writeLoanFile({"100000", "6", "30", ""});
    all.push_back({"loan_file", "example.tvm", loanExample});
    all.push_back({"loan_file", "new.tvm", writeLoanFile({})});
    // The loan record holds texts, so blanks around a number and an "x" that is no number can be
    // written too.
    all.push_back({"loan_file", "typed.tvm", writeLoanFile({" 12.5 ", "x", "2730.5", ""})});
    all.push_back({"loan_file", "extra-payment.tvm", writeLoanFile({"100000", "6", "30", "200"})});

    // Hostile files: one line longer than a box holds (the value it holds would
    // change if it were cut), and many blank lines.
    const std::string tooLong = "1." + std::string(kLongestAnalysisLine, '0') + "e3";
    // Spelled out by hand, because cashFlow() turns amounts into Money and would not keep the long
    // text.
    all.push_back({"cashflow_file", "long-amount.tvm", "[Cash Flow]\r\n10\r\n-1000 \r\n " + tooLong + " \r\n"});
    all.push_back({"cashflow_file", "long-rate.tvm", "[Cash Flow]\r\n" + tooLong + "\r\n-1000 \r\n 500 \r\n"});
    // A lone carriage return ends a line as well, so this adds 60000 blank lines at one byte each.
    all.push_back({"cashflow_file", "blank-lines.tvm", "[Cash Flow]\r\n10\r\n -1000 \r\n" + std::string(60000, '\r')});
    all.push_back(
        {"depreciation_file", "long-cost.tvm", depreciation(DepreciationMethod::SL, "", tooLong.c_str(), "100", "3")});
    all.push_back({"depreciation_file", "blank-lines.tvm", "[Depreciation]" + std::string(60000, '\r')});
    std::string longReplacement = replacementExample;
    // The 6 is the length of " 8000 ", blanks included. The example must keep a row that is
    // written this way: if the text is not found, replace() throws std::out_of_range.
    longReplacement.replace(longReplacement.find(" 8000 "), 6, " " + tooLong + " ");
    all.push_back({"replacement_file", "long-amount.tvm", longReplacement});
    all.push_back({"replacement_file", "trailing-blank.tvm", replacementExample + "\r\n"});
    all.push_back({"replacement_file", "blank-lines.tvm", replacementExample + std::string(60000, '\r')});
    all.push_back({"rateofreturn_file", "long-flow.tvm",
                   "[Rate of Return]\r\n10\r\n[Alternative]\r\nA\r\n-1\r\n" + tooLong + "\r\n"});
    all.push_back({"rateofreturn_file", "trailing-blank.tvm", evaluationExample + "\r\n"});
    all.push_back({"rateofreturn_file", "blank-lines.tvm", evaluationExample + std::string(60000, '\r')});
    std::string longBenefitCost = benefitCostExample;
    // Takes the first " 150 " alone, though the example has that amount twice. As above, the text
    // must be found, and 5 is its length.
    longBenefitCost.replace(longBenefitCost.find(" 150 "), 5, " " + tooLong + " ");
    all.push_back({"benefitcost_file", "long-amount.tvm", longBenefitCost});
    all.push_back({"benefitcost_file", "trailing-blank.tvm", benefitCostExample + "\r\n"});
    all.push_back({"benefitcost_file", "blank-lines.tvm", benefitCostExample + std::string(60000, '\r')});
    all.push_back({"loan_file", "long-amount.tvm", writeLoanFile({tooLong, "6", "30", ""})});
    all.push_back({"loan_file", "blank-lines.tvm", "[Loan]" + std::string(60000, '\r')});

    // The line reader sees each kind too.
    all.push_back({"analysis_file", "cashflow.tvm", cashFlow("10", {"-1000", "300"})});
    all.push_back({"analysis_file", "depreciation.tvm", depreciationExample});
    all.push_back({"analysis_file", "replacement.tvm", replacementExample});
    all.push_back({"analysis_file", "rateofreturn.tvm", evaluationExample});
    all.push_back({"analysis_file", "benefitcost.tvm", benefitCostExample});
    all.push_back({"analysis_file", "loan.tvm", loanExample});
    all.push_back({"analysis_file", "long-line.tvm", "[Cash Flow]\r\n10\r\n " + tooLong + " \r\n"});
    all.push_back({"analysis_file", "blank-lines.tvm", "[Cash Flow]" + std::string(60000, '\r')});
    return all;
}

// The length is passed along, so a zero byte in a seed would not end the copy early.
QByteArray bytesOf(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

TEST(FuzzSeeds, AreFilesTheWritersProduce)
{
    const QDir corpus(QStringLiteral(TIMEVAL_FUZZ_CORPUS_DIR));
    // getenv gives null when the variable is unset, hence the test of the pointer before the
    // string is made. Any value but "1" leaves the corpus as it is.
    const char* write = std::getenv("TIMEVAL_WRITE_FUZZ_SEEDS");
    const bool writing = write && std::string(write) == "1";
    for (const Seed& seed : seeds()) {
        const QString folder = corpus.filePath(QString::fromStdString(seed.folder));
        const QString path = QDir(folder).filePath(QString::fromStdString(seed.name));
        SCOPED_TRACE(path.toStdString());
        if (writing) {
            // mkpath also succeeds when the folder is already there, so the corpus can be
            // rewritten in place.
            ASSERT_TRUE(QDir().mkpath(folder));
            // A failed write ends the test here, before the comparison below could judge an older
            // file.
            ASSERT_NO_FATAL_FAILURE(writeBytes(path, bytesOf(seed.bytes)));
        }
        QFile in(path);
        // Writing runs come through here too, so what was written is read back and compared. A
        // missing seed ends the test, while a stale one is reported and the loop goes on to the
        // next.
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing seed; run with TIMEVAL_WRITE_FUZZ_SEEDS=1";
        EXPECT_EQ(in.readAll(), bytesOf(seed.bytes)) << "stale seed; run with TIMEVAL_WRITE_FUZZ_SEEDS=1";
    }
}

} // namespace
} // namespace tv::test
