/*
 * Fixes the text form of a cash flow file byte for byte: a tag line, a rate line, then one line
 * per amount, each written with CR LF. The writer tests turn a series and a rate text into a
 * record and compare the bytes; the reader tests feed raw bytes and compare status, reason and
 * record. The round trip joins both ends. A record holds the rate and amounts as text, so the
 * round trip parses the amount lines itself to compare them with the series.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashflow/CashFlowFile.h"
#include "core/NumericText.h"

namespace tv {
namespace {

using namespace std::string_literals;

// value() throws on text that is no amount, so a mistyped case fails its test. The result of
// appendAmount is not looked at: a list of more than 33 amounts would be cut without notice.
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
    // A printed amount has a blank or a minus in front and one blank behind, so 300 becomes " 300
    // ". The rate text goes out unchanged. An empty rate still takes up its line; without it the
    // first amount would be read back as the rate.
    const std::vector<Case> cases = {
        {"10", {"-1000", "300", "400", "500"}, "[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n 400 \r\n 500 \r\n"},
        {"7.50", {}, "[Cash Flow]\r\n7.50\r\n"},
        {"", {"12.5", "0", "-0.25"}, "[Cash Flow]\r\n\r\n 12.5 \r\n 0 \r\n-0.25 \r\n"},
        {" 5 %", {"1000"}, "[Cash Flow]\r\n 5 %\r\n 1000 \r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writeCashFlowFile(cashFlowRecord(c.interest, seriesOf(c.amounts))), c.bytes) << c.interest;
}

TEST(CashFlowFileWriter, LeavesSlotsOutsideTheSeriesOut)
{
    CashFlowSeries series = seriesOf({"1", "2", "3"});
    // This leaves a count of 1. The 9 then goes into slot 2, past the count, so 1 is the one
    // amount expected in the file.
    series.removeFrom(1);
    series.setAmount(2, Money::fromWhole(9));
    EXPECT_EQ(writeCashFlowFile(cashFlowRecord("0", series)), "[Cash Flow]\r\n0\r\n 1 \r\n");
}

// Every way a file reads: what is read, each refusal, with its reason.
TEST(CashFlowFileReader, ReadsOrRefusesEachFile)
{
    using S = FileReadStatus;
    // Exactly at the limit, so it must still be read. The negative amount swaps one digit for the
    // minus to keep the same length.
    const std::string longest(kLongestAnalysisLine, '0');
    struct Case {
        const char* name;
        std::string bytes;
        S status;
        std::string reason;
        CashFlowRecord record;
    };
    const std::vector<Case> cases = {
        {"every line as text",
         "[Cash Flow]\r\n7.50\r\n-1000 \r\n\r\nabc\r 300 \r\n 400 "s,
         S::Read,
         "",
         {"7.50", {"-1000 ", "", "abc", " 300 ", " 400 "}}},
        {"no line end at all", "[Cash Flow]", S::Read, "", {}},
        {"tag only", "[Cash Flow]\r\n", S::Read, "", {}},
        {"no amounts", "[Cash Flow]\r\n\r\n", S::Read, "", {"", {}}},
        {"lone CRs end lines", "[Cash Flow]\r10\r 5 \r", S::Read, "", {"10", {" 5 "}}},
        {"a line as long as a box holds",
         "[Cash Flow]\r\n" + longest + "\r\n-" + longest.substr(1) + "\r\n",
         S::Read,
         "",
         {longest, {"-" + longest.substr(1)}}},
        {"trailing blank on the tag", "[Cash Flow] \r\n10\r\n", S::NotThisKind, "", {}},
        {"tag in small letters", "[cash flow]\r\n10\r\n", S::NotThisKind, "", {}},
        // As other programs write them.
        {"byte-order mark", "\xEF\xBB\xBF[Cash Flow]\r\n10\r\n", S::Read, "", {"10", {}}},
        {"LF alone ends a line", "[Cash Flow]\n10\n 5 \n", S::Read, "", {"10", {" 5 "}}},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Cash Flow]\r\n10\r\n", S::NotThisKind, "", {}},
        {"another kind", "[Replacement]\r\n", S::NotThisKind, "", {}},
        {"empty", "", S::NotThisKind, "", {}},
        // A box would cut these: 1.000...0e3 would open as 1, 10.00...0 as 1.
        {"amount longer than a box",
         "[Cash Flow]\r\n10\r\n 5 \r\n 1." + longest + "e3 \r\n",
         S::LineTooLong,
         "line 4 is longer than 32767 characters",
         {}},
        {"rate longer than a box",
         "[Cash Flow]\r\n10." + longest + "\r\n 5 \r\n",
         S::LineTooLong,
         "line 2 is longer than 32767 characters",
         {}},
        {"blank line longer than a box",
         "[Cash Flow]\r\n10\r\n" + std::string(40000, ' '),
         S::LineTooLong,
         "line 3 is longer than 32767 characters",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CashFlowFileRead read = readCashFlowFile(c.bytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.reason, c.reason);
        // Refused files expect an empty record, so lines read before the refusal must not show up
        // here.
        EXPECT_EQ(read.record, c.record);
    }
}

TEST(CashFlowFile, RoundTripGivesTheSameRecordAndAmounts)
{
    // The two long amounts are the ends of the Money range, 2^63 - 1 and -2^63 ten-thousandths.
    const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
        {"12.5", {"-1000", "0.0001", "922337203685477.5807", "-3.25"}},
        {"", {}},
        {" 7.50 ", {"-922337203685477.5808"}},
    };
    for (const auto& [interest, amounts] : cases) {
        const CashFlowSeries series = seriesOf(amounts);
        const CashFlowRecord record = cashFlowRecord(interest, series);
        const CashFlowFileRead read = readCashFlowFile(writeCashFlowFile(record));
        ASSERT_EQ(read.status, FileReadStatus::Read) << interest;
        EXPECT_EQ(read.record, record);
        // Must stop the test on a mismatch, because the loop below indexes amountLines by the
        // series' count.
        ASSERT_EQ(read.record.amountLines.size(), amounts.size());
        for (int k = 0; k < series.count(); ++k)
            EXPECT_EQ(parseMoney(read.record.amountLines[static_cast<std::size_t>(k)]), series.amount(k)) << k;
    }
}

} // namespace
} // namespace tv
