// The analysis-file line reader and the tag check on arbitrary bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/AnalysisFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = tv::splitAnalysisLines(bytes);
    const auto first = tv::firstAnalysisLine(bytes);

    FUZZ_CHECK(lines.empty() == !first.has_value());
    if (first)
        FUZZ_CHECK(*first == lines.front());
    for (const auto& line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    // Written and read again, the lines are the same; only a first line that
    // itself starts with a byte order mark loses it, as the file's own mark is.
    const bool markLeads = !lines.empty() && lines.front().rfind("\xEF\xBB\xBF", 0) == 0;
    if (!markLeads)
        FUZZ_CHECK(tv::splitAnalysisLines(tv::joinAnalysisLines(lines)) == lines);
    // The lines do not depend on how they end, nor on a mark before them.
    std::string lf;
    for (const auto& line : lines)
        lf += line + "\n";
    FUZZ_CHECK(markLeads || tv::splitAnalysisLines(lf) == lines);
    // Only one mark is skipped: a mark before bytes that already start with one
    // stays in the first line.
    const bool bytesLeadWithMark = std::string(bytes).rfind("\xEF\xBB\xBF", 0) == 0;
    FUZZ_CHECK(bytesLeadWithMark || tv::splitAnalysisLines("\xEF\xBB\xBF" + std::string(bytes)) == lines);

    // A line too long for a box is found, and named by its number.
    std::size_t firstLong = 0;
    for (std::size_t k = 0; k < lines.size() && firstLong == 0; ++k)
        if (lines[k].size() > tv::kLongestAnalysisLine)
            firstLong = k + 1;
    const auto tooLong = tv::tooLongLine(lines);
    FUZZ_CHECK(tooLong.has_value() == (firstLong != 0));
    if (tooLong)
        FUZZ_CHECK(tooLong->rfind("line " + std::to_string(firstLong) + " ", 0) == 0);

    if (first) {
        const auto kind = tv::analysisKindFromTag(*first);
        if (kind)
            FUZZ_CHECK(tv::analysisTag(*kind) == *first);
    }
    return 0;
}
