/*
 * Runs Save and Open for a document window, taking the record's bytes and reader from callbacks
 * and most answers from a DocumentFileRules. Open goes from a size-limited read to the reader
 * callback; a refusal goes to a message box or, while a QuietOpen lives, is kept there as a short
 * reason. The current QuietOpen is shared through one file-level pointer, which nested objects
 * save and restore. Both paths end in setCurrentFile, which also marks the window unmodified, so
 * it comes only after the write or the load has succeeded.
 */
#include "platform/DocumentFiles.h"

#include <optional>

#include "platform/FileIO.h"
#include "platform/QuotedText.h"

namespace tv {

namespace {

// "%1" and "%2" replaced in one pass, so a name holding "%2" stays as it is.
QString filled(const QString& text, const QString& fileName, const std::string& reason)
{
    QString result;
    for (qsizetype k = 0; k < text.size(); ++k) {
        // A "%" at the very end, or before any other character, is copied as it is. With the name
        // "a%2.txt" and the reason "bad", "%1: %2" gives "a%2.txt: bad".
        if (text[k] == u'%' && k + 1 < text.size() && (text[k + 1] == u'1' || text[k + 1] == u'2')) {
            result += text[k + 1] == u'1' ? fileName : QString::fromStdString(reason);
            ++k;
        } else {
            result += text[k];
        }
    }
    return result;
}

QuietOpen* quietOpen = nullptr;

// False when a quiet open keeps the reason instead of telling it.
bool keptQuietly(const QString& shortReason)
{
    if (!QuietOpen::current())
        return false;
    QuietOpen::current()->refuse(shortReason);
    return true;
}

void tell(DocumentWindow& window, const FileMessage& message, const QString& fileName, const std::string& reason = {})
{
    if (!message.text.isEmpty())
        window.dialogs().message(filled(message.text, shownPathText(fileName), reason), kAppTitle, message.icon);
}

// The answer to a file that could not be read whole.
const FileMessage& unreadAnswer(const DocumentFileRules& rules, const QString& fileName, WholeFile::Failure failure)
{
    if (failure != WholeFile::Failure::TooLarge)
        return rules.unreadable;
    if (rules.tooLargeJudgedByFirstLine) {
        const std::optional<std::string> first = readFirstLineOfFile(fileName);
        // A first line that can not be read leaves the answer at too large; only one that was read
        // and differs from the tag changes it.
        if (first && *first != analysisTag(rules.kind))
            return rules.notThisKind;
    }
    return rules.tooLarge;
}

QString shortUnreadReason(const QString& fileName, WholeFile::Failure failure)
{
    if (failure == WholeFile::Failure::TooLarge)
        return QStringLiteral("too large");
    const QString problem = openProblemReason(fileName);
    return problem.isEmpty() ? QStringLiteral("can not be read") : problem;
}

} // namespace

// Remembers the one before it, so nested objects must end in the reverse order of their creation
// for the pointer to come back right.
QuietOpen::QuietOpen() : outer_(quietOpen)
{
    quietOpen = this;
}

QuietOpen::~QuietOpen()
{
    quietOpen = outer_;
}

QuietOpen* QuietOpen::current()
{
    return quietOpen;
}

void answerAsNamedSaveFile(DocumentFileRules& rules, const QString& saveFileName)
{
    rules.unreadable = {QStringLiteral("The file %1 can not be opened, or is too large to be a %2 Save File.")
                            .arg(QStringLiteral("%1"), saveFileName),
                        MessageIcon::Warning};
    rules.tooLarge = rules.unreadable;
    rules.notThisKind = {QStringLiteral("Not an TIMEVAL %1 Save File").arg(saveFileName), MessageIcon::Information};
    // arg fills every place in one pass, so "%1" survives for the file's name and "%3" becomes
    // "%2" for the reason: "Replacement Analysis" gives "The file %1 can not be read as a
    // Replacement Analysis Save File: %2."
    rules.malformed = {QStringLiteral("The file %1 can not be read as a %2 Save File: %3.\r\nNothing was loaded.")
                           .arg(QStringLiteral("%1"), saveFileName, QStringLiteral("%2")),
                       MessageIcon::Warning};
    rules.tooLargeJudgedByFirstLine = true;
}

void saveDocumentFile(DocumentWindow& window, const DocumentFileRules& rules, const std::function<std::string()>& bytes)
{
    window.runCommandKeepingAnalysis([&] {
        const QString name =
            window.dialogs().saveFileName(analysisFileFilter(), window.proposedSaveName(rules.proposedName));
        if (name.trimmed().isEmpty())
            return;
        // The bytes are made only once a name is chosen. On a failure the window keeps its former
        // file and its modified mark.
        const QString failure = saveFileSafely(name, bytes());
        if (!failure.isEmpty()) {
            window.dialogs().message(failure, kAppTitle, MessageIcon::Warning);
            return;
        }
        window.setCurrentFile(name);
        if (rules.saved)
            rules.saved();
    });
}

void openDocumentFile(DocumentWindow& window, const DocumentFileRules& rules, const QString& fileName,
                      const std::function<AppliedRead(std::string_view)>& readAndApply)
{
    window.runCommand([&] {
        if (fileName.trimmed().isEmpty())
            return;
        const WholeFile file = readWholeFile(fileName, analysisFormat(rules.kind).maxBytes);
        if (!file) {
            if (keptQuietly(shortUnreadReason(fileName, file.failure)))
                return;
            tell(window, unreadAnswer(rules, fileName, file.failure), fileName);
            return;
        }
        const AppliedRead read = readAndApply(file.bytes);
        switch (read.status) {
        case FileReadStatus::NotThisKind:
            if (keptQuietly(QStringLiteral("not an analysis file")))
                return;
            tell(window, rules.notThisKind, fileName);
            return;
        case FileReadStatus::Malformed:
        case FileReadStatus::LineTooLong:
            // Called before the quiet check, so it runs whether or not a message is shown.
            if (rules.refused)
                rules.refused();
            if (keptQuietly(QString::fromStdString(read.reason)))
                return;
            if (read.status == FileReadStatus::LineTooLong)
                window.dialogs().message(lineTooLongMessage(fileName, read.reason), kAppTitle, MessageIcon::Warning);
            else
                tell(window, rules.malformed, fileName, read.reason);
            return;
        case FileReadStatus::Read:
            break;
        }
        // A window opened from a file starts its history there.
        window.restartHistory();
        // Must follow the restart: marking the window saved inside a command takes a step, which
        // would otherwise hold the whole load.
        window.setCurrentFile(fileName);
    });
}

} // namespace tv
