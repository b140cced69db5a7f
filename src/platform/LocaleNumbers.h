#pragma once

#include <QLocale>
#include <QString>

namespace tv {

// A plain number as the locale writes it on screen: "-1234567.89" reads
// "-1,234,567.89" in English and "-1.234.567,89" in German. Blanks around it,
// its digits after the point and any text that is not a plain decimal number
// (an exponent form, a word) stay as they are. Files, copies and reports keep
// the plain form; only what a grid shows goes through here.
QString localeNumberText(const QString& plain, const QLocale& locale = QLocale());

} // namespace tv
