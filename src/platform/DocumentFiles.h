#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <QString>

#include "core/AnalysisFile.h"
#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"

namespace tv {

// One answer of Open. In the text "%1" stands for the file's name and "%2"
// for the reader's reason; an empty text says nothing.
struct FileMessage {
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

// What Save and Open of a savable kind say and do around its record. Open
// answers a line longer than a box holds the same for every kind.
struct DocumentFileRules {
    AnalysisKind kind = AnalysisKind::CashFlow; // the format: its tag and size limit
    QString proposedName; // what Save proposes for a window never saved
    FileMessage unreadable; // missing, a folder, a pipe, no rights
    FileMessage tooLarge; // larger than the format allows
    FileMessage notThisKind;
    FileMessage malformed;
    // A file too large to read whose first line is plainly not the tag is
    // answered as one of another kind.
    bool tooLargeJudgedByFirstLine = false;
    // After the window was saved.
    std::function<void()> saved;
    // A file of the kind that could not be read, before it is answered.
    std::function<void()> refused;
};

// A savable kind's file: the rules, and how the window's record is taken,
// written, read and put back.
template <class Record> struct DocumentFile : DocumentFileRules {
    std::function<Record()> record;
    std::function<std::string(const Record&)> write;
    std::function<AnalysisFileRead<Record>(std::string_view)> read;
    std::function<void(Record&)> apply;
};

// How a read ended once its record went to the window.
using AppliedRead = AnalysisFileRead<std::monostate>;

// While one lives, Open of a window (openDocumentFile) says nothing about a
// file it refuses and keeps why in a few words instead, so that many files
// opened at once are answered in one message.
class QuietOpen {
public:
    QuietOpen();
    ~QuietOpen();
    QuietOpen(const QuietOpen&) = delete;
    QuietOpen& operator=(const QuietOpen&) = delete;

    // The one living now, if any.
    static QuietOpen* current();
    void refuse(QString reason) { refusal_ = std::move(reason); }
    // Why the file opened last was refused ("too large", the reader's
    // reason); empty when it was not. Cleared for the next file.
    QString takeRefusal() { return std::exchange(refusal_, QString()); }

private:
    QuietOpen* outer_ = nullptr;
    QString refusal_;
};

// The answers of the kinds whose files are called "<name> Save File" (for
// example "Replacement Analysis"): not one, too large or unreadable, and a
// refusal naming its reason. A file too large to be read whole may still
// plainly be of another kind: its first line says so.
void answerAsNamedSaveFile(DocumentFileRules& rules, const QString& saveFileName);

// The two skeletons, each one command of the window: Save asks for a name,
// writes the bytes safely and makes that file the window's; Open reads the
// whole file, answers a refusal, or applies what was read and makes the file
// the window's.
void saveDocumentFile(DocumentWindow& window, const DocumentFileRules& rules,
                      const std::function<std::string()>& bytes);
void openDocumentFile(DocumentWindow& window, const DocumentFileRules& rules, const QString& fileName,
                      const std::function<AppliedRead(std::string_view)>& readAndApply);

template <class Record> void saveDocumentFile(DocumentWindow& window, const DocumentFile<Record>& file)
{
    saveDocumentFile(window, file, [&file] { return file.write(file.record()); });
}

template <class Record>
void openDocumentFile(DocumentWindow& window, const DocumentFile<Record>& file, const QString& fileName)
{
    openDocumentFile(window, file, fileName, [&file](std::string_view bytes) {
        AnalysisFileRead<Record> read = file.read(bytes);
        if (read.status == FileReadStatus::Read)
            file.apply(read.record);
        return AppliedRead{read.status, std::move(read.reason), {}};
    });
}

} // namespace tv
