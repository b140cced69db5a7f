// The cash flow file reader on arbitrary bytes, followed the way the window
// applies a file: the interest text as the rate, each amount line converted
// like a typed entry, at most 33 periods, the measures and the diagram after
// each period. What was applied, written again and read again, is the same.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "FuzzCheck.h"
#include "cashflow/CashFlowDiagram.h"
#include "cashflow/CashFlowFile.h"
#include "cashflow/CashFlowSeries.h"
#include "core/AnalysisFile.h"
#include "core/ArithmeticError.h"
#include "core/NumericText.h"

namespace {

void checkMeasures(const tv::CashFlowSeries& series, double rate)
{
    try {
        const tv::CashFlowMeasures m = series.computeMeasures(rate);
        FUZZ_CHECK(tv::isNumericText(tv::formatMeasure(m.pw)));
        FUZZ_CHECK(tv::isNumericText(tv::formatMeasure(m.fw)));
        FUZZ_CHECK(m.aw.has_value() == (series.count() >= 2));
        if (m.aw)
            FUZZ_CHECK(tv::isNumericText(tv::formatMeasure(*m.aw)));
    } catch (const tv::ArithmeticError&) {
        // Refused: the window shows a message and empty measures.
    }
}

void checkDiagram(const tv::CashFlowSeries& series)
{
    // The window highlights the period it shows, one past the last.
    const auto ops = tv::cashFlowDiagram(series, series.count());
    if (series.count() == 0) {
        FUZZ_CHECK(ops.empty());
        return;
    }
    for (const tv::DrawingOp& op : ops) {
        if (const auto* line = std::get_if<tv::DrawingLine>(&op)) {
            FUZZ_CHECK(line->x1 >= 0 && line->x2 <= tv::kDiagramWidth);
            // A magnitude rounds to its scale, so an arrow is at most half
            // again the full length.
            const int reach = tv::kDiagramFullLength * 3 / 2 + 64;
            FUZZ_CHECK(std::abs(line->y1 - tv::kDiagramBaseline) <= reach);
            FUZZ_CHECK(std::abs(line->y2 - tv::kDiagramBaseline) <= reach);
        } else {
            FUZZ_CHECK(tv::isNumericText(std::get<tv::DrawingText>(op).text));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tv::CashFlowFileRead read = tv::readCashFlowFile(bytes);
    const auto lines = tv::splitAnalysisLines(bytes);
    const bool tagged = !lines.empty() && lines.front() == tv::analysisTag(tv::AnalysisKind::CashFlow);
    bool tooLong = false;
    for (const std::string& line : lines)
        tooLong = tooLong || line.size() > tv::kLongestAnalysisLine;
    FUZZ_CHECK(read.status != tv::FileReadStatus::Malformed);
    FUZZ_CHECK((read.status == tv::FileReadStatus::NotThisKind) == !tagged);
    FUZZ_CHECK((read.status == tv::FileReadStatus::LineTooLong) == (tagged && tooLong));
    if (read.status != tv::FileReadStatus::Read) {
        // Nothing of a refused file reaches the window.
        FUZZ_CHECK(read.record == tv::CashFlowRecord());
        return 0;
    }
    const tv::CashFlowRecord& body = read.record;
    FUZZ_CHECK(body.interest.has_value() == (lines.size() >= 2));
    FUZZ_CHECK(body.amountLines.size() == (lines.size() >= 2 ? lines.size() - 2 : 0));

    const std::string interest = body.interest.value_or(std::string());
    const std::optional<double> rate = tv::parseDouble(interest);
    tv::CashFlowSeries series;
    for (const std::string& line : body.amountLines) {
        FUZZ_CHECK(line.size() <= tv::kLongestAnalysisLine); // a box takes it whole
        if (series.isFull())
            break;
        const auto amount = tv::parseMoney(line);
        if (!amount)
            continue; // the window reports the line and goes on
        FUZZ_CHECK(series.appendAmount(*amount));
        if (rate)
            checkMeasures(series, *rate);
    }
    FUZZ_CHECK(series.count() <= tv::kCashFlowCapacity);
    checkDiagram(series);

    // Saved and opened again: the same interest text and the same amounts.
    const std::string written = tv::writeCashFlowFile(tv::cashFlowRecord(interest, series));
    const tv::CashFlowFileRead again = tv::readCashFlowFile(written);
    FUZZ_CHECK(again.status == tv::FileReadStatus::Read);
    FUZZ_CHECK(again.record.interest == interest);
    FUZZ_CHECK(static_cast<int>(again.record.amountLines.size()) == series.count());
    tv::CashFlowSeries reread;
    for (const std::string& line : again.record.amountLines) {
        const auto amount = tv::parseMoney(line);
        FUZZ_CHECK(amount.has_value());
        FUZZ_CHECK(reread.appendAmount(*amount));
    }
    for (int k = 0; k < series.count(); ++k)
        FUZZ_CHECK(reread.amount(k) == series.amount(k));
    FUZZ_CHECK(tv::writeCashFlowFile(again.record) == written);
    return 0;
}
