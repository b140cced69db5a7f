#pragma once

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include "platform/Exports.h"

class QPrinter;

namespace tv {

class Progress;

// Letter where the locale measures in US units, A4 everywhere else.
QPageSize::PageSizeId reportPageSize(const QLocale& locale);
// Readies a printer for a report: the locale's paper, portrait, 15 mm margins.
void setUpReportPrinter(QPrinter& printer, const QLocale& locale);

// The report printed to PDF, without any dialog; empty when it could not be
// made or was given up through `progress`.
QByteArray reportPdf(const ReportBuilder& report, const QLocale& locale = QLocale::system(),
                     Progress* progress = nullptr);

} // namespace tv
