#pragma once

#include <vector>

#include <QString>

#include "benefitcost/BenefitCost.h"
#include "platform/ReportTable.h"

namespace tv {

class PrintJob;

// The alternative the results end with: the last Result cell that says
// anything; empty when no comparison was made.
QString benefitCostChoice(const ReportTable& results);

// Title, the alternatives the results were computed from, the results as the
// grid shows them, the note under them (how a tie is decided) and the choice;
// ends the document. False when the printer reported a failure.
bool printBenefitCostReport(PrintJob& job, const std::vector<BCAlternative>& alternatives, const ReportTable& results,
                            const QString& note);

} // namespace tv
