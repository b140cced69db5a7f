#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "cashflow/CashFlowSeries.h"
#include "core/Money.h"

namespace tv {

struct CashFlowRecord;

// Adding: the Cash Flow box takes the next new period. Viewing: it shows an
// existing period, whose amount Update replaces.
enum class EntryMode {
    Adding,
    Viewing
};

// What a step does to the text of the Cash Flow box.
enum class AmountBox {
    Keep,
    Clear,
    ShowAmount
};

enum class EnterAction {
    Add,
    Update,
    SeriesFull // nothing is stored; the user is told the series is full
};

// The entry buttons that can be off; Remove and Clear are always on.
struct EntryButtons {
    bool add = false;
    bool update = false;
    bool prev = false;
    bool next = false;
    friend bool operator==(const EntryButtons&, const EntryButtons&) = default;
};

// The entry state of a cash flow window: the series and the period the Cash
// Flow box refers to.
struct CashFlowEntry {
    CashFlowSeries series;
    int period = 0;
    EntryMode mode = EntryMode::Adding;
    // The period is viewed because the user went to it ("<", ">"), not because
    // the series filled up on the last Add or a file's replay.
    bool chosen = false;

    // Add in adding mode, Update in viewing mode; "<" from period 1 on; ">"
    // while viewing, where a later period or the next new one follows.
    EntryButtons buttons() const;
    // What Enter in the Cash Flow box does: Update only on a period the user
    // chose to view, so a full series is never overwritten by an amount typed
    // as if it were the next.
    EnterAction enterAction() const;
};

// One transition: the state after it and what it does to the Cash Flow box
// (ShowAmount: the amount of the new period).
struct EntryStep {
    CashFlowEntry entry;
    AmountBox box = AmountBox::Keep;
};

// The amount becomes the next period and the box is emptied for the one
// after; the 33rd amount goes on to viewing it, as "<" would. A full series
// stores nothing and takes "<".
EntryStep addAmount(const CashFlowEntry& entry, Money amount);
// The amount replaces the period's; period and mode stay.
EntryStep updateAmount(const CashFlowEntry& entry, Money amount);
// A full series back from the next new period to viewing its last period,
// which nobody chose.
EntryStep backFromFullEnd(const CashFlowEntry& entry);
// ">": the next existing period, or past the last one the next new period.
EntryStep nextPeriod(const CashFlowEntry& entry);
// "<": the period before, shown; nothing before period 0.
EntryStep previousPeriod(const CashFlowEntry& entry);
// Remove answered Yes: the period and all after it go, and the next amount
// goes where the series now ends.
EntryStep removeFromPeriod(const CashFlowEntry& entry);
// Clear answered Yes: an empty series, adding period 0; the box keeps its text.
EntryStep clearEntry(const CashFlowEntry& entry);

// A cash flow file replayed as a user's clicks would: Clear, then one Add per
// amount line, the measures taken after each Add at the rate given.
struct CashFlowReplay {
    EntryStep step; // the state, and the last Add's effect on the box
    std::size_t added = 0; // amounts stored
    std::optional<CashFlowMeasures> measures; // after the last Add; none without one
    bool rateInvalid = false; // the rate is no number and an amount was added
    std::exception_ptr failure; // the first Add whose measures could not be computed
    std::vector<std::size_t> badLines; // line numbers in the file (from 1) that are no amount
    std::vector<std::size_t> outOfRangeLines; // those holding a number too large for an amount
    bool linesLeftOut = false; // lines other than blank ones past the 33rd period
};

// `rateText` is the Interest box's text once the file's rate is in it. A
// file's amounts are kept whatever its rate; the measures then stay empty.
CashFlowReplay replayCashFlowFile(const CashFlowRecord& record, std::string_view rateText);

} // namespace tv
