#pragma once

#include <QString>

#include "core/QuotedText.h"

namespace tv {

// An entry the user typed or pasted, as a message quotes it.
inline QString quotedText(const QString& entry)
{
    return QString::fromStdString(quotedEntry(entry.toStdString()));
}

// A file path as a message shows it.
inline QString shownPathText(const QString& path)
{
    return QString::fromStdString(shownPath(path.toStdString()));
}

} // namespace tv
