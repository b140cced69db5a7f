/*
 * Moves the entry state of a cash flow window from step to step. Each transition copies the entry
 * it is given, changes the copy and returns it with an instruction for the amount box, so the
 * caller's state stays as it was until it takes the result. Adding goes on at the period equal to
 * the series' count. The file replay feeds each result into the next addAmount.
 */
#include "cashflow/CashFlowEntry.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "cashflow/CashFlowFile.h"
#include "core/NumericText.h"

namespace tv {

namespace {

// The period is always 0 to 33, so it fits a slot number.
std::int16_t slot(int period)
{
    return static_cast<std::int16_t>(std::clamp(period, 0, int(kCashFlowCapacity)));
}

// A line with nothing but blanks as the box shows them: the file's bytes are
// Latin-1, where 0x85 and 0xA0 are blanks too.
bool isBlankLine(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) {
        // Where char is signed, 0x85 and 0xA0 are negative, so the tests need the unsigned value.
        // An empty line passes all_of and counts as blank.
        const auto u = static_cast<unsigned char>(c);
        return u == 0x20 || (u >= 0x09 && u <= 0x0d) || u == 0x85 || u == 0xa0;
    });
}

} // namespace

EntryButtons CashFlowEntry::buttons() const
{
    const bool viewing = mode == EntryMode::Viewing;
    return EntryButtons{!viewing, viewing, period > 0, viewing};
}

EnterAction CashFlowEntry::enterAction() const
{
    if (mode == EntryMode::Viewing && chosen)
        return EnterAction::Update;
    // Also reached while viewing a period nobody chose, and after ">" past the last period of a
    // full series; both give SeriesFull.
    return series.isFull() ? EnterAction::SeriesFull : EnterAction::Add;
}

EntryStep backFromFullEnd(const CashFlowEntry& entry)
{
    EntryStep step = previousPeriod(entry);
    // previousPeriod marks the period as chosen; without this reset, Enter would overwrite the
    // last amount.
    step.entry.chosen = false;
    return step;
}

EntryStep addAmount(const CashFlowEntry& entry, Money amount)
{
    if (entry.series.isFull())
        return backFromFullEnd(entry);
    EntryStep step{entry, AmountBox::Clear};
    step.entry.series.appendAmount(amount);
    step.entry.period = step.entry.series.count();
    step.entry.mode = EntryMode::Adding;
    step.entry.chosen = false;
    // After the 33rd amount the period is 33, so the step back lands on 32 and its ShowAmount
    // replaces Clear.
    if (step.entry.series.isFull())
        return backFromFullEnd(step.entry);
    return step;
}

EntryStep updateAmount(const CashFlowEntry& entry, Money amount)
{
    EntryStep step{entry, AmountBox::Keep};
    step.entry.series.setAmount(slot(entry.period), amount);
    return step;
}

EntryStep nextPeriod(const CashFlowEntry& entry)
{
    EntryStep step{entry, AmountBox::ShowAmount};
    step.entry.period = entry.period + 1;
    step.entry.chosen = true;
    if (step.entry.period >= entry.series.count()) {
        step.entry.mode = EntryMode::Adding;
        step.box = AmountBox::Clear;
    } else {
        step.entry.mode = EntryMode::Viewing;
    }
    return step;
}

EntryStep previousPeriod(const CashFlowEntry& entry)
{
    if (entry.period <= 0)
        return EntryStep{entry, AmountBox::Keep};
    EntryStep step{entry, AmountBox::ShowAmount};
    step.entry.period = entry.period - 1;
    step.entry.chosen = true;
    if (step.entry.period < entry.series.count())
        step.entry.mode = EntryMode::Viewing;
    return step;
}

EntryStep removeFromPeriod(const CashFlowEntry& entry)
{
    EntryStep step{entry, AmountBox::Clear};
    step.entry.series.removeFrom(slot(entry.period));
    // Read after the removal: removing from period 2 of five leaves 0 and 1, so adding goes on at
    // 2.
    step.entry.period = step.entry.series.count();
    step.entry.mode = EntryMode::Adding;
    step.entry.chosen = false;
    return step;
}

EntryStep clearEntry(const CashFlowEntry& entry)
{
    EntryStep step{entry, AmountBox::Keep};
    step.entry.series.clearAll();
    step.entry.period = 0;
    step.entry.mode = EntryMode::Adding;
    step.entry.chosen = false;
    return step;
}

CashFlowReplay replayCashFlowFile(const CashFlowRecord& record, std::string_view rateText)
{
    CashFlowReplay replay;
    replay.step = clearEntry(CashFlowEntry{});
    const std::optional<double> rate = parseDouble(rateText);
    for (std::size_t k = 0; k < record.amountLines.size(); ++k) {
        const std::string& line = record.amountLines[k];
        // Checked before parsing, since addAmount on a full series would step back one period for
        // every further line.
        if (replay.step.entry.series.isFull()) {
            if (!isBlankLine(line))
                replay.linesLeftOut = true;
            continue;
        }
        // Tested as Add tests a typed amount, without a message per line: a
        // hostile file may hold tens of thousands of them.
        const std::optional<Money> amount = parseMoney(line);
        if (!amount) {
            // After the tag and the interest, from 1.
            (refusalOf(line) == NumberRefusal::OutOfRange ? replay.outOfRangeLines : replay.badLines).push_back(k + 3);
            continue;
        }
        replay.step = addAmount(replay.step.entry, *amount);
        ++replay.added;
        // Dropped before each computation, so a failure leaves no measures of the shorter series
        // behind.
        replay.measures.reset();
        if (!rate) {
            replay.rateInvalid = true;
            continue;
        }
        try {
            replay.measures = replay.step.entry.series.computeMeasures(*rate);
        } catch (...) {
            // Only the first failure is kept, and the replay goes on: the amount is already
            // stored.
            if (!replay.failure)
                replay.failure = std::current_exception();
        }
    }
    return replay;
}

} // namespace tv
