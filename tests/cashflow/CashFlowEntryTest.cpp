/*
 * Checks cash flow entry without a window. Each action takes an entry and returns a step: the new
 * entry, with its series and period, and what is to happen to the amount box. play() chains such
 * steps from a string of clicks, while replayCashFlowFile() builds one from a file's lines and
 * adds the measures and the numbers of the lines it could not use. Results are turned into short
 * texts so that a case can be compared as a table row.
 */
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/CashFlowEntry.h"
#include "cashflow/CashFlowFile.h"

namespace tv {
namespace {

// "P<period> A+ U- <+ >-": the period and which entry buttons are on, as the
// window shows them.
std::string describe(const CashFlowEntry& entry)
{
    // Add goes with a new period and Update with one that already holds an amount, so the expected
    // states have one or the other on, not both.
    const EntryButtons on = entry.buttons();
    auto mark = [](bool b) { return b ? "+" : "-"; };
    return "P" + std::to_string(entry.period) + " A" + mark(on.add) + " U" + mark(on.update) + " <" + mark(on.prev) +
           " >" + mark(on.next);
}

// Reads the amount at the new entry's own period, so a result such as "shows 6" confirms both that
// the box is to be filled and that the step landed on the right period.
std::string boxText(const EntryStep& step)
{
    switch (step.box) {
    case AmountBox::Keep:
        return "keep";
    case AmountBox::Clear:
        return "clear";
    case AmountBox::ShowAmount:
        return "shows " + step.entry.series.amount(step.entry.period).toString();
    }
    return "?";
}

std::vector<std::string> amounts(const CashFlowSeries& series)
{
    std::vector<std::string> out;
    for (int k = 0; k < series.count(); ++k)
        out.push_back(series.amount(k).toString());
    return out;
}

// Clicks from an empty window: "+N" adds N, "uN" updates to N, "<", ">",
// "r" removes (answered Yes), "c" clears (answered Yes), "fill" adds 1 to 33.
EntryStep play(const std::string& clicks)
{
    // Each action replaces the whole step, so the box result comes from the last click alone.
    // Without clicks the default step is returned, which the first case expects at period 0 with
    // the box kept.
    EntryStep step;
    std::istringstream words(clicks);
    for (std::string word; words >> word;) {
        if (word == "fill") {
            for (int k = 1; k <= kCashFlowCapacity; ++k)
                step = addAmount(step.entry, Money::fromWhole(k));
        } else if (word[0] == '+') {
            step = addAmount(step.entry, Money::fromWhole(std::stoi(word.substr(1))));
        } else if (word[0] == 'u') {
            step = updateAmount(step.entry, Money::fromWhole(std::stoi(word.substr(1))));
        } else if (word == "<") {
            step = previousPeriod(step.entry);
        } else if (word == ">") {
            step = nextPeriod(step.entry);
        } else if (word == "r") {
            step = removeFromPeriod(step.entry);
        } else if (word == "c") {
            step = clearEntry(step.entry);
        } else {
            // A mistyped click in a table ends the test instead of being skipped.
            throw std::invalid_argument(word);
        }
    }
    return step;
}

TEST(CashFlowEntry, TransitionsMoveThePeriodTheModeAndTheBox)
{
    struct Case {
        const char* clicks;
        const char* state;
        const char* box; // what the last click does to the Cash Flow box
        std::vector<std::string> amounts;
    };
    // In the first case with r, three adds lead to period 3 and two < to period 1; r then drops
    // that amount and the one after it, leaving 5. The period stays 1, which is now a new one, so
    // Add is on again.
    const std::vector<Case> cases = {
        {"", "P0 A+ U- <- >-", "keep", {}},
        {"+5", "P1 A+ U- <+ >-", "clear", {"5"}},
        {"+5 +6 <", "P1 A- U+ <+ >+", "shows 6", {"5", "6"}},
        {"+5 +6 < <", "P0 A- U+ <- >+", "shows 5", {"5", "6"}},
        {"+5 +6 < < <", "P0 A- U+ <- >+", "keep", {"5", "6"}}, // nothing before period 0
        {"+5 +6 < < >", "P1 A- U+ <+ >+", "shows 6", {"5", "6"}},
        {"+5 +6 < >", "P2 A+ U- <+ >-", "clear", {"5", "6"}}, // past the last: the next new one
        {"+5 +6 < u9", "P1 A- U+ <+ >+", "keep", {"5", "9"}},
        {"+5 +6 +7 < < r", "P1 A+ U- <+ >-", "clear", {"5"}}, // the next amount goes to period 1
        {"+5 +6 < < r", "P0 A+ U- <- >-", "clear", {}},
        {"+5 r", "P1 A+ U- <+ >-", "clear", {"5"}}, // adding: nothing to remove
        {"+5 +6 < c", "P0 A+ U- <- >-", "keep", {}}, // the box keeps its text
        {"+5 c +7", "P1 A+ U- <+ >-", "clear", {"7"}},
        // The 33rd amount goes on to viewing it; a further one is refused with "<".
        {"fill", "P32 A- U+ <+ >+", "shows 33", {}},
        {"fill >", "P33 A+ U- <+ >-", "clear", {}},
        {"fill > +99", "P32 A- U+ <+ >+", "shows 33", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        const EntryStep step = play(c.clicks);
        EXPECT_EQ(describe(step.entry), c.state);
        EXPECT_EQ(boxText(step), c.box);
        // The "fill" rows leave their list of amounts empty, so the count and the last amount are
        // checked instead. Finding 33 at period 32 shows that the refused 99 did not replace it.
        if (std::string(c.clicks).find("fill") == std::string::npos) {
            EXPECT_EQ(amounts(step.entry.series), c.amounts);
        } else {
            EXPECT_EQ(step.entry.series.count(), kCashFlowCapacity);
            EXPECT_EQ(step.entry.series.amount(32), Money::fromWhole(33));
        }
    }
}

// aw can be absent while the other two are there, so it has a text of its own for that.
std::string measuresText(const std::optional<CashFlowMeasures>& m)
{
    if (!m)
        return "none";
    return formatMeasure(m->pw) + " " + formatMeasure(m->fw) + " " + (m->aw ? formatMeasure(*m->aw) : "N/A");
}

std::string failureText(const std::exception_ptr& failure)
{
    // An exception_ptr gives up its message only when rethrown, and a null one must not be
    // rethrown, so it is handled first.
    if (!failure)
        return "";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(CashFlowEntry, FileReplayIsClearAndOneAddPerAmountLine)
{
    std::vector<std::string> forty;
    for (int k = 1; k <= 40; ++k)
        forty.push_back(" " + std::to_string(k) + " ");
    // 33 usable amounts with blank lines behind them. Those blanks count neither as bad lines nor
    // as lines left out, whereas the blank line between amounts in "gaps" is a bad line.
    std::vector<std::string> fullThenBlank(forty.begin(), forty.begin() + 33);
    for (const char* blank : {"", "  ", "\t", "\xa0", "\x85"})
        fullThenBlank.emplace_back(blank);

    struct Case {
        const char* name;
        const char* rate;
        std::vector<std::string> lines;
        const char* state;
        const char* box;
        std::size_t added;
        std::string measures;
        std::vector<std::size_t> badLines;
        bool linesLeftOut;
        bool rateInvalid;
        const char* failure;
    };
    // The first amount line has number 3, so in "gaps" the blank line is 4 and "abc" is 6. At rate
    // 0 the first 33 of the forty amounts add up to 33 x 34 / 2 = 561, and 561 over 32 periods is
    // 17.53. A rate that is no number is reported only if there are amounts to use it on. At -100
    // the amounts are still loaded, and the failure is returned beside them.
    const std::vector<Case> cases = {
        {"gaps",
         "10",
         {"-1000 ", "", " 300 ", "abc", " 400 ", " 500 "},
         "P4 A+ U- <+ >-",
         "clear",
         4,
         "-21.04 -28.00 -8.46",
         {4, 6},
         false,
         false,
         ""},
        {"no amounts", "7.50", {}, "P0 A+ U- <- >-", "keep", 0, "none", {}, false, false, ""},
        {"only bad lines", "10", {"x"}, "P0 A+ U- <- >-", "keep", 0, "none", {3}, false, false, ""},
        {"rate no number", "abc", {"-1000", "300"}, "P2 A+ U- <+ >-", "clear", 2, "none", {}, false, true, ""},
        {"rate no number, no amounts", "abc", {}, "P0 A+ U- <- >-", "keep", 0, "none", {}, false, false, ""},
        {"rate that fails",
         "-100",
         {"-1000 ", " 300 ", " 400 "},
         "P3 A+ U- <+ >-",
         "clear",
         3,
         "none",
         {},
         false,
         false,
         "the interest factors cannot be computed at this interest rate"},
        {"more than 33", "0", forty, "P32 A- U+ <+ >+", "shows 33", 33, "561.00 561.00 17.53", {}, true, false, ""},
        {"full then blank",
         "0",
         fullThenBlank,
         "P32 A- U+ <+ >+",
         "shows 33",
         33,
         "561.00 561.00 17.53",
         {},
         false,
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashFlowRecord record;
        record.interest = c.rate;
        record.amountLines = c.lines;
        const CashFlowReplay replay = replayCashFlowFile(record, c.rate);
        EXPECT_EQ(describe(replay.step.entry), c.state);
        EXPECT_EQ(boxText(replay.step), c.box);
        EXPECT_EQ(replay.added, c.added);
        EXPECT_EQ(replay.step.entry.series.count(), static_cast<int>(c.added));
        EXPECT_EQ(measuresText(replay.measures), c.measures);
        EXPECT_EQ(replay.badLines, c.badLines);
        EXPECT_EQ(replay.linesLeftOut, c.linesLeftOut);
        EXPECT_EQ(replay.rateInvalid, c.rateInvalid);
        EXPECT_EQ(failureText(replay.failure), c.failure);
    }
}

TEST(CashFlowEntry, ReplayTellsNumbersOutOfRangeFromLinesThatAreNoNumber)
{
    CashFlowRecord record;
    record.interest = "10";
    record.amountLines = {"-1000", "1" + std::string(32766, '0'), "x", "1e400", "300", "-1e309", "1,000"};
    const CashFlowReplay replay = replayCashFlowFile(record, "10");
    EXPECT_EQ(replay.added, 2u);
    EXPECT_EQ(replay.badLines, (std::vector<std::size_t>{5, 9}));
    EXPECT_EQ(replay.outOfRangeLines, (std::vector<std::size_t>{4, 6, 8}));
}

} // namespace
} // namespace tv
