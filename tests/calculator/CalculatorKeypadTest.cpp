/*
 * Presses the calculator's keys one by one and checks the screen, prompt, state and history that
 * result. A calculation runs through three states, choosing a factor, keying the interest and
 * keying the periods; the first Enter moves on, the second computes, appends two lines to the
 * history and returns to the first state. The screen is the history followed by the entry in
 * progress. The tests also call the two functions that turn keyed texts into numbers, and push the
 * history beyond its limits on lines and characters.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calculator/CalculatorKeypad.h"

namespace tv {
namespace {

const std::string kTen = "          ";

void keyIn(CalculatorKeypad& pad, const std::string& text)
{
    for (char c : text)
        pad.key(c);
}

// One whole calculation as a person keys it: factor, interest, Enter,
// periods, Enter.
void calculate(CalculatorKeypad& pad, const std::string& name, const std::string& interest, const std::string& periods)
{
    // The second Enter ends in the select state again, so calls can follow one another on the same
    // pad. An empty interest or periods text means Enter without a digit, which counts as 0.
    pad.factor(name);
    keyIn(pad, interest);
    pad.enter();
    keyIn(pad, periods);
    pad.enter();
}

struct CalculationCase {
    const char* name;
    std::string interest;
    const char* periods;
    const char* result;
};

class Calculation : public ::testing::TestWithParam<CalculationCase> { };

TEST_P(Calculation, AppendsExpressionAndResultLines)
{
    const CalculationCase& c = GetParam();
    CalculatorKeypad pad;
    calculate(pad, c.name, c.interest, c.periods);
    // The expression repeats the keyed texts unchanged, so 2.5 periods are shown as 2.5 although
    // they are computed as 2. With no entry in progress the screen and the history are the same
    // text.
    const std::string expected =
        std::string("(") + c.name + ", " + c.interest + "%, " + c.periods + ")\r\n" + kTen + c.result + "\r\n";
    EXPECT_EQ(pad.history(), expected);
    EXPECT_EQ(pad.screenText(), expected);
    EXPECT_EQ(pad.state(), CalculatorKeypad::kSelectFunction);
    EXPECT_EQ(pad.prompt(), "Select Function");
    EXPECT_EQ(pad.functionName(), "");
    EXPECT_EQ(pad.interestText(), "");
    EXPECT_EQ(pad.periodText(), "");
}

// A text that is no number, or a formula that gives no value, is an Error; a well-formed number
// beyond its type is Out of Range, and Error wins when both occur. Zeros behave by factor: A/P at
// 0 % over 12 periods is 1 / 12 = 0.08333, but P/A at 0 % is an Error; P/A over 0 periods is 0,
// while A/P would divide by that 0. For A/G, 0.4 periods round to 0.
INSTANTIATE_TEST_SUITE_P(
    Keypad, Calculation,
    ::testing::Values(
        // The eight factors at 10 % and 10 periods, as a textbook's 10 % interest
        // table gives them; A/P and A/F take five decimals.
        CalculationCase{"F/P", "10", "10", "2.5937"}, CalculationCase{"P/F", "10", "10", "0.3855"},
        CalculationCase{"P/A", "10", "10", "6.1446"}, CalculationCase{"A/P", "10", "10", "0.16275"},
        CalculationCase{"F/A", "10", "10", "15.9374"}, CalculationCase{"A/F", "10", "10", "0.06275"},
        CalculationCase{"P/G", "10", "10", "22.8913"}, CalculationCase{"A/G", "10", "10", "3.7255"},
        CalculationCase{"F/P", "10", "5", "1.6105"},
        // Periods round half to even: 2.5 -> 2 (1.21), 3.5 -> 4 (1.4641).
        CalculationCase{"F/P", "10", "2.5", "1.2100"}, CalculationCase{"F/P", "10", "3.5", "1.4641"},
        CalculationCase{"F/P", "10", "-1", "0.9091"},
        // A keyed text that is not one number is no rate or period count at all
        // (it used to compute at its leading number: 1.2.3 at 1.2 %); the
        // expression still shows it as keyed.
        CalculationCase{"F/P", "1.2.3", "1", "Error"}, CalculationCase{"F/P", "--5", "3", "Error"},
        CalculationCase{"F/P", "5-3", "1", "Error"}, CalculationCase{"F/P", ".", "1", "Error"},
        CalculationCase{"F/P", "-", "1", "Error"}, CalculationCase{"F/P", "10", "1.5.9", "Error"},
        CalculationCase{"F/P", "10", "2-", "Error"},
        // 0.995 = 1 - 0.005; an empty text is still 0.
        CalculationCase{"F/P", "-.5", "1", "0.9950"}, CalculationCase{"F/P", "5.", "1", "1.0500"},
        CalculationCase{"F/P", "", "5", "1.0000"}, CalculationCase{"A/P", "", "12", "0.08333"},
        // Capital recovery at a negative rate, by hand: P/A = sum of 0.95^-k for
        // k = 1..10 = 13.403651402..., A/P = 1 / P/A = 0.0746065...
        CalculationCase{"A/P", "-5", "10", "0.07461"}, CalculationCase{"P/A", "-5", "10", "13.4037"},
        // Tiny rates show their limits: P/G at 0 is n(n - 1)/2 = 1 for n = 2,
        // A/G is (n - 1)/2 = 0.5.
        CalculationCase{"P/G", "0.0001", "2", "1.0000"}, CalculationCase{"A/G", "0.0001", "2", "0.5000"},
        CalculationCase{"P/G", "-0.001", "2", "1.0000"}, CalculationCase{"P/A", "10", "0", "0.0000"},
        // The largest interest and period numbers that can be taken.
        CalculationCase{"F/P", "922337203685477.5807", "0", "1.0000"},
        CalculationCase{"F/P", "0", "2147483647", "1.0000"},
        // No value: the result line says so and the calculator goes on.
        CalculationCase{"P/A", "", "10", "Error"}, CalculationCase{"F/A", "0", "10", "Error"},
        CalculationCase{"A/F", "0", "10", "Error"}, CalculationCase{"P/G", "0", "10", "Error"},
        CalculationCase{"A/G", "0", "10", "Error"}, CalculationCase{"A/P", "10", "0", "Error"},
        CalculationCase{"A/F", "10", "", "Error"}, CalculationCase{"A/G", "10", "0.4", "Error"},
        CalculationCase{"P/F", "-100", "5", "Error"}, CalculationCase{"F/P", "10", "2147483647", "Error"},
        // A keyed number too large to take is said to be; a text that is no
        // number beside it is the error.
        CalculationCase{"F/P", "10", "2147483648", "Out of Range"},
        CalculationCase{"F/P", "10", "-2147483649", "Out of Range"},
        CalculationCase{"F/P", "922337203685477.5808", "0", "Out of Range"},
        CalculationCase{"F/P", "-99999999999999999999", "1", "Out of Range"},
        CalculationCase{"F/P", "1" + std::string(32766, '0'), "1", "Out of Range"},
        CalculationCase{"F/P", "99999999999999999999", "1.2.3", "Error"},
        CalculationCase{"F/P", "--5", "2147483648", "Error"}));

struct InterestCase {
    const char* text;
    std::optional<std::int64_t> count; // ten-thousandths of a percent
};

// Rounding by hand: 10.12345 % is 101234.5 ten-thousandths, a tie, so the
// even 101234.
TEST(CalculatorReading, InterestIsTheKeyedNumberRoundedHalfToEven)
{
    // No value stands for both a malformed text and a number beyond the range; the keypad shows
    // the two differently. An empty text is 0, but a lone point or minus is nothing. Of the other
    // ties, 10.12355 is 101235.5 and goes to 101236, and 0.00005 is 0.5 and goes to 0.
    const InterestCase cases[] = {
        {"", 0},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"-.", std::nullopt},
        {"--5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"5-", std::nullopt},
        {"10.123456", 101235},
        {"10.12345", 101234}, // a tie goes to the even last digit
        {"10.12355", 101236},
        {"-10.12345", -101234},
        {"0.00005", 0},
        {"5-3", std::nullopt},
        {"5.", 50000},
        {"-.5", -5000},
        {"007", 70000},
        {"922337203685477.5807", INT64_MAX},
        {"922337203685477.5808", std::nullopt},
        {"-922337203685477.5808", INT64_MIN},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Money> read = readCalculatorInterest(c.text);
        // Tests whether a value is expected, not whether it is nonzero: an optional holding 0 is
        // true.
        if (c.count) {
            ASSERT_TRUE(read.has_value()) << c.text;
            EXPECT_EQ(read->count(), *c.count) << c.text;
        } else {
            EXPECT_FALSE(read.has_value()) << c.text;
        }
    }
}

TEST(CalculatorReading, PeriodsRoundHalfToEvenWithinThirtyTwoBits)
{
    // The range applies after rounding: 2147483647.5 is a tie whose even neighbour is 2147483648,
    // one too large for 32 bits, so it has no value although its whole part fits. 2.51 is not a
    // tie and goes up to 3.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"", 0},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"2.5", 2},
        {"3.5", 4},
        {"0.5", 0},
        {"-2.5", -2},
        {"2.51", 3},
        {"1.5.9", std::nullopt},
        {"--2", std::nullopt},
        {"2147483647", INT32_MAX},
        {"2147483647.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(readCalculatorPeriods(text), expected) << text;
    }
}

TEST(CalculatorKeypad, StartsEmptyAskingForAFunction)
{
    CalculatorKeypad pad;
    EXPECT_EQ(pad.screenText(), "");
    EXPECT_EQ(pad.prompt(), "Select Function");
    EXPECT_EQ(pad.state(), CalculatorKeypad::kSelectFunction);
}

TEST(CalculatorKeypad, ScreenShowsTheEntryInProgress)
{
    CalculatorKeypad pad;
    pad.factor("F/P");
    EXPECT_EQ(pad.screenText(), "(F/P, ");
    EXPECT_EQ(pad.prompt(), "Enter Interest Amount and Press Enter");
    pad.key('1');
    EXPECT_EQ(pad.screenText(), "(F/P, 1");
    pad.key('0');
    pad.enter();
    EXPECT_EQ(pad.screenText(), "(F/P, 10%, ");
    EXPECT_EQ(pad.prompt(), "Enter Period Number and Press Enter");
    EXPECT_EQ(pad.state(), CalculatorKeypad::kKeyPeriods);
    // Keys are taken without checking that they form a number, so 5.- appears as keyed; judging it
    // is left to Enter.
    keyIn(pad, "5.-");
    EXPECT_EQ(pad.screenText(), "(F/P, 10%, 5.-");
}

TEST(CalculatorKeypad, KeysInTheSelectStateChangeNothing)
{
    CalculatorKeypad pad;
    calculate(pad, "F/P", "10", "5");
    const std::string before = pad.screenText();
    keyIn(pad, "12.-");
    pad.enter();
    pad.back();
    pad.key('x');
    EXPECT_EQ(pad.screenText(), before);
    EXPECT_EQ(pad.state(), CalculatorKeypad::kSelectFunction);
    EXPECT_EQ(pad.prompt(), "Select Function");
}

TEST(CalculatorKeypad, OnlyKeypadCharactersAreKeyed)
{
    CalculatorKeypad pad;
    pad.factor("P/F");
    // The a, +, space and e are dropped one at a time, leaving 123, so an exponent cannot be
    // keyed.
    keyIn(pad, "1a+ 2e3");
    EXPECT_EQ(pad.interestText(), "123");
    // An unknown factor is ignored and leaves the entry alone, whereas a known one in mid-entry
    // starts over.
    pad.factor("X/Y");
    EXPECT_EQ(pad.functionName(), "P/F");
    EXPECT_EQ(pad.interestText(), "123");
}

TEST(CalculatorKeypad, BackWalksBackThroughTheEntry)
{
    CalculatorKeypad pad;
    pad.factor("F/P");
    keyIn(pad, "10");
    pad.enter();
    keyIn(pad, "5");
    // The first Back only deletes the 5; it takes another one, on the empty text, to leave the
    // period state.
    pad.back();
    EXPECT_EQ(pad.screenText(), "(F/P, 10%, ");
    EXPECT_EQ(pad.state(), CalculatorKeypad::kKeyPeriods);

    // An empty period text goes back to the interest, which stays as keyed;
    // Back within an entry keeps the prompt.
    pad.back();
    EXPECT_EQ(pad.state(), CalculatorKeypad::kKeyInterest);
    EXPECT_EQ(pad.interestText(), "10");
    EXPECT_EQ(pad.screenText(), "(F/P, 10");
    EXPECT_EQ(pad.prompt(), "Enter Period Number and Press Enter");

    // These two delete the 0 and the 1 of the interest but stay in its state; the Back after them,
    // on the empty text, drops the factor.
    pad.back();
    pad.back();
    EXPECT_EQ(pad.screenText(), "(F/P, ");
    EXPECT_EQ(pad.state(), CalculatorKeypad::kKeyInterest);
    pad.back();
    EXPECT_EQ(pad.state(), CalculatorKeypad::kSelectFunction);
    EXPECT_EQ(pad.screenText(), "");
    EXPECT_EQ(pad.prompt(), "Select Function"); // keys do nothing until a function is chosen
    pad.back();
    EXPECT_EQ(pad.state(), CalculatorKeypad::kSelectFunction);

    // Going back to the interest and on again keys fresh periods.
    pad.factor("F/P");
    keyIn(pad, "10");
    pad.enter();
    keyIn(pad, "3");
    // One Back deletes the 3 and the other returns to the interest, whose 10 is still there, so
    // Enter alone moves on again. With 5 periods the result is 1.1^5 = 1.61051; a leftover 3 would
    // have made them 35.
    pad.back();
    pad.back();
    pad.enter();
    keyIn(pad, "5");
    pad.enter();
    EXPECT_EQ(pad.history(), "(F/P, 10%, 5)\r\n" + kTen + "1.6105\r\n");
}

TEST(CalculatorKeypad, ClearAbandonsTheEntryKeepsHistoryAndAsksForAFunction)
{
    CalculatorKeypad pad;
    calculate(pad, "F/P", "10", "5");
    const std::string history = pad.history();
    pad.factor("A/P");
    keyIn(pad, "7");
    pad.enter();
    keyIn(pad, "3");
    // Pressed while both texts are filled, so that each of them is seen to be emptied.
    pad.clear();
    EXPECT_EQ(pad.state(), CalculatorKeypad::kSelectFunction);
    EXPECT_EQ(pad.interestText(), "");
    EXPECT_EQ(pad.periodText(), "");
    EXPECT_EQ(pad.history(), history);
    EXPECT_EQ(pad.screenText(), history);
    EXPECT_EQ(pad.prompt(), "Select Function");
}

TEST(CalculatorKeypad, AnotherFactorMidEntryStartsOver)
{
    CalculatorKeypad pad;
    pad.factor("F/P");
    keyIn(pad, "10");
    pad.enter();
    keyIn(pad, "5");
    // Abandons F/P at 10 % and 5 periods without computing it: the history at the end holds P/F
    // alone, with 1 / 1.1 = 0.9091.
    pad.factor("P/F");
    EXPECT_EQ(pad.state(), CalculatorKeypad::kKeyInterest);
    EXPECT_EQ(pad.screenText(), "(P/F, ");
    EXPECT_EQ(pad.prompt(), "Enter Interest Amount and Press Enter");
    keyIn(pad, "10");
    pad.enter();
    keyIn(pad, "1");
    pad.enter();
    EXPECT_EQ(pad.history(), "(P/F, 10%, 1)\r\n" + kTen + "0.9091\r\n");
}

TEST(CalculatorKeypad, HistoryAccumulatesInOrder)
{
    CalculatorKeypad pad;
    calculate(pad, "F/P", "10", "5");
    // An empty interest leaves the % sign standing alone in the expression and counts as 0, where
    // P/A has no value; the Error is kept in the history like any result.
    calculate(pad, "P/A", "", "4");
    pad.factor("A/G");
    keyIn(pad, "8");
    EXPECT_EQ(pad.screenText(),
              "(F/P, 10%, 5)\r\n" + kTen + "1.6105\r\n" + "(P/A, %, 4)\r\n" + kTen + "Error\r\n" + "(A/G, 8");
}

TEST(CalculatorKeypad, HistoryKeepsTheLatestCalculationsByLines)
{
    CalculatorKeypad pad;
    // A calculation takes two lines, so this is 100 calculations, or 200 lines, more than the
    // history keeps. At 0 % the results are all 1.0000 and only the period number tells the
    // calculations apart.
    const int calculations = static_cast<int>(CalculatorKeypad::kMaxHistoryLines) / 2 + 100;
    for (int n = 1; n <= calculations; ++n)
        calculate(pad, "F/P", "0", std::to_string(n));

    const std::string& history = pad.history();
    std::size_t lines = 0;
    for (std::size_t p = history.find("\r\n"); p != std::string::npos; p = history.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, CalculatorKeypad::kMaxHistoryLines);
    // The first 100 calculations are gone, whole.
    EXPECT_EQ(history.rfind("(F/P, 0%, 101)\r\n" + kTen + "1.0000\r\n", 0), 0u);
    const std::string last = "(F/P, 0%, " + std::to_string(calculations) + ")\r\n" + kTen + "1.0000\r\n";
    EXPECT_EQ(history.substr(history.size() - last.size()), last);
}

TEST(CalculatorKeypad, HistoryKeepsTheLatestCalculationsByCharacters)
{
    CalculatorKeypad pad;
    // A calculation here takes 10037 characters, 10013 for the expression and 24 for the result
    // line, so ten come to 100370.
    const std::string longInterest(10000, '1');
    for (int n = 0; n < 10; ++n)
        calculate(pad, "F/P", longInterest, std::to_string(n));
    EXPECT_LE(pad.history().size(), CalculatorKeypad::kMaxHistoryChars);
    // rfind with position 0 matches only at the very start, so this shows that the history was cut
    // between calculations and not inside one.
    EXPECT_EQ(pad.history().rfind("(F/P, " + longInterest + "%, ", 0), 0u);
    EXPECT_NE(pad.history().find("%, 9)\r\n" + kTen + "Out of Range\r\n"), std::string::npos);

    // One calculation larger than the limit is still shown, alone.
    const std::string huge(CalculatorKeypad::kMaxHistoryChars + 10, '2');
    // Its text alone is over the limit, so the older calculations all have to go, but the newest
    // must stay.
    calculate(pad, "P/F", "5", huge);
    EXPECT_EQ(pad.history(), "(P/F, 5%, " + huge + ")\r\n" + kTen + "Out of Range\r\n");
}

} // namespace
} // namespace tv
