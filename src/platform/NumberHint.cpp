#include "platform/NumberHint.h"

#include <QLineEdit>

#include "core/NumberCells.h"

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

} // namespace tv
