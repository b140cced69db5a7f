#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/CashFlowFile.h"
#include "core/NumericText.h"

namespace tv {
namespace {

using namespace std::string_literals;

CashFlowSeries seriesOf(const std::vector<const char*>& amounts)
{
    CashFlowSeries series;
    for (const char* amount : amounts)
        series.appendAmount(parseMoney(amount).value());
    return series;
}

TEST(CashFlowFileWriter, WritesTagInterestAndPrintedAmounts)
{
    struct Case {
        const char* interest;
        std::vector<const char*> amounts;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"10", {"-1000", "300", "400", "500"}, "[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n 400 \r\n 500 \r\n"},
        {"7.50", {}, "[Cash Flow]\r\n7.50\r\n"},
        {"", {"12.5", "0", "-0.25"}, "[Cash Flow]\r\n\r\n 12.5 \r\n 0 \r\n-0.25 \r\n"},
        {" 5 %", {"1000"}, "[Cash Flow]\r\n 5 %\r\n 1000 \r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writeCashFlowFile(c.interest, seriesOf(c.amounts)), c.bytes) << c.interest;
}

TEST(CashFlowFileWriter, LeavesSlotsOutsideTheSeriesOut)
{
    CashFlowSeries series = seriesOf({"1", "2", "3"});
    series.removeFrom(1);
    series.setAmount(2, Money::fromWhole(9));
    EXPECT_EQ(writeCashFlowFile("0", series), "[Cash Flow]\r\n0\r\n 1 \r\n");
}

TEST(CashFlowFileReader, AcceptsOnlyTheExactTag)
{
    struct Case {
        std::string bytes;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"[Cash Flow]\r\n10\r\n", true},
        {"[Cash Flow]", true},
        {"[Cash Flow]\r10\r 5 \r", true},               // lone CRs end lines
        {"[Cash Flow] \r\n10\r\n", false},              // trailing blank
        {"[cash flow]\r\n10\r\n", false},
        {"\xEF\xBB\xBF[Cash Flow]\r\n10\r\n", false},   // byte-order mark
        {"[Cash Flow]\n10\n 5 \n", false},               // LF alone does not end a line
        {"[Replacement]\r\n", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readCashFlowFile(c.bytes).has_value(), c.accepted) << c.bytes;
}

TEST(CashFlowFileReader, GivesTheInterestAndEveryAmountLineAsText)
{
    const auto body = readCashFlowFile("[Cash Flow]\r\n7.50\r\n-1000 \r\n\r\nabc\r 300 \r\n 400 "s);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->interest, "7.50");
    EXPECT_EQ(body->amountLines, (std::vector<std::string>{"-1000 ", "", "abc", " 300 ", " 400 "}));

    const auto tagOnly = readCashFlowFile("[Cash Flow]\r\n");
    ASSERT_TRUE(tagOnly.has_value());
    EXPECT_FALSE(tagOnly->interest.has_value());
    EXPECT_TRUE(tagOnly->amountLines.empty());

    const auto noAmounts = readCashFlowFile("[Cash Flow]\r\n\r\n");
    ASSERT_TRUE(noAmounts.has_value());
    EXPECT_EQ(noAmounts->interest, "");
    EXPECT_TRUE(noAmounts->amountLines.empty());
}

TEST(CashFlowFile, RoundTripGivesTheSameAmounts)
{
    const CashFlowSeries series = seriesOf({"-1000", "0.0001", "922337203685477.5807", "-3.25"});
    const auto body = readCashFlowFile(writeCashFlowFile("12.5", series));
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->interest, "12.5");
    ASSERT_EQ(body->amountLines.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(parseMoney(body->amountLines[static_cast<std::size_t>(k)]), series.amount(k)) << k;
}

} // namespace
} // namespace tv
