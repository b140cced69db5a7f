#pragma once

#include <optional>
#include <string>

#include <QString>

namespace tv {

// Analysis files are 8-bit text (Latin-1).
std::string toFileText(const QString& text);
QString fromFileText(const std::string& text);

// The first line of a file, reading no more than it needs (at most
// maxBytes). Empty when the file cannot be read or has no first line.
std::optional<std::string> readFirstLineOfFile(const QString& path, qint64 maxBytes = 1 << 20);
// The whole file, refusing files above maxBytes. Empty when it cannot be read.
std::optional<std::string> readWholeFile(const QString& path, qint64 maxBytes = 16 << 20);
// Writes through a temporary file and a rename, so a failed save leaves the
// earlier file as it was. Returns an empty string on success, otherwise a
// message for the user.
QString saveFileSafely(const QString& path, const std::string& bytes);

} // namespace tv
