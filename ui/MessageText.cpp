/*
 * Replaces the codes in a message line with their values, in two passes over the text. The first
 * puts in variables and turns \_ into the byte 1, the second puts in actor names. A variable can
 * thus choose the name: with 7 in variable 3, \N[\V[3]] becomes \N[7] and then that actor's name.
 * Other codes are left in place.
 */
#include "ui/MessageText.h"

#include "platform/text/GlyphRenderer.h"
#include "ui/WindowContent.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace tavrel {

namespace {

// Either case of the letter counts, so \v works like \V.
bool IsCode(std::string_view text, std::size_t pos, char upper) {
    if (pos + 1 >= text.size() || text[pos] != '\\') return false;
    const char code = text[pos + 1];
    return code == upper || code == static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
}

// One pass over the line: at every backslash the handler may replace a code (returning true with
// pos moved past it); escaped backslashes and double-byte characters are copied whole.
template <typename THandler> std::string Rewrite(std::string_view text, THandler&& handle) {
    const TCodePage& codePage = GlyphRenderer().CodePage();
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] == '\\' && pos + 1 < text.size()) {
            if (text[pos + 1] == '\\') {
                // The pair stays doubled, so the second pass skips it too.
                out.append(text.substr(pos, 2));
                pos += 2;
                continue;
            }
            if (handle(pos, out)) continue;
        }
        // In Shift-JIS the second byte of a character can equal a backslash; stepping by whole
        // characters keeps it from starting a code.
        const std::size_t length = codePage.CharLength(text, pos);
        out.append(text.substr(pos, length));
        pos += length;
    }
    return out;
}

} // namespace

// Returns -1 when there is no bracket, leaving pos alone, or no number, as in "[]". "[12a]" gives
// 12.
int ReadNumberArgument(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || text[pos] != '[') return -1;
    std::size_t end = pos + 1;
    while (end < text.size() && text[end] != ']')
        ++end;
    const std::string_view inside = text.substr(pos + 1, end - pos - 1);
    // Without a closing bracket the rest of the line is used up.
    pos = end < text.size() ? end + 1 : end;

    std::size_t at = 0;
    bool negative = false;
    if (at < inside.size() && (inside[at] == '-' || inside[at] == '+')) negative = inside[at++] == '-';
    std::int64_t value = 0;
    bool any = false;
    // The 64-bit value is checked before it is kept: "[99999999999]" gives 999999999.
    constexpr std::int64_t Limit = std::numeric_limits<std::int32_t>::max();
    for (; at < inside.size() && std::isdigit(static_cast<unsigned char>(inside[at])); ++at) {
        const std::int64_t next = value * 10 + (inside[at] - '0');
        // A longer part would no longer read as a number; the part read so far counts.
        if (next > Limit + (negative ? 1 : 0)) break;
        value = next;
        any = true;
    }
    if (!any) return -1;
    return static_cast<int>(negative ? -value : value);
}

std::string ExpandMessageLine(std::string_view text, IWindowContent& content) {
    const std::string values = Rewrite(text, [&](std::size_t& pos, std::string& out) {
        if (IsCode(text, pos, 'V')) {
            pos += 2;
            out += std::to_string(content.Variable(ReadNumberArgument(text, pos)));
            return true;
        }
        // Rewrite calls the handler only when a character follows the backslash.
        if (text[pos + 1] == '_') {
            pos += 2;
            out += '\x01';
            return true;
        }
        return false;
    });
    const std::string_view first = values;
    return Rewrite(first, [&](std::size_t& pos, std::string& out) {
        if (!IsCode(first, pos, 'N')) return false;
        pos += 2;
        const int id = ReadNumberArgument(first, pos);
        // Id 0 means the leader, if there is one.
        const int leader = id == 0 ? content.LeaderId() : 0;
        out += content.ActorName(leader > 0 ? leader : id);
        return true;
    });
}

} // namespace tavrel
