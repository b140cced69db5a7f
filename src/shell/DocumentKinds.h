#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QSize>
#include <QString>
#include <QtCore/qnamespace.h>

#include "core/AnalysisFile.h"
#include "platform/Look.h"
#include "shell/Pictures.h"

namespace tv {

class Dialogs;
class DocumentWindow;

// Every kind of document window the main window can open.
enum class DocKind {
    CashFlow,
    Replacement,
    Depreciation,
    Evaluation, // rate of return / present worth / annual worth, one window
    BenefitCost,
    Loan,
    Calculator, // one window
};

inline constexpr std::size_t kDocKindCount = 7;

inline constexpr std::size_t indexOf(DocKind kind)
{
    return static_cast<std::size_t>(kind);
}

// The menu a kind's item goes in. The alternatives share a submenu of
// Analysis, which takes its place where its first item falls.
enum class KindMenu {
    Analysis,
    Alternatives,
    FactorTable,
};

// One row per kind: everything the program knows about a kind of window is
// here. The Analysis menu, the tool bar, Open, the numbering and the tests all
// read this table, so they cannot drift apart; a new kind is one more row.
//
// A kind that saves files is numbered: two files of the kind open side by
// side, so opening one never replaces work in an open window and asks
// nothing. The table is checked for this where it is defined.
struct DocKindInfo {
    DocKind kind;
    // Numbered kinds: the caption is this prefix and the window's number.
    // Single-instance kinds set their own caption; this one is used only when
    // the window gives none.
    const char* caption;
    bool many;

    KindMenu menu;
    const char* menuText; // with its access key
    const char* menuObjectName;
    Qt::Key key; // the function key that opens one

    int toolBarPosition; // counted from 1
    const char* toolBarTip;
    ToolBarPicture picture;

    // Outer size of the window, frame and title bar included.
    OuterSize outerSize;
    DocumentWindow* (*create)(Dialogs& dialogs);
    // The analysis-file format this kind reads and writes, if any.
    std::optional<AnalysisKind> fileKind;
    // The manual's page about this kind, which F1 opens.
    const char* helpPage;

    QSize outerSizeInPixels() const;
};

const std::array<DocKindInfo, kDocKindCount>& documentKinds();
const DocKindInfo& kindInfo(DocKind kind);
// The kind a file with this tag opens as.
DocKind kindForFile(AnalysisKind fileKind);
// The kind whose button is at this tool-bar position, if any.
std::optional<DocKind> kindAtToolBarPosition(int position);

} // namespace tv
