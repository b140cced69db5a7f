#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QSize>
#include <QString>

#include "core/AnalysisFile.h"
#include "platform/Look.h"

namespace tv {

class Dialogs;
class DocumentWindow;

// Every kind of document window the main window can open.
enum class DocKind {
    CashFlow,
    Replacement,
    Depreciation,
    Evaluation,   // rate of return / present worth / annual worth, one window
    BenefitCost,
    Loan,
    Calculator,   // one window
};

inline constexpr std::size_t kDocKindCount = 7;

inline constexpr std::size_t indexOf(DocKind kind) { return static_cast<std::size_t>(kind); }

// One row per kind. The Analysis menu, the tool bar and Open all create
// windows through this table, so the three cannot drift apart.
struct DocKindInfo {
    DocKind kind;
    // Many-instance kinds: the caption is this prefix and the window's number.
    // Single-instance kinds set their own caption; this one is used only when
    // the window gives none.
    const char* caption;
    bool many;
    // Outer size of the window, frame and title bar included.
    OuterSize outerSize;
    DocumentWindow* (*create)(Dialogs& dialogs);
    // The analysis-file tag that opens this kind, if any.
    std::optional<AnalysisKind> fileKind;

    QSize outerSizeInPixels() const;
};

const std::array<DocKindInfo, kDocKindCount>& documentKinds();
const DocKindInfo& kindInfo(DocKind kind);
// The kind a file with this tag opens as.
DocKind kindForFile(AnalysisKind fileKind);

} // namespace tv
