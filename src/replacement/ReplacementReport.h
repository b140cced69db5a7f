#pragma once

#include <QString>

#include "replacement/ReplacementProject.h"

namespace tv {

class PrintJob;

// What Result decides, as its message ends.
QString replacementDecisionText(ReplacementDecision decision);

// Prints "Created with TIMEVAL" and the window's title line, then both
// projects, the Challenger first, at fixed twip positions: the Challenger's
// title at y 600, its rate at 800, its column heads at 1000 and its rows from
// 1200, 200 twips apart; the Defender's part starts 200 twips below the
// Challenger's last row. A blank line below the Defender's rows, each
// project's economic service life and minimum EUAC (a project with a year 1)
// and, when both have one, the decision Result shows. The rate texts are printed as given, with
// "%" appended.
//
// Past the page's printable height the report goes on at the top of a new
// page: a row that does not fit starts the page with its section's column
// heads at y 0 and follows at y 200; a section's title, rate and heads are
// kept together, so when they do not fit they start the new page at y 0.
// Everything after a break keeps its 200-twip spacing. The document is not
// ended here.
void printReplacementReport(PrintJob& job, const QString& title, const ReplacementProject& challenger,
                            const QString& challengerRate, const ReplacementProject& defender,
                            const QString& defenderRate);

} // namespace tv
