#include "platform/NumberHint.h"

#include <QLineEdit>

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
    for (const QLineEdit* box : refused) {
        if (box != nullptr && refusalOf(box->text().toStdString()) == NumberRefusal::NotANumber)
            return withPlainNumberHint(notNumber, refused);
    }
    return outOfRange;
}

} // namespace tv
