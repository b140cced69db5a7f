#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "platform/ReportTable.h"

namespace tv {

class PrintJob;
class Surface;

// Prints a window's report on a job and ends the document; false when the
// printer reported a failure.
using ReportBuilder = std::function<bool(PrintJob&)>;

// What File > Export and File > Print Preview can take from a window.
struct ExportSources {
    // The tables as the window shows them (a grid's through reportTableOf),
    // read while the export runs.
    std::vector<ReportTable> tables;
    // The inputs the tables were computed from, as label and value: a CSV
    // export starts with them, one "label,value" line each, then a blank line.
    std::vector<std::pair<QString, QString>> inputs;
    // The drawing as the screen shows it, made when it is asked for.
    std::function<std::shared_ptr<const Surface>()> drawing;
    ReportBuilder report;

    bool empty() const { return tables.empty() && !drawing && !report; }
};

} // namespace tv
