#pragma once

#include <vector>

#include <QString>

namespace tv::test {

// A text a session types, sets or answers with. Long texts carry a short
// label so the step log stays readable.
struct HostileText {
    QString text;
    QString label; // empty: the log shows the text itself
    bool ordinary = false; // a plain value that builds real data
    // Only answered or read from files, never typed: typing it and then
    // Backspace would leave a person's own "inf" in a field.
    bool answerOnly = false;
};

// Empty and blank texts, numbers beyond every range, malformed numbers,
// separators, non-ASCII and very long texts, and a few ordinary values so
// that sessions also build real data.
const std::vector<HostileText>& hostileTexts();

// The names of the fields that hold what a person types or an input box or a
// file gave, as entered; they are left out of the infinity and NaN check
// while they can be edited.
bool isEntryField(const QString& objectName);

// The text as one log line: quoted, control characters escaped, long texts
// shortened (or their label).
QString describeText(const QString& text);

// True when the text holds "inf", "infinity" or "nan" as a whole word
// (letters only, any case): "Financial" and "nanq" are fine, "-inf" and
// "1.#INF" are not.
bool hasInfOrNanWord(const QString& text);

} // namespace tv::test
