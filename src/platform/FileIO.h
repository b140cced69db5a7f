#pragma once

#include <optional>
#include <string>

#include <QString>

namespace tv {

// Analysis files are 8-bit text (Latin-1).
std::string toFileText(const QString& text);
QString fromFileText(const std::string& text);
// The filter of every dialog that saves or opens an analysis file.
QString analysisFileFilter();

// File names as the system gives them (bytes) and as the program holds them.
// A name that is not valid UTF-8 keeps each byte that is not part of a
// character as a lone surrogate U+DC80..U+DCFF, so it reaches the file again;
// every other name is the usual QFile::decodeName / encodeName.
QString fileNameFromBytes(const QByteArray& bytes);
QByteArray fileNameBytes(const QString& name);

// The first line of a file, reading no more than it needs (at most
// maxBytes). Empty when the file cannot be read or has no first line.
std::optional<std::string> readFirstLineOfFile(const QString& path, qint64 maxBytes = 1 << 20);
// Why the file at `path` cannot be opened for reading, said to the user and
// naming it ("The file X can not be found."); empty when it can be.
QString openProblem(const QString& path);
// The same said in a few words, for a list of many files: "not found",
// "a folder", "a device or a pipe" ...; empty when it can be opened.
QString openProblemReason(const QString& path);
// The whole file, refusing files above maxBytes, with why it could not be read.
struct WholeFile {
    enum class Failure {
        None,
        TooLarge, // above maxBytes, or grew beyond it while being read
        NotOrdinaryFile, // a folder, a pipe or a device: never opened
        Unreadable, // missing, no rights, or a read error
    };
    Failure failure = Failure::None;
    std::string bytes; // the content when failure is None

    explicit operator bool() const { return failure == Failure::None; }
};
WholeFile readWholeFile(const QString& path, qint64 maxBytes = 16 << 20);

// The one answer of every window to a file with a line longer than its boxes
// hold, naming the file at `path`; `reason` is the reader's, naming the line.
QString lineTooLongMessage(const QString& path, const std::string& reason);
// Writes through a temporary file and a rename, so a failed save leaves the
// earlier file as it was. Returns an empty string on success, otherwise a
// message for the user.
QString saveFileSafely(const QString& path, const std::string& bytes);

} // namespace tv
