/*
 * Holds the table of window kinds and answers lookups in it by kind, by file format and by
 * tool-bar position. The table is a compile-time constant, and the checks under it stop the build
 * when a row breaks a rule that the lookups or the window numbering depend on. Each row also
 * carries a function that creates its window, so a caller can open a kind without naming the
 * window's class.
 */
#include "shell/DocumentKinds.h"

#include <stdexcept>
#include <string_view>

#include "benefitcost/frmEvalAlternatives.h"
#include "calculator/frmCIFCal.h"
#include "cashflow/frmCashFlow.h"
#include "depreciation/frmDepreciation.h"
#include "evaluation/frmEval.h"
#include "loan/frmLoanMortgage.h"
#include "platform/Units.h"
#include "replacement/frmReplacement.h"

namespace tv {

namespace {

// Turns a constructor call into a plain function, whose address a constant table row can hold. No
// parent is passed, so the caller must give the new window an owner.
template <typename Window> DocumentWindow* make(Dialogs& dialogs)
{
    return new Window(dialogs);
}

constexpr std::array<DocKindInfo, kDocKindCount> kKinds{{
    {DocKind::CashFlow, "Cash Flow Analysis ", true, KindMenu::Analysis, "&Cash Flow", "miCashFlow", Qt::Key_F2, 5,
     "Cash Flow", ToolBarPicture::CashFlow, frmCashFlow::kOuterSize, &make<frmCashFlow>, AnalysisKind::CashFlow,
     "cashflow.html"},
    {DocKind::Replacement, "Replacement Analysis ", true, KindMenu::Analysis, "&Replacement", "miReplacement",
     Qt::Key_F3, 6, "Replacement", ToolBarPicture::Replacement, OuterSize{736, 472, true}, &make<frmReplacement>,
     AnalysisKind::Replacement, "replacement.html"},
    {DocKind::Depreciation, "Depreciation Analysis ", true, KindMenu::Analysis, "&Depreciation", "miDepreciation",
     Qt::Key_F4, 7, "Depreciation", ToolBarPicture::Depreciation, frmDepreciation::kOuterSize, &make<frmDepreciation>,
     AnalysisKind::Depreciation, "depreciation.html"},
    {DocKind::Evaluation, "Evaluation of Alternatives ", true, KindMenu::Alternatives, "ROR / PW / AW", "miRorPwAw",
     Qt::Key_F5, 8, "Evaluation of Alternatives (Cash Flow)", ToolBarPicture::RateOfReturn, OuterSize{11700, 7700},
     &make<frmEval>, AnalysisKind::RateOfReturn, "evaluation.html"},
    {DocKind::BenefitCost, "Evaluation of Alternatives ", true, KindMenu::Alternatives, "Benefit / Cost",
     "miBenefitCost", Qt::Key_F6, 9, "Evaluation of Alternatives (B/C Ratio)", ToolBarPicture::BenefitCost,
     OuterSize{11700, 7200}, &make<frmEvalAlternatives>, AnalysisKind::BenefitCost, "benefitcost.html"},
    {DocKind::Loan, "Loan / Mortgage Analysis ", true, KindMenu::Analysis, "&Loan / Mortgage", "miLoanMortgage",
     Qt::Key_F7, 10, "Loan / Mortgage", ToolBarPicture::Loan, frmLoanMortgage::kOuterSize, &make<frmLoanMortgage>,
     AnalysisKind::Loan, "loan.html"},
    {DocKind::Calculator, "Interest Calculator", false, KindMenu::FactorTable, "Interest &Calculator", "miCalculator",
     Qt::Key_F8, 11, "Calculator", ToolBarPicture::Calculator, OuterSize{5805, 5775}, &make<frmCIFCal>, std::nullopt,
     "calculator.html"},
}};

// kindInfo() uses the kind's value as the row index, so two swapped rows would hand out each
// other's data. Depreciation, for example, has the value 2 and must stand in row 2.
constexpr bool rowsAreInKindOrder()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (indexOf(kKinds[i].kind) != i)
            return false;
    }
    return true;
}

// Opening a file never has to ask whether to replace the work in the one
// window of a kind: a kind with files has a new window for each.
constexpr bool everyKindWithFilesIsNumbered()
{
    for (const DocKindInfo& info : kKinds) {
        // fileKind is tested for presence only. The calculator has no file format, so it passes
        // with its single window.
        if (info.fileKind && !info.many)
            return false;
    }
    return true;
}

// The file format is compared only when row i has one: two empty optionals are equal, so without
// that guard two kinds without files would count as a clash.
constexpr bool keysAndPositionsAreTheirOwn()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        for (std::size_t j = i + 1; j < kKinds.size(); ++j) {
            if (kKinds[i].key == kKinds[j].key || kKinds[i].toolBarPosition == kKinds[j].toolBarPosition ||
                (kKinds[i].fileKind && kKinds[i].fileKind == kKinds[j].fileKind))
                return false;
        }
    }
    return true;
}

// F1 in a window opens its kind's own page of the manual.
constexpr bool everyKindHasItsOwnHelpPage()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (kKinds[i].helpPage == nullptr || kKinds[i].helpPage[0] == '\0')
            return false;
        for (std::size_t j = i + 1; j < kKinds.size(); ++j) {
            // string_view compares the characters, where comparing the pointers would only compare
            // addresses.
            if (std::string_view(kKinds[i].helpPage) == std::string_view(kKinds[j].helpPage))
                return false;
        }
    }
    return true;
}

static_assert(rowsAreInKindOrder());
static_assert(everyKindHasItsOwnHelpPage());
static_assert(everyKindWithFilesIsNumbered());
static_assert(keysAndPositionsAreTheirOwn());

} // namespace

QSize DocKindInfo::outerSizeInPixels() const
{
    return outerSize.toPixels();
}

const std::array<DocKindInfo, kDocKindCount>& documentKinds()
{
    return kKinds;
}

// The row order checked above makes the index valid; at() throws std::out_of_range for a value
// outside the enum.
const DocKindInfo& kindInfo(DocKind kind)
{
    return kKinds.at(indexOf(kind));
}

// An empty optional never equals a format, so kinds without files are passed over. The uniqueness
// check leaves at most one match, and a format that no row has throws.
DocKind kindForFile(AnalysisKind fileKind)
{
    for (const DocKindInfo& info : kKinds) {
        if (info.fileKind == fileKind)
            return info.kind;
    }
    throw std::logic_error("no window kind opens this analysis file");
}

// Position 6 gives Replacement; 4 or 12 gives an empty result, since the rows run from 5 to 11.
std::optional<DocKind> kindAtToolBarPosition(int position)
{
    for (const DocKindInfo& info : kKinds) {
        if (info.toolBarPosition == position)
            return info.kind;
    }
    return std::nullopt;
}

} // namespace tv
