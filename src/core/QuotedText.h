#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

// The longest an entry is quoted in a message, in characters, and the longest
// a file path is shown there whole. A box holding a pasted list entry of tens
// of thousands of characters would be taller than the screen, its OK button
// out of reach.
inline constexpr std::size_t kQuotedEntryLimit = 60;
inline constexpr std::size_t kShownPathLimit = 160;

// What stands for the characters left out.
inline constexpr std::string_view kEllipsis = "\u2026";

// A UTF-8 entry as a message quotes it: whole when it has at most `limit`
// characters, else its first `limit` - 1 followed by the ellipsis, so never
// more than `limit` characters. Cut between characters, never inside one.
std::string quotedEntry(std::string_view text, std::size_t limit = kQuotedEntryLimit);

// A UTF-8 file path as a message shows it: whole when it has at most `limit`
// characters, else its beginning and its end (where the file's name is) with
// the ellipsis between them, `limit` characters in all.
std::string shownPath(std::string_view path, std::size_t limit = kShownPathLimit);

} // namespace tv
