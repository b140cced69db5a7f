#pragma once

#include <QString>

#include "platform/Exports.h"

namespace tv {

class Dialogs;

// The save dialog's filter for what the sources hold: CSV for grids, PNG and
// SVG for a drawing, PDF for a report, in that order.
QString exportFilter(const ExportSources& sources);

// File > Export: asks for a file name and writes the form its ending names
// (a name without ending is written, as typed, in the first form offered). The file is written
// through the safe save, and a failure is told as a failed save is.
void exportDocument(Dialogs& dialogs, const ExportSources& sources, const QString& proposedName);

// File > Print Preview of the sources' report.
void previewReport(Dialogs& dialogs, const ExportSources& sources);

} // namespace tv
