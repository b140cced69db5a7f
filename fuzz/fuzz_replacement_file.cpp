// The replacement file reader on arbitrary bytes. A file it loads, written
// again and read again, gives the same projects (rates to the 15 digits a
// file keeps) and the same lines; a file it refuses leaves both projects
// without rows. What the window computes from a loaded project is computed.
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
        FUZZ_CHECK(row.costOfCapitalCharge == tv::Money());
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
    const tv::ReplacementProject fresh;
    const tv::ReplacementReadResult read = tv::readReplacementFile(lines, fresh, fresh);

    const bool tagged = !lines.empty() && lines.front() == tv::analysisTag(tv::AnalysisKind::Replacement);
    if (!tagged) {
        FUZZ_CHECK(read.status == tv::ReplacementReadStatus::NotReplacementFile);
        return 0;
    }
    if (read.status == tv::ReplacementReadStatus::Malformed) {
        // Nothing of a refused file is applied.
        FUZZ_CHECK(read.challenger.count == 0 && read.defender.count == 0);
        FUZZ_CHECK(!read.afterTaxShown.has_value());
        FUZZ_CHECK(!read.problem.empty());
        return 0;
    }
    FUZZ_CHECK(read.status == tv::ReplacementReadStatus::Loaded);
    checkLoaded(read.challenger);
    checkLoaded(read.defender);

    // Saved and opened again.
    const std::vector<std::string> written = tv::writeReplacementFile(read.challenger, read.defender);
    const tv::ReplacementReadResult again = tv::readReplacementFile(written, fresh, fresh);
    FUZZ_CHECK(again.status == tv::ReplacementReadStatus::Loaded);
    FUZZ_CHECK(sameToFileDigits(again.challenger, read.challenger));
    FUZZ_CHECK(sameToFileDigits(again.defender, read.defender));
    FUZZ_CHECK(tv::writeReplacementFile(again.challenger, again.defender) == written);
    FUZZ_CHECK(tv::splitAnalysisLines(tv::joinAnalysisLines(written)) == written);

    bool refused = false;
    const tv::Money c = minimumEuac(read.challenger, refused);
    const tv::Money d = minimumEuac(read.defender, refused);
    if (!refused)
        (void)tv::replacementDecision(c, d);
    addRows(read.challenger);
    addRows(read.defender);
    return 0;
}
