/*
 * Builds the messages for refused number boxes by reading the text still in them. Null boxes are
 * skipped, and the first box that qualifies decides.
 */
#include "platform/NumberHint.h"

#include <cstdint>
#include <limits>

#include <QLineEdit>

#include "core/Money.h"
#include "core/NumberCells.h"
#include "core/NumericText.h"

namespace tv {

QString withPlainNumberHint(const QString& message, std::initializer_list<const QLineEdit*> refused)
{
    for (const QLineEdit* box : refused) {
        if (box != nullptr && looksLikeWrittenAmount(box->text().toStdString()))
            return message + QLatin1Char('\n') +
                   QString::fromLatin1(kPlainAmountHint.data(), qsizetype(kPlainAmountHint.size()));
    }
    return message;
}

QString refusedNumberMessage(const QString& notNumber, const QString& outOfRange,
                             std::initializer_list<const QLineEdit*> refused)
{
    // One box that holds no number is enough for `notNumber`, even when others are only out of
    // range.
    for (const QLineEdit* box : refused) {
        if (box != nullptr && refusalOf(box->text().toStdString()) == NumberRefusal::NotANumber)
            return withPlainNumberHint(notNumber, refused);
    }
    return outOfRange;
}

QString amountRangeText()
{
    // Integer division drops the fraction, and the same whole part serves both ends.
    constexpr std::int64_t whole = std::numeric_limits<std::int64_t>::max() / Money::kScale;
    return QStringLiteral("between %1 and %2").arg(-whole).arg(whole);
}

} // namespace tv
