// The analysis-file line reader and the tag check on arbitrary bytes.
#include <cstdint>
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
        FUZZ_CHECK(line.find('\r') == std::string::npos);
    // Written and read again, the lines are the same.
    FUZZ_CHECK(tv::splitAnalysisLines(tv::joinAnalysisLines(lines)) == lines);

    if (first) {
        const auto kind = tv::analysisKindFromTag(*first);
        if (kind)
            FUZZ_CHECK(tv::analysisTag(*kind) == *first);
    }
    return 0;
}
