// Files as other programs write them: LF line ends, a UTF-8 byte order mark,
// or both, read as the same analysis as the CR LF file the program writes.
#include <functional>
#include <string>
#include <string_view>

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "benefitcost/BenefitCostFile.h"
#include "cashflow/CashFlowFile.h"
#include "core/AnalysisFile.h"
#include "depreciation/DepreciationFile.h"
#include "evaluation/EvaluationFile.h"
#include "loan/LoanFile.h"
#include "replacement/ReplacementFile.h"

namespace tv::test {
namespace {

// What a reader made of a file: its status, and the record written again
// (the same record writes the same bytes).
struct Outcome {
    FileReadStatus status;
    std::string written;
    bool operator==(const Outcome&) const = default;
};

template <class Read, class Write> std::function<Outcome(std::string_view)> reader(Read read, Write write)
{
    return [read, write](std::string_view bytes) {
        const auto result = read(bytes);
        return Outcome{result.status, result.status == FileReadStatus::Read ? write(result.record) : std::string()};
    };
}

std::string corpusFile(const std::string& folder, const std::string& name)
{
    QFile file(QStringLiteral(TIMEVAL_FUZZ_CORPUS_DIR "/%1/%2")
                   .arg(QString::fromStdString(folder), QString::fromStdString(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << folder << '/' << name;
    return file.readAll().toStdString();
}

// The CR LF file with every line end replaced: line k ends as ends(k).
std::string withLineEnds(std::string_view crlf, const std::function<std::string_view(std::size_t)>& ends)
{
    std::string bytes;
    std::size_t k = 0;
    std::size_t start = 0;
    for (std::size_t end = crlf.find("\r\n"); end != std::string_view::npos; end = crlf.find("\r\n", start)) {
        bytes += crlf.substr(start, end - start);
        bytes += ends(k++);
        start = end + 2;
    }
    bytes += crlf.substr(start);
    return bytes;
}

TEST(LineEnds, EveryKindReadsLineFeedAndByteOrderMarkFilesAsItsCrLfFile)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Kind {
        const char* folder;
        std::function<Outcome(std::string_view)> read;
    };
    const Kind kinds[] = {
        {"cashflow_file", reader(readCashFlowFile, writeCashFlowFile)},
        {"depreciation_file", reader(readDepreciationFile, writeDepreciationFile)},
        {"replacement_file", reader(readReplacementFile, writeReplacementFile)},
        {"rateofreturn_file", reader(readEvaluationFile, writeEvaluationFile)},
        {"benefitcost_file", reader(readBenefitCostFile, writeBenefitCostFile)},
        {"loan_file", reader(readLoanFile, writeLoanFile)},
    };
    const char* names[] = {"example.tvm", "trailing-blank.tvm", "empty.tvm"};
    for (const Kind& kind : kinds) {
        for (const char* name : names) {
            if (!QFile::exists(QStringLiteral(TIMEVAL_FUZZ_CORPUS_DIR "/%1/%2")
                                   .arg(QLatin1String(kind.folder), QLatin1String(name))))
                continue;
            const std::string crlf = corpusFile(kind.folder, name);
            ASSERT_NE(crlf.find("\r\n"), std::string::npos) << kind.folder << '/' << name;
            const Outcome expected = kind.read(crlf);
            EXPECT_EQ(expected.status, FileReadStatus::Read) << kind.folder << '/' << name;
            if (std::string_view(name) != "trailing-blank.tvm") { // the writer's own files, CR LF byte for byte
                EXPECT_TRUE(expected.written == crlf) << kind.folder << '/' << name;
            }
            const std::string lf = withLineEnds(crlf, [](std::size_t) { return "\n"; });
            const std::string mixed = withLineEnds(crlf, [](std::size_t k) {
                constexpr std::string_view kEnds[] = {"\n", "\r\n", "\r"};
                return kEnds[k % 3];
            });
            const struct {
                const char* form;
                std::string bytes;
            } forms[] = {
                {"LF only", lf},  {"BOM and CR LF", bom + crlf},  {"BOM and LF", bom + lf},
                {"mixed", mixed}, {"BOM and mixed", bom + mixed},
            };
            for (const auto& form : forms)
                EXPECT_TRUE(kind.read(form.bytes) == expected) << kind.folder << '/' << name << ": " << form.form;
        }
    }
}

TEST(LineEnds, AByteOrderMarkAnywhereButAtTheStartIsNoTag)
{
    // Only the file's first bytes may be the mark; a second one is part of the
    // first line, which is then no tag.
    EXPECT_EQ(readLoanFile("\xEF\xBB\xBF\xEF\xBB\xBF[Loan]\r\n1000\r\n5\r\n10\r\n").status,
              FileReadStatus::NotThisKind);
    EXPECT_EQ(readLoanFile("\r\n\xEF\xBB\xBF[Loan]\r\n1000\r\n5\r\n10\r\n").status, FileReadStatus::NotThisKind);
    EXPECT_EQ(readLoanFile("\xEF\xBB\xBF[Loan]\n1000\n5\n10\n").status, FileReadStatus::Read);
}

} // namespace
} // namespace tv::test
