#include "shell/DocumentKinds.h"

#include <stdexcept>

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

template <typename Window>
DocumentWindow* make(Dialogs& dialogs)
{
    return new Window(dialogs);
}

const std::array<DocKindInfo, kDocKindCount> kKinds{{
    {DocKind::CashFlow, "Cash Flow Analysis ", true, kCashFlowOuterSize,
     &make<frmCashFlow>, AnalysisKind::CashFlow},
    {DocKind::Replacement, "Replacement Analysis ", true, kReplacementOuterSize,
     &make<frmReplacement>, AnalysisKind::Replacement},
    {DocKind::Depreciation, "Depreciation Analysis ", true, kDepreciationOuterSize,
     &make<frmDepreciation>, AnalysisKind::Depreciation},
    {DocKind::Evaluation, "Evaluation of Alternatives", false, kEvaluationOuterSize,
     &make<frmEval>, std::nullopt},
    {DocKind::BenefitCost, "Evaluation of Alternatives ", true, kBenefitCostOuterSize,
     &make<frmEvalAlternatives>, std::nullopt},
    {DocKind::Loan, "Loan / Mortgage Analysis ", true, kLoanOuterSize,
     &make<frmLoanMortgage>, std::nullopt},
    {DocKind::Calculator, "Interest Calculator", false, kCalculatorOuterSize,
     &make<frmCIFCal>, std::nullopt},
}};

} // namespace

QSize DocKindInfo::outerSizeInPixels() const
{
    return outerSize.toPixels();
}

const std::array<DocKindInfo, kDocKindCount>& documentKinds()
{
    return kKinds;
}

const DocKindInfo& kindInfo(DocKind kind)
{
    return kKinds.at(indexOf(kind));
}

DocKind kindForFile(AnalysisKind fileKind)
{
    for (const DocKindInfo& info : kKinds) {
        if (info.fileKind == fileKind)
            return info.kind;
    }
    throw std::logic_error("no window kind opens this analysis file");
}

} // namespace tv
