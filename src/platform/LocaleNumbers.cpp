/*
 * Rewrites a plain decimal number with the locale's signs, grouping and decimal point. Only the
 * whole part goes through QLocale; the digits after the point are copied as text, so none are
 * rounded or dropped. Text that fails a check is returned unchanged.
 */
#include "platform/LocaleNumbers.h"

#include "core/NumericText.h"

namespace tv {

QString localeNumberText(const QString& plain, const QLocale& locale)
{
    qsizetype first = 0;
    while (first < plain.size() && plain[first] == QLatin1Char(' '))
        ++first;
    qsizetype end = plain.size();
    while (end > first && plain[end - 1] == QLatin1Char(' '))
        --end;
    const QString number = plain.mid(first, end - first);
    if (number.isEmpty() || number.contains(QLatin1Char('e'), Qt::CaseInsensitive) ||
        !isNumericText(number.toStdString()))
        return plain;

    // Where the whole part starts, past a sign. The sign is put back at the end, since "-0.5" has
    // the whole part 0 and would lose it. "-1234.50" gives 1234, then "1,234", ".50" and the minus
    // in English.
    qsizetype digits = 0;
    const bool negative = number.startsWith(QLatin1Char('-'));
    if (negative || number.startsWith(QLatin1Char('+')))
        digits = 1;
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const QString whole = number.mid(digits, point < 0 ? -1 : point - digits);
    // Longer whole parts than a 64-bit count holds are left alone.
    if (whole.size() > 18)
        return plain;
    bool ok = false;
    const qlonglong value = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    if (!whole.isEmpty() && !ok)
        return plain;

    QString shown = locale.toString(value);
    if (point >= 0)
        shown += locale.decimalPoint() + number.mid(point + 1);
    if (negative)
        shown.prepend(locale.negativeSign());
    else if (digits == 1)
        shown.prepend(locale.positiveSign());
    return plain.left(first) + shown + plain.mid(end);
}

} // namespace tv
