#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/DocumentFiles.h"

namespace tv {

// A savable window's analysis as a value it can give and take back: what
// Undo puts back and what the recovery folder keeps, in the kind's own file
// format, without the shell or the history knowing the record's type.
class DocumentState {
public:
    // An immutable copy of the window's record.
    using Snapshot = std::shared_ptr<const void>;

    virtual ~DocumentState() = default;
    virtual const DocumentFileRules& rules() const = 0;
    // The window's analysis as it stands.
    virtual Snapshot take() const = 0;
    // Puts the analysis back, results computed again or cleared as Open does.
    virtual void put(const Snapshot& snapshot) const = 0;
    virtual bool same(const Snapshot& a, const Snapshot& b) const = 0;
    // The file's bytes for the snapshot, as Save writes them.
    virtual std::string bytes(const Snapshot& snapshot) const = 0;
    // The snapshot a file's bytes hold; null when the reader refuses them.
    virtual Snapshot read(std::string_view bytes) const = 0;
};

template <class Record> class RecordState final : public DocumentState {
public:
    explicit RecordState(DocumentFile<Record> file) : file_(std::move(file)) { }

    const DocumentFileRules& rules() const override { return file_; }
    Snapshot take() const override { return std::make_shared<const Record>(file_.record()); }
    void put(const Snapshot& snapshot) const override
    {
        Record copy = record(snapshot);
        file_.apply(copy);
    }
    bool same(const Snapshot& a, const Snapshot& b) const override
    {
        // A record without its own comparison is the same when its file is.
        if constexpr (std::equality_comparable<Record>)
            return record(a) == record(b);
        else
            return bytes(a) == bytes(b);
    }
    std::string bytes(const Snapshot& snapshot) const override { return file_.write(record(snapshot)); }
    Snapshot read(std::string_view bytes) const override
    {
        AnalysisFileRead<Record> read = file_.read(bytes);
        if (read.status != FileReadStatus::Read)
            return nullptr;
        return std::make_shared<const Record>(std::move(read.record));
    }

private:
    static const Record& record(const Snapshot& snapshot) { return *static_cast<const Record*>(snapshot.get()); }
    DocumentFile<Record> file_;
};

template <class Record> std::unique_ptr<DocumentState> makeDocumentState(DocumentFile<Record> file)
{
    return std::make_unique<RecordState<Record>>(std::move(file));
}

} // namespace tv
