// Every rate of a flow built from the bytes: each returned rate is a root of
// the present worth (within 1e-9 of the discounted magnitudes), above
// -100 %, ascending and distinct, and the search takes at most 100 ms.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

#include "FuzzCheck.h"
#include "core/RateOfReturn.h"

namespace {

// The flows: one byte of length (up to 64 amounts, or a long run of 1024
// when its top bit is set), then per amount a small integer, or with a mark
// byte a raw double, so tiny, huge and multiple-root flows all come up.
std::vector<double> flowFrom(const std::uint8_t* data, std::size_t size)
{
    std::vector<double> flows;
    if (size == 0)
        return flows;
    const bool longRun = (data[0] & 0x80) != 0;
    const std::size_t count = (data[0] & 0x3f) + 1;
    std::size_t at = 1;
    while (flows.size() < count && at < size) {
        const std::uint8_t b = data[at++];
        if (b == 0xff && at + 8 <= size) {
            double d = 0.0;
            std::memcpy(&d, data + at, 8);
            at += 8;
            flows.push_back(std::isfinite(d) ? d : 0.0);
        } else {
            flows.push_back(static_cast<double>(static_cast<std::int8_t>(b)));
        }
    }
    if (longRun && !flows.empty()) {
        // The last amount repeated before the others' mirror image: long
        // flows with every coefficient non-zero.
        const std::vector<double> head = flows;
        flows.insert(flows.end(), 1024, head.back());
        flows.insert(flows.end(), head.rbegin(), head.rend());
    }
    return flows;
}

// The present worth's size against the discounted magnitudes, in long
// double; below 0 % both are taken times (1 + r)^m, so nothing overflows.
bool isRoot(const std::vector<double>& flows, double rate)
{
    const long double u = 1.0L + static_cast<long double>(rate);
    const bool below = u < 1.0L;
    const long double z = below ? u : 1.0L / u;
    long double p = 0.0L;
    long double magnitude = 0.0L;
    for (std::size_t k = 0; k < flows.size(); ++k) {
        const double amount = flows[below ? k : flows.size() - 1 - k];
        // Amounts below the smallest normal double count as zero.
        const long double v = std::fabs(amount) < std::numeric_limits<double>::min() ? 0.0L : amount;
        p = p * z + v;
        magnitude = magnitude * z + std::fabs(v);
    }
    return std::fabs(p) <= 1e-9L * magnitude;
}

std::chrono::nanoseconds threadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<double> flows = flowFrom(data, size);
    // Time spent by this thread, not wall time, and a slow search timed once
    // more: other work on the machine must not turn a quick search into a
    // finding, while a search that is slow by itself is slow both times.
    constexpr auto limit = std::chrono::milliseconds(100);
    auto start = threadTime();
    const tv::RatesOfReturn found = tv::allRatesOfReturn(flows);
    if (threadTime() - start > limit) {
        start = threadTime();
        const tv::RatesOfReturn again = tv::allRatesOfReturn(flows);
        FUZZ_CHECK(threadTime() - start <= limit);
        FUZZ_CHECK(again.rates == found.rates && again.single == found.single);
    }
    FUZZ_CHECK(!found.single || found.rates.size() == 1);
    for (std::size_t k = 0; k < found.rates.size(); ++k) {
        const double r = found.rates[k];
        FUZZ_CHECK(r > -1.0 && std::isfinite(r));
        if (k > 0) {
            FUZZ_CHECK(found.rates[k - 1] < r);
        }
        FUZZ_CHECK(isRoot(flows, r));
    }
    return 0;
}
