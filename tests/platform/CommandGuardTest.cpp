/*
 * Checks the wrapper that runs a command and turns whatever it throws into one warning box. The
 * result of runGuarded tells whether the command ran to its end, and the scripted dialogs record
 * what the user would have seen.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/ArithmeticError.h"
#include "platform/CommandGuard.h"
#include "support/ScriptedDialogs.h"

using tv::runGuarded;
using tv::test::ScriptedDialogs;

TEST(CommandGuard, NormalCommandRunsWithoutMessage)
{
    ScriptedDialogs dialogs;
    int runs = 0;
    EXPECT_TRUE(runGuarded(dialogs, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(CommandGuard, ArithmeticErrorBecomesOneWarning)
{
    ScriptedDialogs dialogs;
    int after = 0;
    EXPECT_FALSE(runGuarded(dialogs, [&] {
        throw tv::ArithmeticError("the amount is too large");
        // Stays at 0: the throw leaves the command at once, and the guard does not resume it.
        ++after;
    }));
    EXPECT_EQ(after, 0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const auto& call = dialogs.calls()[0];
    EXPECT_EQ(call.kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(call.title, "TIMEVAL");
    EXPECT_EQ(call.icon, tv::MessageIcon::Warning);
    // The exception's text has no full stop of its own, so the guard adds one.
    EXPECT_EQ(call.text, "The calculation could not be completed: the amount is too large.");
}

TEST(CommandGuard, OtherFailuresAreCaughtToo)
{
    ScriptedDialogs dialogs;
    EXPECT_FALSE(runGuarded(dialogs, [] { throw std::out_of_range("no such row."); }));
    // A thrown int carries no text, so the message gives no reason. The out_of_range text above
    // already ends in a full stop and must not get a second.
    EXPECT_FALSE(runGuarded(dialogs, [] { throw 42; }));
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "The command could not be completed: no such row.");
    EXPECT_EQ(messages[1].text, "The command could not be completed.");
    EXPECT_EQ(messages[1].title, "TIMEVAL");
    EXPECT_EQ(messages[1].icon, tv::MessageIcon::Warning);
}
