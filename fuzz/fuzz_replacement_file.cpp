// The replacement file reader on arbitrary bytes. A file it loads, written
// again and read again, gives the same projects (rates to the 15 digits a
// file keeps, cost of capital charges included) and the same bytes; a file it
// refuses gives no rows. What the window computes from a loaded project is computed.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/AnalysisFile.h"
#include "core/ArithmeticError.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "replacement/ReplacementFile.h"
#include "replacement/ReplacementProject.h"

namespace {

void checkLoaded(const tv::ReplacementProject& project)
{
    FUZZ_CHECK(project.count >= 0 && project.count <= tv::ReplacementRowCapacity);
    for (int k = 0; k < project.count; ++k) {
        const tv::ReplacementRow& row = project.row(k);
        FUZZ_CHECK(row.eoy == tv::Money::fromWhole(k));
        // The charge of a row entered from its market value is what the
        // stored TMC holds beyond the loss and the expenses; none elsewhere.
        FUZZ_CHECK(row.costOfCapitalCharge.isZero() ||
                   row.totalMarginalCost - row.lossInMarketValue - row.annualExpenses == row.costOfCapitalCharge);
        if (k == 0 || project.row(k - 1).marketValue.isZero())
            FUZZ_CHECK(row.costOfCapitalCharge.isZero());
    }
    // The window shows the rates as percentages.
    FUZZ_CHECK(tv::isNumericText(tv::formatDouble(project.costOfCapital * 100.0)));
    FUZZ_CHECK(tv::isNumericText(tv::formatDouble(project.taxRate * 100.0)));
}

bool sameToFileDigits(const tv::ReplacementProject& a, const tv::ReplacementProject& b)
{
    if (a.count != b.count || a.afterTax != b.afterTax)
        return false;
    if (tv::formatDouble(a.costOfCapital) != tv::formatDouble(b.costOfCapital) ||
        tv::formatDouble(a.taxRate) != tv::formatDouble(b.taxRate))
        return false;
    for (int k = 0; k < a.count; ++k)
        if (!(a.row(k) == b.row(k)))
            return false;
    return true;
}

// What showProject and the decision compute; a refusal is a message.
tv::Money minimumEuac(const tv::ReplacementProject& project, bool& refused)
{
    try {
        const tv::EconomicServiceLife esl = project.economicServiceLife();
        FUZZ_CHECK(esl.year >= 0 && esl.year < tv::ReplacementRowCapacity);
        return esl.minimumEuac;
    } catch (const tv::ArithmeticError&) {
        refused = true;
        return tv::Money();
    }
}

// The user goes on after opening: a row added to a loaded project is computed
// from the file's rate and rows, or refused with the project unchanged.
void addRows(tv::ReplacementProject project)
{
    for (int step = 0; step < 2 && !project.isFull(); ++step) {
        const tv::ReplacementProject before = project;
        try {
            const bool added = step == 0
                                   ? project.appendMarketValueRow(tv::Money::fromWhole(1000), tv::Money::fromWhole(100))
                                   : project.appendTotalMarginalCostRow(tv::Money::fromWhole(250));
            FUZZ_CHECK(added == (project.count == before.count + 1));
        } catch (const tv::ArithmeticError&) {
            FUZZ_CHECK(project.sameAs(before));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = tv::splitAnalysisLines(bytes);
    const tv::ReplacementFileRead read = tv::readReplacementFile(bytes);

    const bool tagged = !lines.empty() && lines.front() == tv::analysisTag(tv::AnalysisKind::Replacement);
    bool tooLong = false;
    for (const std::string& line : lines)
        tooLong = tooLong || line.size() > tv::kLongestAnalysisLine;
    FUZZ_CHECK((read.status == tv::FileReadStatus::NotThisKind) == !tagged);
    FUZZ_CHECK((read.status == tv::FileReadStatus::LineTooLong) == (tagged && tooLong));
    if (read.status != tv::FileReadStatus::Read) {
        // Nothing of a refused file is applied.
        FUZZ_CHECK(read.record.challenger.count == 0 && read.record.defender.count == 0);
        FUZZ_CHECK(!read.record.afterTaxShown().has_value());
        FUZZ_CHECK(read.status == tv::FileReadStatus::NotThisKind || !read.reason.empty());
        return 0;
    }
    const tv::ReplacementRecord& record = read.record;
    checkLoaded(record.challenger);
    checkLoaded(record.defender);

    // Saved and opened again.
    const std::string written = tv::writeReplacementFile(record);
    const tv::ReplacementFileRead again = tv::readReplacementFile(written);
    FUZZ_CHECK(again.status == tv::FileReadStatus::Read);
    FUZZ_CHECK(sameToFileDigits(again.record.challenger, record.challenger));
    FUZZ_CHECK(sameToFileDigits(again.record.defender, record.defender));
    FUZZ_CHECK(tv::writeReplacementFile(again.record) == written);

    bool refused = false;
    const tv::Money c = minimumEuac(record.challenger, refused);
    const tv::Money d = minimumEuac(record.defender, refused);
    if (!refused)
        (void)tv::replacementDecision(c, d);
    addRows(record.challenger);
    addRows(record.defender);
    return 0;
}
