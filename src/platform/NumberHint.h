#pragma once

#include <initializer_list>

#include <QString>

class QLineEdit;

namespace tv {

// The one form every window refuses typed numbers in: its own message, and
// below it the plain form when a refused box holds a number written for
// reading ("$100", "1,000"). Other texts that are no number get no hint.
QString withPlainNumberHint(const QString& message, std::initializer_list<const QLineEdit*> refused);

} // namespace tv
