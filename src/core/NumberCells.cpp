#include "core/NumberCells.h"

#include <array>

#include "core/NumericText.h"

namespace tv {

namespace {

bool isSeparator(char c)
{
    return c == '\n' || c == '\r' || c == '\t' || c == ';' || c == ',';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// What a reader's form adds to a number, in UTF-8 (the form a box's text
// reaches core in): currency signs ($, euro, pound, yen, cent, rupee, won),
// group marks (comma, apostrophe, blank, no-break and narrow no-break space,
// underscore) and the percent sign.
constexpr std::array<std::string_view, 14> kWrittenMarks{
    "$", "\xE2\x82\xAC", "\xC2\xA3",     "\xC2\xA5", "\xC2\xA2", "\xE2\x82\xB9", "\xE2\x82\xA9", ",", "'",
    " ", "\xC2\xA0",     "\xE2\x80\xAF", "_",        "%"};

} // namespace

std::vector<std::string> splitNumberCells(std::string_view text)
{
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false; // inside a quoted part
    auto finish = [&] {
        const std::string_view kept = trimmed(cell);
        if (!kept.empty())
            cells.emplace_back(kept);
        cell.clear();
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            if (c != '"') {
                cell.push_back(c);
            } else if (k + 1 < text.size() && text[k + 1] == '"') {
                cell.push_back('"');
                ++k;
            } else {
                quoted = false;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            cell.clear();
            quoted = true;
        } else if (isSeparator(c)) {
            finish();
        } else {
            cell.push_back(c);
        }
    }
    finish();
    return cells;
}

bool looksLikeWrittenAmount(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || isNumericText(text))
        return false;
    std::string plain;
    bool marked = false; // something a reader's form adds was left out
    bool parenthesized = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
        parenthesized = true;
    }
    for (std::size_t k = 0; k < text.size();) {
        bool mark = false;
        for (const std::string_view written : kWrittenMarks) {
            if (text.substr(k).starts_with(written)) {
                k += written.size();
                mark = true;
                break;
            }
        }
        if (mark)
            marked = true;
        else
            plain.push_back(text[k++]);
    }
    if (parenthesized && plain.find_first_of("+-") != std::string::npos)
        return false;
    return (marked || parenthesized) && isNumericText(plain);
}

} // namespace tv
