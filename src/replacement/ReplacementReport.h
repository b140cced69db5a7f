#pragma once

#include <QString>

#include "replacement/ReplacementProject.h"

namespace tv {

class PrintJob;

// Prints both projects, the Challenger first, at fixed twip positions: the
// Challenger's title at y 1700, its rate at 1900, its column heads at 2100 and
// its rows from 2300, 200 twips apart; the Defender's part starts 200 twips
// below the Challenger's last row. The rate texts are printed as given, with
// "%" appended.
//
// Past the page's printable height the report goes on at the top of a new
// page: a row that does not fit starts the page with its section's column
// heads at y 0 and follows at y 200; a section's title, rate and heads are
// kept together, so when they do not fit they start the new page at y 0.
// Everything after a break keeps its 200-twip spacing. The document is not
// ended here.
void printReplacementReport(PrintJob& job, const ReplacementProject& challenger, const QString& challengerRate,
                            const ReplacementProject& defender, const QString& defenderRate);

} // namespace tv
