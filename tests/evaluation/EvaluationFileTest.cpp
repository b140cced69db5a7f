/*
 * Checks the text form of an evaluation: a tag line, the MARR line, then for each alternative a
 * section line, a name and one flow per line. A sample record and its exact bytes are shared, so
 * writer and reader are each held to the same fixed text before the round trip joins them. Tables
 * cover files the reader accepts and files it refuses with a status and a reason, and generated
 * files probe the count limits.
 */
#include "evaluation/EvaluationFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tv {
namespace {

// The second pump holds text that parsing to double and printing again would change: outer spaces,
// an exponent and 19 decimals. It survives only if entries are kept as strings.
const EvaluationRecord kTwoPumps{
    "10",
    {{"Pump A", {"-1000", "300", "300", "600"}}, {"Pump B", {" -1500 ", "1e3", "0.1234567890123456789", "-2", "700"}}}};
const std::string kTwoPumpsFile = "[Rate of Return]\r\n10\r\n"
                                  "[Alternative]\r\nPump A\r\n-1000\r\n300\r\n300\r\n600\r\n"
                                  "[Alternative]\r\nPump B\r\n -1500 \r\n1e3\r\n0.1234567890123456789\r\n-2\r\n700\r\n";

// What is written is what a person typed, line for line.
TEST(EvaluationFile, WritesTheMarrThenEachAlternativeAsEntered)
{
    EXPECT_EQ(writeEvaluationFile(kTwoPumps), kTwoPumpsFile);
    EXPECT_EQ(writeEvaluationFile(EvaluationRecord{}), "[Rate of Return]\r\n\r\n");
}

TEST(EvaluationFile, ReadsValidFiles)
{
    struct Case {
        const char* what;
        std::string bytes;
        EvaluationRecord expected;
    };
    // The lone CR case also has no line end after its last flow. In the last case position
    // decides: the line after a section line is taken as the name, whatever it says.
    const Case cases[] = {
        {"two alternatives", kTwoPumpsFile, kTwoPumps},
        {"one more line end", kTwoPumpsFile + "\r\n", kTwoPumps},
        {"lone CR line ends", "[Rate of Return]\r5\r[Alternative]\rA\r-1\r2", {"5", {{"A", {"-1", "2"}}}}},
        {"no MARR and no alternative", "[Rate of Return]\r\n\r\n", {}},
        {"a MARR that is no number, as a box may hold", "[Rate of Return]\r\nten\r\n", {"ten", {}}},
        {"a name that reads as the section line",
         "[Rate of Return]\r\n1\r\n[Alternative]\r\n[Alternative]\r\n-1\r\n2\r\n",
         {"1", {{"[Alternative]", {"-1", "2"}}}}},
    };
    for (const Case& c : cases) {
        const EvaluationFileRead read = readEvaluationFile(c.bytes);
        EXPECT_EQ(read.status, FileReadStatus::Read) << c.what << ": " << read.reason;
        EXPECT_EQ(read.record, c.expected) << c.what;
    }
}

TEST(EvaluationFile, RefusesABadFileNamingTheLine)
{
    struct Case {
        const char* what;
        std::string bytes;
        FileReadStatus status;
        std::string reason;
    };
    const std::string head = "[Rate of Return]\r\n10\r\n[Alternative]\r\nA\r\n";
    // The first line decides the kind: without the tag the status is NotThisKind and the reason
    // stays empty; after it, a fault is Malformed or LineTooLong and the reason says where.
    const Case cases[] = {
        {"empty", "", FileReadStatus::NotThisKind, ""},
        {"another kind", "[Cash Flow]\r\n10\r\n", FileReadStatus::NotThisKind, ""},
        {"the tag alone", "[Rate of Return]\r\n", FileReadStatus::Malformed, "the file ends before its line 2"},
        {"a flow where a section starts", "[Rate of Return]\r\n10\r\n-5\r\n", FileReadStatus::Malformed,
         "line 3 is not [Alternative]"},
        {"no name", "[Rate of Return]\r\n10\r\n[Alternative]\r\n", FileReadStatus::Malformed,
         "the file ends inside the alternative that starts on line 3"},
        {"an empty name", "[Rate of Return]\r\n10\r\n[Alternative]\r\n\r\n-1\r\n2\r\n", FileReadStatus::Malformed,
         "line 4 holds no alternative name"},
        {"a name with a bar", "[Rate of Return]\r\n10\r\n[Alternative]\r\nA|B\r\n-1\r\n2\r\n",
         FileReadStatus::Malformed, "line 4 holds an alternative name with \"|\""},
        {"a flow that is no number", head + "-1\r\nabc\r\n", FileReadStatus::Malformed, "line 6 is not a number"},
        {"a flow out of range", head + "-1\r\n1e999\r\n", FileReadStatus::Malformed,
         "line 6 holds a number out of range"},
        {"an empty flow line inside", head + "-1\r\n\r\n2\r\n", FileReadStatus::Malformed, "line 6 is not a number"},
        {"flows of one sign", head + "1\r\n2\r\n", FileReadStatus::Malformed,
         "the alternative on line 4 has no negative and positive cash flows"},
        {"no flows", head + "[Alternative]\r\nB\r\n-1\r\n1\r\n", FileReadStatus::Malformed,
         "the alternative on line 4 has no negative and positive cash flows"},
        {"a line too long", head + "-1\r\n" + std::string(32768, '1') + "\r\n", FileReadStatus::LineTooLong,
         "line 6 is longer than 32767 characters"},
    };
    for (const Case& c : cases) {
        const EvaluationFileRead read = readEvaluationFile(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.reason, c.reason) << c.what;
        // A refused file hands back an empty record even when its earlier lines were good, so a
        // caller gets no half-read alternatives.
        EXPECT_EQ(read.record, EvaluationRecord{}) << c.what;
    }
}

// The counts a window holds: 32767 flows and 32767 alternatives, no more.
TEST(EvaluationFile, HoldsAtMostWhatAWindowHolds)
{
    // One negative entry before the 1s gives the flow both signs, so only the counts can cause a
    // refusal. flows must be at least 1, because entries[0] is overwritten.
    const auto fileOf = [](std::size_t alternatives, std::size_t flows) {
        EvaluationRecord record{"10", {}};
        EnteredAlternative alternative{"A", std::vector<std::string>(flows, "1")};
        alternative.entries[0] = "-1";
        record.alternatives.assign(alternatives, alternative);
        return writeEvaluationFile(record);
    };
    const EvaluationFileRead longest = readEvaluationFile(fileOf(1, 32767));
    EXPECT_EQ(longest.status, FileReadStatus::Read) << longest.reason;
    EXPECT_EQ(readEvaluationFile(fileOf(1, 32768)).reason, "the alternative on line 4 has more than 32767 cash flows");

    const EvaluationFileRead most = readEvaluationFile(fileOf(32767, 2));
    EXPECT_EQ(most.status, FileReadStatus::Read) << most.reason;
    EXPECT_EQ(most.record.alternatives.size(), 32767u);
    EXPECT_EQ(readEvaluationFile(fileOf(32768, 2)).reason,
              "line " + std::to_string(3 + 4 * 32767) + " starts more alternatives than the 32767 a window holds");
}

// What is read writes back the same bytes, and reads back the same record.
TEST(EvaluationFile, RoundTrip)
{
    const EvaluationFileRead read = readEvaluationFile(writeEvaluationFile(kTwoPumps));
    ASSERT_EQ(read.status, FileReadStatus::Read);
    EXPECT_EQ(read.record, kTwoPumps);
    EXPECT_EQ(writeEvaluationFile(read.record), kTwoPumpsFile);
}

} // namespace
} // namespace tv
