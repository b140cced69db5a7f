#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

class QWidget;

namespace tv {

class DocumentWindow;

// How a box or list takes a pasted column of numbers.
struct NumberPasteRules {
    QString noun; // what one number is, plural: "amounts"
    std::size_t capacity = 0; // the most the window holds
    std::function<std::size_t()> held; // how many it holds now
    std::function<bool(const std::string&)> isNumber;
    // Adds all of them after those held, in order; runs as one command of the
    // window, so a failure (an exception) leaves everything as it was.
    std::function<void(const std::vector<std::string>&)> add;
};

// What a paste of a text came to.
enum class NumberPasteOutcome {
    NotAColumn, // at most one cell: an ordinary paste
    NotNumbers, // an entry is not a number, named in a message
    TooMany, // more than fit, said in a message
    Declined, // No to the question
    Added
};

// More than one cell: all numbers that fit are added after one question, or
// nothing is, with one message naming why. Nothing is added in part.
NumberPasteOutcome pasteNumberText(DocumentWindow& window, const NumberPasteRules& rules, const QString& text);

// Makes `target` (a box or a list of `window`) take a column of numbers from
// the clipboard by Ctrl+V, and by Edit > Paste through pasteNumbers().
void acceptNumberColumns(DocumentWindow& window, QWidget* target, NumberPasteRules rules);
// Edit > Paste on `target`: true when the clipboard's column was taken (or
// refused) there; false when the paste is an ordinary one.
bool pasteNumbers(QWidget* target);
// Whether `target` takes pasted columns (so Edit > Paste is on for it).
bool takesNumberColumns(const QWidget* target);

} // namespace tv
