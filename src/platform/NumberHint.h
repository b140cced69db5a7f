#pragma once

#include <initializer_list>

#include <QString>

class QLineEdit;

namespace tv {

// The one form every window refuses typed numbers in: its own message, and
// below it the plain form when a refused box holds a number written for
// reading ("$100", "1,000"). Other texts that are no number get no hint.
QString withPlainNumberHint(const QString& message, std::initializer_list<const QLineEdit*> refused);

// The message for boxes whose numbers were refused: `outOfRange` when each of
// them holds a well-formed number (one too large for the box), else
// `notNumber` in the form above.
QString refusedNumberMessage(const QString& notNumber, const QString& outOfRange,
                             std::initializer_list<const QLineEdit*> refused);

// Where an amount must lie, as a refusal names it: "between
// -922337203685477 and 922337203685477", the whole part of the Money range.
QString amountRangeText();

} // namespace tv
