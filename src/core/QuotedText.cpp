#include "core/QuotedText.h"

namespace tv {

namespace {

// A byte that continues a character rather than starting one.
bool continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

std::size_t characters(std::string_view text)
{
    std::size_t count = 0;
    for (const char byte : text)
        count += continues(byte) ? 0 : 1;
    return count;
}

// The bytes of the first `count` characters.
std::size_t bytesOfFirst(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t started = 0; at < text.size(); ++at) {
        if (!continues(text[at]) && started++ == count)
            break;
    }
    return at;
}

} // namespace

std::string quotedEntry(std::string_view text, std::size_t limit)
{
    if (characters(text) <= limit)
        return std::string(text);
    const std::size_t kept = limit > 0 ? limit - 1 : 0;
    std::string quoted(text.substr(0, bytesOfFirst(text, kept)));
    quoted += kEllipsis;
    return quoted;
}

std::string shownPath(std::string_view path, std::size_t limit)
{
    const std::size_t length = characters(path);
    if (length <= limit)
        return std::string(path);
    // A quarter for the start, which says where the path begins; the rest for
    // the end, which names the file and the folders nearest to it.
    const std::size_t kept = limit > 0 ? limit - 1 : 0;
    const std::size_t head = kept / 4;
    const std::size_t tail = kept - head;
    std::string shown(path.substr(0, bytesOfFirst(path, head)));
    shown += kEllipsis;
    shown += path.substr(bytesOfFirst(path, length - tail));
    return shown;
}

} // namespace tv
